/*
 * Connects the application's own menu commands to their handlers. The constructor registers one
 * callback per target with the workspace, and a command arriving there runs the handler, which
 * acts through the application object. Handlers that serve several menu items tell them apart by
 * the command id.
 */
#include "folvane/shell/ui/AppCommands.h"

#include "controls/CMailDlg.h"
#include "folvane/shell/AboutCredits.h"
#include "folvane/shell/FolvaneMenus.h"
#include "folvane/shell/FolvaneSettings.h"
#include "folvane/shell/ui/FolvaneAbout.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneCommands.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"

namespace folvane {
// The callbacks hold `this`, so the object must stay at its address while they are registered, and
// the application must outlive it.
FolvaneAppCommands::FolvaneAppCommands(CFolvaneApp& app) : m_app(app) {
  platform::CommandTargets& targets = app.Workspace().Targets();
  m_displayType.Register(targets, target::kDisplayType, [this](int id) { OnDisplayType(id); });
  m_startupWindow.Register(targets, target::kStartupWindow, [this](int) { OnStartupWindow(); });
  m_bookList.Register(targets, target::kBookList, [this](int) { OnBookList(); });
  m_closeAll.Register(targets, target::kCloseAll, [this](int) { m_app.CloseAllViews(); });
  m_launchSibling.Register(targets, target::kLaunchSibling, [this](int id) { OnLaunchSibling(id); });
  m_mail.Register(targets, target::kFeedback, [this](int id) { OnMail(id); });
  m_about.Register(targets, target::kAbout, [this](int) { RunFolvaneAbout(m_app); });
}

// The item is checked by what the file says once the write is done or refused (CFolvaneApp::DisplayTypeCommand):
// topics open by the same.
void FolvaneAppCommands::OnDisplayType(int commandId) {
  (void)m_app.WriteSetting("Display", "Type", commandId == cmd::kHtmlView ? "HTML" : "TEXT");  // a failure is said
}

// The command kept in memory changes only after the file was written. On a failure WriteSetting
// has already shown the message and m_nStartupCmd keeps its value.
void FolvaneAppCommands::OnStartupWindow() {
  if (m_app.WriteSetting("InitStart", "Startinit", "0")) m_app.m_nStartupCmd = cmd::kStartupWindow;
}

// The host exists only between InitInstance and ExitInstance; without it the command does nothing.
void FolvaneAppCommands::OnBookList() {
  if (FolvaneMatMedHost* host = m_app.MatMedHost()) suite::ShowBookList(*host);
}

// Any id other than kLaunchLumetra starts Carnelio.
void FolvaneAppCommands::OnLaunchSibling(int commandId) {
  m_app.m_launchProgram(commandId == cmd::kLaunchLumetra ? "Lumetra" : "Carnelio");
}

void FolvaneAppCommands::OnMail(int commandId) {
  controls::MailCommandContext context;
  context.dataRoot = SettingsFolderPath(m_app.m_szDataRoot);
  context.feedbackAddress = kFolvaneMailText;
  context.program = "Folvane";
  context.showHelp = [this](unsigned long topic) { m_app.WinHelp(topic, kHelpContextCommand); };
  // Without a host showPrintPreview stays unset. The callback keeps a plain pointer, so it must
  // not be used after the host is gone.
  if (suite::MatMedViewHost* host = m_app.MatMedHost())
    context.showPrintPreview = [host](const std::filesystem::path& page, const std::string& title) {
      suite::RunPrintPreview(*host, page, title);
    };
  RunMailDialog(commandId == cmd::kReferToFriend ? controls::MailMode::ReferFriend : controls::MailMode::Feedback,
                m_app.MainFrame(), context);
}

}  // namespace folvane
