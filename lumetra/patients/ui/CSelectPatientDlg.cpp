/*
 * Lists one physician's patients in a tree that can be sorted and searched, and then either makes
 * the selected patient the current one or packs patients into an archive, as packMode_ decides.
 * Fill loads the rows from the database and Search only takes rows out of the list, so the way
 * back to the full list is another Fill. Outside pack mode, accept copies the selected row into
 * the session through TakeSelectedPatient, and reject puts back the patient fields saved by the
 * constructor. In pack mode, OnMakeBundora collects patient after patient in one CasePackage until
 * that is discarded.
 */
#include "lumetra/patients/ui/CSelectPatientDlg.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "controls/ListCtrlEx.h"
#include "lumetra/patients/CasePackage.h"
#include "lumetra/patients/CurrentPatient.h"
#include "lumetra/patients/PackageFiles.h"
#include "lumetra/patients/ui/CSelectFolderDialog.h"
#include "lumetra/patients/ui/CSelectFollowupDlg.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/QtText.h"

namespace lumetra {
namespace {

using platform::ToQString;

// The tables from here on are indexed by list column, and Fill creates its cells in the same
// order. A change of order has to reach all of them, or a heading would sort by another column's
// field.
constexpr const char* kHeads[CSelectPatientDlg::kColumns] = {"Reg No", "First Name", "Middle Name", "Last Name",
                                                             "Visit Date"};
constexpr std::array<int, CSelectPatientDlg::kColumns> kWidths = {51, 126, 126, 126, 78};
constexpr PatientSortColumn kSortColumns[CSelectPatientDlg::kColumns] = {
    PatientSortColumn::RegNo, PatientSortColumn::FName, PatientSortColumn::MName, PatientSortColumn::LName,
    PatientSortColumn::FstVsDate};
constexpr const char* kSortButtons[CSelectPatientDlg::kColumns][3] = {
    {"&RegNo", "sortRegNoButton", "Sort by Reg. No."},
    {"&First Name", "sortFirstNameButton", "Sort by First Name"},
    {"&Middle Name", "sortMiddleNameButton", "Sort by Middle Name"},
    {"&Last Name", "sortLastNameButton", "Sort by Last Name"},
    {"&Visit Date", "sortVisitDateButton", "Sort by Visit Date"}};
constexpr const char* kSearchEdits[4] = {"searchRegNoEdit", "searchFirstNameEdit", "searchMiddleNameEdit",
                                         "searchLastNameEdit"};
// Longest input for the four text columns. The visit date is searched through a date field, so it
// has no entry here.
constexpr int kSearchLimits[4] = {10, 50, 50, 50};
constexpr int kRowLeft = 57;

// The visit date as the list shows it.
QString VisitText(const platform::db::DateTime& d) { return QDate(d.year, d.month, d.day).toString("dd-MM-yyyy"); }

// The design widths, with the Visit Date column widened to show a whole date and its heading in the list's
// font (the sort buttons and search fields above the columns take the same widths).
std::array<int, CSelectPatientDlg::kColumns> ColumnWidths(const QTreeWidget& list) {
  // Column 4 takes the largest of its design width, the date text and the heading, the last two
  // with their margins. With a focus margin of 2 the cell margins are 2 * (2 + 1) + 4 = 10, so a
  // date 75 pixels wide needs 85 and widens the column from 78.
  std::array<int, CSelectPatientDlg::kColumns> widths = kWidths;
  const QFontMetrics metrics(list.font());
  const int cellMargins = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1) + 4;
  const int headMargins = 2 * list.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &list) + 4;
  widths[4] = std::max({widths[4], metrics.horizontalAdvance("00-00-0000") + cellMargins,
                        metrics.horizontalAdvance(kHeads[4]) + headMargins});
  return widths;
}

// Keys that eventFilter passes on to the list when they are pressed in a text search field, so
// that the selection can be moved without leaving the field.
bool IsListKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
  }
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

