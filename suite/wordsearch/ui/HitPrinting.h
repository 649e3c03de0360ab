#pragma once
// Paints the print plan of a search hit on a printer: the units of the plan are the widest character and
// the line height of the printer's Arial.
#include <vector>

#include "suite/wordsearch/HitPrintPlan.h"

class QPainter;
class QPrinter;

namespace suite {

void PaintPrintPlan(QPainter& painter, QPrinter& printer, const std::vector<HitPrintItem>& plan);

}  // namespace suite
