#pragma once
// The case record view: one of the fourteen sections of the current patient's case record at a time, as a
// frame of labelled boxes. The whole record is kept as its 94 entries; the tree stores the section it leaves,
// so moving between sections keeps every edit, and one Save writes them all to <regno>.cas.
#include "platform/base/EditBase.h"
#include "suite/patients/PatientsReplaced.h"
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "suite/caserecord/CaseRecordFile.h"
#include "carnelio/clinical/CaseRecordSections.h"
#include "carnelio/shell/CarnelioContext.h"
#include "carnelio/shell/NavigationController.h"
#include "platform/db/Database.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace controls {
class CImageButton;
}

namespace carnelio {
using namespace suite;

class PatientHeader;

// View 3 of the right pane. Shown, it loads the current saved patient's record; hidden, it drops what was not
// saved (the tree has asked before); the tree shows and stores its sections.
class CListCtrlView : public QWidget, public CCaseRecordForm {
  Q_OBJECT

 public:
  using StatusText = std::function<void(const std::string&)>;
  using ShowHelp = std::function<void(unsigned long topic)>;
  static constexpr unsigned long kHelpTopic = 102;

  // `status` shows a text in the main window's status bar.
  CListCtrlView(CarnelioContext& context, StatusText status, ShowHelp help, QWidget* parent = nullptr);

  // The patient database in which a save holds its patient (CurrentPatient.h); without one the file is written
  // unchecked.
  void SetDatabase(platform::db::Database* db) { m_db = db; }

  // Fills the boxes of the section named by the context's m_strSection from the record.
  void ShowSection();
  // Copies the boxes of the section named by m_strSection into the record; the file is not touched.
  void StoreSection();
  // Stores the visible section and writes the record; false (the failure shown) leaves it modified.
  bool SaveCaseRecord();
  // The current patient's file can be read and is not empty.
  bool CaseRecordExists() const;
  void LoadCaseRecord();

  bool IsModified() const override { return m_bModified; }
  void ClearModified();

  // What the tree asks of the case record (CCaseRecordForm).
  bool SaveChanges() override { return SaveCaseRecord(); }
  void DropChanges() override { ClearModified(); }
  void ShowSection(const std::string& section) override;
  void StoreSection(const std::string& section) override;

  // The right pane switched to this view: a saved open patient's record is loaded (or the default one).
  void OnShown();
  // Another view was switched in: the record goes back to the default record, unsaved text with it.
  void OnHidden();
  // The view became active: the header shows the physician and the patient. The modified flag stays.
  void OnActivated();

  const CaseRecord& Record() const { return m_record; }

 protected:
  void keyPressEvent(class QKeyEvent* event) override;
  void showEvent(class QShowEvent* event) override;
  void hideEvent(class QHideEvent* event) override;

 private:
  // One of the 25 shared boxes; box G7 has a single-line and a multi-line form.
  struct Box {
    QLineEdit* line = nullptr;
    QPlainTextEdit* multi = nullptr;
    QLabel* label = nullptr;
  };
  void ClearSection();
  void PlaceSection(const CaseSection& section);
  std::string BoxText(const CaseSectionField& field) const;
  void SetBoxText(const CaseSectionField& field, const std::string& text);
  QWidget* BoxWidget(const CaseSectionField& field) const;
  void OnUserChange();
  std::string CasePath() const;
  std::optional<CaseRecord> StoredRecord() const;
  void WriteCaseRecord();
  void ReadAgain();
  void OnPatientsReplaced(const std::vector<long>& replaced);

  CarnelioContext& m_context;
  platform::db::Database* m_db = nullptr;
  StatusText m_status;
  ShowHelp m_help;
  CaseRecord m_record = DefaultCaseRecord();
  platform::EditBase<CaseRecord> m_read;  // the file as the view loaded or saved it (nothing: no file)
  suite::PatientsReplacedListener m_restored{[this](const std::vector<long>& replaced) { OnPatientsReplaced(replaced); }};
  bool m_bModified = false;
  bool m_filling = false;  // text put in by the view is no user change

  QLabel* m_title = nullptr;
  PatientHeader* m_header = nullptr;
  std::array<Box, kCaseBoxCount> m_boxes;
  std::array<QCheckBox*, kScaleBoxCount> m_scale{};
  QWidget* m_pool = nullptr;  // keeps the shared boxes while no section shows them
  QWidget* m_sectionArea = nullptr;
  std::vector<QGroupBox*> m_frames;
  const CaseSection* m_shown = nullptr;
  controls::CImageButton* m_save = nullptr;
};

}  // namespace carnelio
