/*
 * Edits one visit of the current patient in two uses: recording the first prescription, or
 * changing a visit picked in the follow-up view. The constructor does the reading and filling, and
 * may decide that the dialog must not open, which Run then honours. While it fills the widgets,
 * m_filling keeps their change signals from counting as the user's edits; after that, an edit
 * enables Save. OnSave checks the texts and either adds a visit, if the patient has none, or
 * updates the row after comparing it with m_read, the visit as last read. After a successful
 * change, m_result holds the stored values for the caller.
 */
#include "carnelio/clinical/ui/CFirstPrescriptionDlg.h"

#include <algorithm>

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "suite/caserecord/CaseRecordFile.h"
#include "carnelio/clinical/CaseRecordSections.h"
#include "carnelio/clinical/PrescriptionRules.h"
#include "carnelio/clinical/ui/CComplaintsDlg.h"
#include "carnelio/clinical/ui/FormValues.h"
#include "carnelio/clinical/ui/PatientHeader.h"
#include "carnelio/clinical/ui/PrescriptionPicker.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/DayMonthYear.h"
#include "carnelio/shell/CurrentPatient.h"
#include "controls/ImageButton.h"
#include "suite/patients/DamagedRows.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DateFormat.h"
#include "platform/db/DbError.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {
using namespace suite;
namespace {

using platform::FromQString;
using platform::ToQString;
using platform::db::DateTime;

void Warn(const std::string& text) {
  platform::Prompt(text, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

constexpr const char* kVisitDeletedElsewhere =
    "This visit was deleted by another window or program.\n\nDo you want to save your changes as a new visit?";
constexpr const char* kAlreadyExists = "Record Already Exists.\nPlease use \"FollowUp\" for further recordings";

}  // namespace

// The base class copies hooks.help before hooks is moved from, and the picker takes drugInfo from
// m_hooks, not from the emptied parameter. The prescription box belongs to the picker, so m_picker
// must stay declared before m_prescription, and m_hooks before both.
CFirstPrescriptionDlg::CFirstPrescriptionDlg(int use, CFollowUp::VisitRow row, CarnelioContext& context,
                                             platform::db::Database& db, DrugData& drugs, Hooks hooks, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, hooks.help, parent),
      m_nUse(use),
      m_row(std::move(row)),
      m_context(context),
      m_db(db),
      m_hooks(std::move(hooks)),
      m_picker(new PrescriptionPicker(drugs, m_hooks.drugInfo, this)),
      m_date(new QDateEdit),
      m_complaints(new platform::PlainTextBox),
      m_prescription(m_picker->Prescription()),
      m_potency(new platform::PlainTextBox),
      m_repetition(new platform::PlainTextBox),
      m_evaluation(new QComboBox) {
  const bool modify = m_nUse == kModify;
  setWindowTitle(modify ? "Modify Followup Record" : "First Prescription");
  m_complaints->setObjectName("complaints");
  m_potency->setObjectName("potency");
  m_repetition->setObjectName("repetition");
  m_evaluation->setObjectName("evaluation");
  m_date->setObjectName("visitDate");
  m_date->setDisplayFormat("dd-MM-yyyy");
  m_date->setCalendarPopup(true);
  auto* header = new PatientHeader(false);
  header->ShowCurrent(m_context);

  m_save = MakeFormButton("&Save", "save", modify ? "Save Followup" : "Save First Prescription");
  QPushButton* preview = MakeFormButton("&Print Preview", "preview", "Print Preview");
  QPushButton* cancel = MakeFormButton("Cancel", "cancel", "Exit this window");
  m_enlarge = new QPushButton("&Enlarge View");
  m_enlarge->setObjectName("enlargeView");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("*Chief Complaints :"), 0, 0);
  grid->addWidget(m_complaints, 1, 0, 3, 1);
  grid->addWidget(m_enlarge, 4, 0);
  m_picker->Place(grid, 1, modify ? "*Prescription" : "*First Presc :");
  grid->addWidget(new QLabel("Potency"), 0, 3);
  grid->addWidget(m_potency, 1, 3);
  grid->addWidget(new QLabel("Repetition"), 2, 3);
  grid->addWidget(m_repetition, 3, 3);
  grid->addWidget(new QLabel("Visit Date"), 5, 0);
  grid->addWidget(m_date, 5, 1);
  grid->addWidget(new QLabel("Evaluation Code :"), 5, 2);
  grid->addWidget(m_evaluation, 5, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {m_picker->RelationButton(), m_picker->PropertiesButton(), m_picker->KeynotesButton()})
    buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {m_save, preview, cancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic(modify ? "Modify Followup Record" : "First Prescription"));
  layout->addWidget(header);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);
  resize(900, 560);

