/*
 * Ties the case session, the workspace and the shared tables together for the main program. The
 * constructor installs the callbacks through which the session asks for dialogs and views, plus
 * the default patient lookup and program launcher. They capture this and read members such as
 * m_szDataPath only when called, so they can be installed before the settings are read. Commands
 * that open chapters first fill the workspace's path and caption lists, then have it open the
 * view.
 */
#include "lumetra/shell/ui/LumetraApp.h"

#include <QApplication>
#include <QDialog>

#include "suite/patients/ui/SymptomListRunner.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "lumetra/shell/PatientLookup.h"
#include "suite/patients/CurrentPatient.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/PatientCommands.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/db/DbError.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/Launcher.h"
#include "platform/gui/MdiChildFrame.h"

namespace lumetra {
using namespace suite;

// Refills the context on each call, because the data path and the remedy table can be set or
// replaced after construction; callers should fetch it afresh instead of keeping the raw remedies
// pointer.
SymptomListContext& CLumetraApp::SymptomList() {
  m_symptomList.dataRoot = m_szDataPath;
  m_symptomList.showHelp = [this](unsigned long topic) { WinHelp(topic, 15); };
  m_symptomList.remedies = m_tables.m_pRemedyTable.get();
  m_symptomList.fullName = [this](int number) {
    const auto& properties = m_tables.m_mapFullProp;
    // With 3 entries, number 2 gives its second field, while 3 or -1 gives an empty name.
    return number >= 0 && std::size_t(number) < properties.size() ? properties[std::size_t(number)].fields[1]
                                                                  : std::string();
  };
  return m_symptomList;
}

CLumetraApp::CLumetraApp() {
  m_symptomList.targets = &m_workspace.Targets();
  // The Symptom List command and the views' Symptom List buttons: nothing to show, nothing happens. A view
  // may hand over the position of the symptom to select first.
  m_symptomListTarget.Register(m_workspace.Targets(), kSymptomListTarget, [this](int, const int& position) {
    if (HasSymptomsToList(m_session.Case())) RunRecordedSymptomsList(SymptomList(), position, MdiArea());
  });
  CaseHooks& hooks = m_session.Hooks();
  hooks.prompt = [](const platform::PromptRequest& request) { return platform::Prompt(request); };
  hooks.runNewPatientDialog = [this] { return RunPatientDetails(*this); };
  hooks.runPreviousVisitsDialog = [this] { return RunPreviousVisits(*this); };
  hooks.holdPatient = [this](const std::function<void()>& write) { return HoldCurrentPatient(*this, write); };
  hooks.openView = [this](int kind) { m_workspace.OpenVisitView(kind); };
  hooks.closeRepertorisationViews = [this] {
    m_workspace.CloseView(kRepView);
    m_workspace.CloseView(kQuickRep);
  };
  hooks.postCloseRepertorisationViews = [this] {
    m_workspace.PostCloseView(kRepView);
    m_workspace.PostCloseView(kQuickRep);
  };
  m_findPatient = [this](const std::string& physicianId, const std::string& regno) -> std::optional<PatientInfo> {
    const std::optional<PatientRecord> found = FindPatientOfPhysician(m_szDataPath, physicianId, regno);
    if (!found) return std::nullopt;
    return CurrentPatientOf(*found);
  };
  m_launchProgram = [](const std::string& program) { return platform::LaunchSiblingProgram(program); };
}

// Members are destroyed in reverse order of declaration, so without this reset m_symptomList and
// its target registration would go while the frame still stood.
CLumetraApp::~CLumetraApp() {
  // The windows go before the state they refer to.
  m_ownedFrame.reset();
}

// The workspace keeps a callback holding the raw frame pointer, so call this with nullptr before a
// frame goes away; that clears both the area and the callback.
void CLumetraApp::SetMainFrame(CMainFrame* frame) {
  m_pMainFrame = frame;
  if (frame)
    m_workspace.SetArea(frame->MdiArea(), [frame] { frame->ShowMethodsBar(false); });
  else
    m_workspace.SetArea(nullptr, {});
}

QMdiArea* CLumetraApp::MdiArea() const { return m_pMainFrame ? m_pMainFrame->MdiArea() : nullptr; }

std::optional<PatientInfo> CLumetraApp::FindPatient(const std::string& physicianId, const std::string& regno) const {
  return m_findPatient ? m_findPatient(physicianId, regno) : std::nullopt;
}

bool CLumetraApp::LoadDefaultChapters(int chapterUse) {
  // Loaded before the numbers are read, since SelectChapter looks each number up in this table.
  // Both early returns leave the workspace's lists untouched.
  if (!LoadChapterTable(m_szDataPath, m_tables.m_mapChapterByNo)) return false;
  std::optional<std::vector<int>> numbers = ReadDefaultChapterNumbers(m_szDataPath);
  if (!numbers) return false;
  OpenWindowLists& windows = m_workspace.Windows();
  for (int number : *numbers)
    SelectChapter(m_tables.m_mapChapterByNo, number, windows.m_mapChapterPaths, windows.m_mapChapterCaptions);
  if (chapterUse != ChapterPickerOpening::kForBookViews) {
    // The chapters were chosen for the Convert Repertory To Materia Medica dialog, which opens them itself.
    m_workspace.Targets().Execute(kRepToMatMedDlgTarget, cmd::kConvertRepToMatMed);
    return true;
  }
  m_workspace.OpenView(kKestromView);
  return true;
}

void CLumetraApp::OnRepertorisation() {
  // Stored before the test, so m_nRepCount is also up to date when the command is refused.
  m_session.m_nRepCount = int(m_session.Case().RecordedCount());
  if (m_session.m_nRepCount == 0) {
    platform::Prompt("No Symptom recorded, Please record symptoms first");
    return;
  }
  m_workspace.PostCloseView(kQuickRep);
  ShowOrOpenView(kRepView);
}

void CLumetraApp::OnConvertRepToMatMed() {
  // Not the target LoadDefaultChapters runs: that one is kRepToMatMedDlgTarget.
  m_workspace.Targets().Execute(kConvertRepToMatMedTarget, cmd::kConvertRepToMatMed);
}

void CLumetraApp::ShowOrOpenView(int kind) {
  if (QWidget* view = m_workspace.Views().Find(kind)) {
    // A view outside an MDI child frame is only repainted.
    if (auto* frame = platform::MdiChildFrame::Of(view)) frame->showMaximized();
    view->update();
    return;
  }
  m_workspace.OpenView(kind);
}

void CLumetraApp::OpenUserMadeBook(const UserMadeBook& book) {
  OpenWindowLists& windows = m_workspace.Windows();
  // Must precede the opening: while the path is still listed as open, the workspace would not open
  // another view on the rewritten file.
  if (book.freshView) ForgetOpenBook(windows, platform::ResolveDataPath(m_szDataPath, "repdata\\" + book.path));
  // The book is listed only while its view opens.
  const std::size_t position = windows.m_mapChapterPaths.size();
  windows.m_mapChapterPaths.push_back(book.path);
  windows.m_mapChapterCaptions.push_back(book.title);
  // Tells UnlistBookView to remove a closed book's own entry from the chapter lists, not their
  // last one. The flag stays set after this method.
  windows.m_bUnlistChapters = true;
  m_workspace.OpenUserMadeBooks(book.caption);
  // A view closed during the opening may have removed the entry already, so both size and path are
  // checked. With two chapters listed before, the book sits at index 2, and erasing index 2 from
  // both lists leaves 0 and 1 as they were.
  if (position < windows.m_mapChapterPaths.size() && windows.m_mapChapterPaths[position] == book.path) {
    windows.m_mapChapterPaths.erase(windows.m_mapChapterPaths.begin() + std::ptrdiff_t(position));
    windows.m_mapChapterCaptions.erase(windows.m_mapChapterCaptions.begin() + std::ptrdiff_t(position));
  }
}

void CLumetraApp::HideOpenDialogs() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    // Modal dialogs are left alone, because hiding one ends its exec() loop as if it had been
    // dismissed.
    if (dialog && dialog->isVisible() && !dialog->isModal()) dialog->hide();
  }
}

// Command 1 asks for the contents; every other value, not just 15, is treated as a topic.
void CLumetraApp::WinHelp(unsigned long data, int command) {
  platform::HelpService::Show(platform::ResolveDataPath(m_szDataPath, "LumetraHelp.chm"),
                              command == 1 ? platform::HelpCommand::Contents : platform::HelpCommand::Context, data);
}

}  // namespace lumetra
