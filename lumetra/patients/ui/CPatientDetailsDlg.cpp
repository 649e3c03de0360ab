/*
 * Shows the patient form, either empty for a new patient or filled from the database row of the
 * session's current one, and saves it. The constructor builds the controls and fills them before
 * it connects the change handlers, so only later edits enable Save. Birth date and age update each
 * other, with `quiet_` keeping one change from echoing back. OnSave checks the entries, gathers
 * them into a PatientRecord, stores it, and then updates the session that the rest of the program
 * reads.
 */
#include "lumetra/patients/ui/CPatientDetailsDlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "controls/MaskEdit.h"
#include "lumetra/patients/CurrentPatient.h"
#include "lumetra/patients/PatientDetailsRules.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/QtText.h"

namespace lumetra {
namespace {

using platform::FromQString;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::ToQString;

constexpr const char* kNoPhysician = "Unable to add Patient record since no Physician is Active.";
constexpr const char* kMismatch =
    "'Title' & 'Gender' mismatch.\nPlease enter correct 'Gender' or select the right 'Title'.\n\n'M' for Male\n'F' "
    "for Female";
constexpr const char* kCorrectGender = "Please enter correct 'Gender'.\n\n'M' for Male\n'F' for Female";
constexpr const char* kPatientGone =
    "This patient's record is no longer in the patient database; it may have been deleted by another program.";
constexpr int kAddressLimit = 255;

// Edits of the form: object name (without "Edit"), limit, label.
struct EditSpec {
  // Also the key of the edit in `edits_`. ShowRow, Check, RecordFromForm and MakeCurrent look
  // edits up by these literal names, so a name changed here must change there too.
  const char* name;
  int limit;
  const char* label;
};
constexpr EditSpec kNameEdits[] = {{"firstName", 50, "First Name"},
                                   {"middleName", 50, "Middle Name"},
                                   {"lastName", 50, "Last Name"},
                                   {"gender", 1, "Gender"}};
constexpr EditSpec kResidenceEdits[] = {
    {"city", 100, "City"}, {"state", 100, "State"}, {"country", 100, "Country"}, {"zip", 50, "Zip Code"}};
// BuildControls pairs these by index with kResidenceEdits, so both tables need the same length and
// order.
constexpr EditSpec kOfficeEdits[] = {{"officeCity", 100, "City"},
                                     {"officeState", 100, "State"},
                                     {"officeCountry", 100, "Country"},
                                     {"officeZip", 50, "Zip Code"}};
constexpr EditSpec kContactEdits[] = {{"resPhone", 50, "Res. Phone"},
                                      {"offPhone", 50, "Off. Phone"},
                                      {"mobile", 50, "Mobile"},
                                      {"email", 100, "E-Mail"},
                                      {"fax", 50, "Fax"}};

QDate ToQDate(const platform::db::DateTime& d) { return QDate(d.year, d.month, d.day); }
platform::db::DateTime FromQDate(const QDate& d) { return platform::db::DateTime::Date(d.year(), d.month(), d.day()); }
// CaseDate takes the day first, QDate the year.
CaseDate ToCaseDate(const QDate& d) { return CaseDate{d.day(), d.month(), d.year()}; }

// A date typed with its separators ("05-03-1980"): the edit moves on by itself once a section is full, so the
// separator typed after it is dropped rather than skipping the next section.
class TypedSeparators : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the key press; false lets the picker handle it as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != "-") return false;
    auto* line = watched->findChild<QLineEdit*>();
    if (!line) return false;
    // When the picker has moved on, the next section may be selected, so the start of the
    // selection counts rather than the cursor. In "05-01-2000" with the month selected this is 3,
    // the character before it is '-', and the typed separator is dropped. With the cursor at 1,
    // after the "0", the key goes through.
    const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    return at > 0 && line->text().at(at - 1) == '-';
  }
};

QDateEdit* MakeDatePicker(const char* name) {
  auto* picker = new QDateEdit;
  picker->setObjectName(name);
  picker->setDisplayFormat("dd-MM-yyyy");
  picker->setCalendarPopup(true);
  // The picker is the filter's parent and deletes it.
  picker->installEventFilter(new TypedSeparators(picker));
  // A date is checked once typed whole: a year half typed is no date in the future to put back to today.
  picker->setKeyboardTracking(false);
  return picker;
}