  connect(m_save, &QPushButton::clicked, this, &CFirstPrescriptionDlg::OnSave);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(preview, &QPushButton::clicked, this, [this] {
    if (m_hooks.preview) m_hooks.preview(PreviewValues());
  });
  preview->setEnabled(bool(m_hooks.preview));
  connect(m_enlarge, &QPushButton::clicked, this, [this] {
    const bool readOnly = m_complaints->isReadOnly();
    CComplaintsDlg dialog(BoxTextToEntry(BoxText(m_complaints)), "First Prescription Complaints", readOnly,
                          m_hooks.help, this);
    // Writing the text back fires textChanged, which marks the dialog modified. Read-only
    // complaints can be viewed enlarged, but nothing is taken back from that window.
    if (platform::RunModal(dialog) == QDialog::Accepted && !readOnly && dialog.m_bModified)
      m_complaints->setPlainText(ToQString(EntryToBoxText(dialog.m_strText)));
  });
  connect(m_picker, &PrescriptionPicker::Added, this, &CFirstPrescriptionDlg::MarkModified);
  // The fill must not reach FollowCaretLine: the picker is to follow the user's caret, not text
  // set by the program.
  connect(m_prescription, &QPlainTextEdit::textChanged, this, [this] {
    if (m_filling) return;
    m_picker->FollowCaretLine();
    MarkModified();
  });
  for (QPlainTextEdit* box : {m_complaints, m_potency, m_repetition})
    connect(box, &QPlainTextEdit::textChanged, this, &CFirstPrescriptionDlg::MarkModified);
  connect(m_evaluation, &QComboBox::currentIndexChanged, this, &CFirstPrescriptionDlg::MarkModified);
  connect(m_date, &QDateEdit::dateChanged, this, [this] {
    if (m_filling) return;
    // A future date is set back to today. That setDate fires dateChanged again from inside this
    // handler, and m_filling makes the nested call return at once; the outer call then marks the
    // change.
    if (m_date->date() > QDate::currentDate()) {
      m_filling = true;
      m_date->setDate(QDate::currentDate());
      m_filling = false;
    }
    MarkModified();
  });

  // The signals are already connected here, so without this flag the fill itself would enable
  // Save.
  m_filling = true;
  if (modify) {
    m_evaluations = LoadEvaluations(m_context.m_szDataRoot);
    for (const Evaluation& e : m_evaluations) m_evaluation->addItem(ToQString(e.name));
    int index = 0;
    // The stored evaluation may be just the beginning of a listed name, and the first match wins:
    // with "A" stored and entries 1 to 3 named "B1", "A1" and "A2", entry 2 is selected. An empty
    // value skips the search, since each name starts with the empty string. Entry 0 is the
    // fallback and stands for no evaluation; OnSave stores it as an empty text.
    for (int i = 1; !m_row.evaluation.empty() && i < int(m_evaluations.size()); ++i) {
      if (m_evaluations[std::size_t(i)].name.starts_with(m_row.evaluation)) {
        index = i;
        break;
      }
    }
    m_evaluation->setCurrentIndex(m_evaluations.empty() ? -1 : index);
    // On the patient's first visit the evaluation and the complaints cannot be changed here; on a
    // later one both can.
    m_evaluation->setEnabled(m_row.notFirst);
    m_complaints->setReadOnly(!m_row.notFirst);
    if (auto date = ParseDayMonthYear(m_row.date, '-')) m_date->setDate(QDate(date->year, date->month, date->day));
    m_date->setEnabled(false);
    // The row from the follow-up list supplies the texts to begin with; ReadVisit replaces them
    // with those in the database, so it has to run before they are shown.
    ReadVisit();
    ShowVisitTexts();
  } else {
    m_complaints->setReadOnly(true);
    m_evaluation->setEnabled(false);
    m_date->setDate(QDate::currentDate());
    const long regNo = std::strtol(m_context.m_strPatRegNo.c_str(), nullptr, 10);
    std::optional<suite::FollowUpVisit> first;
    // The order matters: a failed read ends the dialog before it can be taken for a patient
    // without visits, and the case record is read for the complaints just when no first visit
    // exists.
    if (!ReadFirstVisit(regNo, first)) {
      m_bEndAtOnce = true;
    } else if (first) {
      ShowExistingFirstVisit(*first);
    } else if (!ReadChiefComplaints()) {
      Warn("Please enter 'Chief Complaints' of Patient in 'Case Record'\nand then enter the 'First Prescription'");
      m_bEndAtOnce = true;
    }
  }
  m_filling = false;
  m_picker->SetActive(!m_bShowsExisting);
  // For a new first prescription ReadChiefComplaints has already set the flag, so Save is enabled
  // from the start. For an existing first visit, or a visit to modify, it is still false here.
  m_save->setEnabled(m_bModified);
}

