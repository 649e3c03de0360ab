/*
 * Shows a patient's visits in a table and mirrors the selected row in the boxes below it. The
 * table cells are the working copy: an edit in a box goes straight into the cells of the last row,
 * m_nNewRow, and OnSave reads those cells, not the boxes. Showing the view runs LoadList, which
 * fills the rows and calls AppendNewRow, and that leads through SelectRow to ShowSelectedRow. Two
 * flags are shared throughout: m_filling mutes the change handlers while code sets widgets, and
 * m_bModified keeps an unsaved visit from being reloaded over.
 */
#include "carnelio/clinical/ui/CFollowUp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "carnelio/clinical/CaseRecordSections.h"
#include "carnelio/clinical/DrugData.h"
#include "carnelio/clinical/PrescriptionRules.h"
#include "carnelio/clinical/ui/CComplaintsDlg.h"
#include "carnelio/clinical/ui/CSecondPrescriptionDlg.h"
#include "carnelio/clinical/ui/FormValues.h"
#include "carnelio/clinical/ui/PatientHeader.h"
#include "carnelio/clinical/ui/PrescriptionPicker.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/DayMonthYear.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationTree.h"
#include "controls/ImageButton.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/DamagedRows.h"
#include "platform/base/Prompt.h"
#include "platform/db/DateFormat.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {
namespace {

using platform::FromQString;
using platform::ToQString;
using platform::db::DateTime;

QDate ToQDate(const DateTime& date) { return QDate(date.year, date.month, date.day); }

}  // namespace

// The order in the body matters: BuildForm lays out widgets owned by the picker, LoadEvaluations
// fills a combo box that BuildForm creates, and SetModified needs the Save button. hooks has been
// moved from by then, so the body reads m_hooks.
CFollowUp::CFollowUp(CarnelioContext& context, platform::db::Database* db, DrugData& drugs, Hooks hooks,
                     QWidget* parent)
    : QWidget(parent), m_context(context), m_db(db), m_drugs(drugs), m_hooks(std::move(hooks)) {
  setObjectName("followUpView");
  m_picker = new PrescriptionPicker(drugs, m_hooks.drugInfo, this);
  // The picker's own box, kept here as a fourth entry box beside the three that BuildEntryArea
  // creates.
  m_prescription = m_picker->Prescription();
  connect(m_prescription, &QPlainTextEdit::textChanged, this, [this] { OnBoxEdited(kPrescription); });
  // Stores the whole box text rather than the added remedy alone, so it does no harm if
  // OnBoxEdited has already stored the same text.
  connect(m_picker, &PrescriptionPicker::Added, this, [this] {
    SetCell(m_nNewRow, kPrescription, ToListForm(BoxText(m_prescription)));
    MarkModified();
  });
  BuildForm();
  LoadEvaluations();
  SetModified(false);
}

void CFollowUp::BuildForm() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Patient Followup"));
  m_header = new PatientHeader(false);
  layout->addWidget(m_header);

  m_list = new QTableWidget(0, kColumns);
  m_list->setObjectName("followUpList");
  m_list->setHorizontalHeaderLabels(
      {"Visit Date", "Complaints", "Prescription", "Potency", "Repetition", "Evaluation Code", "FLWID"});
  // One width for each column before kFlwid; a new visible column needs an entry here and a header
  // label in enum order. The two widths of 225 give way to the stretch mode set below.
  const int widths[] = {70, 225, 225, 50, 75, 200};
  for (int c = 0; c < kFlwid; ++c) m_list->setColumnWidth(c, widths[c]);
  // The hidden cell carries the visit's record number, which OnModify and OnDelete read back to
  // know which record they act on.
  m_list->setColumnHidden(kFlwid, true);
  // The two long texts share what the pane leaves, so that every column stays in view on a small screen.
  for (int c : {kComplaints, kPrescription}) m_list->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells cannot be typed into, so their text changes through SetCell and the boxes stay the one
  // place of entry.
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->verticalHeader()->hide();
  connect(m_list, &QTableWidget::itemSelectionChanged, this, &CFollowUp::ShowSelectedRow);
  layout->addWidget(m_list, 1);
  QWidget* entries = BuildEntryArea();
  entries->setMaximumHeight(280);
  layout->addWidget(entries);
  layout->addWidget(BuildButtonRow());
}

