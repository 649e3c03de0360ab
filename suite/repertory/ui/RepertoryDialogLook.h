#pragma once
// The look the repertory's dialogs share: image buttons with tool tips, the pale list background, red static
// texts, Arial 15-pixel fonts and F1 for help.
#include <QColor>
#include <QStyle>
#include <functional>

class QDialog;
class QLabel;
class QWidget;

namespace controls {
class CImageButton;
}

namespace suite {

controls::CImageButton* MakeImageButton(QWidget* parent, const char* caption, QStyle::StandardPixmap icon,
                                        const char* toolTip = nullptr);
void UsePaleBackground(QWidget* list);
void UseRedText(QLabel* label);
void UseArial(QWidget* widget, int weight = 400);
// The colour of a remedy's full name by its grade.
QColor GradeColour(int grade);
// F1 runs `help`.
void AnswerHelp(QDialog& dialog, std::function<void()> help);

}  // namespace suite
