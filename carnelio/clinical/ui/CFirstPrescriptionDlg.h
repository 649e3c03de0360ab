#pragma once
// "First Prescription": use 1 records a patient's first visit from the chief complaints of his case record (or
// shows the first visit read-only when there is one); use 2 changes one visit for the follow-up view's Modify.
#include "platform/base/EditBase.h"
#include "suite/patients/CFollowRec.h"
#include <functional>
#include <optional>
#include <vector>

#include "carnelio/clinical/SecondPrescription.h"
#include "carnelio/clinical/ui/CFollowUp.h"
#include "suite/caserecord/PreviewPages.h"
#include "suite/patients/CFollowRec.h"
#include "platform/gui/HelpDialog.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace carnelio {
using namespace suite;

class PrescriptionPicker;

class CFirstPrescriptionDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 169;
  enum Use { kFirstPrescription = 1, kModify = 2 };
  static constexpr const char* kFirstVisitDamaged =
      "The first visit of this patient cannot be read, so its First Prescription cannot be shown:";
  struct Hooks {
    std::function<void(const std::string&)> status;
    ShowHelp help;
    std::function<void(const PrescriptionValues&)> preview;
    std::function<void(int page, bool relations, bool properties, bool keynotes)> drugInfo;
  };

  // `row`: the visit to change (use 2); empty texts for use 1.
  CFirstPrescriptionDlg(int use, CFollowUp::VisitRow row, CarnelioContext& context, platform::db::Database& db,
                        DrugData& drugs, Hooks hooks, QWidget* parent = nullptr);

  // Runs the dialog; Rejected at once when use 1 finds no chief complaints (said so).
  int Run();
  bool OnSave();

  // After OK in use 2: the stored values, list form, the date "dd-mm-yyyy".
  CFollowUp::VisitRow m_result;

 private:
  void ShowExistingFirstVisit(const suite::FollowUpVisit& visit);
  // Use 2: the visit as the database holds it now becomes what the dialog shows and started from.
  // The patient's first visit, when it is stored and can be read, into `first`; false after saying why not.
  bool ReadFirstVisit(long regNo, std::optional<suite::FollowUpVisit>& first);
  void ReadVisit();
  void ShowVisitTexts();
  bool ReadChiefComplaints();
  void MarkModified();
  PrescriptionValues PreviewValues() const;

  int m_nUse;
  CFollowUp::VisitRow m_row;
  CarnelioContext& m_context;
  platform::db::Database& m_db;
  Hooks m_hooks;
  std::vector<Evaluation> m_evaluations;
  platform::EditBase<suite::FollowUpVisit> m_read;  // use 2: the visit as the dialog read it
  bool m_bModified = false;
  bool m_bShowsExisting = false;  // use 1 found the patient's first visit
  bool m_bEndAtOnce = false;
  bool m_filling = false;

  PrescriptionPicker* m_picker;
  QDateEdit* m_date;
  QPlainTextEdit *m_complaints, *m_prescription, *m_potency, *m_repetition;
  QComboBox* m_evaluation;
  QPushButton *m_save, *m_enlarge;
};

}  // namespace carnelio
