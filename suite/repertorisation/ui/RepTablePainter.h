#pragma once
// Paints the repertorisation table from the view's state on every paint: cell frames, symptom rows with their
// marker letters, the slanted remedy names, the row labels, the grades of the visible cells and the two totals
// rows. Only the visible cells are drawn, so the cost does not grow with the case.
#include <QColor>
#include <QFont>
#include <functional>
#include <string>

#include "suite/repertorisation/RepTableLayout.h"

class QPainter;

namespace suite {

struct RepTableFonts {
  QFont remedyNames;   // Arial 13, weight 600, rising at 32 degrees
  QFont symptoms;      // Times New Roman 16, weight 500
  QFont symptomsFull;  // Arial 16, weight 600 (full screen)
  QFont labels;        // Times New Roman 15, weight 600
  QFont grades;        // Arial 12, weight 600
  static RepTableFonts Make();
};

// What one paint reads; the functions are asked only for the visible rows and columns.
struct RepTableState {
  TableMode mode = TableMode::Normal;
  ScreenSize screen;
  int gridOrigin = kInitialGridOrigin;
  int symptoms = 0;  // S
  int remedies = 0;  // R
  int firstSymptom = 0;
  int firstRemedy = 0;
  int textShift = 0;
  int selectedSymptom = -1;
  int selectedRemedy = -1;
  bool selectedSymptomMethod = false;
  QColor background{243, 243, 243};
  std::function<std::string(int symptom)> rowText;
  std::function<int(int symptom)> mark;
  std::function<std::string(int remedy)> remedyName;
  std::function<int(int remedy)> score;
  std::function<int(int remedy)> count;
  std::function<int(int remedy, int symptom)> grade;
};

void PaintRepTable(QPainter& painter, const RepTableState& state, const RepCells& cells, const RepTableFonts& fonts);

}  // namespace suite
