/*
 * Ties the view kinds to the classes that show them by registering a factory for each with the
 * workspace. Nothing is opened here: the factories are kept and run later, when a kind is asked
 * for a view. Some take no argument, while others receive a typed request that says what to show
 * and pass it to the view with its host. The factories hold plain pointers and references to the
 * hosts, the application and the workspace, so those must still exist whenever a view is opened.
 */
#include "lumetra/app/LumetraViewKinds.h"

#include <memory>

#include "lumetra/hosts/ui/LumetraCompareViews.h"
#include "lumetra/hosts/ui/LumetraCoverageViews.h"
#include "lumetra/hosts/ui/LumetraMatMedViews.h"
#include "lumetra/hosts/ui/LumetraRemedyEditor.h"
#include "lumetra/hosts/ui/LumetraRemedyList.h"
#include "lumetra/hosts/ui/LumetraRepSearch.h"
#include "lumetra/hosts/ui/LumetraWordTools.h"
#include "lumetra/hosts/ui/RepertorisationViews.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/LumetraBookCommands.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"
#include "lumetra/shell/ui/LumetraView.h"
#include "lumetra/shell/ui/StatView.h"
#include "suite/extraction/ui/CompareView.h"
#include "suite/extraction/ui/RepCmpVw.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/HtmalcmpView.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/SearchFV.h"
#include "suite/remedies/ui/RemedyEditor.h"
#include "suite/remedies/ui/RemedyList.h"
#include "suite/repertorisation/ui/GrshowView.h"
#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertorisation/ui/SimSecView.h"
#include "suite/repertorisation/ui/SimilimView.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/NewFindSym.h"
#include "suite/repertory/ui/RepListView.h"
#include "suite/wordsearch/ui/NewThemes.h"
#include "suite/wordsearch/ui/RepserView.h"

namespace lumetra {
using namespace suite;

// A null host skips the registration of its kinds and leaves the others alone. With matMed null,
// for example, kinds 10, 12, 18 and 20 are passed over while kind 11 still gets its graph view.
// The same host is tested several times because the calls follow kind order.
void SetViewFactories(CLumetraApp& app, const ViewKindHosts& hosts) {
  LumetraWorkspace& ws = app.Workspace();
  // Similimum() may not be called through a null host, so the pointer stays null and the block for
  // both similimum kinds is skipped.
  SimilimumViews* similimum = hosts.repertorisation ? &hosts.repertorisation->Similimum() : nullptr;

  // This kind, the Kestrom view and the statistics view need no host, so they are registered even
  // when every host is null.
  ws.SetViewFactory(kLumetraView, [] { return new CLumetraView; });
  // Each view opened gets its own LumetraBookCommands. The captured reference names the
  // application object itself, so it stays good after this function returns.
  ws.SetViewFactory(kKestromView,
                    [&app] { return new CKestromView(app.BookHost(), std::make_unique<LumetraBookCommands>(app)); });
  // The host pointer is captured by value because the local r is gone once the if statement ends,
  // long before the factory runs.
  if (auto* r = hosts.repertorisation) ws.SetViewFactory(kRepView, [r] { return r->MakeRepView(); });
  if (auto* h = hosts.compare)
    ws.SetRequestViewFactory<kCompareView>(
        [h](const CompareResultRequest& request) { return new CCompareView(*h, request); });
  ws.SetViewFactory(kStatView, [&ws] { return new CStatView(ws); });
  if (auto* h = hosts.coverage)
    ws.SetRequestViewFactory<kRepCmpVw>([h](const CoverageRequest& request) { return new CRepCmpVw(*h, request); });
  if (similimum) {
    // Similimum I is one view: its kind brings the open one up rather than opening a second.
    ws.SetViewFactory(
        kSimilimView, [&ws, similimum] { return new CSimilimView(ws, similimum->Services()); },
        [&ws] { ShowOrOpenView(ws, kSimilimView); });
    // Unlike kSimilimView, this kind is given no second function, so it has no rule here that
    // brings an open view up. Services() is asked for when a view is made, not at registration.
    ws.SetViewFactory(kSimSecView, [&ws, similimum] { return new CSimSecView(ws, similimum->Services()); });
  }
  if (auto* h = hosts.repertorySearch)
    ws.SetRequestViewFactory<kRepserView>(
        [h](const RepSearchRequest& request) { return new CRepserView(*h, request); });
  if (auto* h = hosts.matMed)
    ws.SetRequestViewFactory<kFileDisp>([h](const TopicRequest& request) { return new CFileDisp(*h, request); });
  if (auto* r = hosts.repertorisation)
    ws.SetRequestViewFactory<kGrshowView>([r](const GraphRequest& request) { return r->MakeGraphView(request); });
  if (auto* h = hosts.matMed)
    ws.SetRequestViewFactory<kMyBrowserView>(
        [h](const HtmlPageRequest& request) { return new CMyBrowserView(*h, request); });
  // Opening() and FormAreaSize() are called inside the factory, so each new view gets the values
  // of the moment it opens.
  if (auto* h = hosts.chapters)
    ws.SetViewFactory(kRepListView, [h] { return new RepListView(*h, h->Opening(), h->FormAreaSize()); });
  if (auto* h = hosts.remedyList) ws.SetViewFactory(kRemedyList, [h] { return new CRemedyList(*h); });
  if (auto* r = hosts.repertorisation) ws.SetViewFactory(kQuickRep, [r] { return r->MakeQuickRep(); });
  if (auto* h = hosts.wordTools) ws.SetViewFactory(kNewThemes, [h] { return new CNewThemes(*h); });
  if (auto* h = hosts.chapters) ws.SetViewFactory(kNewFindSym, [h] { return new CNewFindSym(*h, h->FormAreaSize()); });
  if (auto* h = hosts.matMed)
    ws.SetRequestViewFactory<kSearchFV>([h](const MmSearchRequest& request) { return new CSearchFV(*h, request); });
  if (auto* h = hosts.remedyEditor) ws.SetViewFactory(kRemedyEditor, [h] { return new CRemedyEditor(*h); });
  if (auto* h = hosts.matMed)
    ws.SetRequestViewFactory<kHtmalcmpView>(
        [h](const TopicComparisonRequest& request) { return new CHtmalcmpView(*h, request); });
}

}  // namespace lumetra