QLabel* BoldLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  QFont font("Arial");
  font.setPixelSize(15);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

std::string TrimmedText(const QLineEdit* edit) { return platform::Trim(FromQString(edit->text()), " "); }

// setPlainText raises textChanged again from inside the handler; by then the text is within the
// limit, so the second pass does nothing.
void LimitPlainText(QPlainTextEdit* edit) {
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
    const QString text = edit->toPlainText();
    if (text.size() > kAddressLimit) edit->setPlainText(text.left(kAddressLimit));
  });
}

}  // namespace

// Runs `change` with `quiet_` set, so that the handlers testing it ignore changes the dialog makes
// itself. Putting the former value back, rather than false, lets calls nest.
template <typename F>
void CPatientDetailsDlg::Quietly(F&& change) {
  const bool was = quiet_;
  quiet_ = true;
  change();
  quiet_ = was;
}

// The base class is initialised before the members, so it reads `context.showHelp` before the
// context is moved from. The body must use `context_`.
CPatientDetailsDlg::CPatientDetailsDlg(PatientDialogContext context, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, context.showHelp, parent), context_(std::move(context)) {
  setWindowTitle("New Patient");
  BuildControls();
  const RecordedCase& rc = context_.session.Case();
  PatientInfo& patient = context_.session.Patient();
  iddr_->setText(ToQString(patient.physicianId));
  physician_->setText(ToQString(context_.session.m_strPhysician));
  visitDate_->setDate(Today());
  birthDate_->setDate(Today());
  marital_->setCurrentText("Single");
  // Both flags must agree for a new patient; in the other cases the dialog modifies the session's
  // patient.
  newPatient_ = !rc.patientOpen && rc.creatingPatient;
  if (newPatient_) {
    title_->setCurrentIndex(0);
    edits_["gender"]->setText("M");
    try {
      // This number is only a preview: Store takes the next one again when the row is written. If
      // the query fails, the label stays empty and the form still opens.
      regNo_->setText(QString::number(CNewDAOPatientSet(context_.db).NextRegNo()));
    } catch (const platform::db::DbError& e) {
      platform::Prompt(e.what(), PromptButtons::Ok, PromptIcon::Error);
    }
  } else {
    LoadForModify();
    setWindowTitle("Modify Patient");
  }
  // Filling the form is not an edit, so the state is reset here and the handlers are connected
  // last.
  save_->setEnabled(false);
  modified_ = false;
  ConnectModified();
}

// Takes the day from the session's case rather than from the system clock, so the date limits and
// the age calculation use the same day.
QDate CPatientDetailsDlg::Today() const {
  const CaseDate& today = context_.session.Case().today;
  return QDate(today.year, today.month, today.day);
}

QLineEdit* CPatientDetailsDlg::AddEdit(const char* name, int limit) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString(name) + "Edit");
  edit->setMaxLength(limit);
  // The key is the bare name; only the object name carries the "Edit" suffix.
  edits_[name] = edit;
  return edit;
}

