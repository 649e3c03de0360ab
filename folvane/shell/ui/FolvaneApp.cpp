#include "folvane/shell/ui/FolvaneApp.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/FolvaneSettings.h"
#include "folvane/shell/ProgramName.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/JourDoc.h"
#include "folvane/shell/ui/MainFrame.h"
#include "folvane/shell/ui/StartupDlg.h"
#include "suite/dataroot/AppSettings.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/FramePlacement.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/Launcher.h"
#include "platform/gui/ModalRunner.h"

namespace folvane {
namespace {

platform::ProfileFile Settings() { return platform::ProfileFile(platform::SettingsFilePath()); }

}  // namespace

CFolvaneApp::CFolvaneApp()
    : m_launchProgram([](const std::string& program) { return platform::LaunchSiblingProgram(program); }) {
  RegisterTemplates();
}
CFolvaneApp::~CFolvaneApp() = default;

// The four window kinds in their fixed order: 1 topic as text, 2 search results, 3 topic as HTML, 4 topic
// comparison. Each kind opens nothing until its view is given.
void CFolvaneApp::RegisterTemplates() {
  for (int kind = kTextViewKind; kind <= kCompareViewKind; ++kind)
    m_templates.Add(std::make_unique<platform::DocTemplate>(
        "Quenvar", [] { return std::make_unique<CJourDoc>(); },
        [](std::unique_ptr<platform::MdiDocument> doc) { return new platform::MdiChildFrame(std::move(doc)); }));
}

bool CFolvaneApp::InitInstance() {
  if (!m_instanceGuard.Init(kProgramName, platform::ConfigDir(), m_bOtherInstance)) return false;
  ProbeCdDrive();
  if (!ReadIniSettings()) return false;
  // A folder the settings name but the disk lacks is said once; the tables read from it stay empty quietly.
  m_bQuietLoads = ReportMissingFolder("path", m_szDataRoot);
  platform::ClearLeftPages(SettingsFolderPath(m_szDataRoot));  // the pages that killed programs left
  LoadDrugRelationIndex();
  LoadBookFullNames();
  LoadCrossRefWords();
  m_tables.LoadKeynotes(SettingsFolderPath(m_szDataRoot));
  for (const auto& loader : m_startupLoaders) loader();
  m_bQuietLoads = false;
  m_nCurrentKind = 0;

  m_mainFrame = std::make_unique<CMainFrame>(*this);
  m_mainFrame->setObjectName(QString::fromStdString(m_instanceGuard.GetClassName()));
  if (!m_bOtherInstance) m_instanceGuard.ServeWindow(m_mainFrame.get());
  m_bOtherInstance = false;

  m_matMedHost = std::make_unique<FolvaneMatMedHost>(*this);
  m_openBookTarget.Register(m_workspace.Targets(), target::kOpenBook, [this](int id) {
    for (std::size_t kind = 0; kind < kBookKindCount; ++kind)
      if (kBookKinds[kind].openId == id) OnOpenBook(kind);
  });
  // The Materia Medica kind is prepared with its open dialog, hidden.
  m_bQuietLoads = ReportMissingFolder(kBookKinds[kMatMedKind].folderKey, m_szKindFolders[kMatMedKind]);
  MakeKindCurrent(kMatMedKind);
  m_bQuietLoads = false;
  if (!m_bClosing) m_matMedHost->MakeOpenDialog(true);
  // The main window shows now only when the start-up window does not come first.
  if (SkipsStartupWindow(Settings())) platform::ShowMaximizedOnWorkArea(*m_mainFrame);
  return true;
}

bool CFolvaneApp::ShowStartupWindow() {
  if (!SkipsStartupWindow(Settings())) {
    CStartupDlg startup(*this, m_mainFrame.get());
    platform::PlaceCentredOnWorkArea(startup);  // its parent, the main window, is not shown yet
    if (platform::RunModal(startup) != QDialog::Accepted) {
      if (m_mainFrame) m_mainFrame->close();
      return false;
    }
  }
  if (m_mainFrame && !m_mainFrame->isVisible()) platform::ShowMaximizedOnWorkArea(*m_mainFrame);
  return true;
}

namespace {

std::string DisplayType() { return Settings().GetString("Display", "Type", "", 50); }

}  // namespace

int CFolvaneApp::DisplayTypeCommand() const {
  std::string type;
  try {
    type = DisplayType();
  } catch (const std::exception&) {  // a settings file that cannot be read names no type: nothing is checked
  }
  if (platform::EqualsNoCase(type, "HTML")) return cmd::kHtmlView;
  if (platform::EqualsNoCase(type, "TEXT")) return cmd::kTextView;
  return 0;
}

bool CFolvaneApp::WriteSetting(const char* section, const char* key, const std::string& value) {
  try {
    Settings().WriteString(section, key, value);
    return true;
  } catch (const std::exception& e) {
    platform::Prompt(std::string("Error Writing to ini file\n") + e.what());
    return false;
  }
}

// The drive letters of a CD-ROM drive do not exist here: the probe finds no drive and changes nothing.
void CFolvaneApp::ProbeCdDrive() { m_szCdDrive = Settings().GetString("PathofCdDrive", "Drive", "NULL", 100); }

bool CFolvaneApp::ReadIniSettings() {
  FolvaneSettingsResult read = ReadFolvaneSettings(Settings(), kProgramName);
  if (!read.settings) {
    platform::Prompt(read.error);
    return false;
  }
  const FolvaneSettings& s = *read.settings;
  if (s.dataRootMissing) platform::Prompt(kMissingDataRoot);
  m_szDataRoot = s.dataRoot;
  m_szKindFolders = s.folders;
  m_nKindRecSizes = s.recordSizes;
  return true;
}

bool CFolvaneApp::ReportMissingFolder(std::string_view key, const std::string& folder) {
  const std::string message = suite::MissingFolderMessage(key, folder);
  if (message.empty()) return false;
  platform::Prompt(message);
  return true;
}

void CFolvaneApp::ShowLoadMessages(const suite::TableMessages& messages) {
  if (m_bQuietLoads) return;
  for (const platform::PromptRequest& m : messages) platform::Prompt(m);
}

void CFolvaneApp::LoadDrugRelationIndex() {
  ShowLoadMessages(m_tables.LoadDrugRelationIndex(SettingsFolderPath(m_szDataRoot)));
}
void CFolvaneApp::LoadBookFullNames() { ShowLoadMessages(m_tables.LoadBookFullNames(SettingsFolderPath(m_szDataRoot))); }
void CFolvaneApp::LoadCrossRefWords() { ShowLoadMessages(m_tables.LoadCrossRefWords(SettingsFolderPath(m_szDataRoot))); }

bool CFolvaneApp::LoadKeynoteIndex(std::string& remedy) {
  suite::TableMessages messages;
  bool found = m_tables.LoadKeynoteIndex(remedy, messages);
  ShowLoadMessages(messages);
  return found;
}

bool CFolvaneApp::LoadDrugRelations(const std::string& remedy) { return m_tables.LoadDrugRelations(remedy); }

void CFolvaneApp::MakeKindCurrent(std::size_t kind, bool searchCaptions) {
  if (kind >= kBookKindCount) return;
  if (kind != m_nBookKind) LeaveKind();
  const BookKind& k = kBookKinds[kind];
  m_nBookKind = kind;
  m_szBookFolder = m_szKindFolders[kind];
  m_nRecSize = m_nKindRecSizes[kind];
  m_strKindName = std::string(searchCaptions ? k.kindName : k.openCaption);
  m_strKindCaption = std::string(searchCaptions ? k.kindCaption : k.openCaption);
  std::vector<std::string> messages;
  LoadBookIndex(SettingsFolderPath(m_szBookFolder), m_bookIndex, messages);
  if (!m_bQuietLoads)
    for (const std::string& message : messages) platform::Prompt(message);
}

bool CFolvaneApp::MakeKindCurrentByName(const std::string& name) {
  for (std::size_t kind = 0; kind < kBookKindCount; ++kind)
    if (platform::EqualsNoCase(kBookKinds[kind].openCaption, name)) {
      MakeKindCurrent(kind);
      return true;
    }
  return false;
}

// The windows of the kind that stops being current would read the next kind's folder: its results view closes,
// its search and open dialogs hide and stay away.
void CFolvaneApp::LeaveKind() {
  if (QWidget* results = m_workspace.Views().Find(kSearchViewKind))
    if (platform::MdiChildFrame* frame = platform::MdiChildFrame::Of(results))
      frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
  if (m_leaveSearchDialog) m_leaveSearchDialog();
  if (m_matMedHost) m_matMedHost->HideOpenDialog();
}

void CFolvaneApp::OnOpenBook(std::size_t kind) {
  CloseAllViews();
  if (m_leaveSearchDialog) m_leaveSearchDialog();
  if (m_matMedHost) m_matMedHost->HideOpenDialog();
  MakeKindCurrent(kind);
  if (m_matMedHost) m_matMedHost->MakeOpenDialog(false);
}

void CFolvaneApp::OpenView(int kind, const platform::ViewRequest& request) {
  platform::DocTemplate* t = m_templates.At(kind);
  if (t && m_workspace.Area()) t->OpenDocumentFile(*m_workspace.Area(), {}, request);
}

void CFolvaneApp::CloseAllViews() {
  if (QMdiArea* area = m_workspace.Area())
    for (QMdiSubWindow* w : area->subWindowList())
      if (auto* frame = qobject_cast<platform::MdiChildFrame*>(w))
        frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
}

int CFolvaneApp::OpenTopics(suite::TopicOpening opening) {
  suite::MatMedOpenContext context;
  context.matMedFolder = SettingsFolderPath(m_szBookFolder);
  context.books = m_bookIndex.tables.books;
  context.displayType = DisplayType;
  context.openView = [this](int kind, const suite::MatMedCurrentTopic& topic) {
    if (kind == kFolvaneTopicViews.html)
      OpenView(kind, suite::HtmlPageRequest{0, {}, topic});
    else
      OpenView(kind, suite::TopicRequest{topic});
  };
  context.viewKinds = kFolvaneTopicViews;
  context.maxTopics = opening.topics.size();  // every chosen topic opens
  return suite::OpenMatMedBook(opening, m_current, context);
}

// A dialog that opened topics has hidden itself: the main window comes forward with the newest view active, so
// that its menu and commands apply and the keys go to it.
void CFolvaneApp::ActivateNewestView() {
  QMdiArea* area = m_workspace.Area();
  const QList<QMdiSubWindow*> frames = area ? area->subWindowList(QMdiArea::CreationOrder) : QList<QMdiSubWindow*>();
  if (frames.isEmpty() || !m_mainFrame) return;
  m_mainFrame->raise();
  m_mainFrame->activateWindow();
  area->setActiveSubWindow(frames.back());
  if (QWidget* view = frames.back()->widget()) view->setFocus(Qt::OtherFocusReason);
}

void CFolvaneApp::WinHelp(unsigned long data, int command) {
  platform::HelpService::Show(platform::ResolveDataPath(SettingsFolderPath(m_szDataRoot), "FolvaneHelp.chm"),
                              platform::HelpCommand(command), data);
}

// The dialogs have no parent: they go with the frame, so that nothing keeps the program running.
void CFolvaneApp::OnMainFrameClosing() {
  m_bReopenPicker = false;
  if (m_matMedHost) {
    m_matMedHost->StopReopening();
    m_matMedHost->HideDialogs();
  }
  if (m_leaveSearchDialog) m_leaveSearchDialog();
  m_bClosing = true;
}

int CFolvaneApp::ExitInstance() {
  if (m_mainFrame) {
    // The views go first, while the application can still take them out of its lists.
    if (QMdiArea* area = m_workspace.Area())
      for (QMdiSubWindow* w : area->subWindowList()) delete w;
    m_openBookTarget.Unregister();
    m_matMedHost.reset();
    m_mainFrame.reset();
  }
  m_bookIndex = BookIndex{};
  m_tables = FolvaneTables{};
  return 0;
}

}  // namespace folvane
