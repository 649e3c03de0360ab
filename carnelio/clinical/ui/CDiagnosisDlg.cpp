/*
 * Edits up to three diagnoses for one visit of the current patient, with a shared list of names to
 * pick from. DoModal builds the controls, loads the visit day's row and then runs the dialog;
 * changing the date loads another day. The joined text from the row is split into three edits and
 * joined again on saving, after a check that the stored text is still the one that was read.
 * m_accepted holds the diagnosis last accepted for each edit and serves to find duplicates, while
 * m_nListEdit remembers which edit a double-clicked name goes to.
 */
#include "carnelio/clinical/ui/CDiagnosisDlg.h"

#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>

#include "carnelio/clinical/VisitDiagnosis.h"
#include "carnelio/clinical/ui/ActionButton.h"
#include "carnelio/clinical/ui/CAddDiagnosisDlg.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "controls/ImageButton.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace carnelio {
using namespace suite;
namespace {

using platform::PromptButtons;
using platform::PromptIcon;

// Local time, cut to whole seconds.
platform::db::DateTime Now() {
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(),  now.date().day(),
          now.time().hour(), now.time().minute(), now.time().second()};
}

QDate ToQDate(const platform::db::DateTime& d) { return QDate(d.year, d.month, d.day); }

QLabel* Value(const std::string& text, const char* name) {
  auto* label = new QLabel(platform::ToQString(text));
  label->setObjectName(name);
  return label;
}

}  // namespace

// The base gets `help` as it is, and only afterwards is it moved into m_help, which the add dialog
// needs later. The visit starts as the present moment unless SetVisitDate changes it before
// DoModal.
CDiagnosisDlg::CDiagnosisDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, ShowPreview preview,
                             QWidget* parent)
    : platform::HelpDialog(kHelpTopic, help, parent),
      m_context(context),
      m_db(db),
      m_help(std::move(help)),
      m_preview(std::move(preview)),
      m_listFile(context.m_szDataRoot),
      m_dtVisit(Now()) {}

// Returns 0, the value of QDialog::Rejected, when there is no patient or the visit cannot be read,
// so a caller testing for Accepted sees a cancelled dialog. The controls must exist before
// LoadVisit, which writes into the edits.
int CDiagnosisDlg::DoModal() {
  if (m_context.m_strPatRegNo.empty()) {
    platform::Prompt(
        "Please Select a Patient to see its Information\n\n\t\tOR\n\nEnter New Patient Data & save it before opening "
        "this window",
        PromptButtons::Ok, PromptIcon::Warning);
    return 0;
  }
  OnInitDialog();
  // A visit that cannot be read is not offered for a save that could write over it.
  if (!LoadVisit()) return 0;
  // Save stays disabled until something is changed.
  SetModified(false);
  return platform::RunModal(*this);
}