controls::CImageButton* MakeImageButton(const char* text, const char* name, QStyle::StandardPixmap icon,
                                        QStyle* style) {
  auto* button = new controls::CImageButton(text);
  button->setObjectName(name);
  button->SetIcon(style->standardPixmap(icon), 16, 16);
  button->SetImageGap(0);
  // QDialog lets Enter click an auto-default button; with this off, Enter in the list and the text
  // fields is left to eventFilter.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// The base class is initialised before context_, so context.showHelp is still intact when it is
// read; the context is moved from only afterwards.
CSelectPatientDlg::CSelectPatientDlg(PatientDialogContext context, bool packMode, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, context.showHelp, parent), context_(std::move(context)), packMode_(packMode) {
  // Must be filled before BuildControls, which shows the physician id from it. It is also what
  // reject restores.
  saved_ = context_.session.Patient();
  // An id that is not a number becomes 0, and the list is then filled for physician 0.
  physician_ = platform::ParseInteger<long>(saved_.physicianId).value_or(0);
  setWindowTitle(packMode_ ? "Select Patient for Bundora" : "Select Patient");
  BuildControls();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Fill({});
  QApplication::restoreOverrideCursor();
}

void CSelectPatientDlg::BuildControls() {
  auto* physician = new QLabel(ToQString(context_.session.m_strPhysician) +
                               "                   IDDR: " + ToQString(saved_.physicianId));
  physician->setObjectName("physicianLine");
  QFont bold = physician->font();
  bold.setPixelSize(15);
  bold.setWeight(QFont::DemiBold);
  physician->setFont(bold);

  list_ = new controls::CListCtrlEx;
  list_->setObjectName("patientList");
  list_->setColumnCount(kColumns);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->SetShowSelAlways(true);
  list_->SetNormalRowColor(QColor(255, 255, 240));
  QStringList heads;
  for (const char* h : kHeads) heads << h;
  list_->setHeaderLabels(heads);
  list_->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  list_->header()->setSectionsClickable(true);
  QFont listFont("Times New Roman");
  listFont.setPixelSize(15);
  list_->setFont(listFont);
  // Measured only after setFont, because ColumnWidths uses the list's own font.
  const std::array<int, kColumns> widths = ColumnWidths(*list_);
  for (int c = 0; c < kColumns; ++c) list_->setColumnWidth(c, widths[std::size_t(c)]);
  list_->installEventFilter(this);
  connect(list_->header(), &QHeaderView::sectionClicked, this, &CSelectPatientDlg::SortBy);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(0);
  grid->setColumnMinimumWidth(0, kRowLeft);
  auto* sortLabel = new QLabel("Sort By ->");
  auto* searchLabel = new QLabel("Search ->");
  for (QLabel* l : {sortLabel, searchLabel}) l->setStyleSheet("color: rgb(0,0,255);");
  grid->addWidget(sortLabel, 0, 0);
  grid->addWidget(searchLabel, 1, 0);
  // Grid column 0 holds the two captions, so list column c sits in grid column c + 1.
  for (int c = 0; c < kColumns; ++c) {
    QPushButton* sort = MakeDialogButton(kSortButtons[c][0], kSortButtons[c][1], kSortButtons[c][2]);
    sort->setFixedWidth(widths[std::size_t(c)]);
    connect(sort, &QPushButton::clicked, this, [this, c] { SortBy(c); });
    grid->addWidget(sort, 0, c + 1);
  }
  for (int c = 0; c < 4; ++c) {
    auto* edit = new QLineEdit;
    edit->setObjectName(kSearchEdits[c]);
    edit->setMaxLength(kSearchLimits[c]);
    edit->setFixedWidth(widths[std::size_t(c)]);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, c](const QString& text) { Search(c, text); });
    searchEdits_[c] = edit;
    grid->addWidget(edit, 1, c + 1);
  }
  searchDate_ = new QDateEdit(QDate::currentDate());
  searchDate_->setObjectName("searchVisitDate");
  searchDate_->setDisplayFormat("dd-MM-yyyy");
  searchDate_->setCalendarPopup(true);
  searchDate_->setFixedWidth(std::max(widths[4] + 20, searchDate_->sizeHint().width()));
  searchDate_->installEventFilter(this);
  // Only notes that the date changed; the search waits until eventFilter sees the field gain
  // focus. Connecting after construction keeps the initial date from counting as a change.
  connect(searchDate_, &QDateEdit::dateChanged, this, [this] { dateChanged_ = true; });
  grid->addWidget(searchDate_, 1, 5);
  // The empty last column takes up spare width, so the buttons and fields keep their places when
  // the dialog grows.
  grid->setColumnStretch(6, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* showAll = MakeDialogButton("Show &All", "showAllButton", "Show All Patients");
  connect(showAll, &QPushButton::clicked, this, &CSelectPatientDlg::ShowAll);
  buttons->addWidget(showAll);
  buttons->addStretch();
  if (packMode_) {
    QPushButton* pack = MakeDialogButton("&Pack", "packButton", "Pack the Patient details");
    connect(pack, &QPushButton::clicked, this, &CSelectPatientDlg::OnMakeBundora);
    QPushButton* close = MakeDialogButton("&Close", "closeButton", "Close Window");
    // Goes past this class's reject: packing puts no patient into the session, so there is nothing
    // to restore.
    connect(close, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    buttons->addWidget(pack);
    buttons->addWidget(close);
  } else {
    auto* select = MakeImageButton("&Select", "selectButton", QStyle::SP_DialogOkButton, style());
    auto* modify = MakeImageButton("M&odify", "modifyButton", QStyle::SP_FileDialogDetailedView, style());
    auto* cancel = MakeImageButton("&Cancel", "cancelButton", QStyle::SP_DialogCancelButton, style());
    connect(select, &QPushButton::clicked, this, [this] { accept(); });
    connect(modify, &QPushButton::clicked, this, &CSelectPatientDlg::OnModify);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(select);
    buttons->addWidget(modify);
    buttons->addWidget(cancel);
  }

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Physician Name:"));
  top->addWidget(physician, 1);
  layout->addLayout(top);
  layout->addLayout(grid);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  // With the design widths the row is 57 + 51 + 3 * 126 + 78 = 564 pixels, which makes the
  // starting width 644.
  int rowWidth = kRowLeft;
  for (int w : widths) rowWidth += w;
  resize(rowWidth + 80, 420);
}

// Replaces the list with all rows of the physician in the given order, so rows taken out by Search
// come back. After a database error the message is shown and the list is left empty.
void CSelectPatientDlg::Fill(PatientSort sort) {
  std::vector<PatientRecord> rows;
  try {
    rows = CNewDAOPatientSet(context_.db).Select(PatientFilter::ByPhysician(physician_), sort);
  } catch (const platform::db::DbError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
  }
  list_->clear();
  for (const PatientRecord& r : rows) {
    auto* item = new QTreeWidgetItem(list_, {QString::number(r.regNo), ToQString(r.fname), ToQString(r.mname),
                                             ToQString(r.lname), VisitText(r.fstVsDate)});
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
  }
  SelectFirst();
}

// On an empty list this does nothing, and SelectedRegno then returns an empty string.
void CSelectPatientDlg::SelectFirst() {
  if (QTreeWidgetItem* first = list_->topLevelItem(0)) {
    list_->setCurrentItem(first);
    first->setSelected(true);
  }
}

void CSelectPatientDlg::SortBy(int column) {
  if (column < 0 || column >= kColumns) return;
  // Each column remembers its own direction, which is flipped before loading. The sort takes the
  // opposite flag, true for descending: after ShowAll has set ascending_[0] to true, a click on
  // "Reg No" makes it false and passes true, and the next click sorts ascending again.
  bool& ascending = ascending_[std::size_t(column)];
  ascending = !ascending;
  Fill({kSortColumns[column], !ascending});
}

// Keeps the rows whose cell in this column begins with the text, whatever its case: "fa" keeps
// "Fairholm" and drops "Castell". It works on the rows still listed, so searches in several
// columns narrow each other, and shortening the text brings no row back.
void CSelectPatientDlg::Search(int column, const QString& text) {
  if (text.isEmpty()) return;
  const std::string wanted = platform::FromQString(text);
  // Runs from the last row up, because taking a row out shifts those below it and a forward loop
  // would skip one. takeTopLevelItem hands ownership to the caller, hence the delete.
  for (int row = list_->topLevelItemCount() - 1; row >= 0; --row) {
    const std::string cell = platform::FromQString(list_->topLevelItem(row)->text(column));
    if (!platform::StartsWithNoCase(cell, wanted)) delete list_->takeTopLevelItem(row);
  }
  SelectFirst();
}

void CSelectPatientDlg::ShowAll() {
  // Set to match the ascending load below, so that the next click on this column sorts descending.
  ascending_[0] = true;
  Fill({PatientSortColumn::RegNo, false});
  for (QLineEdit* edit : searchEdits_) {
    const QSignalBlocker block(edit);
    edit->clear();
  }
  searchDate_->setDate(QDate::currentDate());
  // Cleared after setDate, which can itself set the flag through dateChanged; otherwise the next
  // focus on the field would search for today.
  dateChanged_ = false;
  searchEdits_[0]->setFocus();
}

// Defined here, where CasePackage is a complete type, as the std::unique_ptr holding it needs for
// destruction.
CSelectPatientDlg::~CSelectPatientDlg() = default;

std::string CSelectPatientDlg::SelectedRegno() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? std::string() : platform::FromQString(selected.front()->text(0));
}

