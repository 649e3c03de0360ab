#pragma once
// The kinds of window inside the main program's frame, by which the shared views find and close each other there.
// Kind n is opened through the n-th document template, so the numbers are also the order in which the templates
// are registered. Folvane and Bundora number their kinds themselves (FolvaneViewKind, BundoraViewKind) and give
// a shared view its kind through the view's options.
//
// Beside each kind, the request it is opened with (ViewRequestOf): what the view shows travels in it, so that no
// field holds it for whichever view opens next. Workspace::OpenView<kind>(request) takes only that type.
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

// The requests of the kinds that take one; the others open with none.
struct CompareResultRequest;    // kCompareView: the extraction result and the run it came from
struct CoverageRequest;         // kRepCmpVw: the option dialog's remedies, mode and grades
struct RepSearchRequest;        // kRepserView: the word search to run
struct TopicRequest;            // kFileDisp: the topic to show
struct GraphRequest;            // kGrshowView: what the graph is drawn from
struct HtmlPageRequest;         // kMyBrowserView: the topic or ready page to show
struct MmSearchRequest;         // kSearchFV: the materia medica search to run
struct TopicComparisonRequest;  // kHtmalcmpView: the topics to compare

struct NoRequest {};

template <ViewKind kind>
struct ViewRequestOf {
  using type = NoRequest;
};
template <> struct ViewRequestOf<kCompareView> { using type = CompareResultRequest; };
template <> struct ViewRequestOf<kRepCmpVw> { using type = CoverageRequest; };
template <> struct ViewRequestOf<kRepserView> { using type = RepSearchRequest; };
template <> struct ViewRequestOf<kFileDisp> { using type = TopicRequest; };
template <> struct ViewRequestOf<kGrshowView> { using type = GraphRequest; };
template <> struct ViewRequestOf<kMyBrowserView> { using type = HtmlPageRequest; };
template <> struct ViewRequestOf<kSearchFV> { using type = MmSearchRequest; };
template <> struct ViewRequestOf<kHtmalcmpView> { using type = TopicComparisonRequest; };

template <ViewKind kind>
using ViewRequestType = typename ViewRequestOf<kind>::type;

}  // namespace suite
