#pragma once
// The report editor's page arithmetic: margins are kept in inches, shown on the screen at 78 pixels an inch,
// and printed inside a page rounded down to whole inches of the printer's printable area.
namespace carnelio {

struct ReportMargins {
  float left = 1.0f, right = 1.0f, top = 1.0f, bottom = 1.0f;  // inches
};

// Pixels between the editor's border and its text for a margin (fraction dropped).
int ScreenMarginPixels(float marginInches);

struct TwipsRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const TwipsRect&) const = default;
};

// The page (0, 0, W, H) in twips for a printable area in inches, each side rounded down to whole inches.
TwipsRect ReportPageRect(double printableWidthInches, double printableHeightInches);
// The text's rectangle on that page inside the margins.
TwipsRect ReportTextRect(const TwipsRect& page, const ReportMargins& margins);

}  // namespace carnelio
