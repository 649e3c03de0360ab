#pragma once
// Folvane's side of the shared book views and dialogs: the host they work through, over the application object
// and the current book kind, and what it gives the program: view kind 1 (the topic as text) and the open dialog
// of the current kind (one at a time, held here), shown again when the last topic view closes.
#include <functional>
#include <memory>

#include "folvane/shell/ui/FolvaneFilterDialogs.h"
#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "suite/workspace/ui/ProgramViewWorkspace.h"
#include "platform/gui/CommandTargets.h"

namespace suite {
class CFavoritesDlg;
class COpenMatMedDlg;
}  // namespace suite

namespace folvane {

class CFolvaneApp;

class FolvaneMatMedHost : public suite::MatMedViewHost {
 public:
  explicit FolvaneMatMedHost(CFolvaneApp& app);
  ~FolvaneMatMedHost() override;

  suite::Workspace& ViewWorkspace() override { return m_workspace; }
  const suite::MatMedCurrentTopic& CurrentTopic() const override;
  suite::MatMedViewState& ViewState() override { return m_viewState; }
  std::filesystem::path MatMedFolder() const override;
  std::filesystem::path DataRoot() const override;
  std::vector<suite::MatMedBookInfo> BookCatalogue() const override;
  std::string DrugName(std::string_view topicTitle) const override;
  void ShowHelp(unsigned long data, int command) override;
  const suite::MatMedTables& TopicTables() const override;
  int OpenTopics(const std::vector<int>& topicNumbers) override;
  bool LocateTopic(int topicNumber, const std::string& sectionAnchor) override;
  void SetStatusText(const std::string& text) override;
  int MatRecordSize() const override;
  void MakeHitCurrent(const suite::MatHitPlace& place, const std::vector<std::string>& highlightWords) override;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> FindKeynotes(std::string& remedy) override;
  std::optional<std::string> FindDrugRelations(const std::string& remedy) override;
  std::optional<int> RemedyNumber(const std::string& abbreviation) const override;
  std::string RemedyFullName(const std::string& abbreviation) const override;
  std::optional<suite::DrugPropertyFields> DrugProperties(int remedyNumber) const override;
  bool HasRemedyPicture(const std::string& remedy) override;
  const suite::CRemedyTable* RemedyTable() const override;
  suite::MatMedProgramStyle ProgramStyle() const override;

  // A new open dialog for the current kind, replacing the one before; shown unless `hidden`.
  void MakeOpenDialog(bool hidden);
  // Search <kind>, Open <kind> and a change of kind: the open dialog hides, and neither it nor the favourites come
  // back when the topic views that the command closes go; the next Open <kind> makes a new open dialog.
  void HideOpenDialog();
  // The main frame's close: the open and favourites dialogs hide.
  void HideDialogs();
  suite::COpenMatMedDlg* OpenDialog() const { return m_pOpenDlg.get(); }
  // Open Favorite: the open dialog hides and a new favourites dialog (the file read afresh) shows.
  void MakeFavoritesDialog();
  suite::CFavoritesDlg* FavoritesDialog() const { return m_pFavoritesDlg.get(); }
  const FolvaneFilterDialogs& FilterDialogs() const { return m_filterDialogs; }
  // What the search gives the results view's style (its messages and progress window).
  std::function<void(suite::MatMedProgramStyle&)> m_searchResultsStyle;
  // The main frame's close: no dialog comes back from here on.
  void StopReopening() { m_viewState.m_bRestoreSearchDlg = false; }

 private:
  // The opening of the topics of the current kind's topic table.
  suite::TopicOpening Opening(const std::vector<int>& topicNumbers) const;

  CFolvaneApp& m_app;
  suite::ProgramViewWorkspace m_workspace;
  FolvaneFilterDialogs m_filterDialogs;  // the open dialog's remedy filters
  suite::MatMedViewState m_viewState;
  std::unique_ptr<suite::COpenMatMedDlg> m_pOpenDlg;
  bool m_bOpenDlgReturns = false;  // the open dialog comes back when the last topic view closes
  bool m_bFavoritesDlgReturns = false;  // the favourites come back when the last topic view closes
  std::unique_ptr<suite::CFavoritesDlg> m_pFavoritesDlg;
  platform::TargetRegistration m_openDialogTarget;
  platform::TargetRegistration m_favoritesTarget;
  platform::TargetRegistration m_reshowFavoritesTarget;
};

}  // namespace folvane
