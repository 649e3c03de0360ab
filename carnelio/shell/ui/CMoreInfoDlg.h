#pragma once
// "Patient More Information": the current patient's further particulars (occupation, religion, diet, out-patient
// and in-patient dates and numbers, comments) in his MOREINFO row, with the preview of them and the patient's
// media files. Save adds or rewrites the row; closing writes nothing.
#include <functional>
#include <string>

#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CarnelioContext.h"
#include "platform/base/EditBase.h"
#include "suite/caserecord/PreviewPages.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace carnelio {
using namespace suite;

class CCarnelioApp;

class CMoreInfoDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 163;
  static constexpr const char* kSavedMessage = "Patient More Info Updated Successfully.";
  static constexpr const char* kDamagedValue =
      "A value of this patient's More Information cannot be read and is not shown:";
  static constexpr const char* kDamagedValueMend = "Save with a valid date to mend it.";
  // A text box of the form and the column of MOREINFO it fills, with that column's length: the box takes no more,
  // so a paste is cut before it is inserted and a save writes the box's text whole.
  struct TextColumn {
    const char* box;  // the box's object name
    const char* column;
    int length;
  };
  static constexpr TextColumn kTextColumns[] = {{"occupation", "OCCUPATION", 40},
                                                {"religion", "RELIGION", 40},
                                                {"opdNo", "OPD_NO", 15},
                                                {"ipdNo", "IPD_NO", 15},
                                                {"comments", "COMMENTS", 65535}};
  struct Hooks {
    std::function<void(const std::string&)> status;      // the main frame's status bar
    std::function<void(const MoreInfoValues&)> preview;  // the preview dialog in its more-information mode
  };

  CMoreInfoDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, Hooks hooks,
               QWidget* parent = nullptr);

  // Runs the dialog (it ends Rejected, through Close); -1 at once (after saying so) without a current, saved
  // patient.
  int DoModal();

  // Writes the fields unless another window or program changed the row since it was read (then asks); false when
  // nothing was written.
  [[nodiscard]] bool OnSave();
  void OnClear();
  void OnPreview();
  void OnMedia();
  bool IsModified() const { return m_bModified; }

 private:
  void OnInitDialog();
  void Load();
  void SetModified();
  MoreInfoValues Values() const;
  MoreInfoRecord Record(long regNo) const;

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  ShowHelp m_help;
  Hooks m_hooks;
  std::string m_strRegNo;
  bool m_bModified = false;
  bool m_bLoading = false;
  platform::EditBase<MoreInfoReading> m_read;  // the row's particulars as the dialog read or saved them
  QLineEdit *m_pOccupation = nullptr, *m_pReligion = nullptr, *m_pOpdNo = nullptr, *m_pIpdNo = nullptr;
  QComboBox* m_pDiet = nullptr;
  QDateEdit *m_pOpdDate = nullptr, *m_pIpdDate = nullptr;
  QPlainTextEdit* m_pComments = nullptr;
  QPushButton* m_pSave = nullptr;
};

// The dialog for the application's current patient, over the main window; true when it ran.
bool RunMoreInfoDialog(CCarnelioApp& app);

}  // namespace carnelio
