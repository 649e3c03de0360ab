#include "folvane/shell/ui/MainFrame.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWhatsThis>

#include "controls/NGenericToolBar.h"
#include "controls/ToolbarImages.h"
#include "controls/WrapToolBar.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/ProgramName.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "suite/workspace/ui/ContextHelp.h"
#include "platform/base/DataPath.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/MdiWindows.h"

namespace folvane {
namespace {

constexpr unsigned long kHelpContentsData = 131200;

std::filesystem::path DatFile(const std::string& dataRoot, const char* name) {
  std::string root = dataRoot;
  if (!root.empty() && root.back() == '\\') root.pop_back();
  return platform::ResolveDataPath(root, std::string("datfile\\") + name);
}

}  // namespace

CMainFrame::CMainFrame(CFolvaneApp& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
  setWindowTitle(kProgramName);
  app.Workspace().MakeArea(*this);
  AddCommands();
  ServeFrameCommands();
  BindFolvaneCommands(m_commands, app.Workspace().Targets());
  ShowCheckMarks();
  // The active view's own commands join the frame's, and its menu shows: 132 for the search results, 133 for
  // the topic views; 128 when no view is open.
  connect(app.Workspace().Area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
    auto* frame = qobject_cast<platform::MdiChildFrame*>(child);
    m_commands.MergeViewCommands(frame ? frame->ViewCommands() : std::vector<platform::ViewCommand>{});
    const bool results = frame && frame->View() && m_app.Workspace().Views().Find(kSearchViewKind) == frame->View();
    ShowMenu(!frame ? kMenuNoView : results ? kMenuResults : kMenuTopic);
  });
  CreateTopToolBar();
  CreateBottomToolBar();
  ShowMenu(kMenuNoView);
  ReadMarksAfterEachCommand();
}

void CMainFrame::AddCommands() {
  for (int menuId : {kMenuNoView, kMenuResults, kMenuTopic})
    for (const MenuPopup& popup : FolvaneMenu(menuId))
      for (const MenuItem& item : popup.items)
        if (item.id != 0)
          addAction(m_commands.Add(item.id, QString::fromStdString(item.text),
                                   QKeySequence(QString::fromStdString(item.key))));
  for (const std::vector<int>& bar : {TopToolbarButtons(), BottomToolbarButtons()})
    for (int id : bar) m_commands.Add(id, {}, {}, QString::fromStdString(ToolbarPrompt(id)));
  for (const MenuItem& key : KeysWithoutMenuItems()) {
    QAction* action = m_commands.Add(key.id, {});
    action->setShortcuts(action->shortcuts() << QKeySequence(QString::fromStdString(key.key)));
    addAction(action);
  }
}

// The commands the frame serves itself; the others are bound to their targets (FolvaneCommands).
void CMainFrame::ServeFrameCommands() {
  m_commands.SetHandler(cmd::kFileExit, [this] { close(); });
  m_commands.SetHandler(cmd::kViewToolbar, [this] { m_topToolBar->setVisible(!m_topToolBar->isVisible()); });
  m_commands.SetUpdateHandler(cmd::kViewToolbar, [this](QAction& a) {
    a.setCheckable(true);
    a.setChecked(m_topToolBar && !m_topToolBar->isHidden());
  });
  m_commands.SetHandler(cmd::kWindowCascade, [this] { platform::CascadeWindows(*m_app.Workspace().Area()); });
  m_commands.SetHandler(cmd::kWindowTile, [this] { platform::TileWindows(*m_app.Workspace().Area()); });
  m_commands.SetHandler(cmd::kWindowArrange, [this] { platform::ArrangeMinimisedWindows(*m_app.Workspace().Area()); });
  m_commands.SetHandler(cmd::kHelpTopics, [this] { OnHelpTopics(); });
  m_commands.SetHandler(cmd::kContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
  m_commands.SetHandler(cmd::kHelp, [this] { OnHelpTopics(); });
  m_commands.SetHandler(cmd::kNextPane, [this] { m_app.Workspace().Area()->activateNextSubWindow(); });
  m_commands.SetHandler(cmd::kPreviousPane, [this] { m_app.Workspace().Area()->activatePreviousSubWindow(); });
}

// The display items check the type the settings file names, Startup Window is checked once chosen; each stays
// enabled exactly while its target is registered.
void CMainFrame::ShowCheckMarks() {
  const platform::CommandTargets& targets = m_app.Workspace().Targets();
  for (int id : {cmd::kHtmlView, cmd::kTextView, cmd::kStartupWindow})
    m_commands.SetUpdateHandler(id, [this, id, &targets](QAction& a) {
      a.setEnabled(targets.Has(id == cmd::kStartupWindow ? target::kStartupWindow : target::kDisplayType));
      a.setCheckable(true);
      a.setChecked(id == cmd::kStartupWindow ? id == m_app.m_nStartupCmd : id == m_app.DisplayTypeCommand());
    });
}

// A toolbar button of a checked item toggles its mark by itself when pressed, and a command may change what a
// mark reads (a setting written or refused): after each command the marks are read again, so that the toolbars
// show what the menus would.
void CMainFrame::ReadMarksAfterEachCommand() {
  for (int id : m_commands.Ids())
    connect(m_commands.Action(id), &QAction::triggered, &m_commands, &platform::CommandTable::UpdateAll);
}

void CMainFrame::ShowMenu(int menuId) {
  QMenuBar& bar = *menuBar();
  bar.clear();
  for (const MenuPopup& popup : FolvaneMenu(menuId)) {
    QMenu* menu = bar.addMenu(QString::fromStdString(popup.title));
    connect(menu, &QMenu::aboutToShow, &m_commands, &platform::CommandTable::UpdateAll);
    for (const MenuItem& item : popup.items) {
      if (item.id == 0) {
        menu->addSeparator();
        continue;
      }
      // An action serves several menus: it takes the text of the menu shown.
      QAction* action = m_commands.Action(item.id);
      action->setText(QString::fromStdString(item.text));
      menu->addAction(action);
    }
    // The Window popup ends with the list of open windows, made afresh each time it opens.
    if (popup.title == kWindowMenuTitle) {
      const int fixedEntries = int(menu->actions().size());
      connect(menu, &QMenu::aboutToShow, this,
              [this, menu, fixedEntries] { platform::FillWindowList(*menu, fixedEntries, *m_app.Workspace().Area()); });
    }
  }
  m_commands.UpdateAll();
}

// Targets registered after the frame was made (the open dialog, Open Favorite) serve their commands and
// buttons from the moment the window shows, not only once a menu has been opened.
void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  m_commands.UpdateAll();
}

