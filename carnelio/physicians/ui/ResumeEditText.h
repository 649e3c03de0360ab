#pragma once
// The report editor's rich edit as the resume document: the tag operations of the reports, and the inserted
// paragraphs with their tab stops, indents, bullets and bold, all through the editor's text operations.
#include "carnelio/physicians/ResumeDocument.h"
#include "carnelio/physicians/ui/EditReportText.h"

namespace carnelio {

class ResumeEditText : public ResumeText {
 public:
  explicit ResumeEditText(controls::CFormatRichEdit& edit) : m_edit(edit), m_tags(edit) {}

  std::optional<TextRange> Find(std::string_view text) override { return m_tags.Find(text); }
  void Replace(TextRange range, std::string_view text) override { m_tags.Replace(range, text); }
  std::string CaretLine() override { return m_tags.CaretLine(); }
  void DeleteCaretLine() override { m_tags.DeleteCaretLine(); }

  void Insert(std::string_view text) override;
  void SetParagraph(const ParagraphFormat& format) override;
  void SetBold(bool bold) override;

 private:
  controls::CFormatRichEdit& m_edit;
  EditReportText m_tags;
};

}  // namespace carnelio
