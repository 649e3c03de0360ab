#pragma once
// CBlinkEdit and CBlinkListBox: an edit and a list box painted in colours of their own (BlinkColours.h).
#include <QLineEdit>
#include <QListWidget>

#include "controls/BlinkColours.h"

namespace controls {

class CBlinkEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CBlinkEdit(QWidget* parent = nullptr);
  BlinkColours& Colours() { return colours_; }

 private:
  BlinkColours& colours_;
};

class CBlinkListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CBlinkListBox(QWidget* parent = nullptr);
  BlinkColours& Colours() { return colours_; }

 private:
  BlinkColours& colours_;
};

}  // namespace controls