QWidget* CFollowUp::BuildEntryArea() {
  auto* area = new QWidget;
  auto* grid = new QGridLayout(area);
  // Each box reports edits under its own column number. The handler copies column because it runs
  // long after this function has returned.
  auto box = [this](const char* name, int column) {
    auto* edit = new platform::PlainTextBox;
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, column] { OnBoxEdited(column); });
    return edit;
  };
  m_date = new QDateEdit;
  m_date->setObjectName("visitDate");
  m_date->setDisplayFormat("dd-MM-yyyy");
  m_date->setCalendarPopup(true);
  connect(m_date, &QDateEdit::dateChanged, this, &CFollowUp::OnDateChanged);
  m_complaints = box("complaints", kComplaints);
  m_picker->FullName()->setWordWrap(true);  // a long remedy name must not widen the form past the pane
  m_potency = box("potency", kPotency);
  m_repetition = box("repetition", kRepetition);
  m_enlarge = new QPushButton("&Enlarge View");
  m_enlarge->setObjectName("enlargeView");
  connect(m_enlarge, &QPushButton::clicked, this, &CFollowUp::OnEnlargeView);

  m_evaluation = new QComboBox;
  m_evaluation->setObjectName("evaluation");
  connect(m_evaluation, &QComboBox::currentIndexChanged, this, &CFollowUp::OnEvaluationChanged);

  grid->addWidget(new QLabel("Visit Date"), 0, 0);
  grid->addWidget(m_date, 1, 0);
  grid->addWidget(new QLabel("Complaints"), 0, 1);
  grid->addWidget(m_complaints, 1, 1, 3, 1);
  grid->addWidget(m_enlarge, 4, 1);
  // The form puts nothing of its own in grid columns 2 and 3 and carries on at column 4, after the
  // picker's part.
  m_picker->Place(grid, 2, "Prescription");
  grid->addWidget(new QLabel("Potency"), 0, 4);
  grid->addWidget(m_potency, 1, 4);
  grid->addWidget(new QLabel("Repetition"), 2, 4);
  grid->addWidget(m_repetition, 3, 4);
  grid->addWidget(new QLabel("Evaluation Code"), 2, 0);
  grid->addWidget(m_evaluation, 3, 0);
  return area;
}

// The drug buttons over the form's own: one row of all nine is wider than the pane of a 1024 x 768 screen.
QWidget* CFollowUp::BuildButtonRow() {
  auto* row = new QWidget;
  auto* rows = new QVBoxLayout(row);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* drugs = new QHBoxLayout;
  auto* buttons = new QHBoxLayout;
  rows->addLayout(drugs);
  rows->addLayout(buttons);
  auto button = [buttons](const char* caption, const char* name, const char* tip) {
    controls::CImageButton* b = MakeFormButton(caption, name, tip);
    buttons->addWidget(b);
    return b;
  };
  for (QPushButton* drug : {m_picker->RelationButton(), m_picker->PropertiesButton(), m_picker->KeynotesButton()})
    drugs->addWidget(drug);
  drugs->addStretch();
  m_secondPresc = button("&2nd Presc.", "secondPrescription", "Second Prescription");
  m_copy = button("&Copy Presc", "copyPrescription", "Copy from 'Previous Prescription'");
  m_modify = button("&Modify", "modify", "Modify Selected Followup");
  m_delete = button("&Delete", "delete", "Delete Selected Followup");
  m_save = button("&Save", "save", "Save Followup Information");
  m_previewButton = button("Print Pre&view", "preview", "Print Preview");
  connect(m_secondPresc, &QPushButton::clicked, this, &CFollowUp::OnSecondPrescription);
  connect(m_copy, &QPushButton::clicked, this, &CFollowUp::OnCopyPrescription);
  connect(m_modify, &QPushButton::clicked, this, &CFollowUp::OnModify);
  connect(m_delete, &QPushButton::clicked, this, &CFollowUp::OnDelete);
  connect(m_save, &QPushButton::clicked, this, &CFollowUp::OnSave);
  connect(m_previewButton, &QPushButton::clicked, this, [this] {
    if (m_hooks.preview) m_hooks.preview(7);
  });
  // m_hooks is not changed after construction, so it is enough to set this state once.
  m_previewButton->setEnabled(bool(m_hooks.preview));
  return row;
}

