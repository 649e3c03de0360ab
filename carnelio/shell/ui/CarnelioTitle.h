#pragma once
// The caption of Carnelio's forms and dialogs: title static 1567 in the bold title font (Arial 20, weight 700)
// on the light grey title ground.
#include <QString>

class QLabel;

namespace carnelio {

QLabel* MakeTitleStatic(const QString& text);

}  // namespace carnelio