// Created at first use and then kept, so that patients packed one after another share a package.
// An empty programFolder means the folder of the running application.
CasePackage& CSelectPatientDlg::Package() {
  if (!package_) {
    const std::filesystem::path programs =
        context_.programFolder.empty() ? std::filesystem::path(QCoreApplication::applicationDirPath().toStdString())
                                       : context_.programFolder;
    package_ = std::make_unique<CasePackage>(context_.dataRoot, PackagePrograms::Beside(programs));
  }
  return *package_;
}

// Asks its questions before it touches the package: confirmation, selection, repeat packing, then
// folder. A failure in the packing steps arrives as PackageError or DbError, is shown, and ends
// this run with the dialog still open.
void CSelectPatientDlg::OnMakeBundora() {
  using platform::PromptAnswer;
  using platform::PromptButtons;
  using platform::PromptIcon;
  CasePackage& package = Package();
  if (platform::Prompt("Do you want to make Bundora for selected patient?", PromptButtons::YesNo,
                       PromptIcon::Question) != PromptAnswer::Yes) {
    package.Discard();
    return;
  }
  const std::string regno = SelectedRegno();
  if (regno.empty()) {
    platform::Prompt("Please Select a Patient");
    return;
  }
  const bool again = std::any_of(packed_.begin(), packed_.end(),
                                 [&](const std::string& p) { return platform::EqualsNoCase(p, regno); });
  if (again && platform::Prompt("Seleted Patients Data Already Packed.Do you want to Pack Data Again?",
                                PromptButtons::YesNo) != PromptAnswer::Yes)
    return;
  // Asked once per package: while the user goes on adding patients, the folder stays chosen.
  if (!destinationChosen_) {
    if (std::optional<std::string> folder = RunSelectFolder(this)) {
      destination_ = *folder;
      destinationChosen_ = true;
    }
  }
  if (destination_.empty()) {
    platform::Prompt("Select the Path to Pack the Data");
    return;
  }
  try {
    package.AddPatientFiles(regno);
    // The follow-up dialog runs only after a Yes; if it returns false, the run ends before the
    // patient line and the archive.
    if (platform::Prompt("Do you want to include the 'Followup' of the patient?", PromptButtons::YesNo) ==
            PromptAnswer::Yes &&
        !RunSelectFollowups(context_.db, regno, package, context_.showHelp, this))
      return;
    // The patient line is added only when the number parses and a row is found for it.
    const std::optional<long> number = platform::ParseInteger<long>(regno);
    if (std::optional<PatientRecord> row =
            number ? CNewDAOPatientSet(context_.db).SelectFirst(PatientFilter::ByRegNo(*number)) : std::nullopt)
      package.AppendPatientLine(context_.session.m_strPhysician, PatDetLine(*row));
    packed_.push_back(regno);
    BuildBundoraArchive();
  } catch (const PackageError& e) {
    platform::Prompt(e.what(), PromptButtons::Ok, PromptIcon::Error);
    return;
  } catch (const platform::db::DbError& e) {
    platform::Prompt(e.what(), PromptButtons::Ok, PromptIcon::Error);
    return;
  }
  if (platform::Prompt("Patient Data Packed in " + platform::PathForDisplay(destination_) +
                           " Folder. \nDo You want pack More Patient Data?",
                       PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes) {
    // After any answer but Yes the package is finished, so the next one asks for its folder again.
    // After Yes, the next patient joins the same package.
    destinationChosen_ = false;
    package.Discard();
  }
}

void CSelectPatientDlg::BuildBundoraArchive() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor when Build throws as well, and does so before the caller's handler shows
  // the error.
  struct RestoreCursor {
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
  } restore;
  Package().Build(destination_);
}