void CMainFrame::CreateTopToolBar() {
  m_topToolBar = new controls::CNGenericToolBar(QString(), this);
  m_topToolBar->setObjectName("topToolBar");
  m_topToolBar->setProperty("controlId", kTopToolBarId);
  m_topToolBar->setIconSize(QSize(20, 20));
  m_topToolBar->SetBorders(controls::CNGenericToolBar::kBorderBottom);
  const std::vector<int> ids = TopToolbarButtons();
  m_topToolBar->SetButtons(
      ids, m_commands,
      controls::LoadToolbarImages(DatFile(m_app.m_szDataRoot, "Folvanetoolbar.dat"), int(ids.size()), QSize(20, 20)));
  addToolBar(Qt::TopToolBarArea, m_topToolBar);
}

void CMainFrame::CreateBottomToolBar() {
  m_bottomToolBar = new controls::CWrapToolBar(kProgramName, this);
  m_bottomToolBar->setObjectName("bottomToolBar");
  m_bottomToolBar->setProperty("controlId", kBottomToolBarId);
  const std::vector<int> ids = BottomToolbarButtons();
  const std::vector<QPixmap> images =
      controls::LoadToolbarImages(DatFile(m_app.m_szDataRoot, "FolvaneToolbal.dat"), int(ids.size()), QSize(28, 26));
  for (QAction* action : controls::BarSlotActions(ids, m_commands, images)) m_bottomToolBar->AddButton(action);
  m_bottomToolBar->SetButtonSize(QSize(36, 35), QSize(28, 26));
  // Floating, the bar wraps after every second button; docked along the frame it lays its buttons out in as
  // few rows as the frame's width allows.
  connect(m_bottomToolBar, &QToolBar::topLevelChanged, this, [this](bool floating) {
    if (floating)
      m_bottomToolBar->SetWrapCount(2);
    else
      m_bottomToolBar->WrapToWidth(width());
  });
  m_bottomToolBar->WrapToWidth(width());
  addToolBar(Qt::BottomToolBarArea, m_bottomToolBar);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (m_bottomToolBar && !m_bottomToolBar->isFloating()) m_bottomToolBar->WrapToWidth(event->size().width());
}

void CMainFrame::OnHelpTopics() { m_app.WinHelp(kHelpContentsData, int(platform::HelpCommand::Contents)); }

void CMainFrame::ShowHelpTopic(std::optional<unsigned long> topic) {
  if (topic)
    m_app.WinHelp(*topic, kHelpContextCommand);
  else
    OnHelpTopics();
}

bool CMainFrame::event(QEvent* event) {
  if (suite::OnContextHelpClick(*this, *event, [this](std::optional<unsigned long> topic) { ShowHelpTopic(topic); }))
    return true;
  return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  m_app.OnMainFrameClosing();
  QMainWindow::closeEvent(event);
}

}  // namespace folvane
