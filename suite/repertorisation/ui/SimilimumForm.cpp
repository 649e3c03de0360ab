/*
 * Turns a table of headings and questions into Qt widgets and keeps them at their design positions
 * as the form changes size. The constructor and AddButton record a widget with its design
 * rectangle in m_placed, and a resize runs LayOut over that list. The button groups in m_groups
 * follow the order of the questions in the spec, so the question number given to Answer or Ticked
 * is an index into it. Alt keys reach the push buttons through event(), which asks MnemonicButton
 * for a match before QWidget sees the key.
 */
#include "suite/repertorisation/ui/SimilimumForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace suite {

namespace {

constexpr int kDesignWidth = 800, kDesignHeight = 600;
const QColor kHeadingGrey(128, 128, 128);

QFont ChoiceFont(const QFont& base) {
  QFont f(base);
  f.setFamily("Times New Roman");
  f.setPixelSize(15);
  f.setWeight(QFont::Normal);
  return f;
}

}  // namespace

// Scales the four edges, not the width and height, so rectangles that touch in the design still
// touch after rounding. At 1000 pixels wide, a design x of 3 with width 3 gives left 3 and right
// 7, and a neighbour starting at 6 also starts at 7; a width scaled alone would be 3 and leave a
// gap.
QRect ScaleSimilimumRect(const QRect& design, QSize screen) {
  const int left = design.left() * screen.width() / kDesignWidth;
  const int top = design.top() * screen.height() / kDesignHeight;
  const int right = (design.left() + design.width()) * screen.width() / kDesignWidth;
  const int bottom = (design.top() + design.height()) * screen.height() / kDesignHeight;
  return QRect(left, top, right - left, bottom - top);
}

SimilimumForm::SimilimumForm(const SimilimumFormSpec& spec, QColor background, QWidget* parent) : QWidget(parent) {
  setMinimumSize(kDesignWidth, kDesignHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, background);
  setPalette(pal);
  const QFont choiceFont = ChoiceFont(font());
  for (const SimilimumHeading& h : spec.headings) {
    auto* label = new QLabel(QString::fromLatin1(h.text), this);
    label->setObjectName(QString::number(h.id));
    label->setFont(choiceFont);
    label->setAutoFillBackground(true);
    QPalette lp = label->palette();
    lp.setColor(QPalette::Window, kHeadingGrey);
    lp.setColor(QPalette::WindowText, background);
    label->setPalette(lp);
    m_placed.push_back({label, h.design});
  }
  for (const SimilimumQuestion& q : spec.questions) {
    // The box owns the grid, the button group and the buttons, so placing or deleting it takes the
    // whole question along.
    QWidget* box = q.heading ? new QGroupBox(QString::fromLatin1(q.heading), this) : new QWidget(this);
    box->setFont(choiceFont);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, q.heading ? 2 : 0, 6, 2);
    auto* group = new QButtonGroup(box);
    // A QButtonGroup is exclusive by default, which would let the user tick just one check box, so
    // the flag is set for both kinds.
    group->setExclusive(q.oneAnswer);
    for (std::size_t i = 0; i < q.options.size(); ++i) {
      const SimilimumOption& o = q.options[i];
      QAbstractButton* b = q.oneAnswer ? static_cast<QAbstractButton*>(new QRadioButton(o.caption, box))
                                       : static_cast<QAbstractButton*>(new QCheckBox(o.caption, box));
      b->setObjectName(QString::number(o.id));
      // The group id is the answer value, which Answer and Ticked hand back. A value of 0 would
      // look like no answer, and -1 would make Qt assign an id of its own.
      group->addButton(b, o.value);
      // Options fill the grid row by row: with three columns, option 4 lands in row 1, column 1.
      // The column count must not be 0.
      grid->addWidget(b, int(i) / q.columns, int(i) % q.columns);
    }
    m_groups.push_back(group);
    m_placed.push_back({box, q.design});
  }
}

QPushButton* SimilimumForm::AddButton(int id, const char* caption, const QRect& design) {
  // The button gets no geometry here; it takes its place at the next LayOut.
  auto* b = new QPushButton(QString::fromLatin1(caption), this);
  b->setObjectName(QString::number(id));
  m_placed.push_back({b, design});
  return b;
}

void SimilimumForm::LayOut(QSize size) {
  for (const Placed& p : m_placed) p.widget->setGeometry(ScaleSimilimumRect(p.design, size));
}

QPushButton* SimilimumForm::MnemonicButton(const QKeyEvent& key) const {
  // The modifiers must be exactly Alt, so Alt with Shift or Ctrl goes on to the normal handling.
  if (key.modifiers() != Qt::AltModifier) return nullptr;
  const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed) return b;
  return nullptr;
}

// The shortcut override comes first: taking it keeps the main menu from the key, which then arrives here as a
// key press (propagated from the focus widget).
bool SimilimumForm::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    if (QPushButton* button = MnemonicButton(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      // Clicking on the override as well would press the button twice for one keystroke.
      if (event->type() == QEvent::KeyPress) button->click();
      return true;
    }
  }
  return QWidget::event(event);
}

void SimilimumForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut(size());
}

int SimilimumForm::Answer(int question) const {
  // checkedId gives -1 when nothing is checked. A question number out of range makes at() throw.
  const int id = m_groups.at(question)->checkedId();
  return id < 0 ? 0 : id;
}

std::vector<int> SimilimumForm::Ticked(int question) const {
  std::vector<int> values;
  const QButtonGroup* group = m_groups.at(question);
  for (QAbstractButton* b : group->buttons())
    if (b->isChecked()) values.push_back(group->id(b));
  return values;
}

// Headings are named by their ids too, but as labels they are passed over by the search for a
// button. The result is null when no button has the id.
QAbstractButton* SimilimumForm::Button(int id) const { return findChild<QAbstractButton*>(QString::number(id)); }

}  // namespace suite
