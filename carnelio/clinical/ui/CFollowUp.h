#pragma once
// The follow-up view: the current patient's visits, one a row, and below them a new row dated today in which
// the physician records the present visit (complaints, a prescription built from the drug list, potency,
// repetition, evaluation code). Earlier rows are read-only here: Modify and Delete act on them.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "carnelio/clinical/SecondPrescription.h"
#include "carnelio/shell/CarnelioContext.h"
#include "carnelio/shell/NavigationController.h"
#include "suite/patients/CFollowRec.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace platform::db {
class Database;
}

namespace carnelio {

class PatientHeader;
class PrescriptionPicker;

class DrugData;

// View 4 of the right pane.
class CFollowUp : public QWidget, public CNavigationForm {
  Q_OBJECT

 public:
  static constexpr unsigned long kHelpTopic = 180;
  enum Column { kVisitDate, kComplaints, kPrescription, kPotency, kRepetition, kEvaluation, kFlwid, kColumns };

  // A visit as the list shows it (list form texts), for the dialog that changes one.
  struct VisitRow {
    std::string flwid, date, complaints, prescription, potency, repetition, evaluation;
    bool notFirst = false;
  };
  // What the view asks of the windows around it; a hook left empty is not there yet.
  struct Hooks {
    std::function<void(const std::string&)> status;
    std::function<void(unsigned long topic)> help;
    std::function<void(int mode)> preview;
    std::function<void(int view)> switchView;
    // The first prescription dialog for a patient without visits; true when it saved one.
    std::function<bool()> firstPrescription;
    // The dialog that changes an earlier visit; true (and `row` rewritten) when it did.
    std::function<bool(VisitRow& row)> modifyVisit;
    // The drug information dialog on page 1, 2 or 3, with the enabled state of the three pages.
    std::function<void(int page, bool relations, bool properties, bool keynotes)> drugInfo;
  };

  CFollowUp(CarnelioContext& context, platform::db::Database* db, DrugData& drugs, Hooks hooks,
            QWidget* parent = nullptr);

  bool IsModified() const override { return m_bModified; }
  bool SaveChanges() override { return OnSave(); }
  void DropChanges() override;

  // Reads the current patient's visits and appends today's new row (unsaved changes keep the list).
  void LoadList();
  bool OnSave();
  void OnDelete();
  void OnModify();
  void OnCopyPrescription();
  void OnAddRemedy();
  void OnEnlargeView();
  // Selects row `row` of the list and shows it in the boxes.
  void SelectRow(int row);
  // Fills the evaluation list ("_None" first) from the data root's evaluation files.
  void LoadEvaluations();
  // Opens the second prescription of the evaluation chosen for the new row.
  void OnSecondPrescription();

  int NewRow() const { return m_nNewRow; }

 protected:
  void showEvent(class QShowEvent* event) override;

 private:
  void BuildForm();
  QWidget* BuildEntryArea();
  QWidget* BuildButtonRow();
  void AppendNewRow();
  // The patient's visits, the damaged ones left out and named in `damaged`; nullopt after telling the user they
  // cannot be read.
  std::optional<std::vector<suite::FollowUpVisit>> ReadVisits(long regNo, std::vector<std::string>* damaged = nullptr);
  void ShowSelectedRow();
  void OnBoxEdited(int column);
  void OnEvaluationChanged();
  void OnDateChanged();
  void MarkModified();
  void SetModified(bool modified);
  std::string Cell(int row, int column) const;
  void SetCell(int row, int column, const std::string& text);
  bool NewRowSelected() const;

  CarnelioContext& m_context;
  platform::db::Database* m_db;
  DrugData& m_drugs;
  Hooks m_hooks;

  PatientHeader* m_header = nullptr;
  QTableWidget* m_list = nullptr;
  QDateEdit* m_date = nullptr;
  QPlainTextEdit *m_complaints = nullptr, *m_prescription = nullptr, *m_potency = nullptr, *m_repetition = nullptr;
  PrescriptionPicker* m_picker = nullptr;
  QComboBox* m_evaluation = nullptr;
  QPushButton *m_enlarge = nullptr, *m_secondPresc = nullptr;
  QPushButton *m_copy = nullptr, *m_modify = nullptr, *m_delete = nullptr, *m_save = nullptr,
              *m_previewButton = nullptr;

  std::vector<Evaluation> m_evaluations;  // in the evaluation list's order
  int m_nNewRow = -1;
  bool m_bModified = false;
  bool m_filling = false;  // the view itself is setting texts
};

}  // namespace carnelio
