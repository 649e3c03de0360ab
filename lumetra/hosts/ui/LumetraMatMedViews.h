#pragma once
// The main program's side of the materia medica views: the host they work through, over the application
// object, and what it gives the program: the host of view kinds 10 (text) and 12 (HTML), the keynotes dialog's
// target and the favourites dialog, the open materia medica dialog (a modeless one held once), the host of the
// section comparison view (kind 20), and of view kind 18 (the materia medica search results) with the target that
// opens it.
#include <memory>
#include <optional>

#include "suite/materiamedica/MmSearchRequest.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/materiamedica/ui/SearchMatMedDlg.h"

namespace suite {
class CFavoritesDlg;
}  // namespace suite

namespace lumetra {
using namespace suite;

class CLumetraApp;

// What the program hands the materia medica search of the word searches above this library: the word forms of
// the one widener and the lines of a word's related-word entry.
struct MmWordServices {
  MmWordFormsOf wordForms;
  RelatedLineSource relatedLines;
};

// The main program's form of the shared open materia medica dialog.
OpenMatMedForm LumetraOpenMatMedForm();

class LumetraMatMedHost;
// Makes the host of the program's topic view kinds (10, 12, 18 and 20), registers its targets and gives the
// Search Materia Medica command its dialog; the returned host must outlive the program's windows.
std::unique_ptr<LumetraMatMedHost> RegisterMatMedViews(CLumetraApp& app, MmWordServices wordServices = {});

class LumetraMatMedHost : public MatMedViewHost {
 public:
  explicit LumetraMatMedHost(CLumetraApp& app);
  ~LumetraMatMedHost() override;

  Workspace& ViewWorkspace() override;
  const MatMedCurrentTopic& CurrentTopic() const override;
  MatMedViewState& ViewState() override;
  std::filesystem::path MatMedFolder() const override;
  std::filesystem::path DataRoot() const override;
  std::vector<MatMedBookInfo> BookCatalogue() const override;
  std::string DrugName(std::string_view topicTitle) const override;
  void ShowHelp(unsigned long data, int command) override;
  const MatMedTables& TopicTables() const override;
  int OpenTopics(const std::vector<int>& topicNumbers) override;
  bool LocateTopic(int topicNumber, const std::string& sectionAnchor) override;
  void SetStatusText(const std::string& text) override;
  int MatRecordSize() const override;
  void MakeHitCurrent(const MatHitPlace& place, const std::vector<std::string>& highlightWords) override;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> FindKeynotes(std::string& remedy) override;
  std::optional<std::string> FindDrugRelations(const std::string& remedy) override;
  std::optional<int> RemedyNumber(const std::string& abbreviation) const override;
  std::string RemedyFullName(const std::string& abbreviation) const override;
  std::optional<DrugPropertyFields> DrugProperties(int remedyNumber) const override;
  bool HasRemedyPicture(const std::string& remedy) override;
  const CRemedyTable* RemedyTable() const override;

  // CLumetraApp::ShowOpenMatMedDlg: shows the dialog, made first (preselecting `remedy`) when there is none.
  void ShowOpenMatMedDlg(const std::string& remedy);
  COpenMatMedDlg* OpenMatMedDlg() const { return m_pOpenMatMedDlg.get(); }

  // The Search Materia Medica command (F6): a new engine and a new dialog, shown. An engine that cannot be
  // built is reported and no dialog opens.
  void OnSearchMatMed();
  // The dialog whose prepared query the results view runs; null until F6 made one.
  CSearchMatMedDlg* SearchMatMedDlg() const { return m_pSearchMatMedDlg.get(); }
  void SetWordServices(MmWordServices services) { m_wordServices = std::move(services); }

 private:
  CLumetraApp& m_app;
  platform::TargetRegistration m_keyNotesTarget;
  platform::TargetRegistration m_favoritesTarget;
  platform::TargetRegistration m_openMatMedTarget;
  platform::TargetRegistration m_openMatMedOnRemedyTarget;
  platform::TargetRegistration m_confirmationTarget;
  platform::TargetRegistration m_searchResultsTarget;
  platform::TargetRegistration m_saveAsRepertoryTarget;
  std::unique_ptr<CFavoritesDlg> m_pFavoritesDlg;
  std::unique_ptr<COpenMatMedDlg> m_pOpenMatMedDlg;
  platform::TargetRegistration m_searchMatMedTarget;
  platform::TargetRegistration m_bookListTarget;
  MmWordServices m_wordServices;
  std::shared_ptr<CMatSrCls> m_pMatSrCls;
  std::unique_ptr<CSearchMatMedDlg> m_pSearchMatMedDlg;
  std::vector<int> m_searchPropertySelections;  // the properties the search dialog's More Filters ticked last
  std::optional<std::vector<std::string>> RunPropertyFilter(const platform::CommandTargets& targets,
                                                            const MatMedTables& tables,
                                                            const std::vector<std::string>& candidates);
  friend std::unique_ptr<LumetraMatMedHost> RegisterMatMedViews(CLumetraApp& app, MmWordServices wordServices);
};

}  // namespace lumetra
