#pragma once
// "Diagnosis": up to three diagnoses of the current patient for one visit day, picked from the practice's
// diagnosis list, which the dialog also extends and shortens. Save edits the day's CASEANL row or adds one on
// that day. Opened from the diagnosis history, the visit date is given and cannot be changed.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "carnelio/clinical/DiagnosisEntry.h"
#include "carnelio/clinical/DiagnosisList.h"
#include "carnelio/shell/CarnelioContext.h"
#include "platform/base/EditBase.h"
#include "suite/caserecord/PreviewPages.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace carnelio {
using namespace suite;

class CDiagnosisDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 164;
  static constexpr const char* kSavedMessage = "Diagnosis Data Saved Successfully.";
  // Shows the preview of what the dialog holds (the preview dialog in its diagnosis mode).
  using ShowPreview = std::function<void(const DiagnosisValues&)>;

  CDiagnosisDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, ShowPreview preview,
                QWidget* parent = nullptr);

  // Before DoModal: the visit day, and whether it is locked (the history's Modify).
  void SetVisitDate(const platform::db::DateTime& date) { m_dtVisit = date; }
  void SetModify(int modify) { m_bModify = modify; }

  // Runs the dialog: Accepted after a save, Rejected on Cancel, 0 (after saying so) without a current patient or
  // when the visit's diagnoses cannot be read.
  int DoModal();
  // The visit's DIAG1 text as saved.
  const std::string& Diag1() const { return m_strDiag1; }

  // Writes the day's diagnoses unless another window or program changed them since they were read (then asks).
  void OnSave();
  void OnClear();
  void OnPreview();
  void OnAddDiagnosis();
  void OnRemoveDiagnosis();
  void OnDateChanged();
  void OnListDoubleClicked();
  // A diagnosis edit (0 to 2) gets the focus, is changed by the user, loses the focus.
  void OnDiagnosisFocus(int edit);
  void OnDiagnosisEdited(int edit);
  void OnDiagnosisLeft(int edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  void LoadDiagnosisList();
  // False, after saying why, when the visit day's row cannot be read; the edits then keep what they hold.
  bool LoadVisit();
  void SelectEntry(const std::string& typed);
  void SetModified(bool modified);
  VisitDiagnoses Edits() const;

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  ShowHelp m_help;
  ShowPreview m_preview;
  DiagnosisListFile m_listFile;
  std::vector<std::string> m_names;  // parallel to the list box
  platform::db::DateTime m_dtVisit;
  int m_bModify = 0;
  bool m_bModified = false;
  std::string m_strDiag1;
  VisitDiagnoses m_accepted;               // each edit's last accepted diagnosis
  platform::EditBase<std::string> m_read;  // the visit day's diagnoses as read or saved (nothing: no row)
  int m_nListEdit = 0;                     // the edit the list works for

  QDateEdit* m_pDate = nullptr;
  QListWidget* m_pList = nullptr;
  std::array<QLineEdit*, 3> m_pEdits{};
  QPushButton* m_pSave = nullptr;
};

}  // namespace carnelio