// A damaged later visit is the Followup's to name; a damaged first visit is said here, and no later one is offered
// in its place.
bool CFirstPrescriptionDlg::ReadFirstVisit(long regNo, std::optional<suite::FollowUpVisit>& first) {
  std::vector<std::string> damaged;
  std::vector<suite::FollowUpVisit> visits;
  std::optional<long> firstId;
  try {
    suite::CFollowRec follow(m_db);
    // Passing the list collects the names of damaged rows beside the readable visits, so one bad
    // row does not hide the others.
    visits = follow.Select(regNo, &damaged);
    firstId = follow.FirstVisitId(regNo);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return false;
  }
  // The first visit stored, whatever date a later one was given.
  const auto good = std::min_element(visits.begin(), visits.end(),
                                     [](const auto& a, const auto& b) { return a.flwid < b.flwid; });
  // FirstVisitId gives the lowest stored id even when that row is unreadable, so a mismatch means
  // that the first visit is damaged. With id 12 stored first and 15 and 20 readable, the lowest
  // readable one is 15, and the method reports row 12 instead of showing 15. Without any visit,
  // firstId is empty and the method returns true with `first` unset.
  if (firstId && (good == visits.end() || good->flwid != *firstId)) {
    std::string text = kFirstVisitDamaged;
    // The colon ends the number, so that row 12 does not also pick up the message of row 120.
    const std::string row = "FOLLOW row " + std::to_string(*firstId) + ":";
    for (const std::string& name : damaged)
      if (name.starts_with(row)) text += "\n" + name;
    Warn(text);
    return false;
  }
  if (good != visits.end()) first = *good;
  return true;
}

void CFirstPrescriptionDlg::ReadVisit() {
  std::optional<suite::FollowUpVisit> stored;
  try {
    stored = suite::CFollowRec(m_db).SelectById(std::strtol(m_row.flwid.c_str(), nullptr, 10));
  } catch (const std::exception& e) {  // the list's texts are shown; the save compares with nothing
    platform::PromptFailure(e);
    return;
  }
  // An absent row is taken as the base as well. In that case m_row keeps the list's texts, and the
  // dialog still has something to show.
  m_read.Take(stored);
  if (!stored) return;
  m_row.complaints = stored->comp;
  m_row.prescription = stored->prescn;
  m_row.potency = stored->potency;
  m_row.repetition = stored->repetition;
  m_row.evaluation = stored->evaln;
}

void CFirstPrescriptionDlg::ShowVisitTexts() {
  // The earlier value is put back instead of false, because the constructor calls this in the
  // middle of its own fill, while OnSave calls it with the flag off.
  const bool filling = m_filling;
  m_filling = true;
  m_complaints->setPlainText(ToQString(ToEditForm(m_row.complaints)));
  m_prescription->setPlainText(ToQString(ToEditForm(m_row.prescription)));
  m_potency->setPlainText(ToQString(ToEditForm(m_row.potency)));
  m_repetition->setPlainText(ToQString(ToEditForm(m_row.repetition)));
  m_filling = filling;
}

namespace {

// Words the stored visit for the question asked when it was changed elsewhere; OnSave hands this
// function to m_read.Check. An empty value means that the row is gone.
std::string DescribeVisit(const std::optional<suite::FollowUpVisit>& now) {
  if (!now) return platform::kGoneMeanwhile;
  return "Complaints: " + ToEditForm(now->comp) + "\nPrescription: " + ToEditForm(now->prescn) +
         "\nPotency: " + ToEditForm(now->potency) + "\nRepetition: " + ToEditForm(now->repetition) +
         "\nEvaluation: " + now->evaln;
}

}  // namespace

