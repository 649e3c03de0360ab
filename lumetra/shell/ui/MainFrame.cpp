#include "lumetra/shell/ui/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QWhatsThis>

#include "controls/CMailDlg.h"
#include "controls/NGenericToolBar.h"
#include "controls/ToolbarImages.h"
#include "controls/WrapToolBar.h"
#include "suite/patients/CurrentPatient.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/ui/SymptomListRunner.h"
#include "lumetra/shell/ui/AppCommands.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/ContextHelp.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainCommands.h"
#include "lumetra/shell/ui/OptionsAboutCommands.h"
#include "lumetra/shell/ui/PatientCommands.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/MdiWindows.h"
#include "platform/gui/MenuFunctions.h"
#include "platform/gui/QtText.h"

namespace lumetra {
using namespace suite;

namespace {

constexpr const char* kWindowMenuTitle = "&Window";
constexpr int kToolbarImageCount = 25;
constexpr int kPaletteImageCount = 20;
// What the Help Topics command asks of the help file: its contents.
constexpr unsigned long kHelpContentsData = 0x20080;
constexpr int kHelpContentsCommand = 1;
constexpr int kHelpTopicCommand = 15;

std::vector<int> IdsOf(const std::vector<CommandText>& buttons) {
  std::vector<int> ids;
  for (const CommandText& b : buttons) ids.push_back(b.id);
  return ids;
}

// A menu shows '&' as a mnemonic mark; a name with an ampersand keeps it as text.
QString MenuText(const std::string& label) { return platform::ToQString(label).replace("&", "&&"); }

}  // namespace

CMainFrame::CMainFrame(CLumetraApp& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
  setWindowTitle(kProgramTitle);
  m_mdiArea = new QMdiArea(this);
  m_mdiArea->setBackground(palette().brush(QPalette::Dark));
  setCentralWidget(m_mdiArea);
  // The caption names the active window after the program and follows a title the window is given after it
  // became active.
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
    disconnect(m_activeTitle);
    disconnect(m_activeState);
    if (child) {
      m_activeTitle = connect(child, &QWidget::windowTitleChanged, this, &CMainFrame::UpdateCaption);
      m_activeState = connect(child, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::UpdateCaption);
    }
    UpdateCaption();
    // The active window's own commands join the frame's; the toolbar buttons show their state at once.
    auto* frame = qobject_cast<platform::MdiChildFrame*>(child);
    m_commands.MergeViewCommands(frame ? frame->ViewCommands() : std::vector<platform::ViewCommand>{});
    UpdateMainMenu();
  });
  AddMainCommands(m_commands, *this);
  m_noWindowMenu = BuildMainMenu(MainMenu::NoWindow, *this, m_commands);
  m_windowMenu = BuildMainMenu(MainMenu::Window, *this, m_commands);
  ShowMainMenu(*menuBar(), m_noWindowMenu, MainMenu::NoWindow, m_commands);
  AddWindowLists();
  CreateToolBars();
  CreateStatusBar();
  CreateFullScreenBar();
  ServeCommands();
  ShowMethodsBar(false);
  ShowFullScreenBar(false);
  m_commands.UpdateAll();
  // The frame starts on the whole work area, also where no window manager maximises it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  m_app.SetMainFrame(this);
  // The session manager must grant interaction before a question may be shown while the session ends.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    // A log-out that allows no question: what cannot be saved is kept for the next start.
    if (!manager.allowsInteraction()) {
      static_cast<void>(QueryEndSession(false));
      return;
    }
    const bool end = QueryEndSession(true);
    manager.release();
    if (!end) manager.cancel();
  });
}

CMainFrame::~CMainFrame() {
  // Nothing the area reports while it goes may reach this half-destroyed frame.
  disconnect(m_mdiArea, nullptr, this, nullptr);
  // The views go first, while the application can still take them out of its lists.
  for (QMdiSubWindow* w : m_mdiArea->subWindowList()) delete w;
  delete m_fullScreenBar;
  if (m_app.MainFrame() == this) m_app.SetMainFrame(nullptr);
}

