#include "lumetra/shell/ui/AppCommands.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <functional>

#include "suite/repertory/BookChapter.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "suite/workspace/ui/RepMethodTarget.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {
using namespace suite;

using namespace cmd;

namespace {

// The current patient has a case file with at least one visit.
bool HasEarlierVisits(const RecordedCase& rc) {
  std::error_code ec;
  return rc.HasCaseFile() && std::filesystem::file_size(rc.CasePath(), ec) > 8 && !ec;
}

// Serves `id` by `run`, enabled by the application's rule for it and, when `target` is named, only while the
// target it ends in is registered.
template <class Arg = void>
void Serve(platform::CommandTable& table, CLumetraApp& app, int id, std::function<void()> run,
           platform::TargetKey<Arg> target = {}) {
  table.SetHandler(id, std::move(run));
  table.SetUpdateHandler(id, [&app, id, target](QAction& a) {
    const bool ruled = AppCommandEnabled(id, CurrentCommandState(app)).value_or(true);
    a.setEnabled(ruled && (!target.IsSet() || app.Workspace().Targets().Has(target)));
  });
}

void OnDisplayType(CLumetraApp& app, int id) {
  try {
    platform::ProfileFile(platform::SettingsFilePath())
        .WriteString("Display", "Type", id == kHtmlDisplay ? "HTML" : "Text");
  } catch (const platform::IoError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
  }
  app.m_nDisplayChoice = id;
}

void ServeDisplayType(platform::CommandTable& table, CLumetraApp& app, int id) {
  table.SetHandler(id, [&app, id] { OnDisplayType(app, id); });
  table.Action(id)->setCheckable(true);
  table.SetUpdateHandler(id, [&app, id](QAction& a) { a.setChecked(app.m_nDisplayChoice == id); });
}

void OnSimilimum(CLumetraApp& app) { app.ShowOrOpenView(kSimilimView); }

// Commands that wait for their dialog or view: enabled exactly while it is registered.
void BindWaitingCommands(platform::CommandTable& table, CLumetraApp& app) {
  const platform::CommandTargets& targets = app.Workspace().Targets();
  const struct {
    int first, last;
    platform::TargetKey<void> target;
  } bound[] = {
      {kQuickSearch, kQuickSearch, LumetraWorkspace::ViewTarget(kNewFindSym)},
      {kIntelligentWordSearch, kIntelligentWordSearch, LumetraWorkspace::ViewTarget(kNewThemes)},
      {cmd::kRemedyList, cmd::kRemedyList, LumetraWorkspace::ViewTarget(ViewKind::kRemedyList)},
      {cmd::kRemedyEditor, cmd::kRemedyEditor, LumetraWorkspace::ViewTarget(ViewKind::kRemedyEditor)},
      {kConvertRepToMatMed, kConvertRepToMatMed, kConvertRepToMatMedTarget},
      {kGroupSymptoms, kGroupSymptoms, kGroupSymptomsTarget},
      {kFavoriteGroupSymptom, kFavoriteConvertRepToMM, kFavoriteExtractTarget},
      {kUserRepertory, kUserRepertory, kUserRepertoryTarget},
      {kMatMedRepertory, kMatMedRepertory, kMatMedRepertoryTarget},
      {kOpenMateriaMedica, kOpenMateriaMedica, kOpenMatMedDlgTarget},
      {kSearchMateriaMedica, kSearchMateriaMedica, kSearchMatMedTarget},
      {kFavoriteRemedies, kFavoriteRemedies, kFavoritesDlgTarget},
      {kBookList, kBookList, kBookListTarget},
      {kFirstMethod, kLastMethod, kRepMethodTarget},
  };
  for (const auto& b : bound) table.BindTarget(b.first, b.last, targets, b.target);
}

}  // namespace

AppCommandState CurrentCommandState(CLumetraApp& app) {
  const RecordedCase& rc = app.Session().Case();
  AppCommandState state;
  state.patientOpen = rc.PatientOpen();
  state.speedCase = rc.SpeedCase();
  state.recordedCount = int(rc.RecordedCount());
  state.deletedCount = int(rc.deleted.size());
  state.earlierVisits = HasEarlierVisits(rc);
  state.quickRepAllowed = app.Workspace().QuickRepAllowed();
  return state;
}