void CPatientDetailsDlg::BuildControls() {
  physician_ = BoldLabel("physicianLabel");
  iddr_ = BoldLabel("idLabel");
  regNo_ = BoldLabel("regLabel");
  visitDate_ = MakeDatePicker("visitDatePicker");
  birthDate_ = MakeDatePicker("birthDatePicker");
  title_ = new QComboBox;
  title_->setObjectName("titleCombo");
  title_->addItems({"Mr.", "Master", "Mrs.", "Miss", "Ms.", "Dr."});
  // Starts with no title chosen; a new patient gets the first one in the constructor.
  title_->setCurrentIndex(-1);
  marital_ = new QComboBox;
  marital_->setObjectName("maritalCombo");
  marital_->addItems({"Single", "Married", "Divorced", "Widow", "Widower"});
  age_ = new controls::CMaskEdit;
  age_->setObjectName("ageEdit");
  age_->setMaxLength(5);
  age_->SetMask("00/00", "__/__", "0123456789");
  age_->setText("00/00");
  address_ = new QPlainTextEdit;
  address_->setObjectName("addressEdit");
  officeAddress_ = new QPlainTextEdit;
  officeAddress_->setObjectName("officeAddressEdit");
  for (QPlainTextEdit* e : {address_, officeAddress_}) {
    e->setMaximumHeight(48);
    LimitPlainText(e);
  }

  auto* heading = new QLabel("Patient Info.");
  heading->setObjectName("infoLabel");
  QFont headingFont("Arial");
  headingFont.setPixelSize(17);
  heading->setFont(headingFont);
  heading->setAutoFillBackground(true);
  heading->setStyleSheet("color: rgb(0,0,255); background: rgb(255,255,225);");

  auto* grid = new QGridLayout;
  int row = 0;
  // A label and its control take two grid columns, so `column` is 0 for the left pair and 2 for
  // the right.
  auto addRow = [&](const char* label, QWidget* w, int column = 0) {
    grid->addWidget(new QLabel(label), row, column);
    grid->addWidget(w, row, column + 1);
  };
  addRow("Physician", physician_);
  addRow("ID", iddr_, 2);
  ++row;
  addRow("Reg. No.", regNo_);
  addRow("Visit Date", visitDate_, 2);
  ++row;
  addRow("Title", title_);
  addRow("Marital Status", marital_, 2);
  int column = 0;
  for (const EditSpec& e : kNameEdits) {
    if (column == 0) ++row;
    addRow(e.label, AddEdit(e.name, e.limit), column);
    // Switches between 0 and 2, and a new grid row starts at each 0. The four name edits fill two
    // rows; the five contact edits below fill three, the last with one pair.
    column = 2 - column;
  }
  ++row;
  addRow("Date of Birth", birthDate_);
  addRow("Age (yy/mm)", age_, 2);
  ++row;
  addRow("Residence", address_);
  addRow("Office", officeAddress_, 2);
  for (std::size_t i = 0; i < std::size(kResidenceEdits); ++i) {
    ++row;
    addRow(kResidenceEdits[i].label, AddEdit(kResidenceEdits[i].name, kResidenceEdits[i].limit));
    addRow(kOfficeEdits[i].label, AddEdit(kOfficeEdits[i].name, kOfficeEdits[i].limit), 2);
  }
  column = 0;
  for (const EditSpec& e : kContactEdits) {
    if (column == 0) ++row;
    addRow(e.label, AddEdit(e.name, e.limit), column);
    column = 2 - column;
  }

  save_ = new controls::CImageButton("&Save");
  save_->setObjectName("saveButton");
  save_->SetIcon(style()->standardPixmap(QStyle::SP_DialogSaveButton), 16, 16);
  save_->SetImageGap(0);
  auto* close = new controls::CImageButton("&Close");
  close->setObjectName("closeButton");
  close->SetIcon(style()->standardPixmap(QStyle::SP_DialogCloseButton), 16, 16);
  close->SetImageGap(0);
  connect(save_, &QPushButton::clicked, this, &CPatientDetailsDlg::OnSave);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(close);

  // This layout is installed on the dialog, so the widgets placed in it, also through the nested
  // layouts, become the dialog's children and are deleted with it.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(grid);
  layout->addLayout(buttons);
}

