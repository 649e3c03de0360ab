#pragma once
// The diagnosis history (view 5 of the right pane): the current patient's visits with their diagnoses, sorted by
// date or diagnosis, searched by date or diagnosis text; a visit's diagnoses changed through the diagnosis dialog
// with its date locked, a visit's row deleted, the history previewed. Without a current patient the list is empty
// and its commands wait.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "suite/patients/CDiagSet.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace carnelio {
using namespace suite;

class CDiagHistView : public QWidget {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 208;
  // Opens the history's preview (the preview dialog in its diagnosis history mode).
  using ShowHistoryPreview = std::function<void()>;

  CDiagHistView(CarnelioContext& context, platform::db::Database& db, platform::HelpDialog::ShowHelp help,
                CDiagnosisDlg::ShowPreview diagnosisPreview, ShowHistoryPreview historyPreview,
                QWidget* parent = nullptr);

  // Fills the list from the table in `order`, selecting the first row.
  void Fill(DiagnosisSort order);
  void OnSortByDate();
  void OnSortByDiagnosis();
  void OnSearchDate();
  void OnSearchText(const QString& text);
  void OnModify();
  void OnDelete();
  void OnPreview();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Search(int column, const QString& text);
  void UpdateInfo();

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  platform::HelpDialog::ShowHelp m_help;
  CDiagnosisDlg::ShowPreview m_diagnosisPreview;
  ShowHistoryPreview m_historyPreview;
  bool m_bDateAscendingNext = false;  // the next Visit Date press sorts oldest first
  bool m_bDiagnosisDescendingNext = false;

  QTreeWidget* m_pList = nullptr;
  QDateEdit* m_pSearchDate = nullptr;
  QLineEdit* m_pSearchText = nullptr;
  std::vector<QWidget*> m_commands;  // what waits for a current patient
  std::vector<std::string> m_toldDamaged;  // the damaged rows last told
  QWidget* m_pInfo = nullptr;
};

}  // namespace carnelio