// Combo index and m_evaluations index are the same, which OnSecondPrescription relies on.
// Reordering or filtering one without the other would open the wrong evaluation's file.
void CFollowUp::LoadEvaluations() {
  // The qualification is needed: inside the class the plain name finds this member, which takes no
  // argument, and not the free function.
  m_evaluations = carnelio::LoadEvaluations(m_context.m_szDataRoot);
  // Clearing and filling the combo box raises currentIndexChanged, which must not pass for a
  // choice made by the user.
  m_filling = true;
  m_evaluation->clear();
  for (const Evaluation& e : m_evaluations) m_evaluation->addItem(ToQString(e.name));
  m_evaluation->setCurrentIndex(m_evaluations.empty() ? -1 : 0);
  m_filling = false;
  // Set by hand because OnEvaluationChanged was muted; index 0 stands for no evaluation and has no
  // second prescription to show.
  m_secondPresc->setEnabled(false);
}

void CFollowUp::OnSecondPrescription() {
  const int index = m_evaluation->currentIndex();
  if (index < 0) {
    platform::Prompt("Please Select Evaluation", platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return;
  }
  // Index 0 is the entry for no evaluation. The upper bound keeps the lookup below inside
  // m_evaluations.
  if (index == 0 || index >= int(m_evaluations.size())) return;
  CSecondPrescriptionDlg dialog(m_context.m_szDataRoot, m_evaluations[std::size_t(index)].file, m_hooks.help, this);
  dialog.Run();
  m_evaluation->setFocus();
}

void CFollowUp::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored, and is no reason to read the visits again.
  if (event->spontaneous() || m_context.m_bCreatingViews) return;
  LoadList();
}

