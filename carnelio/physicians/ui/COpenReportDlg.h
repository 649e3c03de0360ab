#pragma once
// "Open Report": the active physician's patients, narrowed by typing the beginning of a column's value and
// sorted by any column, and the saved reports of the selected patient, which it opens in further report
// editors (owned by this dialog, so they close with it) or deletes with their files.
#include <QString>
#include <array>
#include <vector>

#include "carnelio/shell/CarnelioContext.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QLineEdit;

namespace controls {
class CListCtrlEx;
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

  // The editors opened so far, in order.
  const std::vector<CReportEditorDlg*>& Editors() const { return m_editors; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  bool Fill(int column, bool descending);
  void LoadReports();
  QString SelectedRegNo() const;

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  ShowHelp m_help;
  std::array<int, kColumns> m_sortFlags{};  // per column: 1 after an ascending sort
  controls::CListCtrlEx* m_patients = nullptr;
  controls::CListCtrlEx* m_reports = nullptr;
  std::array<QLineEdit*, kColumns> m_searches{};
  std::vector<CReportEditorDlg*> m_editors;
};

}  // namespace carnelio
