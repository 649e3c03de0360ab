#pragma once
// The fourteen sections of the case record editor: which of the 25 shared boxes each shows, with which label
// and entry, its frames, and where everything stands on an 800 x 600 design screen. The design geometry scales
// to any screen with LayoutCaseSection.
#include <string>
#include <string_view>
#include <vector>

namespace carnelio {

// The 25 boxes the sections share: three large multi-line boxes, fifteen grid boxes, seven female boxes.
enum CaseBox : int {
  kBoxA = 0,
  kBoxB,
  kBoxC,
  kBoxG1,                // G1 to G15 follow in order
  kBoxF1 = kBoxG1 + 15,  // F1 to F7 follow in order
  kCaseBoxCount = kBoxF1 + 7,
};
constexpr int kScaleBoxCount = 9;

struct DesignRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const DesignRect&) const = default;
};

struct CaseSectionField {
  int box;            // CaseBox
  const char* label;  // caption beside the box
  int entry;          // record entry the box shows
  DesignRect rect;    // the box
  int labelY;         // the label stands at (rect.x, labelY)
  bool multiLine;
};

struct CaseSectionFrame {
  const char* text;
  DesignRect rect;
};

struct CaseSection {
  const char* name;                      // as the tree names the section: "COMPLAINTS", ...
  const char* caption;                   // "Case Record --- Complaints"
  std::vector<CaseSectionFrame> frames;  // outer frame first
  std::vector<CaseSectionField> fields;  // in the order the entries are stored
  bool scale = false;                    // THERMAL: the nine scale boxes
};

// The sections in the order the tree lists them.
const std::vector<CaseSection>& CaseSections();
// The section of that name; nullptr for any other name.
const CaseSection* FindCaseSection(std::string_view name);

// The scale boxes in the order of their entries 85 to 93 ("C5H0" ... "C0H5"), with their design places.
struct ScaleBox {
  const char* caption;
  int x, y;
};
const std::vector<ScaleBox>& CaseScaleBoxes();

// A design rectangle placed on a screen of `screenWidth` x `screenHeight`: x and widths times width / 800,
// y and heights times height / 600, integer arithmetic, multiplication first.
DesignRect ScaleToScreen(const DesignRect& design, int screenWidth, int screenHeight);

// Line breaks as the boxes show them ("\n") and as the file stores them (CR LF).
std::string EntryToBoxText(std::string_view entry);
std::string BoxTextToEntry(std::string_view text);

}  // namespace carnelio
