#pragma once
// The application on the sample data root with the chapter picker and the quick symptom finder registered and
// the word index's record size read, as the program's start-up leaves them.
#include <QApplication>
#include <string>

#include "BookViewSample.h"
#include "suite/repertory/ui/NewFindSym.h"
#include "suite/repertory/ui/RepListView.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"
#include "platform/base/Profile.h"

namespace lumetra::booktest {
using namespace suite;

class ChapterViewsSample : public BookViewSample {
 public:
  ChapterViewsSample() {
    platform::ProfileFile settings(tmp / "LumetraD.ini");
    app.m_nRepRecSize = std::stoi(settings.GetString("IndexSize", "RepRecSize", "0"));
    host = RegisterChapterViews(app);
    SetViewFactories(app, {.chapters = host.get()});
  }
  // The windows go before the host they work through.
  ~ChapterViewsSample() {
    app.Workspace().CloseAllViews();
    frame.reset();
  }

  template <typename View>
  View* Open(int kind) {
    app.Workspace().OpenView(kind);
    return dynamic_cast<View*>(app.Workspace().Views().Find(kind));
  }
  CNewFindSym* OpenFinder() { return Open<CNewFindSym>(kNewFindSym); }
  // The picker opened for a purpose through its target, or (-1) through its view kind's target.
  RepListView* OpenPicker(int purposeCode = 0, int chapterUse = ChapterPickerOpening::kForBookViews) {
    platform::CommandTargets& targets = app.Workspace().Targets();
    if (purposeCode < 0)
      targets.Execute(ViewKindTarget(kRepListView), 0);
    else
      targets.Execute(kChapterPickerTarget, 0, ChapterPickerOpening{purposeCode, chapterUse});
    return dynamic_cast<RepListView*>(app.Workspace().Views().Find(kRepListView));
  }
  std::string Pane(int pane) const { return frame->PaneText(pane).toStdString(); }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  std::unique_ptr<LumetraChapterViewsHost> host;
};

}  // namespace lumetra::booktest