void CMainFrame::AddWindowLists() {
  // The Window popup of each main menu ends with the list of open windows, made afresh each time it opens.
  for (const std::vector<QMenu*>* popups : {&m_noWindowMenu, &m_windowMenu}) {
    for (QMenu* popup : *popups) {
      if (popup->title() != kWindowMenuTitle) continue;
      const int fixedEntries = int(popup->actions().size());
      connect(popup, &QMenu::aboutToShow, this,
              [this, popup, fixedEntries] { platform::FillWindowList(*popup, fixedEntries, *m_mdiArea); });
    }
  }
}

void CMainFrame::CreateToolBars() {
  const std::filesystem::path datfile = platform::ResolveDataPath(m_app.m_szDataPath, "datfile");

  m_mainToolBar = new controls::CNGenericToolBar(QString(), this);  // the main toolbar has no title
  m_mainToolBar->setObjectName("mainToolBar");
  m_mainToolBar->setProperty("controlId", kMainToolBarId);
  m_mainToolBar->setIconSize(QSize(24, 24));
  m_mainToolBar->SetBorders(controls::CNGenericToolBar::kBorderBottom);
  m_mainToolBar->SetButtons(IdsOf(MainToolbarButtons()), m_commands,
                            controls::LoadToolbarImages(platform::ResolveDataPath(datfile, "Toolbar.dat"),
                                                        kToolbarImageCount, QSize(24, 24)));
  addToolBar(Qt::TopToolBarArea, m_mainToolBar);

  // The palette: two separators, then the 18 methods. It lies along the top on a line of its own, below the
  // main toolbar, and wraps to the frame's width: a column beside the views would narrow the ranked table.
  m_methodsBar = new controls::CWrapToolBar("Methods", this);
  m_methodsBar->setObjectName("Methods");
  m_methodsBar->setProperty("controlId", kMethodsBarId);
  m_methodsBar->SetBorders(controls::kBarBorderBottom);
  const std::vector<QPixmap> palette =
      controls::LoadToolbarImages(platform::ResolveDataPath(datfile, "palette.dat"), kPaletteImageCount, QSize(25, 24));
  for (QAction* action : controls::BarSlotActions(IdsOf(MethodsBarButtons()), m_commands, palette)) {
    if (action)
      m_methodsBar->AddButton(action);
    else
      m_methodsBar->AddSeparator();
  }
  m_methodsBar->SetButtonSize(QSize(32, 31), QSize(25, 24));
  m_methodsBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
  m_methodsBar->WrapToWidth(width());
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, m_methodsBar);
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("statusBar");
  bar->setProperty("controlId", kStatusBarId);
  m_paneIcon = new QLabel(bar);
  m_paneIcon->hide();
  bar->addPermanentWidget(m_paneIcon);
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    m_panes[i] = new QLabel(bar);
    m_panes[i]->setMinimumWidth(i == 0 ? 200 : 120);
    bar->addPermanentWidget(m_panes[i], i == 0 ? 1 : 0);
  }
  m_panes[0]->setText(kIdleText);
}

void CMainFrame::CreateFullScreenBar() {
  // A small floating window at the top of the screen, shown only while the repertorisation fills it.
  m_fullScreenBar = new controls::CNGenericToolBar("Full Screen", nullptr);
  m_fullScreenBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  QAction* toggle = m_commands.Action(cmd::kFullScreenToggle);
  toggle->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
  m_fullScreenBar->setIconSize(QSize(25, 24));
  m_fullScreenBar->addAction(toggle);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    m_fullScreenBar->move(FullScreenBarPosition(screen->geometry().size()));
}

QPoint CMainFrame::FullScreenBarPosition(QSize screen) {
  if (screen.height() <= 0) return {0, 0};
  return {screen.width() - screen.width() * 50 / screen.height(), 0};
}

