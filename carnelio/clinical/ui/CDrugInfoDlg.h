#pragma once
// "Drug Info": the relations, properties and keynotes of the remedy last selected in a prescription form, one
// page at a time, switched by three buttons. Each page is written to "metmad\template.html" and shown from there.
#include <filesystem>

#include "platform/gui/HelpDialog.h"

class QPushButton;

namespace platform {
class CWebBrowser;
}

namespace carnelio {

class DrugData;

class CDrugInfoDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 217;
  // `firstPage`: 1 relation, 2 properties, 3 keynotes; the three flags say which pages the remedy has.
  CDrugInfoDlg(const DrugData& drugs, std::filesystem::path dataRoot, int firstPage, bool relation, bool properties,
               bool keynotes, ShowHelp help, QWidget* parent = nullptr);

  // Shows page 1, 2 or 3; a page that cannot be built ends the dialog.
  void ShowPage(int page);
  int CurrentPage() const { return m_nPage; }
  // Shows the first page and runs the dialog modally.
  int Run();

 private:
  QPushButton* PageButton(int page) const;
  void UpdateButtons();

  const DrugData& m_drugs;
  std::filesystem::path m_dataRoot;
  int m_nPage;
  bool m_available[3];
  bool m_bEnded = false;  // a page could not be built
  QPushButton *m_pRelation, *m_pProperties, *m_pKeynotes, *m_pClose;
  platform::CWebBrowser* m_pBrowser;
};

}  // namespace carnelio
