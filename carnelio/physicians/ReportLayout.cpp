/*
 * Converts margins and printable areas from inches to screen pixels and twips, dropping fractions.
 */
#include "carnelio/physicians/ReportLayout.h"

#include <cmath>

namespace carnelio {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kScreenPixelsPerInch = 78;

int Twips(float inches) { return int(inches * kTwipsPerInch); }

}  // namespace

int ScreenMarginPixels(float marginInches) { return int(marginInches * kScreenPixelsPerInch); }

TwipsRect ReportPageRect(double printableWidthInches, double printableHeightInches) {
  return {0, 0, int(std::floor(printableWidthInches)) * kTwipsPerInch,
          int(std::floor(printableHeightInches)) * kTwipsPerInch};
}

// Right and bottom are measured back from the page's far edges: an 11520 by 15840 page with
// one-inch margins gives (1440, 1440, 10080, 14400).
TwipsRect ReportTextRect(const TwipsRect& page, const ReportMargins& m) {
  return {Twips(m.left), Twips(m.top), page.right - Twips(m.right), page.bottom - Twips(m.bottom)};
}

}  // namespace carnelio