void CFollowUp::LoadList() {
  // Rebuilding the rows would discard the unsaved visit, which lives only in the cells of the new
  // row.
  if (m_bModified) return;
  m_header->ShowCurrent(m_context);
  char* end = nullptr;
  const long regNo = std::strtol(m_context.m_strPatRegNo.c_str(), &end, 10);
  // strtol leaves end on the first character it did not take: on the terminator for "123", on the
  // 'a' for "12a", which is refused. An empty string also ends on the terminator, hence its
  // separate test.
  if (!m_db || m_context.m_strPatRegNo.empty() || *end) return;
  std::vector<std::string> damaged;
  std::optional<std::vector<suite::FollowUpVisit>> visits = ReadVisits(regNo, &damaged);
  if (!visits) return;
  // A patient whose visits are all damaged has an empty list as well, but gets this warning and
  // not the offer of a first prescription.
  if (!damaged.empty()) {  // the good visits are listed all the same
    platform::Prompt(suite::DamagedRowsMessage(damaged), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  } else if (visits->empty()) {
    const char* question =
        "Followup for the selected Patient does not exist.\nPlease use the 'First Prescription' dialog to prescribe "
        "for the first time.\n\nWould you like to open 'First Prescription' dialog now?";
    bool saved = false;
    if (platform::Prompt(question, platform::PromptButtons::YesNo, platform::PromptIcon::Warning) ==
        platform::PromptAnswer::Yes)
      saved = m_hooks.firstPrescription && m_hooks.firstPrescription();
    if (!saved && m_hooks.switchView)
      QTimer::singleShot(0, this, [this] { m_hooks.switchView(view::kPatientDetails); });
    // Read again because the dialog may just have saved a visit. If it did not, the list is still
    // built, with the new row alone.
    visits = ReadVisits(regNo);
    if (!visits) return;
  }
  m_filling = true;
  m_list->setRowCount(0);
  for (const suite::FollowUpVisit& visit : *visits) {
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    SetCell(row, kVisitDate, platform::db::FormatDate(visit.visitDate, "%d-%m-%Y"));
    SetCell(row, kComplaints, visit.comp);
    SetCell(row, kPrescription, visit.prescn);
    SetCell(row, kPotency, visit.potency);
    SetCell(row, kRepetition, visit.repetition);
    SetCell(row, kEvaluation, visit.evaln);
    SetCell(row, kFlwid, std::to_string(visit.flwid));
  }
  m_filling = false;
  AppendNewRow();
}

// A failed read and a patient without visits must stay apart: on nullopt LoadList leaves the rows
// as they are, on an empty vector it offers the first prescription.
std::optional<std::vector<suite::FollowUpVisit>> CFollowUp::ReadVisits(long regNo, std::vector<std::string>* damaged) {
  try {
    return suite::CFollowRec(*m_db).Select(regNo, damaged);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return std::nullopt;
  }
}

void CFollowUp::AppendNewRow() {
  m_filling = true;
  // Taken before the insert, so the count is the index of the row about to be added: with three
  // visits in rows 0 to 2, the new row is 3.
  m_nNewRow = m_list->rowCount();
  m_list->insertRow(m_nNewRow);
  for (int c = 0; c < kColumns; ++c) SetCell(m_nNewRow, c, "");
  SetCell(m_nNewRow, kVisitDate, platform::db::FormatDate(DateTime::Today(), "%d-%m-%Y"));
  // Must be cleared before SelectRow, since ShowSelectedRow does nothing while the flag is set and
  // the boxes would keep the previous row's texts.
  m_filling = false;
  SelectRow(m_nNewRow);
  if (m_picker->DrugList()->count() > 0) m_picker->DrugList()->setCurrentRow(0);
  m_complaints->setFocus();
  // Comes last, so that nothing set above leaves the fresh row counted as edited.
  SetModified(false);
}

// A row outside the list leaves nothing selected, and the boxes then keep what they showed.
void CFollowUp::SelectRow(int row) {
  m_list->clearSelection();
  if (row >= 0 && row < m_list->rowCount()) {
    m_list->selectRow(row);
    m_list->setCurrentCell(row, 0);
  }
  // Called outright, so the boxes are refreshed whether or not the steps above raised the
  // selection signal.
  ShowSelectedRow();
}

bool CFollowUp::NewRowSelected() const {
  // Qt keeps the current cell apart from the selection, so currentRow can still name the new row
  // after the selection was cleared; both have to agree.
  return m_list->currentRow() == m_nNewRow && !m_list->selectedItems().isEmpty();
}

void CFollowUp::ShowSelectedRow() {
  if (m_filling) return;
  const int row = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
  if (row < 0) return;
  const bool isNew = row == m_nNewRow;
  for (QPlainTextEdit* box : {m_complaints, m_prescription, m_potency, m_repetition}) box->setReadOnly(!isNew);
  // These widgets are disabled for earlier visits, while the text boxes above are only read-only
  // and can still be scrolled and copied from.
  for (QWidget* w : {static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_evaluation)})
    w->setEnabled(isNew);
  m_modify->setEnabled(!isNew);
  m_delete->setEnabled(!isNew);

  // Without the flag, filling the boxes for the new row would run the edit handlers, which would
  // write the texts back and mark the visit as modified.
  m_filling = true;
  // A date that does not parse leaves the date box on its previous value.
  if (auto date = ParseDayMonthYear(Cell(row, kVisitDate), '-')) m_date->setDate(ToQDate(*date));
  m_complaints->setPlainText(ToQString(ToEditForm(Cell(row, kComplaints))));
  m_prescription->setPlainText(ToQString(ToEditForm(Cell(row, kPrescription))));
  m_potency->setPlainText(ToQString(ToEditForm(Cell(row, kPotency))));
  m_repetition->setPlainText(ToQString(ToEditForm(Cell(row, kRepetition))));
  const std::string code = Cell(row, kEvaluation);
  int index = 0;
  // The first entry that begins with the stored code wins. With entries "_None", "Better" and
  // "Worse", the code "Wor" gives index 2; an empty or unmatched code stays at 0.
  for (int i = 1; !code.empty() && i < m_evaluation->count(); ++i) {
    if (FromQString(m_evaluation->itemText(i)).starts_with(code)) {
      index = i;
      break;
    }
  }
  m_evaluation->setCurrentIndex(index);
  m_filling = false;
  m_secondPresc->setEnabled(index > 0);
  m_picker->SetActive(isNew);
  if (isNew) m_complaints->setFocus();
}

void CFollowUp::OnBoxEdited(int column) {
  // m_nNewRow is -1 until a list has been loaded. Edits are taken only while the new row is
  // selected, so an earlier visit's cells cannot be overwritten from here.
  if (m_filling || m_nNewRow < 0 || !NewRowSelected()) return;
  // Any column other than the three named falls through to the repetition box, so a further box
  // needs its own case here.
  const QPlainTextEdit* box = column == kComplaints     ? m_complaints
                              : column == kPrescription ? m_prescription
                              : column == kPotency      ? m_potency
                                                        : m_repetition;
  SetCell(m_nNewRow, column, ToListForm(BoxText(box)));
  MarkModified();
  if (column == kPrescription) m_picker->FollowCaretLine();
}

void CFollowUp::OnAddRemedy() {
  if (NewRowSelected()) m_picker->AddSelected();
}

