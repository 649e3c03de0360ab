#pragma once
// The report editor's rich edit as a document of the tag operations: text found and replaced in place, so that
// the template's formats stay around the values put in.
#include "carnelio/physicians/ReportTags.h"

namespace controls {
class CFormatRichEdit;
}

namespace carnelio {

class EditReportText : public ReportText {
 public:
  explicit EditReportText(controls::CFormatRichEdit& edit) : m_edit(edit) {}

  std::optional<TextRange> Find(std::string_view text) override;
  void Replace(TextRange range, std::string_view text) override;
  std::string CaretLine() override;
  void DeleteCaretLine() override;

 private:
  controls::CFormatRichEdit& m_edit;
};

}  // namespace carnelio
