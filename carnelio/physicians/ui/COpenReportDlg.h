#pragma once
// "Open Report": the active physician's patients, narrowed by typing the beginning of a column's value and
// sorted by any column, and the saved reports of the highlighted patient, which it opens in further report
// editors (owned by this dialog, so they close with it) or deletes with their files.
#include <QString>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "carnelio/shell/CarnelioContext.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

namespace controls {
class CListCtrlEx;
}
namespace suite {
class PatientListPanel;
}

namespace carnelio {

class CReportEditorDlg;

class COpenReportDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 273;
  static constexpr int kColumns = 4;  // RegNo, First Name, Middle Name, Last Name

  COpenReportDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, QWidget* parent = nullptr);

  void SortBy(int column);
  void FilterPatients(int column, const QString& text);
  void OnShowAll();
  void OnOpenReport();
  void OnDeleteReport();
  // Cancel, Esc and the close box: an editor with changes asks its question first; its Cancel keeps both open.
  void reject() override;

  suite::PatientListPanel& Patients() const { return *m_patients; }
  // The editors opened so far, in order.
  const std::vector<CReportEditorDlg*>& Editors() const { return m_editors; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  // The reports of the patient in row `row` of the patient list (none for -1).
  void LoadReports(int row);
  void ReloadReports();

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  ShowHelp m_help;
  suite::PatientListPanel* m_patients = nullptr;
  controls::CListCtrlEx* m_reports = nullptr;
  std::optional<long> m_listedRegNo;  // whose reports the report list shows
  std::set<std::string> m_damagedTold;  // the damaged report rows already told of
  std::vector<CReportEditorDlg*> m_editors;
};

}  // namespace carnelio
