/*
 * Assembles the main window and keeps its menus, status text, split and previous patients up to
 * date. The constructor builds the panes, then one action per command, then the handlers, and last
 * the menus that show those actions. Command states are refreshed each time a top menu opens. The
 * list of previous patients lives in m_previous and its popup in the menu bar, and the two have to
 * change together.
 */
#include "carnelio/shell/ui/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/MainFrameLayout.h"
#include "carnelio/shell/ProgramName.h"
#include "carnelio/shell/ui/CLeftPaneView.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/CarnelioViews.h"
#include "platform/base/DataPath.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/LockKeys.h"
#include "platform/gui/MenuFunctions.h"

namespace carnelio {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// An id of 0 is a separator, a negative id a submenu filled by recursion, and a positive id a
// command. Its action must already be in the table, so AddCommands has to run before BuildMenu.
void AddEntries(QMenu& menu, const std::vector<MenuEntry>& entries, platform::CommandTable& commands) {
  for (const MenuEntry& entry : entries) {
    if (entry.id == 0) {
      menu.addSeparator();
    } else if (entry.id < 0) {
      QMenu* popup = menu.addMenu(Q(entry.text));
      AddEntries(*popup, entry.items, commands);
    } else {
      menu.addAction(commands.Action(entry.id));
    }
  }
}

// Creates an action for each positive id, at any depth. Adding it to the owner as well makes its
// shortcut work without a menu, which the key commands need because BuildMenu never shows them.
void AddCommandsOf(const std::vector<MenuEntry>& entries, platform::CommandTable& commands, QWidget& owner) {
  for (const MenuEntry& entry : entries) {
    if (entry.id < 0) AddCommandsOf(entry.items, commands, owner);
    if (entry.id > 0)
      owner.addAction(commands.Add(entry.id, Q(entry.text), QKeySequence(Q(entry.key)), Q(entry.prompt)));
  }
}

}  // namespace

CMainFrame::CMainFrame(CCarnelioApp& app, QWidget* parent) : QMainWindow(parent), m_app(app), m_commands(this) {
  setWindowTitle(kProgramName);
  m_splitter = new QSplitter(Qt::Horizontal, this);
  m_splitter->setObjectName("splitter");
  m_splitter->setChildrenCollapsible(false);
  m_rightPane = new CRightPaneFrame(app.Workspace().Targets());
  // The views are installed before the left pane is made, since the left pane is given the
  // finished right pane.
  CreateRightPaneViews(app, *m_rightPane);
  m_leftPane = new CLeftPaneView(app, *m_rightPane);
  m_splitter->addWidget(m_leftPane);
  m_splitter->addWidget(m_rightPane);
  // Index 1 is the right pane: it takes the extra width when the window grows after the user has
  // moved the split.
  m_splitter->setStretchFactor(1, 1);
  connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_userSplit = true; });
  setCentralWidget(m_splitter);
  // The actions come first, because the handlers, the About action's object name and the menus all
  // refer to them.
  AddCommands();
  ServeFrameCommands();
  m_leftPane->ServeCommands(m_commands);
  ExpectCarnelioTargets(app.Workspace().Targets());
  BuildMenu();
  // m_messagePane is null until this call, so SetMessageText must not be called earlier in the
  // constructor.
  CreateStatusBar();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::AddCommands() {
  AddCommandsOf(CarnelioMenu(), m_commands, *this);
  AddCommandsOf(CarnelioKeyCommands(), m_commands, *this);
  // These actions start without text; RecordPreviousPatient supplies it when a patient takes the
  // number.
  for (int id = cmd::kFirstPreviousPatient; id <= cmd::kLastPreviousPatient; ++id) m_commands.Add(id, {});
}

void CMainFrame::BuildMenu() {
  for (const MenuEntry& popup : CarnelioMenu()) {
    QMenu* menu = menuBar()->addMenu(Q(popup.text));
    AddEntries(*menu, popup.items, m_commands);
    connect(menu, &QMenu::aboutToShow, this, [this] {
      m_leftPane->UpdateItemStates();
      m_commands.UpdateAll();
    });
  }
  // A first pass gives the actions their states before any menu has been opened, which matters for
  // shortcuts.
  m_commands.UpdateAll();
}

