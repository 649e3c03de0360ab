#pragma once
// The report editor's text control: pasted text keeps its tables and lists, which a report file keeps too;
// pictures, which it cannot keep, are left out of the paste, and the user is told so then rather than at a
// later save. A paste, and the paragraph it lands in, is held to the limits of a paragraph on the screen as a
// file opened is; so is a paragraph that typing gives more formats than those limits.
#include <string>

#include "controls/FormatRichEdit.h"
#include "platform/base/RtfDocument.h"

namespace carnelio {

inline constexpr const char* kPicturesNotPasted =
    "Pictures cannot be kept in a report; they were left out of the paste.";
// Said once when a file opens, or a paste comes, whose paragraphs the editor could not show as they were.
inline constexpr const char* kParagraphsShortened =
    "Some paragraphs of this report were too long or too richly formatted for the editor: they are shown "
    "split into shorter paragraphs, or with the rest of their text plain.";

// The note said once when a file opens that held what a report cannot keep: each kind by name.
std::string LeftOutNote(const platform::RtfLeftOut& leftOut);

class ReportRichEdit : public controls::CFormatRichEdit {
  Q_OBJECT

 public:
  explicit ReportRichEdit(QWidget* parent = nullptr);

 protected:
  void InsertPaste(const QMimeData& source) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Holds the paragraphs that hold `start` and the caret to the limits of a paragraph on the screen, keeping
  // the caret at its text; whether one was over them.
  bool HoldToLimits(int start);

  bool typingHeldSaid_ = false;
};

}  // namespace carnelio
