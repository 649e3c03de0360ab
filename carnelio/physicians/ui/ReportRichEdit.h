#pragma once
// The report editor's text control: pasted text keeps its tables and lists, which a report file keeps too;
// pictures, which it cannot keep, are left out of the paste, and the user is told so then rather than at a
// later save. A paste is held to the limits of a paragraph on the screen as a file opened is.
#include "controls/FormatRichEdit.h"

namespace carnelio {

inline constexpr const char* kPicturesNotPasted =
    "Pictures cannot be kept in a report; they were left out of the paste.";
// Said once when a file opens, or a paste comes, whose paragraphs the editor could not show as they were.
inline constexpr const char* kParagraphsShortened =
    "Some paragraphs of this report were too long or too richly formatted for the editor: they are shown "
    "split into shorter paragraphs, or with the rest of their text plain.";

class ReportRichEdit : public controls::CFormatRichEdit {
  Q_OBJECT

 public:
  using CFormatRichEdit::CFormatRichEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace carnelio
