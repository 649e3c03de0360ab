#pragma once
// The report editor's text control: pasted text keeps its tables and lists, which a report file keeps too;
// pictures, which it cannot keep, are left out of the paste, and the user is told so then rather than at a
// later save.
#include "controls/FormatRichEdit.h"

namespace carnelio {

inline constexpr const char* kPicturesNotPasted =
    "Pictures cannot be kept in a report; they were left out of the paste.";

class ReportRichEdit : public controls::CFormatRichEdit {
  Q_OBJECT

 public:
  using CFormatRichEdit::CFormatRichEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace carnelio
