/*
 * Edits one patient's further particulars and guards the save against a row that changed since it
 * was read. DoModal refuses to start without an open patient, then builds the form, fills it
 * through Load and runs it. Load keeps the row it read in m_read as the base; OnSave compares the
 * stored row with that base before writing, and makes the row it read back the next base. While
 * code rather than the user fills the fields, m_bLoading must be set, or SetModified would count
 * the filling as an edit. The preview gets the values on screen, saved or not.
 */
#include "carnelio/shell/ui/CMoreInfoDlg.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "carnelio/clinical/ui/PatientHeader.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/ui/CMediaFilesDlg.h"
#include "carnelio/shell/ui/CPreviewDlg.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "controls/ImageButton.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {
using namespace suite;
namespace {

// A date picker's lowest date stands for no date: it shows empty, and is stored as none.
const QDate kNoDate(1900, 1, 1);

// A zero date must not reach QDate as it is: QDate(0, 0, 0) is invalid, and a date edit ignores an
// invalid date and goes on showing its former one.
QDate ToQDate(const platform::db::DateTime& d) { return d.IsZero() ? kNoDate : QDate(d.year, d.month, d.day); }
// The comparison takes in kNoDate itself, so 01-01-1900 gives a zero date and 02-01-1900 is the
// earliest date that can be stored.
platform::db::DateTime FromQDate(const QDate& d) {
  return d <= kNoDate ? platform::db::DateTime{} : platform::db::DateTime::Date(d.year(), d.month(), d.day());
}
// A date as the pickers show it; none as "(none)".
std::string DateText(const platform::db::DateTime& d) {
  if (d.IsZero()) return "(none)";
  return platform::FromQString(QDate(d.year, d.month, d.day).toString("dd-MM-yyyy"));
}

// The length of the column that the box `name` fills.
int ColumnLength(std::string_view name) {
  for (const CMoreInfoDlg::TextColumn& c : CMoreInfoDlg::kTextColumns)
    if (name == c.box) return c.length;
  // A box name missing from kTextColumns stops the form from being built, rather than leaving a
  // box without a length limit.
  throw std::logic_error("no column for the box " + std::string(name));
}

// The object name is also the key into kTextColumns, so the two must be spelled alike: "religion"
// gives a box of 40 characters, "opdNo" one of 15.
QLineEdit* LimitedEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMaxLength(ColumnLength(name));
  return edit;
}

// A date picker that never shows a day after today, and starts empty. A digit typed into the empty field starts a
// date in today's month, its day section taken by the digit, so that a typed date is kept as a date is typed into
// a filled field; the calendar of an empty field opens at today's month.
class DateField : public QDateEdit {
 public:
  explicit DateField(const char* name) {
    setObjectName(name);
    setDisplayFormat("dd-MM-yyyy");
    setCalendarPopup(true);
    setMinimumDate(kNoDate);
    // Qt shows this text in place of the lowest date. It has to be a blank, since an empty text
    // turns the feature off and 01-01-1900 would show.
    setSpecialValueText(" ");
    setMaximumDate(QDate::currentDate());
    // A new date edit starts at a date of its own, so the empty state has to be set.
    setDate(kNoDate);
    // The calendar exists only once setCalendarPopup(true) has been called, so this has to come
    // after it.
    calendarWidget()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == calendarWidget() && event->type() == QEvent::Show && date() == minimumDate())
      calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    // The show event is passed on, so the calendar still handles it as usual.
    return QDateEdit::eventFilter(watched, event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Only a digit typed into an empty field is treated specially; Tab, arrows and other keys go
    // straight to the base class. For example, a 7 typed in June 2025 first makes the field
    // 31-12-2024, and then replaces the 31.
    if (date() == minimumDate() && !event->text().isEmpty() && event->text().front().isDigit()) {
      // Last year's last day: any day, then any month typed over it stays before today, so none is turned into
      // another date on the way to the year.
      setDate(QDate(QDate::currentDate().year() - 1, 12, 31));
      // With the day section selected, the digit passed on below overwrites the day instead of
      // being added to it.
      setSelectedSection(DaySection);
    }
    QDateEdit::keyPressEvent(event);
  }
};

}  // namespace

