/*
 * Builds the main window's menus and keeps their commands enabled to match the state of the
 * program. The File commands run the callbacks in FileCommands, while Symptom List and Magnify
 * belong to m_viewCommands, which is given the commands of whichever view becomes active.
 * UpdateCommands asks the callbacks for the current state, at construction and when the File menu
 * opens.
 */
#include "bundora/shell/ui/MainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "platform/gui/MdiChildFrame.h"

#include "bundora/shell/ProgramName.h"
#include "bundora/shell/ui/BundoraWorkspace.h"

namespace bundora {

CMainFrame::CMainFrame(BundoraWorkspace& workspace, FileCommands commands, QWidget* parent)
    : QMainWindow(parent), m_commands(std::move(commands)), m_viewCommands(this) {
  setWindowTitle(kProgramName);
  // The area has to be made before workspace.Area() is used for the connection at the end of this
  // constructor.
  workspace.MakeArea(*this);
  QMenu* file = menuBar()->addMenu("&File");
  auto add = [&](const char* caption, const char* name, QKeySequence keys, const std::function<void()>& run) {
    QAction* action = file->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(keys);
    if (run)
      connect(action, &QAction::triggered, this, run);
    else
      action->setEnabled(false);  // its dialog or view is built later
    return action;
  };
  add("Select &Patient", "selectPatient", Qt::Key_F2, m_commands.selectPatient);
  m_patientCommands.push_back(add("Recorded &Symptoms", "recordedSymptoms", Qt::Key_F6, m_commands.recordedSymptoms));
  m_repertorisation = add("&Repertorisation", "repertorisation", Qt::Key_F5, m_commands.repertorisation);
  QAction* symptomList = m_viewCommands.Add(kSymptomListCommand, "Symptom &List");
  symptomList->setObjectName("symptomList");
  file->addAction(symptomList);
  m_patientCommands.push_back(
      add("Full Case Record", "fullCaseRecord", Qt::CTRL | Qt::Key_U, m_commands.fullCaseRecord));
  m_patientCommands.push_back(add("Followup", "followup", Qt::CTRL | Qt::Key_F, m_commands.followup));
  file->addSeparator();
  QAction* exit = file->addAction("E&xit");
  exit->setObjectName("exit");
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // A shortcut does not open the menu, so it goes by the state that UpdateCommands last set.
  connect(file, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
  QMenu* view = menuBar()->addMenu("&View");
  QAction* magnify = m_viewCommands.Add(kMagnifyCommand, "&Magnify");
  magnify->setObjectName("magnify");
  view->addAction(magnify);
  for (QMenu* menu : {file, view})
    connect(menu, &QMenu::aboutToShow, &m_viewCommands, &platform::CommandTable::UpdateAll);
  // The child is null when no window is active; the cast then gives null as well, and an empty
  // command list is merged.
  connect(workspace.Area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
    auto* frame = qobject_cast<platform::MdiChildFrame*>(child);
    m_viewCommands.MergeViewCommands(frame ? frame->ViewCommands() : std::vector<platform::ViewCommand>{});
  });
  UpdateCommands();
}

void CMainFrame::UpdateCommands() {
  // Each callback is tested before the call, since calling an empty std::function throws; an unset
  // one counts as false.
  const bool chosen = m_commands.patientChosen && m_commands.patientChosen();
  for (QAction* action : m_patientCommands) action->setEnabled(chosen);
  m_repertorisation->setEnabled(m_commands.visitLoaded && m_commands.visitLoaded());
}

}  // namespace bundora
