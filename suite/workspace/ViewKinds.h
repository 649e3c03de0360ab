#pragma once
// The kinds of window inside the main program's frame, by which the shared views find and close each other there.
// Kind n is opened through the n-th document template, so the numbers are also the order in which the templates
// are registered. Folvane and Bundora number their kinds themselves (FolvaneViewKind, BundoraViewKind) and give
// a shared view its kind through the view's options.
namespace suite {

enum ViewKind : int {
  kLumetraView = 1,
  kKestromView = 2,  // book view
  kRepView = 3,      // repertorisation
  kCompareView = 4,
  kStatView = 5,
  kRepCmpVw = 6,
  kSimilimView = 7,
  kSimSecView = 8,
  kRepserView = 9,      // word-search results
  kFileDisp = 10,       // materia medica text
  kGrshowView = 11,     // graphs
  kMyBrowserView = 12,  // materia medica HTML
  kRepListView = 13,    // repertory and chapter selection
  kRemedyList = 14,
  kQuickRep = 15,    // quick repertorisation
  kNewThemes = 16,   // word tools
  kNewFindSym = 17,  // quick symptom finder
  kSearchFV = 18,    // materia medica search results
  kRemedyEditor = 19,
  kHtmalcmpView = 20,  // materia medica section comparison
};

constexpr int kViewKindCount = 20;

}  // namespace suite