void OnSpeedCase(CLumetraApp& app) {
  CaseSession& session = app.Session();
  if (!session.SettleBeforeAnotherPatient()) return;
  session.ClearCase();
  session.ClearSymptomLists();
  session.ForgetPatient();
  OnRubricSelection(app, ChapterPickerOpening::kSpeedCase);
}

void OnSaveSpeedCase(CLumetraApp& app) {
  CaseSession& session = app.Session();
  RecordedCase& rc = session.Case();
  if (rc.SpeedCase() && !session.PromptSaveSpeedCase()) {
    // Cancelled, or the new patient's case could not be written (told): the case stays as it is.
    if (rc.promptCancelled) {
      rc.promptCancelled = false;
      return;
    }
    rc.todayChanged = false;
  }
  // Only a saved new patient receives the speed case: after Close on the New Patient form it is still a speed
  // case, and the file named earlier is the previous patient's.
  // A save that fails is told, and the case keeps its changes for the next save.
  if (rc.todayChanged && !rc.SpeedCase()) session.SaveKeepingChanges();
  // The book views name the case's patient: one saved from the speed case shows at once.
  if (CMainFrame* frame = app.MainFrame()) frame->RepaintViews();
}

void OnRubricSelection(CLumetraApp& app, int purposeCode) {
  LumetraWorkspace& workspace = app.Workspace();
  workspace.CloseView(kRepListView);
  workspace.Targets().Execute(kChapterPickerTarget, kRubricSelection, ChapterPickerOpening{purposeCode});
}

void OnQuickRepertory(CLumetraApp& app) {
  // A table of an earlier visit read gives way to today's case first, or stays (refused, told).
  if (!app.Session().GiveWayToToday()) return;
  LumetraWorkspace& workspace = app.Workspace();
  workspace.PostCloseView(kRepView);
  app.ShowOrOpenView(kQuickRep);
}

void OnSearchRepertory(CLumetraApp& app) {
  LumetraWorkspace& workspace = app.Workspace();
  workspace.CloseView(kRepserView);
  workspace.Targets().Execute(kRepertorySearchTarget, kSearchRepertory);
}

void ServeAppCommands(platform::CommandTable& table, CLumetraApp& app) {
  Serve(table, app, kSpeedCase, [&app] { OnSpeedCase(app); });
  Serve(table, app, kSaveSpeedCase, [&app] { OnSaveSpeedCase(app); });
  Serve(table, app, kRepertorisation, [&app] { app.OnRepertorisation(); });
  Serve(table, app, kQuickRepertory, [&app] { OnQuickRepertory(app); });
  Serve(
      table, app, kSymptomList, [&app] { app.Workspace().Targets().Execute(kSymptomListTarget, kSymptomList, 0); },
      kSymptomListTarget);
  Serve(
      table, app, kRubricSelection, [&app] { OnRubricSelection(app); }, kChapterPickerTarget);
  Serve(
      table, app, kSearchRepertory, [&app] { OnSearchRepertory(app); }, kRepertorySearchTarget);
  Serve(
      table, app, kSimilimum, [&app] { OnSimilimum(app); }, LumetraWorkspace::ViewTarget(kSimilimView));
  Serve(table, app, kCuredSymptomRepertory, [&app] {
    app.OpenUserMadeBook({"Curesym\\curesym.new", "Curesym->Cured Symptoms", kCuredSymptomCaption, false});
  });
  Serve(table, app, kCombineSymptomRepertory, [&app] {
    app.OpenUserMadeBook({"Combsym\\Combsym.new", "Combsym->Combine Symptoms", kCombinedSymptomCaption, true});
  });
  ServeDisplayType(table, app, kHtmlDisplay);
  ServeDisplayType(table, app, kTextDisplay);
  Serve(table, app, kFolvane, [&app] { app.LaunchProgram("Folvane"); });
  Serve(table, app, kCarnelio, [&app] { app.LaunchProgram("Carnelio"); });
  BindWaitingCommands(table, app);
}

}  // namespace lumetra