void CMainFrame::ServeFrameCommands() {
  m_commands.SetHandler(cmd::kAppExit, [this] { close(); });
  m_commands.SetHandler(cmd::kLaunchFolvane, [this] { m_app.LaunchProgram("Folvane"); });
  m_commands.SetHandler(cmd::kLaunchLumetra, [this] { m_app.LaunchProgram("Lumetra"); });
  m_commands.SetHandler(cmd::kHelpContents, [this] { OnHelp(); });
  m_commands.BindTarget(cmd::kAppAbout, cmd::kAppAbout, m_app.Workspace().Targets(), target::kAppAbout);
  m_commands.Action(cmd::kAppAbout)->setObjectName("aboutAction");
  // F6 and Shift+F6: the focus to the other pane.
  for (int id : {cmd::kNextPane, cmd::kPreviousPane})
    m_commands.SetHandler(id, [this] {
      QWidget* focus = QApplication::focusWidget();
      // isAncestorOf does not count the pane itself, so focus on the pane's own widget, or no
      // focus at all, sends the focus to the tree.
      const bool inTree = focus && m_leftPane->isAncestorOf(focus);
      if (inTree)
        m_rightPane->View(m_rightPane->ShownView())->setFocus();
      else
        m_leftPane->Tree()->setFocus();
    });
}

// F1: the topic of the window that has the focus (the tree's, a form's, a dialog's), else the contents.
void CMainFrame::OnHelp() {
  // The nearest widget with a topic wins, so a control's own topic hides that of the form around
  // it.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (QVariant topic = w->property("helpTopic"); topic.isValid()) return m_app.WinHelp(topic.toULongLong());
  platform::HelpService::Show(platform::ResolveDataPath(m_app.Context().m_szDataRoot, "\\CarnelioHelp.chm"),
                              platform::HelpCommand::Contents, 0);
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("statusBar");
  m_messagePane = new QLabel(kIdleText, bar);
  m_messagePane->setObjectName("messagePane");
  bar->addWidget(m_messagePane, 1);
  new platform::LockKeyPanes(*bar);
}

// Qt sends an empty tip when the pointer leaves a menu item; the idle text then returns instead of
// a blank pane.
void CMainFrame::SetMessageText(const QString& text) { m_messagePane->setText(text.isEmpty() ? kIdleText : text); }

QString CMainFrame::MessageText() const { return m_messagePane->text(); }

bool CMainFrame::event(QEvent* event) {
  // Tips are handled here because QMainWindow would show them as a temporary status bar message,
  // which hides the message pane.
  if (event->type() != QEvent::StatusTip) return QMainWindow::event(event);
  SetMessageText(static_cast<QStatusTipEvent*>(event)->tip());
  return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open. The Exit command calls close() and so meets the same
  // question.
  if (!m_leftPane->Controller().AskToSaveBeforeExit()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

// The tree's width follows the frame's until the user moves the split.
void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // m_userSplit is never reset, so the width the user chose stands for the life of the window.
  if (!m_userSplit) SplitClientArea();
}

void CMainFrame::SplitClientArea() {
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  const int screenWidth = shown ? shown->geometry().width() : 800;
  const int client = m_splitter->width();
  const int left = LeftPaneWidth(client, screenWidth);
  // Without the blocker, a splitterMoved signal from this resize would count as the user's move
  // and end the automatic width.
  const QSignalBlocker blocker(m_splitter);
  // The right pane gets what the tree and the handle leave: with a client width of 1000, a left
  // width of 250 and a handle of 5, that is 745. A very narrow window still gives it 1.
  m_splitter->setSizes({left, std::max(client - left - m_splitter->handleWidth(), 1)});
}

// ---- Previous patients

QMenu* CMainFrame::InsertPreviousPatientsPopup() {
  m_previousPopup = platform::InsertSubMenu(*menuBar(), 0, 0, kPreviousPatientsPopup, m_commands);
  if (m_previousPopup) m_previousPopup->setObjectName("previousPatientsPopup");
  return m_previousPopup;
}

void CMainFrame::RemovePreviousPatientsPopup() {
  if (!m_previousPopup) return;
  // Removes by position, not by pointer, so the popup must still be the first entry of the first
  // menu.
  platform::RemoveSubMenu(*menuBar(), 0, 0);
  m_previousPopup = nullptr;
}

// The popup and the list are emptied together, so no entry remains in the menu for a patient the
// list has dropped.
void CMainFrame::ResetPreviousPatients() {
  RemovePreviousPatientsPopup();
  m_previous.Clear();
  InsertPreviousPatientsPopup();
}

void CMainFrame::RecordPreviousPatient() {
  // Nothing is recorded without a popup, which keeps the list from getting ahead of the menu.
  if (!m_previousPopup) return;
  std::optional<CPreviousPatients::Entry> entry = m_previous.Record(m_app.Context());
  if (!entry) return;
  // A newly added entry is appended to the popup; otherwise its command is already there and only
  // the text changes.
  if (entry->added)
    platform::AppendMenuString(*m_previousPopup, m_commands, entry->commandId, Q(entry->text));
  else
    m_commands.Action(entry->commandId)->setText(Q(entry->text));
}

}  // namespace carnelio