void CFollowUp::OnCopyPrescription() {
  // At 0 the new row is the only one, with no visit above it to copy. Otherwise the source is the
  // row directly above: for new row 3 it is row 2.
  if (m_nNewRow < 1) return;
  const int previous = m_nNewRow - 1;
  auto copied =
      CopyPreviousPrescription({Cell(previous, kPrescription), Cell(previous, kPotency), Cell(previous, kRepetition)});
  if (!copied) return;
  // Cells and boxes are both written here, so the handlers stay muted; otherwise each box would
  // store its text again and the prescription would also move the picker along.
  m_filling = true;
  SetCell(m_nNewRow, kPrescription, copied->prescription);
  SetCell(m_nNewRow, kPotency, copied->potency);
  SetCell(m_nNewRow, kRepetition, copied->repetition);
  m_prescription->setPlainText(ToQString(ToEditForm(copied->prescription)));
  m_potency->setPlainText(ToQString(ToEditForm(copied->potency)));
  m_repetition->setPlainText(ToQString(ToEditForm(copied->repetition)));
  m_filling = false;
  // Has to follow the reset of m_filling, because MarkModified ignores calls while the flag is
  // set.
  MarkModified();
}

void CFollowUp::OnEvaluationChanged() {
  if (m_filling) return;
  const int index = m_evaluation->currentIndex();
  m_secondPresc->setEnabled(index > 0);
  if (m_nNewRow < 0 || !NewRowSelected()) return;
  // Index 0 is stored as an empty text, which ShowSelectedRow turns back into index 0.
  SetCell(m_nNewRow, kEvaluation, index > 0 ? FromQString(m_evaluation->currentText()) : "");
  MarkModified();
}

void CFollowUp::OnDateChanged() {
  if (m_filling || m_nNewRow < 0 || !NewRowSelected()) return;
  // A future date is pulled back to today. Setting it raises dateChanged again, so that nested
  // call is muted and the cell is written once below, with the corrected date.
  if (m_date->date() > QDate::currentDate()) {
    m_filling = true;
    m_date->setDate(QDate::currentDate());
    m_filling = false;
  }
  SetCell(m_nNewRow, kVisitDate, platform::db::FormatDate(FromQDate(m_date->date()), "%d-%m-%Y"));
  MarkModified();
}