void CDiagnosisDlg::OnInitDialog() {
  setWindowTitle("Diagnosis");
  const CarnelioContext& c = m_context;
  m_pDate = new QDateEdit;
  m_pDate->setObjectName("visitDate");
  m_pDate->setDisplayFormat("dd-MM-yyyy");
  m_pDate->setCalendarPopup(true);
  m_pDate->setDate(ToQDate(m_dtVisit));
  // When a visit from the history is being modified, its date is fixed, so the save stays on that
  // day.
  m_pDate->setEnabled(m_bModify == 0);
  m_pList = new QListWidget;
  m_pList->setObjectName("diagnosisList");

  auto* edits = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString("diagnosis%1").arg(i + 1));
    edit->setMaxLength(80);
    edit->installEventFilter(this);
    // textEdited is sent for the user's typing but not for setText, so filling the edits from the
    // database or the list does not come through here.
    connect(edit, &QLineEdit::textEdited, this, [this, i] { OnDiagnosisEdited(i); });
    m_pEdits[std::size_t(i)] = edit;
    edits->addWidget(new QLabel(QString("Diagnosis #%1 :").arg(i + 1)), i, 0);
    edits->addWidget(edit, i, 1);
  }
  auto* addDiag = new QPushButton("&Add Diag");
  addDiag->setObjectName("addDiagButton");
  addDiag->setToolTip("Add Diagnosis to list");
  auto* remove = new QPushButton("&Remove");
  remove->setObjectName("removeButton");
  remove->setToolTip("Delete Diagnosis from list");
  m_pSave = ActionButton("&Save", "saveButton", "Save Patient Diagnosis", QStyle::SP_DialogSaveButton, this);
  auto* preview =
      ActionButton("&Print Preview", "previewButton", "Print Preview", QStyle::SP_FileDialogContentsView, this);
  auto* clear = ActionButton("C&lear", "clearButton", "Clear Fields", QStyle::SP_DialogResetButton, this);
  auto* cancel = ActionButton("Cancel", "cancelButton", "Exit this Window", QStyle::SP_DialogCancelButton, this);

  auto* info = new QGridLayout;
  info->addWidget(new QLabel("Physician :"), 0, 0);
  info->addWidget(Value(c.m_strActivePhysicianName, "physicianName"), 0, 1);
  info->addWidget(new QLabel("ID :"), 0, 2);
  info->addWidget(Value(c.m_strActivePhysicianId, "physicianId"), 0, 3);
  info->addWidget(new QLabel("Patient :"), 1, 0);
  info->addWidget(Value(c.m_strPatFirstName + " " + c.m_strPatMiddleName + " " + c.m_strPatLastName, "patientName"), 1,
                  1);
  info->addWidget(new QLabel("Reg. No. :"), 1, 2);
  info->addWidget(Value(c.m_strPatRegNo, "regNo"), 1, 3);
  info->setColumnStretch(1, 1);

  auto* listColumn = new QVBoxLayout;
  auto* listLabel = new QLabel("&Diagnosis List");
  listLabel->setBuddy(m_pList);
  listColumn->addWidget(listLabel);
  listColumn->addWidget(m_pList, 1);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(addDiag);
  listButtons->addWidget(remove);
  listColumn->addLayout(listButtons);
  auto* visit = new QVBoxLayout;
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(new QLabel("Visit Date :"));
  dateRow->addWidget(m_pDate);
  dateRow->addStretch();
  visit->addLayout(dateRow);
  visit->addLayout(edits);
  visit->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addLayout(listColumn, 1);
  middle->addLayout(visit, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : std::initializer_list<QPushButton*>{m_pSave, preview, clear, cancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Patient Diagnosis"));
  layout->addLayout(info);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  resize(720, 420);

  connect(m_pSave, &QPushButton::clicked, this, &CDiagnosisDlg::OnSave);
  connect(preview, &QPushButton::clicked, this, &CDiagnosisDlg::OnPreview);
  connect(clear, &QPushButton::clicked, this, &CDiagnosisDlg::OnClear);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(addDiag, &QPushButton::clicked, this, &CDiagnosisDlg::OnAddDiagnosis);
  connect(remove, &QPushButton::clicked, this, &CDiagnosisDlg::OnRemoveDiagnosis);
  connect(m_pList, &QListWidget::itemDoubleClicked, this, &CDiagnosisDlg::OnListDoubleClicked);
  // Connected after the first setDate, so building the dialog does not start a reload.
  connect(m_pDate, &QDateEdit::dateChanged, this, &CDiagnosisDlg::OnDateChanged);

  LoadDiagnosisList();
  m_nListEdit = 0;
}

// Item n of the list widget is always m_names[n]; the other methods use the widget's row as an
// index into m_names. The two must therefore be refilled together and the widget left unsorted. If
// reading fails, both end up empty.
void CDiagnosisDlg::LoadDiagnosisList() {
  m_names.clear();
  try {
    m_names = m_listFile.Read();
  } catch (const DiagnosisListError& e) {
    platform::PromptFailure(e);
  }
  m_pList->clear();
  for (const std::string& name : m_names) m_pList->addItem(platform::ToQString(name));
}

// The edits show the diagnoses of the visit day's row, or stay empty for a day without one.
bool CDiagnosisDlg::LoadVisit() {
  const std::optional<long> regNo = platform::ParseInteger<long>(m_context.m_strPatRegNo);
  std::optional<DiagnosisRecord> row;
  try {
    CDiagSet rows(m_db);
    if (regNo) row = FindVisitRow(rows, *regNo, m_dtVisit);
  } catch (const std::exception& e) {  // a damaged or busy database
    platform::PromptFailure(e);
    return false;
  }
  m_strDiag1 = row ? row->diag1 : std::string();
  // Remembers the stored text, or that there was no row, as the base against which OnSave checks
  // for changes made meanwhile.
  m_read.Take(row ? std::optional<std::string>(row->diag1) : std::nullopt);
  m_accepted = SplitDiagnoses(m_strDiag1);
  for (int i = 0; i < 3; ++i) m_pEdits[std::size_t(i)]->setText(platform::ToQString(m_accepted[std::size_t(i)]));
  m_nListEdit = 0;
  return true;
}

// Keeps the Save button in step with the flag, so change the flag here and not directly.
void CDiagnosisDlg::SetModified(bool modified) {
  m_bModified = modified;
  m_pSave->setEnabled(modified);
}

VisitDiagnoses CDiagnosisDlg::Edits() const {
  VisitDiagnoses edits;
  for (std::size_t i = 0; i < 3; ++i) edits[i] = platform::FromQString(m_pEdits[i]->text());
  return edits;
}

// Moves the list to the name found for the typed text. Without a match the selection stays.
void CDiagnosisDlg::SelectEntry(const std::string& typed) {
  if (std::optional<std::size_t> found = FindDiagnosis(m_names, typed)) m_pList->setCurrentRow(int(*found));
}

// Follows the focus of the three edits. The event is always passed on, because the edits need it
// for their own focus handling.
bool CDiagnosisDlg::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 3; ++i) {
    if (watched != m_pEdits[std::size_t(i)]) continue;
    if (event->type() == QEvent::FocusIn) OnDiagnosisFocus(i);
    if (event->type() == QEvent::FocusOut) OnDiagnosisLeft(i);
  }
  return platform::HelpDialog::eventFilter(watched, event);
}