// Puts the selected patient into the session; false, with a message shown, when the list is empty,
// nothing is selected or the database fails. The session is written only after the lookup, so
// these cases leave it unchanged.
bool CSelectPatientDlg::TakeSelectedPatient() {
  if (list_->topLevelItemCount() == 0) {
    platform::Prompt("No Patient's in the List");
    return false;
  }
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) {
    platform::Prompt("Please Select a Patient");
    return false;
  }
  const std::string regno = platform::FromQString(selected.front()->text(0));
  std::optional<PatientRecord> row;
  try {
    if (std::optional<long> number = platform::ParseInteger<long>(regno))
      row = CNewDAOPatientSet(context_.db).SelectFirst(PatientFilter::ByPhysicianAndRegNo(physician_, *number));
  } catch (const platform::db::DbError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return false;
  }
  PatientInfo& patient = context_.session.Patient();
  patient.regno = regno;
  // Without a matching row the title and names become empty, so none of the previous patient's
  // stay beside the new number.
  patient.title = row ? row->title : std::string();
  patient.firstName = row ? row->fname : std::string();
  patient.middleName = row ? row->mname : std::string();
  patient.lastName = row ? row->lname : std::string();
  patient.physicianId = saved_.physicianId;
  context_.session.m_szCaseRegno = regno;
  return true;
}