// Only stores what it is given; the widgets stay null until DoModal builds them, so the other
// methods have to wait for it. The base class is initialised first and copies help before m_help
// takes it over.
CMoreInfoDlg::CMoreInfoDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, Hooks hooks,
                           QWidget* parent)
    : platform::HelpDialog(kHelpTopic, help, parent),
      m_context(context),
      m_db(db),
      m_help(std::move(help)),
      m_hooks(std::move(hooks)) {}

// Returns -1 when the dialog never ran, which differs from the result of a dialog that was closed;
// RunMoreInfoDialog relies on this.
int CMoreInfoDlg::DoModal() {
  if (m_context.m_strPatRegNo.empty() || !m_context.m_bPatientOpen) {
    platform::Prompt(
        "Please Select a Patient to see its Information\n\n\t\tOR\n\nEnter New Patient Data & Save it before opening "
        "this window",
        platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return -1;
  }
  // The form is built here and not in the constructor, so one dialog object serves one run.
  OnInitDialog();
  return platform::RunModal(*this);
}

void CMoreInfoDlg::OnInitDialog() {
  setWindowTitle("Patient More Information.");
  // Load, OnSave and OnMedia take the number from this copy, so all three stay with the patient
  // the dialog was opened for.
  m_strRegNo = m_context.m_strPatRegNo;
  m_pOccupation = LimitedEdit("occupation");
  m_pReligion = LimitedEdit("religion");
  m_pOpdNo = LimitedEdit("opdNo");
  m_pIpdNo = LimitedEdit("ipdNo");
  m_pDiet = new QComboBox;
  m_pDiet->setObjectName("diet");
  // The first entry is also the fallback: Load selects it for an unlisted diet, and OnClear
  // returns to it.
  m_pDiet->addItems({"Vegetarian", "Non-Vegetarian", "Eggetarian"});
  m_pOpdDate = new DateField("opdDate");
  m_pIpdDate = new DateField("ipdDate");
  auto* comments = new platform::PlainTextBox;
  comments->setObjectName("comments");
  comments->SetMaxLength(ColumnLength("comments"));
  m_pComments = comments;

  auto* header = new PatientHeader(true);
  header->ShowCurrent(m_context);
  const platform::db::DateTime& first = m_context.m_dtPatFirstVisit;
  if (!first.IsZero())
    header->VisitDate()->setText(QString::asprintf("%02d-%02d-%04d", first.day, first.month, first.year));

  auto* media = MakeImageButton("&Media >>", "mediaButton", QStyle::SP_DriveCDIcon,
                                "Save Patients Sound, Video and Image files", style(), 24);
  media->setFixedSize(90, 52);
  const controls::IconAboveCaption place =
      controls::PlaceIconAboveCaption(media->size(), media->fontMetrics().size(0, "Media "), 24);
  media->SetIconPos(place.icon.x(), place.icon.y());
  media->SetTextPos(place.caption.x(), place.caption.y());
  m_pSave =
      MakeImageButton("&Save", "saveButton", QStyle::SP_DialogSaveButton, "Save Patient More Information", style());
  auto* preview =
      MakeImageButton("&Print Preview", "previewButton", QStyle::SP_FileDialogContentsView, "Print Preview", style());
  auto* clear = MakeImageButton("&Clear", "clearButton", QStyle::SP_DialogResetButton, "Clear Fields", style());
  auto* close = MakeImageButton("Close", "closeButton", QStyle::SP_DialogCloseButton, "Exit this window", style());

  auto* fields = new QGridLayout;
  // Puts a label in column c and its widget in column c + 1, so pairs at 0 and 2 fill columns 0 to
  // 3 and leave column 4 to the media button.
  auto row = [fields](int r, int c, const char* label, QWidget* w) {
    fields->addWidget(new QLabel(label), r, c);
    fields->addWidget(w, r, c + 1);
  };
  row(0, 0, "Occupation :", m_pOccupation);
  row(0, 2, "Religion :", m_pReligion);
  row(1, 0, "Diet :", m_pDiet);
  row(2, 0, "OPD Date :", m_pOpdDate);
  row(2, 2, "OPD No. :", m_pOpdNo);
  row(3, 0, "IPD Date :", m_pIpdDate);
  row(3, 2, "IPD No. :", m_pIpdNo);
  fields->addWidget(new QLabel("Comments :"), 4, 0, Qt::AlignTop);
  fields->addWidget(m_pComments, 4, 1, 1, 3);
  fields->addWidget(media, 0, 4, 2, 1, Qt::AlignCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : std::initializer_list<QPushButton*>{m_pSave, preview, clear, close}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Patient More Information"));
  layout->addWidget(header);
  layout->addLayout(fields, 1);
  layout->addLayout(buttons);
  resize(680, 480);

  // textEdited and activated report only what the user does, but textChanged and dateChanged also
  // fire when code sets a value. Those two are why Load and OnClear set m_bLoading.
  for (QLineEdit* edit : {m_pOccupation, m_pReligion, m_pOpdNo, m_pIpdNo})
    connect(edit, &QLineEdit::textEdited, this, &CMoreInfoDlg::SetModified);
  connect(m_pComments, &QPlainTextEdit::textChanged, this, &CMoreInfoDlg::SetModified);
  connect(m_pDiet, &QComboBox::activated, this, &CMoreInfoDlg::SetModified);
  for (QDateEdit* date : {m_pOpdDate, m_pIpdDate})
    connect(date, &QDateEdit::dateChanged, this, &CMoreInfoDlg::SetModified);
  connect(m_pSave, &QPushButton::clicked, this, &CMoreInfoDlg::OnSave);
  connect(preview, &QPushButton::clicked, this, &CMoreInfoDlg::OnPreview);
  connect(clear, &QPushButton::clicked, this, &CMoreInfoDlg::OnClear);
  connect(media, &QPushButton::clicked, this, &CMoreInfoDlg::OnMedia);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  Load();
  if (m_context.m_bPatientUnsaved) SetPatientOpen(m_context, true);
  m_pSave->setEnabled(false);
}

// A damaged date is named, and the other fields are shown: a save with a valid date mends the row.
void CMoreInfoDlg::Load() {
  // A number that does not parse ends the load before m_read or any field is touched.
  const std::optional<long> regNo = platform::ParseInteger<long>(m_strRegNo);
  std::optional<MoreInfoReading> read;
  try {
    if (!regNo) return;
    read = CMoreInfoRS(m_db).ReadDetails(*regNo);
  } catch (const std::exception& e) {  // a busy or damaged database: said, the fields stay empty
    platform::PromptFailure(e);
    return;
  }
  // An absent row is taken as the base too, so a later save starts from the knowledge that there
  // was none. After a failed read the base stays as it was.
  m_read.Take(read);
  if (!read) return;
  const MoreInfoRecord& row = read->row;
  m_bLoading = true;
  m_pOccupation->setText(platform::ToQString(row.occupation));
  m_pReligion->setText(platform::ToQString(row.religion));
  // findText gives -1 for a diet that is not in the list; max turns that into 0, so the box always
  // has a selection.
  m_pDiet->setCurrentIndex(std::max(0, m_pDiet->findText(platform::ToQString(row.diet))));
  m_pOpdDate->setDate(ToQDate(row.opdDate));
  m_pOpdNo->setText(platform::ToQString(row.opdNo));
  m_pIpdDate->setDate(ToQDate(row.ipdDate));
  m_pIpdNo->setText(platform::ToQString(row.ipdNo));
  m_pComments->setPlainText(platform::ToQString(row.comments));
  m_bLoading = false;
  // The message comes after the fields are filled, so the user sees which values are there while
  // reading the names of those that are not.
  if (read->damaged.empty()) return;
  std::string text = kDamagedValue;
  for (const std::string& name : read->damaged) text += "\n" + name;
  platform::Prompt(text + "\n" + kDamagedValueMend, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

void CMoreInfoDlg::SetModified() {
  if (m_bLoading) return;
  m_bModified = true;
  m_pSave->setEnabled(true);
}

MoreInfoValues CMoreInfoDlg::Values() const {
  MoreInfoValues v;
  v.occupation = platform::FromQString(m_pOccupation->text());
  v.religion = platform::FromQString(m_pReligion->text());
  v.diet = platform::FromQString(m_pDiet->currentText());
  v.opdDate = FromQDate(m_pOpdDate->date());
  v.opdNo = platform::FromQString(m_pOpdNo->text());
  v.ipdDate = FromQDate(m_pIpdDate->date());
  v.ipdNo = platform::FromQString(m_pIpdNo->text());
  v.comments = platform::FromQString(m_pComments->toPlainText());
  return v;
}

// Adds the registration number to what Values reads, so the save and the preview take their fields
// from the same place.
MoreInfoRecord CMoreInfoDlg::Record(long regNo) const {
  const MoreInfoValues v = Values();
  MoreInfoRecord row;
  row.regNo = regNo;
  row.occupation = v.occupation;
  row.religion = v.religion;
  row.diet = v.diet;
  row.opdDate = v.opdDate;
  row.opdNo = v.opdNo;
  row.ipdDate = v.ipdDate;
  row.ipdNo = v.ipdNo;
  row.comments = v.comments;
  return row;
}

namespace {

// The particulars of `now` that differ from `read`, one a line, as the question about a change made meanwhile
// shows them.
std::string DescribeChange(const std::optional<MoreInfoReading>& read, const std::optional<MoreInfoReading>& now) {
  if (!now) return platform::kGoneMeanwhile;
  using Field = std::string MoreInfoRecord::*;
  // The comparison runs over these two tables, so a particular added to the record needs an entry
  // here, or its change goes unmentioned.
  static const std::pair<const char*, Field> kFields[] = {{"Occupation", &MoreInfoRecord::occupation},
                                                          {"Religion", &MoreInfoRecord::religion},
                                                          {"Diet", &MoreInfoRecord::diet},
                                                          {"OPD No.", &MoreInfoRecord::opdNo},
                                                          {"IPD No.", &MoreInfoRecord::ipdNo},
                                                          {"Comments", &MoreInfoRecord::comments}};
  using Date = platform::db::DateTime MoreInfoRecord::*;
  static const std::pair<const char*, Date> kDates[] = {{"OPD Date", &MoreInfoRecord::opdDate},
                                                        {"IPD Date", &MoreInfoRecord::ipdDate}};
  // Stays empty when nothing differs. If only the religion changed from A to B, the text is
  // "Religion: B" and a line end; if there was no row before, every particular in the tables is
  // listed.
  std::string text;
  for (const auto& [label, field] : kFields)
    if (!read || read->row.*field != now->row.*field) text += std::string(label) + ": " + now->row.*field + "\n";
  // Dates go through DateText, so a date removed meanwhile reads "OPD Date: (none)" rather than a
  // row of zeros.
  for (const auto& [label, date] : kDates)
    if (!read || !(read->row.*date == now->row.*date))
      text += std::string(label) + ": " + DateText(now->row.*date) + "\n";
  return text;
}

}  // namespace

// The media lists stay as stored: the media dialog writes them itself.
bool CMoreInfoDlg::OnSave() {
  const std::optional<long> regNo = platform::ParseInteger<long>(m_strRegNo);
  if (!regNo) return false;
  // The form is read once, before the save begins, so the lambda writes the values that stood
  // there when Save was pressed.
  const MoreInfoRecord record = Record(*regNo);
  if (m_hooks.status) m_hooks.status({});  // before this save says anything: no earlier save is told under it
  std::optional<MoreInfoReading> written;  // the row as this save leaves it, once its commit went through
  // SaveOverBase turns the result of the attempt into an outcome, and SaveForPatient encloses the
  // check, the write and the reading back, so the three belong to one save.
  const platform::SaveOutcome outcome =
      platform::SaveOverBase(m_read, "This patient's More Information was", false, [&] {
        return SaveForPatient(m_context, m_db, *regNo, [&] {
          CMoreInfoRS rows(m_db);
          // Has to come before SaveDetails: after the write, the other change would be gone and
          // there would be nothing left to compare. DescribeChange words the difference for the
          // question to the user.
          m_read.Check(rows.ReadDetails(*regNo),
                       [this](const auto& now) { return DescribeChange(m_read.Read(), now); });
          rows.SaveDetails(record);
          // Reads the row back so that the next save compares with what the database holds, not
          // with what was typed.
          written = rows.ReadDetails(*regNo);
        });
      });
  // The user chose the other version, so the typed values give way to the stored row. Load also
  // makes that row the new base, and the form counts as unmodified.
  if (outcome == platform::SaveOutcome::KeepTheirs) {
    Load();
    m_bModified = false;
    m_pSave->setEnabled(false);
  }
  if (outcome != platform::SaveOutcome::Saved) return false;  // said why; nothing typed is lost
  // The base moves on only after the outcome is Saved. Set inside the lambda, it could describe a
  // row whose commit failed, and the next check would compare with something never stored.
  m_read.Take(std::move(written));
  m_bModified = false;
  if (m_hooks.status) m_hooks.status(kSavedMessage);
  return true;
}

// Empties the fields on screen only: the row, the base and m_bModified stay as they were, so
// typing done before the clearing still counts as modified.
void CMoreInfoDlg::OnClear() {
  m_bLoading = true;  // clearing alone is no change to save
  for (QLineEdit* edit : {m_pOccupation, m_pReligion, m_pOpdNo, m_pIpdNo}) edit->clear();
  m_pComments->clear();
  m_pDiet->setCurrentIndex(0);
  m_pOpdDate->setDate(kNoDate);
  m_pIpdDate->setDate(kNoDate);
  m_bLoading = false;
}

void CMoreInfoDlg::OnPreview() {
  // A hook may be left unset, and calling an empty std::function throws, hence the test here and
  // in OnSave.
  if (m_hooks.preview) m_hooks.preview(Values());
}

void CMoreInfoDlg::OnMedia() {
  const std::optional<long> regNo = platform::ParseInteger<long>(m_strRegNo);
  if (!regNo) return;
  // The media dialog gets its own copy of the help callback, which is why this dialog keeps m_help
  // besides handing it to its base class.
  CMediaFilesDlg media(m_context, m_db, *regNo, m_help, this);
  platform::RunModal(media);
}

// Returns false without an open database or a current patient. The hooks hold app by reference,
// which works because they live no longer than the modal run below.
bool RunMoreInfoDialog(CCarnelioApp& app) {
  if (!app.Db()) return false;
  CMoreInfoDlg::Hooks hooks;
  hooks.status = [&app](const std::string& text) {
    // The frame is looked up at each message rather than once, so a message without a main frame
    // is dropped.
    if (app.MainFrame()) app.MainFrame()->SetMessageText(platform::ToQString(text));
  };
  hooks.preview = [&app](const MoreInfoValues& values) {
    CPreviewDlg preview(2, app.Context(), *app.Db(), HelpOf(app), app.MainFrame());
    // The values have to be set before Run, which does not return until the preview is closed.
    preview.SetMoreInfo(values);
    preview.Run();
  };
  CMoreInfoDlg dialog(app.Context(), *app.Db(), HelpOf(app), std::move(hooks), app.MainFrame());
  return dialog.DoModal() != -1;
}

}  // namespace carnelio