// Runs during the constructor's fill, so setting the texts does not enable Save. m_bShowsExisting
// also turns the picker off and makes OnSave refuse to add a visit.
void CFirstPrescriptionDlg::ShowExistingFirstVisit(const suite::FollowUpVisit& visit) {
  m_bShowsExisting = true;
  m_row.flwid = std::to_string(visit.flwid);
  m_date->setDate(QDate(visit.visitDate.year, visit.visitDate.month, visit.visitDate.day));
  m_date->setEnabled(false);
  m_complaints->setPlainText(ToQString(ToEditForm(visit.comp)));
  m_prescription->setPlainText(ToQString(ToEditForm(visit.prescn)));
  m_potency->setPlainText(ToQString(ToEditForm(visit.potency)));
  m_repetition->setPlainText(ToQString(ToEditForm(visit.repetition)));
  for (QPlainTextEdit* box : {m_complaints, m_prescription, m_potency, m_repetition}) box->setReadOnly(true);
}

bool CFirstPrescriptionDlg::ReadChiefComplaints() {
  const std::filesystem::path path = CaseRecordPath(m_context.m_szDataRoot, m_context.m_strPatRegNo);
  CaseRecordLoad load = ReadCaseRecordFile(path);
  // A missing file is named here with its path; the other failures and an empty complaints entry
  // just return false, and the constructor then asks for the complaints.
  if (load.state == CaseRecordFileState::Missing)
    platform::Prompt("Error reading file", platform::PromptButtons::Ok, platform::PromptIcon::None, path.string());
  if (load.state != CaseRecordFileState::Read || load.record[0].empty()) return false;
  m_complaints->setPlainText(ToQString(EntryToBoxText(load.record[0])));
  // Set directly because MarkModified does nothing during the fill. The complaints taken over are
  // already something to save, even before the user types.
  m_bModified = true;
  return true;
}

int CFirstPrescriptionDlg::Run() {
  if (m_bEndAtOnce) return QDialog::Rejected;
  return platform::RunModal(*this);
}

void CFirstPrescriptionDlg::MarkModified() {
  if (m_filling) return;
  m_bModified = true;
  m_save->setEnabled(true);
}