void CDiagnosisDlg::OnDiagnosisFocus(int edit) {
  SelectEntry(platform::FromQString(m_pEdits[std::size_t(edit)]->text()));
  m_nListEdit = edit;
}

void CDiagnosisDlg::OnDiagnosisEdited(int edit) {
  m_nListEdit = edit;
  SelectEntry(platform::FromQString(m_pEdits[std::size_t(edit)]->text()));
  SetModified(true);
}

// Runs when an edit loses the focus. CheckDiagnosis compares the text with the name list and the
// accepted diagnoses, and gives the text to keep and perhaps a message. That text goes into both
// the edit and m_accepted, so the two agree before a message is shown.
void CDiagnosisDlg::OnDiagnosisLeft(int edit) {
  QLineEdit* field = m_pEdits[std::size_t(edit)];
  const std::string typed = platform::FromQString(field->text());
  const DiagnosisCheck check = CheckDiagnosis(m_names, edit, typed, m_accepted);
  field->setText(platform::ToQString(check.text));
  m_accepted[std::size_t(edit)] = check.text;
  if (check.message.empty()) return;
  if (check.message != kDiagnosisAlreadyAdded) SetModified(true);
  platform::Prompt(check.message, PromptButtons::Ok,
                   check.message == kDiagnosisAlreadyAdded ? PromptIcon::Warning : PromptIcon::Error);
}

// Puts the name into the edit that last had the focus, since clicking the list takes the focus
// away. With the second edit last used, m_nListEdit is 1 and row 4 puts m_names[4] into
// m_pEdits[1]. A name already accepted in any of the three edits, this one included, is refused.
void CDiagnosisDlg::OnListDoubleClicked() {
  const int row = m_pList->currentRow();
  if (row < 0 || row >= int(m_names.size())) return;
  QLineEdit* field = m_pEdits[std::size_t(m_nListEdit)];
  const std::string& name = m_names[std::size_t(row)];
  for (const std::string& accepted : m_accepted)
    if (accepted == name) {
      platform::Prompt(kDiagnosisAlreadyAdded, PromptButtons::Ok, PromptIcon::Warning);
      field->setFocus();
      return;
    }
  field->setText(platform::ToQString(name));
  // Recorded at once, so a second double click on the same name is recognised as a duplicate.
  m_accepted[std::size_t(m_nListEdit)] = name;
  SetModified(true);
  field->setFocus();
}

// A day later than today is taken back to today, which is then also the day saved.
void CDiagnosisDlg::OnDateChanged() {
  const QDate picked = m_pDate->date();
  const platform::db::DateTime now = Now();
  if (picked > QDate::currentDate()) {
    // Without the blocker, setDate would send dateChanged and enter this method a second time.
    QSignalBlocker quiet(m_pDate);
    m_pDate->setDate(QDate::currentDate());
    m_dtVisit = now;
  } else {
    // The calendar gives only a day, so the present time is added. If today is the 10th, picking
    // the 8th gives the 8th at the current time, and picking the 12th gives the 10th.
    m_dtVisit = {picked.year(), picked.month(), picked.day(), now.hour, now.minute, now.second};
  }
  // Replaces what is in the edits with the diagnoses of the new day.
  LoadVisit();
  SetModified(true);
}

