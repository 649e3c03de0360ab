#pragma once
// The case page view: the chosen packed patient's follow-ups (or, later, full case record) as a page in the
// HTML view, under the physician's and the patient's names. The page is written to a folder of the view's own,
// never into the package.
#include <QWidget>

#include "bundora/shell/BundoraPackage.h"
#include "platform/base/TempDir.h"

namespace platform {
class CWebBrowser;
}

namespace bundora {

class CCrFollow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kKind = 4;

  CCrFollow(const BundoraPackage& package, QWidget* parent = nullptr);

  // Builds and shows the page of the package's page mode; false (with its message) when there is none.
  bool OnInitialUpdate();
  platform::CWebBrowser& Browser() const { return *m_pBrowser; }

 private:
  bool WriteFollowupHtml();

  const BundoraPackage& m_package;
  platform::CWebBrowser* m_pBrowser;
  platform::TempDir m_pageFolder;
};

}  // namespace bundora
