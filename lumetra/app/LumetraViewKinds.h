#pragma once
// Every view kind of the program and the view class it makes, in one place and in kind order.
namespace lumetra {

class CLumetraApp;
class LumetraChapterViewsHost;
class LumetraCompareHost;
class LumetraCoverageHost;
class LumetraMatMedHost;
class LumetraRemedyEditorHost;
class LumetraRemedyListHost;
class LumetraRepSearchHost;
class LumetraWordToolsHost;
class RepertorisationViews;

// The hosts the kinds' views work through. The program names every one; a test that builds part of the program
// names those it made, and a kind whose host is missing keeps its empty template.
struct ViewKindHosts {
  RepertorisationViews* repertorisation = nullptr;  // kinds 3, 7, 8, 11 and 15
  LumetraCompareHost* compare = nullptr;            // kind 4
  LumetraCoverageHost* coverage = nullptr;          // kind 6
  LumetraRepSearchHost* repertorySearch = nullptr;  // kind 9
  LumetraMatMedHost* matMed = nullptr;              // kinds 10, 12, 18 and 20
  LumetraChapterViewsHost* chapters = nullptr;      // kinds 13 and 17
  LumetraRemedyListHost* remedyList = nullptr;      // kind 14
  LumetraWordToolsHost* wordTools = nullptr;        // kind 16
  LumetraRemedyEditorHost* remedyEditor = nullptr;  // kind 19
};

// Gives each view kind its view; the kind then opens it and serves as the command target ViewTarget(kind). The
// hosts must outlive the views and the factories: RepertorisationViews takes its kinds' views away when it goes.
void SetViewFactories(CLumetraApp& app, const ViewKindHosts& hosts);

}  // namespace lumetra
