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

// The page a case view shows.
enum class CasePage { FullCaseRecord, Followups };

class CCrFollow : public QWidget, public platform::MdiView {
  Q_OBJECT
 public:
  CCrFollow(const BundoraPackage& package, CasePage page, QWidget* parent = nullptr);

  // Shows the page in the view's frame, maximised.
  void OnInitialUpdate() override;
  // Builds and shows the view's page; false (with its message) when there is none.
  bool ShowPage();
  // Enters the view under its kind; it leaves the registry when it goes.
  void Register(platform::ViewRegistry& views) { m_registration.Register(views, kBundoraCaseView, this); }
  platform::CWebBrowser& Browser() const { return *m_pBrowser; }

 private:
  bool WriteFollowupHtml();
  bool WriteFullCaseRecordHtml();

  const BundoraPackage& m_package;
  const CasePage m_page;
  platform::CWebBrowser* m_pBrowser;
  platform::TempDir m_pageFolder;
  platform::ViewRegistration m_registration;
};

}  // namespace bundora
