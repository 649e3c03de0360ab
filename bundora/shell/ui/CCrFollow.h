#pragma once
// The case page view: the chosen packed patient's follow-ups or full case record as a page in the
// HTML view, under the physician's and the patient's names. The page is written to a folder of the view's own,
// never into the package.
#include <QWidget>

#include "bundora/shell/BundoraPackage.h"
#include "bundora/shell/ui/BundoraWorkspace.h"
#include "platform/base/TempDir.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

namespace platform {
class CWebBrowser;
}

namespace bundora {

class CCrFollow : public QWidget, public platform::MdiView {
  Q_OBJECT
 public:
  CCrFollow(const BundoraPackage& package, QWidget* parent = nullptr);

  // Shows the page in the view's frame, maximised.
  void OnInitialUpdate() override;
  // Builds and shows the page of the package's page mode; false (with its message) when there is none.
  bool ShowPage();
  // Enters the view under its kind; it leaves the registry when it goes.
  void Register(platform::ViewRegistry& views) { m_registration.Register(views, kCaseView, this); }
  platform::CWebBrowser& Browser() const { return *m_pBrowser; }

 private:
  bool WriteFollowupHtml();
  bool WriteFullCaseRecordHtml();

  const BundoraPackage& m_package;
  platform::CWebBrowser* m_pBrowser;
  platform::TempDir m_pageFolder;
  platform::ViewRegistration m_registration;
};

}  // namespace bundora
