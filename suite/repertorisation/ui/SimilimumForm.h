#pragma once
// The questions of the two advisor forms, laid out on an 800 x 600 design and scaled to the form's own size,
// which is never smaller than the design: in a smaller window the view scrolls, so every control stays reachable.
// While the focus is in the form, Alt and a button's underlined letter presses that button, ahead of the main
// menu's titles with the same letter (as the keys of a dialog go to the dialog first).
// A question is a row of radio buttons (one answer) or of check boxes (any number ticked); each button carries
// the answer number its setter receives and is named by its control id, so code and tests find it by id.
#include <QAbstractButton>
#include <QColor>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QKeyEvent;
class QPushButton;

namespace suite {

struct SimilimumOption {
  int id;
  const char* caption;
  int value;
};

struct SimilimumQuestion {
  const char* heading;  // the box's title; nullptr for a row without a box
  QRect design;
  int columns;
  bool oneAnswer;  // radio buttons; else check boxes
  std::vector<SimilimumOption> options;
};

// A grey heading over a part of the form.
struct SimilimumHeading {
  int id;
  const char* text;
  QRect design;
};

struct SimilimumFormSpec {
  std::vector<SimilimumHeading> headings;
  std::vector<SimilimumQuestion> questions;
};

// The design rectangle on a screen: x by width / 800 and y by height / 600, multiplying first.
QRect ScaleSimilimumRect(const QRect& design, QSize screen);

class SimilimumForm : public QWidget {
  Q_OBJECT
 public:
  SimilimumForm(const SimilimumFormSpec& spec, QColor background, QWidget* parent);

  // Places every heading, question and button added by AddButton for a form of `size`.
  void LayOut(QSize size);
  QPushButton* AddButton(int id, const char* caption, const QRect& design);

  // The answer number of the checked button of a one-answer question, 0 when none is checked.
  int Answer(int question) const;
  // The values of the ticked boxes of a question, in table order.
  std::vector<int> Ticked(int question) const;
  QAbstractButton* Button(int id) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The shown, enabled push button whose underlined letter is the key pressed with Alt; nullptr when none.
  QPushButton* MnemonicButton(const QKeyEvent& key) const;

  struct Placed {
    QWidget* widget;
    QRect design;
  };
  std::vector<Placed> m_placed;
  std::vector<QButtonGroup*> m_groups;
};

}  // namespace suite