namespace {

// Reads the row again at save time. No value means that the day has no row, which differs from a
// row with an empty text.
std::optional<std::string> StoredDiagnosis(const CDiagSet& rows, long regNo, const platform::db::DateTime& visit) {
  if (std::optional<DiagnosisRecord> row = FindVisitRow(rows, regNo, visit)) return row->diag1;
  return std::nullopt;
}

// Puts stored text into words, one line for each diagnosis that is not empty: a row with two gives
// two "Diagnosis:" lines.
std::string DescribeDiagnosis(const std::optional<std::string>& now) {
  if (!now) return platform::kGoneMeanwhile;
  std::string text;
  for (const std::string& diagnosis : SplitDiagnoses(*now))
    if (!diagnosis.empty()) text += "Diagnosis: " + diagnosis + "\n";
  return text.empty() ? "(no diagnosis)" : text;
}

}  // namespace

// Needs at least one diagnosis and a registration number that parses. The dialog closes only when
// the outcome is Saved.
void CDiagnosisDlg::OnSave() {
  const VisitDiagnoses edits = Edits();
  if (edits[0].empty() && edits[1].empty() && edits[2].empty()) {
    platform::Prompt("Please enter at least one Diagnosis.");
    m_pEdits[0]->setFocus();
    return;
  }
  const std::optional<long> regNo = platform::ParseInteger<long>(m_context.m_strPatRegNo);
  const std::optional<long> iddr = platform::ParseInteger<long>(m_context.m_strActivePhysicianId);
  if (!regNo) return;
  const std::string diag1 = JoinDiagnoses(edits);
  const platform::SaveOutcome outcome = platform::SaveOverBase(m_read, "This visit's diagnosis", false, [&] {
    return SaveForPatient(m_context, m_db, *regNo, [&] {
      CDiagSet rows(m_db);
      // Has to come before the write, as it compares the text now stored with the text read when
      // the visit was loaded. A day that had no row then is compared as having none.
      m_read.Check(StoredDiagnosis(rows, *regNo, m_dtVisit), DescribeDiagnosis);
      SaveVisitDiagnosis(rows, *regNo, PhysicianHoldOf(m_context, iddr.value_or(0)), m_dtVisit, diag1);
    });
  });
  // The user chose the stored version, so it is loaded into the edits and becomes the new base,
  // with nothing left to save. The dialog stays open.
  if (outcome == platform::SaveOutcome::KeepTheirs) {
    LoadVisit();
    SetModified(false);
  }
  if (outcome != platform::SaveOutcome::Saved) return;  // said why; nothing typed is lost
  // Set only after a successful save, as the history view takes the text for its list from here.
  m_strDiag1 = diag1;
  accept();
}

// Empties the edits only; the stored row, the date and the base for the save check stay as they
// are. m_accepted is emptied too, or the names just cleared would still be refused as duplicates.
void CDiagnosisDlg::OnClear() {
  for (QLineEdit* edit : m_pEdits) edit->clear();
  m_accepted = {};
  SetModified(false);
  m_nListEdit = 0;
  m_pEdits[0]->setFocus();
}

// Shows the edits as they stand, saved or not.
void CDiagnosisDlg::OnPreview() {
  if (!m_preview) return;
  DiagnosisValues values;
  values.visitDate = m_dtVisit;
  const VisitDiagnoses edits = Edits();
  for (std::size_t i = 0; i < 3; ++i) values.diagnoses[i] = edits[i];
  m_preview(values);
}

void CDiagnosisDlg::OnAddDiagnosis() {
  CAddDiagnosisDlg add(m_help, this);
  if (platform::RunModal(add) != QDialog::Accepted) return;
  const std::string& name = add.Name();
  bool added = false;
  try {
    added = m_listFile.Add(name);  // checked against the list as it is now, another window's names with it
  } catch (const DiagnosisListError& e) {
    platform::PromptFailure(e);
    return;
  }
  // Reloaded even when the name was already there, because another window may have added it after
  // this list was read. SelectEntry can then find it in either case.
  LoadDiagnosisList();
  if (!added) platform::Prompt("Diagnosis already in list", PromptButtons::Ok, PromptIcon::Warning);
  SelectEntry(name);
}

void CDiagnosisDlg::OnRemoveDiagnosis() {
  const int row = m_pList->currentRow();
  if (row < 0 || row >= int(m_names.size())) {
    platform::Prompt("Please select item to delete.", PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  // The name is removed by its text, not its row number, since rows in the file may have shifted
  // after this list was read. The edits are not touched, so a removed name stays in the visit.
  const std::string name = m_names[std::size_t(row)];
  if (platform::Prompt("Are you sure you want to delete diagnosis '" + name + "'", PromptButtons::YesNo,
                       PromptIcon::Question) != platform::PromptAnswer::Yes)
    return;
  try {
    m_listFile.Remove(name);  // from the list as it is now: another window's additions stay
  } catch (const DiagnosisListError& e) {
    platform::PromptFailure(e);
    return;
  }
  LoadDiagnosisList();
}

}  // namespace carnelio