// Returns true only after the visit is stored and the dialog accepted. Each failure returns false
// and leaves the dialog open with what it shows.
bool CFirstPrescriptionDlg::OnSave() {
  // Blanks and line breaks alone count as empty, here and for the prescription.
  if (platform::TrimView(BoxText(m_complaints)).empty()) {
    Warn("Please enter Chief Complaints.");
    m_complaints->setFocus();
    return false;
  }
  if (platform::TrimView(BoxText(m_prescription)).empty()) {
    Warn("Please enter Prescription.");
    m_prescription->setFocus();
    return false;
  }
  const struct {
    const QPlainTextEdit* box;
    const char* caption;
  } texts[] = {{m_prescription, "Prescription"}, {m_potency, "Potency"}, {m_repetition, "Repetition"}};
  for (const auto& text : texts)
    if (!FitsFollowColumn(BoxText(text.box), text.caption)) return false;

  suite::CFollowRec follow(m_db);
  suite::FollowUpVisit visit;
  visit.regNo = std::strtol(m_context.m_strPatRegNo.c_str(), nullptr, 10);
  visit.visitDate = FromQDate(m_date->date());
  visit.comp = ToListForm(BoxText(m_complaints));
  visit.prescn = ToListForm(BoxText(m_prescription));
  visit.potency = ToListForm(BoxText(m_potency));
  visit.repetition = ToListForm(BoxText(m_repetition));
  if (m_nUse == kFirstPrescription) {
    bool exists = false;
    // The test for existing visits runs inside the save, next to the insert, and not only when the
    // dialog opens: another window may have added the first visit since then. `exists` carries the
    // result out, because a save that finds one and adds nothing still returns true.
    const bool saved = SaveForPatient(m_context, m_db, visit.regNo, [&] {
      std::vector<std::string> damaged;  // a damaged visit is a visit: no second first one is added
      exists = m_bShowsExisting || !follow.Select(visit.regNo, &damaged).empty() || !damaged.empty();
      if (!exists) follow.AddNew(visit);
    });
    if (!saved) return false;
    if (exists) {
      Warn(kAlreadyExists);
      return false;
    }
    if (m_hooks.status) m_hooks.status("First Prescription Saved Successfully.");
    accept();
    return true;
  }
  const int index = m_evaluation->currentIndex();
  visit.evaln = index > 0 && index < int(m_evaluations.size()) ? m_evaluations[std::size_t(index)].name : "";
  visit.flwid = std::strtol(m_row.flwid.c_str(), nullptr, 10);
  bool found = false;
  std::optional<suite::FollowUpVisit> written;  // read back in the save's transaction: the next save's base
  const platform::SaveOutcome outcome = platform::SaveOverBase(m_read, "This follow-up visit", false, [&] {
    return SaveForPatient(m_context, m_db, visit.regNo, [&] {
      std::optional<suite::FollowUpVisit> stored = follow.SelectById(visit.flwid);
      found = stored.has_value();
      // A deleted row leaves the action early, without a comparison or an update. The save then
      // counts as done though nothing was written, which is why `found` is tested after the
      // outcome below.
      if (!found) return;
      // The comparison must come before the update: afterwards the row would hold this dialog's
      // values and the other change would be lost unseen.
      m_read.Check(stored, DescribeVisit);
      // The row keeps the patient number it is stored with, whatever the current patient's number
      // says.
      visit.regNo = stored->regNo;
      follow.Update(visit);
      written = follow.SelectById(visit.flwid);
    });
  });
  // The user chose the other version: it is read again, becomes the new base and replaces the
  // typed texts. Nothing is left to save, so Save is disabled until the next edit, and the dialog
  // stays open.
  if (outcome == platform::SaveOutcome::KeepTheirs) {
    ReadVisit();
    ShowVisitTexts();
    m_bModified = false;
    m_save->setEnabled(false);
  }
  if (outcome != platform::SaveOutcome::Saved) return false;
  // The visit is gone, not the patient: what was typed may become a visit of its own; No keeps it on screen.
  if (!found) {
    if (platform::Prompt(kVisitDeletedElsewhere, platform::PromptButtons::YesNo, platform::PromptIcon::Question) !=
        platform::PromptAnswer::Yes)
      return false;
    if (!SaveForPatient(m_context, m_db, visit.regNo, [&] {
          // AddNew returns the id of the new row, which replaces the deleted one in `visit`, in
          // m_row and in the result. A later save from this dialog then finds the new row instead
          // of asking again.
          visit.flwid = follow.AddNew(visit);
          written = follow.SelectById(visit.flwid);
        }))
      return false;
    m_row.flwid = std::to_string(visit.flwid);
  }
  // A second save from this dialog compares with what this one wrote, not with what it first read.
  m_read.Take(written);
  // Starting from m_row carries over the fields that this dialog does not edit, such as notFirst;
  // the stored values then replace the rest.
  m_result = m_row;
  m_result.flwid = std::to_string(visit.flwid);
  m_result.date = platform::db::FormatDate(visit.visitDate, "%d-%m-%Y");
  m_result.complaints = visit.comp;
  m_result.prescription = visit.prescn;
  m_result.potency = visit.potency;
  m_result.repetition = visit.repetition;
  m_result.evaluation = visit.evaln;
  accept();
  return true;
}

// Reads the widgets and not the database, so unsaved edits appear in the preview. The texts go out
// in entry form, unlike the list form that OnSave stores, and the evaluation is the text on
// display, which is empty for a first prescription because its box is not filled.
PrescriptionValues CFirstPrescriptionDlg::PreviewValues() const {
  PrescriptionValues values;
  values.firstPrescription = m_nUse == kFirstPrescription;
  values.visitDate = FromQDate(m_date->date());
  values.complaints = BoxTextToEntry(BoxText(m_complaints));
  values.remedies = BoxTextToEntry(BoxText(m_prescription));
  values.potencies = BoxTextToEntry(BoxText(m_potency));
  values.repetitions = BoxTextToEntry(BoxText(m_repetition));
  values.evaluation = FromQString(m_evaluation->currentText());
  return values;
}

}  // namespace carnelio
