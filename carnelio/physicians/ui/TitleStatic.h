#pragma once
// The caption static across the top of Carnelio's forms and dialogs: the application's bold title font in the
// active caption colour on a light grey band.
#include <QLabel>

namespace carnelio {

QLabel* MakeTitleStatic(const QString& text, QWidget* parent = nullptr);

}  // namespace carnelio