// Works from the new row's cells, so the visit can be saved while an earlier row is selected.
// False tells the caller of SaveChanges that nothing was stored.
bool CFollowUp::OnSave() {
  if (m_nNewRow < 0 || !m_db) return false;
  if (Cell(m_nNewRow, kComplaints).empty()) {
    platform::Prompt("Please enter 'Complaints'.", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    m_complaints->setFocus();
    return false;
  }
  if (Cell(m_nNewRow, kPrescription).empty()) {
    platform::Prompt("Please enter 'Prescription'.", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    m_prescription->setFocus();
    return false;
  }
  const struct {
    int column;
    const char* caption;
  } texts[] = {{kPrescription, "Prescription"}, {kPotency, "Potency"}, {kRepetition, "Repetition"}};
  // The texts are turned back into edit form before they are measured, and the first that does not
  // fit ends the save.
  for (const auto& text : texts)
    if (!FitsFollowColumn(ToEditForm(Cell(m_nNewRow, text.column)), text.caption)) return false;
  suite::FollowUpVisit visit;
  visit.regNo = std::strtol(m_context.m_strPatRegNo.c_str(), nullptr, 10);
  visit.visitDate = ParseDayMonthYear(Cell(m_nNewRow, kVisitDate), '-').value_or(DateTime::Today());
  visit.comp = Cell(m_nNewRow, kComplaints);
  visit.prescn = Cell(m_nNewRow, kPrescription);
  visit.potency = Cell(m_nNewRow, kPotency);
  visit.repetition = Cell(m_nNewRow, kRepetition);
  visit.evaln = Cell(m_nNewRow, kEvaluation);
  // Declared outside the lambda so that the number given by AddNew is still there for the cell
  // below.
  long flwid = 0;
  // A failure leaves the visit on the form, still to be saved.
  if (!SaveForPatient(m_context, *m_db, visit.regNo, [&] { flwid = suite::CFollowRec(*m_db).AddNew(visit); }))
    return false;
  // Must come before AppendNewRow, which moves m_nNewRow on to the next row; the saved row needs
  // its number for a later Modify or Delete.
  SetCell(m_nNewRow, kFlwid, std::to_string(flwid));
  AppendNewRow();
  if (m_hooks.status) m_hooks.status("FollowUp Data Saved Successfully.");
  return true;
}

void CFollowUp::OnModify() {
  const int row = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
  if (row < 0) {
    platform::Prompt("To Modify a Followup you must first select from the list below.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Warning);
    return;
  }
  if (!m_hooks.modifyVisit) return;
  // The hook gets a copy of the cells and rewrites it; the list changes only when the hook returns
  // true. The last value is false for row 0, the first visit listed.
  VisitRow visit{Cell(row, kFlwid),   Cell(row, kVisitDate),  Cell(row, kComplaints), Cell(row, kPrescription),
                 Cell(row, kPotency), Cell(row, kRepetition), Cell(row, kEvaluation), row != 0};
  if (!m_hooks.modifyVisit(visit)) return;
  SetCell(row, kFlwid, visit.flwid);  // a visit deleted meanwhile was saved anew, under a number of its own
  SetCell(row, kVisitDate, visit.date);
  SetCell(row, kComplaints, visit.complaints);
  SetCell(row, kPrescription, visit.prescription);
  SetCell(row, kPotency, visit.potency);
  SetCell(row, kRepetition, visit.repetition);
  SetCell(row, kEvaluation, visit.evaluation);
  // SetCell changed the cells alone, so the row is selected again to bring its new texts into the
  // boxes.
  SelectRow(row);
  m_list->setFocus();
  if (m_hooks.status) m_hooks.status("FollowUp Data Modified Successfully.");
}

void CFollowUp::OnDelete() {
  // The new row is counted too, so a single row means there is no saved visit.
  if (m_list->rowCount() <= 1) {
    platform::Prompt("No Followup Records in the list bellow.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Information);
    return;
  }
  const int row = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
  if (row < 0) {
    platform::Prompt("Please Select Followup from the list bellow to delete it.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Information);
    return;
  }
  if (row == m_nNewRow || !m_db) return;
  // The date box shows the selected row's date, as ShowSelectedRow put it there.
  const std::string date = platform::db::FormatDate(FromQDate(m_date->date()), "%d/%m/%Y");
  if (platform::Prompt("Are you sure you want to delete the Followup of Date '" + date + "'",
                       platform::PromptButtons::YesNo, platform::PromptIcon::Question) != platform::PromptAnswer::Yes) {
    m_complaints->setFocus();
    return;
  }
  try {
    // The record goes first and the row only after it succeeded, so a failed deletion leaves the
    // visit in the list.
    suite::CFollowRec(*m_db).Delete(std::strtol(Cell(row, kFlwid).c_str(), nullptr, 10));
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  // Removing the row can change the selection while m_nNewRow still holds the old index, and
  // ShowSelectedRow would then judge the wrong row to be the new one.
  m_filling = true;
  m_list->removeRow(row);
  m_filling = false;
  // The new row lies below every visit and so moves up by one. With visits in rows 0 to 2 and the
  // new row at 3, deleting row 1 makes the new row 2, and SelectRow shows the visit that was in
  // row 2.
  --m_nNewRow;
  SelectRow(row);
}

void CFollowUp::OnEnlargeView() {
  const bool readOnly = m_complaints->isReadOnly();
  CComplaintsDlg dialog(BoxTextToEntry(BoxText(m_complaints)), "Followup Complaints", readOnly, m_hooks.help, this);
  // The text is taken over only if the dialog was accepted, the box is editable and something was
  // changed; an earlier visit is merely displayed larger.
  if (platform::RunModal(dialog) == QDialog::Accepted && !readOnly && dialog.m_bModified)
    m_complaints->setPlainText(ToQString(EntryToBoxText(dialog.m_strText)));  // the box's change updates the row
  m_complaints->setFocus();
}

void CFollowUp::MarkModified() {
  if (!m_filling) SetModified(true);
}

void CFollowUp::SetModified(bool modified) {
  m_bModified = modified;
  m_save->setEnabled(modified);
}

// Only the flag is cleared. The typed texts stay in the new row until the next LoadList, which no
// longer turns back and rebuilds the rows.
void CFollowUp::DropChanges() { SetModified(false); }

std::string CFollowUp::Cell(int row, int column) const {
  const QTableWidgetItem* item = m_list->item(row, column);
  // A cell without an item reads as empty text, so callers need no null check.
  return item ? FromQString(item->text()) : std::string();
}

void CFollowUp::SetCell(int row, int column, const std::string& text) {
  if (QTableWidgetItem* item = m_list->item(row, column)) {
    item->setText(ToQString(text));
  } else {
    // The table takes ownership of the new item; later calls reuse it and change only its text.
    m_list->setItem(row, column, new QTableWidgetItem(ToQString(text)));
  }
}

}  // namespace carnelio