void CSelectPatientDlg::accept() {
  if (packMode_) return QDialog::accept();
  if (!TakeSelectedPatient()) return;
  // Follows TakeSelectedPatient because it works from the session, which must already hold the new
  // patient; the same goes for addPreviousPatient.
  SetCurrentRsyPath(context_.session, context_.dataRoot);
  context_.session.Case().patientOpen = true;
  if (context_.addPreviousPatient) context_.addPreviousPatient();
  QDialog::accept();
}

void CSelectPatientDlg::OnModify() {
  if (!TakeSelectedPatient() || context_.session.m_szCaseRegno.empty()) return;
  RecordedCase& rc = context_.session.Case();
  rc.patientOpen = true;
  // CPatientDetailsDlg opens for a new patient only when none is open and this flag is set, so
  // both values here lead it to modify.
  rc.creatingPatient = false;
  modifyRequested_ = true;
  // Looks the patient up again and closes the dialog; modifyRequested_ is set first so that it
  // already holds when the dialog ends.
  accept();
}

void CSelectPatientDlg::reject() {
  PatientInfo& patient = context_.session.Patient();
  patient.regno = saved_.regno;
  patient.physicianId = saved_.physicianId;
  patient.title = saved_.title;
  patient.firstName = saved_.firstName;
  patient.middleName = saved_.middleName;
  patient.lastName = saved_.lastName;
  QDialog::reject();
}

// Watches the list, the four text fields and the date field. The date field is handled first and
// keeps all its keys, Enter included.
bool CSelectPatientDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == searchDate_) {
    // Losing focus clears the flag, so a search needs a date that changed while the field was
    // without focus, as with a pick in the popup calendar. The format must equal that of
    // VisitText, since cells are compared as text.
    if (event->type() == QEvent::FocusIn && dateChanged_) Search(4, searchDate_->date().toString("dd-MM-yyyy"));
    if (event->type() == QEvent::FocusOut) dateChanged_ = false;
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (IsEnter(key->key())) {
    accept();
    return true;
  }
  // The list has this same filter, so the copy sent below comes through here again; the test
  // against list_ stops it from being sent on without end. The original event still reaches the
  // search field.
  if (watched != list_ && IsListKey(key->key()) && list_->topLevelItemCount() > 0) {
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
    QApplication::sendEvent(list_, &copy);
  }
  return false;
}

}  // namespace lumetra
