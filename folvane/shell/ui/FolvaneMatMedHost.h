#pragma once
// Folvane's side of the shared book views and dialogs: the host they work through, over the application object
// and the current book kind, and what it gives the program: view kind 1 (the topic as text) and the open dialog
// of the current kind (one at a time, held here), shown again when the last topic view closes.
#include <functional>
#include <memory>

#include "folvane/shell/ui/FolvaneFilterDialogs.h"
#include "lumetra/materiamedica/ui/MatMedViewHost.h"
#include "lumetra/materiamedica/ui/ProgramViewWorkspace.h"
#include "platform/gui/CommandTargets.h"

namespace lumetra {
class CFavoritesDlg;
class COpenMatMedDlg;
}  // namespace lumetra

namespace folvane {

class CFolvaneApp;

class FolvaneMatMedHost : public lumetra::MatMedViewHost {
 public:
  explicit FolvaneMatMedHost(CFolvaneApp& app);
  ~FolvaneMatMedHost() override;

  lumetra::Workspace& ViewWorkspace() override { return m_workspace; }
  const lumetra::MatMedCurrentTopic& CurrentTopic() const override;
  lumetra::MatMedViewState& ViewState() override { return m_viewState; }
  std::filesystem::path MatMedFolder() const override;
  std::filesystem::path DataRoot() const override;
  std::vector<lumetra::MatMedBookInfo> BookCatalogue() const override;
  std::string DrugName(std::string_view topicTitle) const override;
  void ShowHelp(unsigned long data, int command) override;
  const lumetra::MatMedTables& TopicTables() const override;
  int OpenTopics(const std::vector<int>& topicNumbers) override;
  bool LocateTopic(int topicNumber, const std::string& sectionAnchor) override;
  void SetStatusText(const std::string& text) override;
  int MatRecordSize() const override;
  void MakeHitCurrent(const lumetra::MatHitPlace& place, const std::vector<std::string>& highlightWords) override;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> FindKeynotes(std::string& remedy) override;
  std::optional<std::string> FindDrugRelations(const std::string& remedy) override;
  std::optional<int> RemedyNumber(const std::string& abbreviation) const override;
  std::string RemedyFullName(const std::string& abbreviation) const override;
  std::optional<lumetra::DrugPropertyFields> DrugProperties(int remedyNumber) const override;
  bool HasRemedyPicture(const std::string& remedy) override;
  const lumetra::CRemedyTable* RemedyTable() const override;
  lumetra::MatMedProgramStyle ProgramStyle() const override;

  // A new open dialog for the current kind, replacing the one before; shown unless `hidden`.
  void MakeOpenDialog(bool hidden);
  lumetra::COpenMatMedDlg* OpenDialog() const { return m_pOpenDlg.get(); }
  // Open Favorite: the open dialog hides and a new favourites dialog (the file read afresh) shows.
  void MakeFavoritesDialog();
  lumetra::CFavoritesDlg* FavoritesDialog() const { return m_pFavoritesDlg.get(); }
  const FolvaneFilterDialogs& FilterDialogs() const { return m_filterDialogs; }
  // What the search gives the results view's style (its messages and progress window).
  std::function<void(lumetra::MatMedProgramStyle&)> m_searchResultsStyle;
  // The main frame's close: no dialog comes back from here on.
  void StopReopening() { m_viewState.m_bRestoreSearchDlg = false; }

 private:
  void OpenFromSharedView(int kind);
  // Queues the topics in the application's selection, opens them and takes them out again.
  int OpenQueued(const std::vector<int>& topicNumbers);

  CFolvaneApp& m_app;
  lumetra::ProgramViewWorkspace m_workspace;
  FolvaneFilterDialogs m_filterDialogs;  // the open dialog's remedy filters
  lumetra::MatMedViewState m_viewState;
  std::unique_ptr<lumetra::COpenMatMedDlg> m_pOpenDlg;
  std::unique_ptr<lumetra::CFavoritesDlg> m_pFavoritesDlg;
  platform::TargetRegistration m_openDialogTarget;
  platform::TargetRegistration m_favoritesTarget;
  platform::TargetRegistration m_reshowFavoritesTarget;
};

}  // namespace folvane
