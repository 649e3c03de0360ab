/*
 * Stateless helpers that build a button or restyle an existing widget in place. The palette
 * helpers change one colour role, and AnswerHelp ties a callback to the dialog's lifetime.
 */
#include "suite/repertory/ui/RepertoryDialogLook.h"

#include <QDialog>
#include <QLabel>
#include <QShortcut>

#include "controls/ImageButton.h"

namespace suite {

controls::CImageButton* MakeImageButton(QWidget* parent, const char* caption, QStyle::StandardPixmap icon,
                                        const char* toolTip) {
  auto* button = new controls::CImageButton(QString::fromLatin1(caption), parent);
  // The icon comes from the parent's style, so `parent` must not be null.
  button->SetIcon(parent->style()->standardPixmap(icon), 16, 16);
  button->SetImageGap(0);
  if (toolTip) button->setToolTip(QString::fromLatin1(toolTip));
  return button;
}

void UsePaleBackground(QWidget* list) {
  // Edits a copy of the current palette, which keeps the list's other colours.
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xF0));
  list->setPalette(palette);
}

void UseRedText(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(palette);
}

void UseArial(QWidget* widget, int weight) {
  QFont font("Arial");
  font.setPixelSize(15);
  font.setWeight(QFont::Weight(weight));
  widget->setFont(font);
}

QColor GradeColour(int grade) {
  // Grades outside 2 to 6 are black, so 1 and 7 look alike.
  switch (grade) {
    case 2: return QColor(0, 0, 255);
    case 3: return QColor(255, 0, 0);
    case 4: return QColor(50, 50, 40);
    case 5: return QColor(125, 0, 225);
    case 6: return QColor(0, 50, 40);
    default: return QColor(0, 0, 0);
  }
}

void AnswerHelp(QDialog& dialog, std::function<void()> help) {
  // The dialog owns the shortcut and is the connection's context, so both end with it; an empty
  // `help` leaves F1 without effect.
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
  QObject::connect(shortcut, &QShortcut::activated, &dialog, [help = std::move(help)] {
    if (help) help();
  });
}

}  // namespace suite