void CMainFrame::ServeCommands() {
  using namespace cmd;
  m_commands.SetHandler(kExit, [this] { close(); });
  m_commands.SetHandler(kCloseAll, [this] { m_app.Workspace().CloseAllViews(); });
  m_commands.SetHandler(kWindowCascade, [this] { platform::CascadeWindows(*m_mdiArea); });
  m_commands.SetHandler(kWindowTile, [this] { platform::TileWindows(*m_mdiArea); });
  m_commands.SetHandler(kWindowArrange, [this] { platform::ArrangeMinimisedWindows(*m_mdiArea); });
  m_commands.SetHandler(kClose, [this] {
    if (auto* frame = qobject_cast<platform::MdiChildFrame*>(m_mdiArea->activeSubWindow()))
      frame->SendCommand(platform::MdiChildFrame::kCloseCommand);
  });
  m_commands.SetUpdateHandler(kClose, [this](QAction& a) { a.setEnabled(m_mdiArea->activeSubWindow()); });
  m_commands.SetHandler(kToggleStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
  QAction* statusToggle = m_commands.Action(kToggleStatusBar);
  statusToggle->setCheckable(true);
  m_commands.SetUpdateHandler(kToggleStatusBar, [this](QAction& a) { a.setChecked(statusBar()->isVisible()); });
  m_commands.SetHandler(kFullScreenToggle, [this] { ToggleFullScreen(); });
  m_commands.SetHandler(kHelpTopics, [this] { m_app.WinHelp(kHelpContentsData, kHelpContentsCommand); });
  // Help and Help index open the contents; Context help waits for a click on the window to explain.
  m_commands.SetHandler(kHelp, [this] { ShowHelpTopic(std::nullopt); });
  m_commands.SetHandler(kHelpIndex, [this] { ShowHelpTopic(std::nullopt); });
  m_commands.SetHandler(kContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
  m_commands.SetHandler(kSendFeedback, [this] { RunMail(controls::MailMode::Feedback); });
  m_commands.SetHandler(kReferToFriend, [this] { RunMail(controls::MailMode::ReferFriend); });
  m_commands.SetHandler(kFirstPreviousPatient, kLastServedPreviousPatient,
                        [this](int id) { OpenPreviousPatient(id - kFirstPreviousPatient); });
  ServePatientCommands(m_commands, m_app);
  ServeAppCommands(m_commands, m_app);
  ServeOptionsAboutCommands(m_commands, m_app);
}

void CMainFrame::ShowHelpTopic(std::optional<unsigned long> topic) {
  if (topic)
    m_app.WinHelp(*topic, kHelpTopicCommand);
  else
    m_app.WinHelp(kHelpContentsData, kHelpContentsCommand);
}

void CMainFrame::RunMail(controls::MailMode mode) {
  controls::MailCommandContext context;
  context.dataRoot = m_app.m_szDataPath;
  context.showHelp = [this](unsigned long topic) { m_app.WinHelp(topic, kHelpTopicCommand); };
  const platform::CommandTargets& targets = m_app.Workspace().Targets();
  if (targets.Has(kPrintPreviewTarget))
    context.showPrintPreview = [&targets](const std::filesystem::path& page, const std::string& title) {
      targets.Execute(kPrintPreviewTarget, 0, PrintPreviewRequest{page, title});
    };
  RunMailDialog(mode, this, context);
}

// "Kestrom Lumetra 8.0 - MIND.new"; a maximised window whose buttons join the menu bar is named by the area
// itself after the program's title, as "Kestrom Lumetra 8.0 - [MIND.new]", and not twice.
void CMainFrame::UpdateCaption() {
  const QMdiSubWindow* child = m_mdiArea->activeSubWindow();
  setWindowTitle(kProgramTitle);
  const QString title = child ? child->windowTitle() : QString();
  if (child && !windowTitle().endsWith(QString(" - [%1]").arg(title)))
    setWindowTitle(QString("%1 - %2").arg(kProgramTitle, title));
}

void CMainFrame::UpdateMainMenu() {
  // A window that is closing has left the area's list by the time no window is active any more.
  const MainMenu menu = m_mdiArea->subWindowList().isEmpty() ? MainMenu::NoWindow : MainMenu::Window;
  if (menu == m_currentMenu) return;
  m_currentMenu = menu;
  ShowMainMenu(*menuBar(), menu == MainMenu::Window ? m_windowMenu : m_noWindowMenu, menu, m_commands);
}

void CMainFrame::ShowMethodsBar(bool show) { m_methodsBar->setVisible(show); }

void CMainFrame::ShowFullScreenBar(bool show) { m_fullScreenBar->setVisible(show); }

void CMainFrame::SetPaneText(int pane, const QString& text) {
  if (pane >= 0 && pane < int(m_panes.size())) m_panes[pane]->setText(text);
}

void CMainFrame::SetPaneIcon(const QIcon& icon) {
  m_paneIcon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
  m_paneIcon->setVisible(!icon.isNull());
  statusBar()->update();
}

bool CMainFrame::HasPaneIcon() const { return !m_paneIcon->isHidden(); }

QString CMainFrame::PaneText(int pane) const {
  return pane >= 0 && pane < int(m_panes.size()) ? m_panes[pane]->text() : QString();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  m_methodsBar->WrapToWidth(event->size().width());
  QMainWindow::resizeEvent(event);
}

// ---- Full screen

void CMainFrame::ToggleFullScreen() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (m_bFullScreen)
    LeaveFullScreen();
  else
    EnterFullScreen();
  update();
  m_mdiArea->update();
  QApplication::restoreOverrideCursor();
}

void CMainFrame::EnterFullScreen() {
  statusBar()->hide();
  m_mainToolBar->hide();
  menuBar()->hide();  // the whole screen goes to the repertorisation, menu and caption included
  m_bFullScreen = true;
  m_savedGeometry = saveGeometry();
  m_savedState = windowState();
  setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
}

void CMainFrame::LeaveFullScreen() {
  statusBar()->show();
  m_mainToolBar->show();
  menuBar()->show();
  ShowFullScreenBar(false);
  setWindowState(m_savedState);
  restoreGeometry(m_savedGeometry);
  m_bFullScreen = false;
  // The full-screen window is the repertorisation that asked for it: it closes and opens anew, quick or full.
  bool quick = false;
  if (auto* frame = qobject_cast<platform::MdiChildFrame*>(m_mdiArea->activeSubWindow())) {
    quick = frame->View() && frame->View() == m_app.Workspace().Views().Find(kQuickRep);
    frame->SendCommand(platform::MdiChildFrame::kCloseCommand);
  }
  if (quick)
    m_app.Workspace().OpenView(kQuickRep);
  else
    m_app.OnRepertorisation();
}

// ---- Previous Patients

void CMainFrame::CreatePreviousPatientsMenu() {
  if (m_previousMenus[0]) return;
  // One popup at the top of "&Patient" of each main menu, both holding the same entries.
  for (std::size_t m = 0; m < m_previousMenus.size(); ++m)
    m_previousMenus[m] = platform::InsertSubMenu(*MainMenuPopups(m).front(), 0, "P&revious Patients", m_commands);
}

// A popup leaves its menu at once and is deleted once control is back in the event loop: it may be the one whose
// entry is being handled (an entry that leads to Select Physician, and another physician chosen there).
void CMainFrame::RemovePreviousPatientsMenu() {
  if (!m_previousMenus[0]) return;
  for (std::size_t m = 0; m < m_previousMenus.size(); ++m) {
    MainMenuPopups(m).front()->removeAction(m_previousMenus[m]->menuAction());
    m_previousMenus[m]->deleteLater();
    m_previousMenus[m] = nullptr;
  }
}

QMenu* CMainFrame::PreviousPatientsMenu() const { return m_previousMenus[m_currentMenu == MainMenu::Window ? 1 : 0]; }

const std::vector<QMenu*>& CMainFrame::MainMenuPopups(std::size_t index) const {
  return index == 0 ? m_noWindowMenu : m_windowMenu;
}

namespace {

std::string PreviousPatientLabel(const PatientInfo& p) {
  return p.title + " " + p.firstName + " " + p.middleName + " " + p.lastName;
}

}  // namespace

void CMainFrame::AddPreviousPatient() {
  const PatientInfo& p = m_app.Session().Patient();
  const std::string label = PreviousPatientLabel(p);
  for (std::size_t i = 0; i < m_previousRegnos.size(); ++i)
    if (m_previousRegnos[i] == p.regno) return RenamePreviousPatient(int(i), label);
  int id = m_nNextPrevPatientId++;
  m_commands.Add(id, MenuText(label));  // the command exists even while no popup shows it
  for (QMenu* popup : m_previousMenus)
    if (popup) platform::AppendMenuString(*popup, m_commands, id, MenuText(label));
  m_previousLabels.push_back(label);
  m_previousRegnos.push_back(p.regno);
}

void CMainFrame::OpenPreviousPatient(int index) {
  if (index < 0 || index >= int(m_previousRegnos.size()) || m_previousRegnos[std::size_t(index)].empty()) return;
  CaseSession& session = m_app.Session();
  RecordedCase& rc = session.Case();
  const std::string regno = m_previousRegnos[std::size_t(index)];
  // The entry opens the patient it names or nobody: one deleted meanwhile leaves the list.
  if (!ReachPreviousPatient(m_app, regno)) return;
  std::optional<PatientInfo> found;
  try {
    found = m_app.FindPatient(session.Patient().physicianId, regno);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  if (!found) {
    platform::Prompt(NoLongerInDatabase(m_previousLabels[std::size_t(index)] + " with Reg. No. " + regno),
                     platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    RemovePreviousPatient(index);
    return;
  }
  if (!session.SettleBeforeAnotherPatient()) return;
  session.ClearCase();
  session.ClearSymptomLists();

  // The entry names him as the database does now: a rename since it was made shows.
  RenamePreviousPatient(index, PreviousPatientLabel(*found));
  m_strSelectionMessage = m_previousLabels[std::size_t(index)] + " with Reg. No. " + regno + " selected.";
  platform::Prompt(m_strSelectionMessage);

  MakePatientCurrent(session, *found, m_app.m_szDataPath);
  session.m_nRepCount = 0;
  rc.loadTodayDirect = true;
  LoadPreviousSymptoms(rc, session.Hooks());
}

void CMainFrame::RenamePreviousPatient(int index, const std::string& label) {
  m_previousLabels[std::size_t(index)] = label;
  if (QAction* action = m_commands.Action(cmd::kFirstPreviousPatient + index)) action->setText(MenuText(label));
}

// The entry's command keeps its id (later entries keep theirs); it leaves the popups and names nobody.
void CMainFrame::RemovePreviousPatient(int index) {
  if (QAction* action = m_commands.Action(cmd::kFirstPreviousPatient + index))
    for (QMenu* popup : m_previousMenus)
      if (popup) popup->removeAction(action);
  m_previousRegnos[std::size_t(index)].clear();
  m_previousLabels[std::size_t(index)].clear();
}

bool CMainFrame::event(QEvent* event) {
  if (suite::OnContextHelpClick(*this, *event, [this](std::optional<unsigned long> topic) { ShowHelpTopic(topic); }))
    return true;
  if (event->type() != QEvent::StatusTip) return QMainWindow::event(event);
  const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
  SetPaneText(0, tip.isEmpty() ? QString(kIdleText) : tip);
  return true;
}

void CMainFrame::RepaintViews() {
  // A view paints itself apart from its frame: each widget inside the windows is asked.
  for (QMdiSubWindow* window : m_mdiArea->subWindowList())
    for (QWidget* widget : window->findChildren<QWidget*>()) widget->update();
}

// ---- Closing

void CMainFrame::closeEvent(QCloseEvent* event) {
  // The end is a step like another: a case that could not be saved keeps the window open unless the user lets
  // it go. Where nobody can be asked (an end signal), it is kept beside the settings and the window closes.
  if (!QueryEndSession(platform::UserCanBeAsked())) {
    event->ignore();
    return;
  }
  m_fullScreenBar->hide();
  event->accept();
}

bool CMainFrame::QueryEndSession(bool canAsk) {
  m_app.Workspace().ProgramEnding(true);
  if (m_app.Session().QueryCloseCase(canAsk)) return true;
  m_app.Workspace().ProgramEnding(false);  // the program goes on
  return false;
}

}  // namespace lumetra