// Runs from the constructor before the handlers are connected, so setting the dates here does not
// recalculate the stored age.
void CPatientDetailsDlg::ShowRow(const PatientRecord& r) {
  regNo_->setText(QString::number(r.regNo));
  iddr_->setText(QString::number(r.iddr));
  // A stored title that is not in the list gives -1, which leaves the box without a selection.
  title_->setCurrentIndex(title_->findText(ToQString(r.title), Qt::MatchExactly));
  visitDate_->setDate(ToQDate(r.fstVsDate));
  birthDate_->setDate(ToQDate(r.birthDate));
  const std::pair<const char*, const std::string*> texts[] = {{"firstName", &r.fname},
                                                              {"middleName", &r.mname},
                                                              {"lastName", &r.lname},
                                                              {"gender", &r.sex},
                                                              {"city", &r.city},
                                                              {"state", &r.state},
                                                              {"country", &r.country},
                                                              {"zip", &r.zipcode},
                                                              {"officeCity", &r.city2},
                                                              {"officeState", &r.state2},
                                                              {"officeCountry", &r.country2},
                                                              {"officeZip", &r.zipcode2},
                                                              {"resPhone", &r.resPhone},
                                                              {"offPhone", &r.offPhone},
                                                              {"mobile", &r.mobile},
                                                              {"email", &r.email},
                                                              {"fax", &r.fax}};
  for (const auto& [name, text] : texts) edits_[name]->setText(ToQString(*text));
  address_->setPlainText(ToQString(r.add1));
  officeAddress_->setPlainText(ToQString(r.add2));
  // RecordFromForm turns this display form back with AgeFromDisplay, so the two conversions must
  // stay a pair.
  age_->setText(ToQString(AgeDisplay(r.age)));
  // Matches by prefix, so a stored "M" selects "Married". An empty status is handled first because
  // it would match the first item. Without a match the box keeps the "Single" set by the
  // constructor.
  const int marital = r.marStatus.empty() ? -1 : marital_->findText(ToQString(r.marStatus), Qt::MatchStartsWith);
  if (marital >= 0) marital_->setCurrentIndex(marital);
  title_->setFocus();
}

// When the session's number does not parse or no row has it, the form keeps the constructor's
// defaults without a message.
void CPatientDetailsDlg::LoadForModify() {
  const std::optional<long> regno = platform::ParseInteger<long>(context_.session.Patient().regno);
  if (!regno) return;
  try {
    if (std::optional<PatientRecord> row = CNewDAOPatientSet(context_.db).SelectFirst(PatientFilter::ByRegNo(*regno)))
      ShowRow(*row);
  } catch (const platform::db::DbError& e) {
    platform::Prompt(e.what(), PromptButtons::Ok, PromptIcon::Error);
  }
}

void CPatientDetailsDlg::ConnectModified() {
  for (const auto& [name, edit] : edits_)
    connect(edit, &QLineEdit::textChanged, this, [this] {
      if (!quiet_) MarkModified();
    });
  for (QPlainTextEdit* e : {address_, officeAddress_})
    connect(e, &QPlainTextEdit::textChanged, this, [this] {
      if (!quiet_) MarkModified();
    });
  connect(age_, &QLineEdit::textChanged, this, [this] {
    if (quiet_) return;
    // Only an age typed by the user sets this, and OnAgeFocusLost works out a birth date only
    // then.
    ageModified_ = true;
    MarkModified();
  });
  // `activated` comes from a user's choice and not from setCurrentIndex, so the two combo boxes
  // need no `quiet_` test.
  connect(title_, &QComboBox::activated, this, [this] { OnTitleChanged(); });
  connect(marital_, &QComboBox::activated, this, [this] { MarkModified(); });
  connect(age_, &QLineEdit::editingFinished, this, &CPatientDetailsDlg::OnAgeFocusLost);
  connect(edits_["email"], &QLineEdit::editingFinished, this, &CPatientDetailsDlg::OnEmailFocusLost);
  connect(visitDate_, &QDateEdit::dateChanged, this, [this] {
    if (!quiet_) OnVisitDateChanged();
  });
  connect(birthDate_, &QDateEdit::dateChanged, this, [this] {
    if (!quiet_) OnBirthDateChanged();
  });
}

void CPatientDetailsDlg::MarkModified() {
  if (modified_) return;
  modified_ = true;
  save_->setEnabled(true);
}

void CPatientDetailsDlg::OnTitleChanged() {
  edits_["gender"]->setText(ToQString(GenderForTitle(FromQString(title_->currentText()))));
  // Needed besides the gender edit's own handler: setText raises no signal when the new title
  // leaves the gender as it was.
  MarkModified();
}

void CPatientDetailsDlg::OnVisitDateChanged() {
  // Without a physician a date change does not enable Save; OnSave would refuse the record in that
  // case anyway.
  if (!context_.session.Patient().physicianId.empty()) MarkModified();
  // A later date is put back to today. Without Quietly, setDate would call this handler again.
  if (visitDate_->date() > Today()) Quietly([this] { visitDate_->setDate(Today()); });
}

