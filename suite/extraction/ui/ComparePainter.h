#pragma once
// Drawing of the comparison grid on the 640 x 480 design: the rubric lines in the font and colour of their
// level, the remedy header, the grade cells in the font and colour of their grade, the summary line and the
// selection frame.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "suite/extraction/CompareGrid.h"
#include "suite/extraction/RepExtractor.h"
#include "suite/repertory/LayoutCell.h"

namespace suite {

struct TextLook {
  QFont font;
  QColor colour;
};

// The look of a rubric line of this level.
TextLook CompareLevelLook(int level);
// The look of a grade cell; `previous` for a blank cell and grades from 5 on.
TextLook CompareGradeLook(int grade, const TextLook& previous);

QRect DesignRect(const DesignScale& scale, const LayoutCell& cell);
QRect DesignRect(const DesignScale& scale, int left, int top, int right, int bottom);
QFont DesignFont(const char* face, int pixels, int weight, bool italic = false, bool underline = false);

// What a grid over other rows than a chapter's rubrics draws its own way (the symptoms covered view).
struct CompareGridLook {
  std::function<TextLook(int row)> rowLook;             // empty: the look of the row's level
  const std::vector<std::string>* summaries = nullptr;  // nullptr: the result's
  const char* countHeading = nullptr;                   // nullptr: by the result's mode
  bool capitalNames = false;                            // the remedy header in capitals
};

// Draws the grid box, the rubric lines, the header, the cells and the summary line of `grid` over `result`,
// and frames the selected line.
void PaintCompareGrid(QPainter& painter, const DesignScale& scale, const CRepExtractor& result, const CompareGrid& grid,
                      const CompareGridLook& look = {});

}  // namespace suite
