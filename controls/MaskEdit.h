#pragma once
// CMaskEdit: a line edit whose input follows a mask (see MaskRules.h). Separators are typed automatically,
// typing overwrites, rejected keys beep; Insert, Delete and Backspace do nothing while the mask is on.
#include <QLineEdit>
#include <vector>

#include "controls/MaskRules.h"

namespace controls {

class CMaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CMaskEdit(QWidget* parent = nullptr);

  // E.g. SetMask("00/00", "__/__", "0123456789"). An empty mask leaves a plain edit.
  void SetMask(const QString& mask, const QString& literal = {}, const QString& validChars = {});
  // The '0' positions follow the date rules (day 0-3, month 0-1) by default, the time rules otherwise.
  void SetDateMode(bool dateMode) { model_.SetDateMode(dateMode); }
  int Beeps() const { return beeps_; }
  // Whether the user typed the character at `pos` of the text shown; false for every position once the text was
  // set otherwise (a place he left shows what stood there before).
  bool Typed(std::size_t pos) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool TypeChar(char c);

  MaskEditModel model_;
  int beeps_ = 0;
  QString typedText_;        // the text as the last typed character left it
  std::vector<bool> typed_;  // by position of typedText_
};

}  // namespace controls