void CPatientDetailsDlg::OnBirthDateChanged() {
  if (!context_.session.Patient().physicianId.empty()) MarkModified();
  if (birthDate_->date() > Today()) {
    Quietly([this] { birthDate_->setDate(Today()); });
    birthDate_->setFocus();
  }
  // Uses the date after it has been put back, so the age never comes from a future one. Setting it
  // quietly leaves `ageModified_` alone; otherwise leaving the age edit would replace an exact
  // birth date with one worked out from years and months.
  const std::string age = AgeFromBirthDate(ToCaseDate(birthDate_->date()), context_.session.Case().today);
  Quietly([&] { age_->setText(ToQString(age)); });
}

void CPatientDetailsDlg::OnAgeFocusLost() {
  if (!ageModified_) return;
  const BirthDateFromAge result = BirthDateForAge(FromQString(age_->text()), context_.session.Case().today);
  switch (result.outcome) {
    case BirthDateFromAge::Outcome::None: break;
    // The birth date stays as it was and the user is sent back to the age.
    case BirthDateFromAge::Outcome::BadMonths: age_->setFocus(); break;
    case BirthDateFromAge::Outcome::Date:
      // Quiet, so that OnBirthDateChanged does not overwrite the age just typed.
      Quietly([&] { birthDate_->setDate(QDate(result.date.year, result.date.month, result.date.day)); });
      break;
  }
}

// Warns only: an empty address passes, an '@' anywhere is enough, and OnSave does not test the
// address again.
void CPatientDetailsDlg::OnEmailFocusLost() {
  QLineEdit* email = edits_["email"];
  if (checkingEmail_ || email->text().isEmpty() || email->text().contains('@')) return;
  checkingEmail_ = true;  // the message box takes the focus: no second check while it shows
  platform::Prompt("Invalid Email ID.", PromptButtons::Ok, PromptIcon::Error);
  email->setFocus();
  checkingEmail_ = false;
}

// Tests the names and the gender in order and stops at the first failure, with one message and the
// focus on the edit concerned. `gender` is both input and output: on success it holds the value
// DecideGender settled on, which the edit then shows as well.
bool CPatientDetailsDlg::Check(const std::string& first, const std::string& last, std::string& gender) {
  const std::pair<const std::string*, const char*> required[] = {
      {&first, "firstName"}, {&last, "lastName"}, {&gender, "gender"}};
  // Matched to `required` by index, so both lists must keep the same order.
  const char* messages[] = {"Please enter 'First Name' of the Patient.", "Please enter 'Last Name' of the Patient.",
                            "Please enter 'Gender' of the Patient."};
  for (std::size_t i = 0; i < std::size(required); ++i) {
    if (!required[i].first->empty()) continue;
    platform::Prompt(messages[i], PromptButtons::Ok, PromptIcon::Warning);
    edits_[required[i].second]->setFocus();
    return false;
  }
  QLineEdit* genderEdit = edits_["gender"];
  const GenderDecision decision = DecideGender(FromQString(title_->currentText()), gender);
  // An entry that cannot be used is cleared, while one that merely contradicts the title stays
  // visible for the user to compare.
  if (decision.outcome == GenderDecision::Outcome::NeedsGender) genderEdit->clear();
  if (decision.outcome != GenderDecision::Outcome::Accepted) {
    platform::Prompt(decision.outcome == GenderDecision::Outcome::Mismatch ? kMismatch : kCorrectGender,
                     PromptButtons::Ok, PromptIcon::Warning);
    genderEdit->setFocus();
    return false;
  }
  gender = decision.gender;
  genderEdit->setText(ToQString(gender));
  return true;
}

