#pragma once
// CBlinkEdit and CBlinkListBox: an edit and a list box painted in colours of their own, each colour steady or
// alternating on a timer (BlinkColours.h).
#include <QLineEdit>
#include <QListWidget>

#include "controls/BlinkColours.h"

namespace controls {

class CBlinkEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CBlinkEdit(QWidget* parent = nullptr);
  BlinkColours& Colours() { return colours_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  BlinkColours& colours_;
};

class CBlinkListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CBlinkListBox(QWidget* parent = nullptr);
  BlinkColours& Colours() { return colours_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  BlinkColours& colours_;
};

}  // namespace controls
