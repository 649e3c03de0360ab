/*
 * Builds what the About box and the start-up window show, and runs the About box. Both share one
 * content builder, which picks title, credits and picture file by the place asked for; the logo is
 * drawn in code on request.
 */
#include "folvane/shell/ui/FolvaneAbout.h"

#include "folvane/shell/FolvaneSettings.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/gui/ModalRunner.h"

namespace folvane {
namespace {

constexpr unsigned long kAboutHelpContext = 100;

}  // namespace

QImage FolvanePicture(const std::string& name) {
  if (name != kFolvaneLogo) return {};
  return controls::DrawnLogo("Folvane", QColor(30, 90, 70), QColor(245, 250, 240));
}

// Only the About box gets a help callback. It refers to `app`, so the content must not be used
// after the application is gone.
controls::AboutContent FolvaneAboutContent(CFolvaneApp& app, CreditsFor where) {
  const bool about = where == CreditsFor::AboutBox;
  controls::AboutContent content{.title = about ? "About Folvane" : "Folvane",
                                 .credits = FolvaneCredits(where),
                                 .picture = FolvanePicture,
                                 .webPage = kFolvaneWebPage,
                                 .mail = kFolvaneMail,
                                 .mailText = kFolvaneMailText};
  content.pictureFile = platform::ResolveDataPath(SettingsFolderPath(app.m_szDataRoot),
                                                  about ? "datfile\\folvaneAbout.dat" : "datfile\\FolvaneStart.dat");
  content.okButton = false;
  if (about) content.help = [&app] { app.WinHelp(kAboutHelpContext, kHelpContextCommand); };
  return content;
}

void RunFolvaneAbout(CFolvaneApp& app) {
  // The dialog is a local object: RunModal returns once it is closed, and it is destroyed right
  // after.
  controls::CAboutDlg about(FolvaneAboutContent(app, CreditsFor::AboutBox), app.MainFrame());
  platform::RunModal(about);
}

}  // namespace folvane