// Copies the form as it stands; the gender comes from Check, and the names are not trimmed here.
// The number read from the label is provisional: OnSave replaces it for an existing patient and
// Store for a new one.
PatientRecord CPatientDetailsDlg::RecordFromForm(const std::string& gender) const {
  PatientRecord r;
  r.regNo = regNo_->text().toLong();
  r.iddr = iddr_->text().toLong();
  r.fstVsDate = FromQDate(visitDate_->date());
  r.lang = "English";
  r.title = FromQString(title_->currentText());
  r.birthDate = FromQDate(birthDate_->date());
  r.age = AgeFromDisplay(FromQString(age_->text()));
  r.sex = gender;
  r.marStatus = FromQString(marital_->currentText());
  r.add1 = FromQString(address_->toPlainText());
  r.add2 = FromQString(officeAddress_->toPlainText());
  const std::pair<std::string*, const char*> texts[] = {
      {&r.fname, "firstName"},    {&r.mname, "middleName"},       {&r.lname, "lastName"},     {&r.city, "city"},
      {&r.state, "state"},        {&r.country, "country"},        {&r.zipcode, "zip"},        {&r.city2, "officeCity"},
      {&r.state2, "officeState"}, {&r.country2, "officeCountry"}, {&r.zipcode2, "officeZip"}, {&r.resPhone, "resPhone"},
      {&r.offPhone, "offPhone"},  {&r.mobile, "mobile"},          {&r.email, "email"},        {&r.fax, "fax"}};
  // This method is const, so the lookup uses `at` rather than the subscript operator, which could
  // insert an entry.
  for (const auto& [field, name] : texts) *field = FromQString(edits_.at(name)->text());
  return r;
}

// Writes the row; false (after telling the user) when nothing was written.
bool CPatientDetailsDlg::Store(PatientRecord& record) {
  CNewDAOPatientSet set(context_.db);
  try {
    if (!newPatient_) {
      // A false result is reported as a deleted record, and the dialog stays open.
      if (set.Update(record)) return true;
      platform::Prompt(kPatientGone, PromptButtons::Ok, PromptIcon::Error);
      return false;
    }
    const std::string shown = FromQString(regNo_->text());
    // The number is assigned at the time of writing and may differ from the one shown. If the
    // label says 12 and the row gets 13, the label is corrected and the user is told; if they
    // agree, nothing is said.
    record.regNo = set.AddNewWithNextRegNo(record);
    if (std::to_string(record.regNo) != shown) {
      regNo_->setText(QString::number(record.regNo));
      platform::Prompt("Patient saved with " + std::to_string(record.regNo) + " ID");
    }
    return true;
  } catch (const platform::db::DbError& e) {
    platform::Prompt(e.what(), PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
}

// Makes the patient just added the session's current one. The names go in trimmed, unlike those in
// the record.
void CPatientDetailsDlg::MakeCurrent(const PatientRecord& record) {
  PatientInfo& patient = context_.session.Patient();
  patient.regno = std::to_string(record.regNo);
  patient.title = record.title;
  patient.firstName = TrimmedText(edits_["firstName"]);
  patient.middleName = record.mname;
  patient.lastName = TrimmedText(edits_["lastName"]);
  // The callback is optional. It runs once the session holds the new patient's number and names,
  // but before the flags below change.
  if (context_.addPreviousPatient) context_.addPreviousPatient();
  RecordedCase& rc = context_.session.Case();
  // With these flags, a dialog opened next for this session modifies the patient instead of adding
  // another.
  rc.creatingPatient = false;
  rc.patientOpen = true;
}

// Runs as a chain in which a failed step returns with the dialog still open and the entries kept.
// Nothing is written before Check has passed, and the session changes only after Store has
// succeeded.
void CPatientDetailsDlg::OnSave() {
  PatientInfo& patient = context_.session.Patient();
  if (patient.physicianId.empty()) {
    platform::Prompt(kNoPhysician, PromptButtons::Ok, PromptIcon::Error);
    return;
  }
  const std::string first = TrimmedText(edits_["firstName"]);
  const std::string last = TrimmedText(edits_["lastName"]);
  std::string gender = TrimmedText(edits_["gender"]);
  if (!Check(first, last, gender)) return;

  PatientRecord record = RecordFromForm(gender);
  if (!newPatient_) {
    // The session's number decides which row is updated, so it is right even when no row was
    // loaded and the label is empty.
    if (std::optional<long> current = platform::ParseInteger<long>(patient.regno)) record.regNo = *current;
  }
  if (!Store(record)) return;
  ageModified_ = false;
  if (newPatient_) MakeCurrent(record);
  // Must follow MakeCurrent: the path is built from the session's number, which for a new patient
  // is set only there.
  SetCurrentRsyPath(context_.session, context_.dataRoot);
  accept();
}

}  // namespace lumetra
