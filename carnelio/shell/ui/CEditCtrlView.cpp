#include "carnelio/shell/ui/CEditCtrlView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "controls/ImageButton.h"
#include "suite/patients/PatientDetailsRules.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/ui/PatientFields.h"
#include "suite/patients/PatientChange.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/QtText.h"

namespace carnelio {
namespace {

using platform::Prompt;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

suite::CaseDate Today() {
  const QDate today = QDate::currentDate();
  return {today.day(), today.month(), today.year()};
}

std::optional<long> Number(const std::string& text) { return platform::ParseInteger<long>(text); }

// The row as the form writes it: the first visit, language and font are kept as stored, so another window's
// change of them is no change this form could undo.
std::optional<suite::PatientRecord> Written(std::optional<suite::PatientRecord> row) {
  if (row) {
    row->fstVsDate = {};
    row->lang.clear();
    row->font.clear();
  }
  return row;
}

}  // namespace

CEditCtrlView::CEditCtrlView(CCarnelioApp& app, QWidget* parent) : QWidget(parent), m_app(app) {
  setObjectName("CEditCtrlView");
  setProperty("helpTopic", qulonglong(kHelpTopic));
  QLabel* title = MakeTitleStatic("Patient Information");
  suite::PatientFields::Hooks hooks{Today, [this] { return !m_app.Context().m_strActivePhysicianId.empty(); }};
  m_fields = new suite::PatientFields(std::move(hooks), suite::PatientFields::Captions::Form);
  m_fields->Title()->setProperty("controlId", 1439);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(m_fields);
  layout->addLayout(BuildButtons());
  layout->addStretch(1);
  connect(m_fields, &suite::PatientFields::modifiedChanged, m_save, &QWidget::setEnabled);
  m_save->setEnabled(false);
  EnablePatientButtons(false);
}

QLayout* CEditCtrlView::BuildButtons() {
  const auto buttons = MakeFormButtons(
      {{&m_new, "newButton", "New", QStyle::SP_FileIcon, "New Patient    Ctrl+N"},
       {&m_moreInfo, "moreInfoButton", "More Info.", QStyle::SP_FileDialogInfoView, "Patient More Info.    Ctrl+M"},
       {&m_select, "selectButton", "Select", QStyle::SP_DirOpenIcon, "Select Patient    Ctrl+O"},
       {&m_save, "saveButton", "Save", QStyle::SP_DialogSaveButton, "Save Patient    Ctrl+S"},
       {&m_delete, "deleteButton", "Delete", QStyle::SP_TrashIcon, "Delete Patient"},
       {&m_diagnosis, "diagnosisButton", "Diagnosis", QStyle::SP_FileDialogDetailedView, "Diagnosis    Ctrl+D"},
       {&m_preview, "previewButton", "Preview", QStyle::SP_FileDialogContentsView, "Print Preview"},
       {&m_clear, "clearButton", "Clear", QStyle::SP_DialogResetButton, "Clear Fields"}},
      style());
  auto* row = new QHBoxLayout;
  auto* grid = new QGridLayout;
  for (int i = 0; i < int(buttons.size()); ++i) grid->addWidget(buttons[std::size_t(i)], i / 4, i % 4);
  row->addLayout(grid);
  row->addStretch(1);
  connect(m_new, &QPushButton::clicked, this, &CEditCtrlView::OnNewPatient);
  connect(m_moreInfo, &QPushButton::clicked, this, [this] { RunDialog(nav::kMoreInfo); });
  connect(m_select, &QPushButton::clicked, this, &CEditCtrlView::OnSelectPatient);
  connect(m_save, &QPushButton::clicked, this, &CEditCtrlView::WritePatient);
  connect(m_delete, &QPushButton::clicked, this,
          [this] { m_app.Workspace().Targets().Execute(target::kDeletePatient, 0); });
  connect(m_diagnosis, &QPushButton::clicked, this, [this] { RunDialog(nav::kDiagnosis); });
  connect(m_preview, &QPushButton::clicked, this, &CEditCtrlView::OnPreview);
  connect(m_clear, &QPushButton::clicked, this, &CEditCtrlView::OnClearFields);
  return row;
}

void CEditCtrlView::EnablePatientButtons(bool patientShown) {
  m_patientShown = patientShown;
  const platform::CommandTargets& targets = m_app.Workspace().Targets();
  m_moreInfo->setEnabled(patientShown && targets.Has(target::kMoreInfoDialog));
  m_delete->setEnabled(patientShown && targets.Has(target::kDeletePatient));
  m_diagnosis->setEnabled(patientShown && targets.Has(target::kDiagnosisDialog));
  m_preview->setEnabled(patientShown && targets.Has(target::kPatientPreview));
  m_select->setEnabled(targets.Has(target::kSelectPatientDialog));
}

NavDialogResult CEditCtrlView::RunDialog(int item) { return RunItemDialog(m_app.Workspace().Targets(), item); }

// ---- The modified flag

bool CEditCtrlView::IsModified() const { return m_fields->IsModified(); }

void CEditCtrlView::DropChanges() {
  m_fields->SetModified(false);
  m_fields->MarkAgeUnmodified();
  m_save->setEnabled(false);
}

bool CEditCtrlView::AskToSave(const char* question, PromptIcon icon) {
  if (!IsModified()) return true;
  if (Prompt(question, PromptButtons::YesNo, icon) == PromptAnswer::Yes) return SavePatient();
  DropChanges();
  return true;
}

// ---- Showing

void CEditCtrlView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  OnShow();
}

void CEditCtrlView::OnShow() {
  const CarnelioContext& c = m_app.Context();
  if (c.m_bCreatingViews || IsModified()) return;
  m_fields->SetPhysician(c.m_strActivePhysicianName, c.m_strActivePhysicianId);
  if (c.m_bPatientOpen) {
    LoadOpenPatient();
  } else if (c.m_bPatientUnsaved) {
    OnClearFields();
    EnablePatientButtons(false);
  }
}

void CEditCtrlView::LoadOpenPatient() {
  CarnelioContext& c = m_app.Context();
  std::optional<long> regNo = Number(c.m_strPatRegNo), iddr = Number(c.m_strActivePhysicianId);
  if (!regNo || !iddr || !m_app.Db()) return;
  std::vector<std::string> damaged;
  try {
    std::optional<suite::PatientRecord> row = suite::CNewDAOPatientSet(*m_app.Db())
                                                  .SelectFirst(suite::PatientFilter::ByPhysicianAndRegNo(*iddr, *regNo),
                                                               {}, &damaged);
    if (!row) return;
    m_fields->ShowRow(*row);
    m_read.Take(Written(row));
    c.m_strPatTitle = row->title;
    c.m_dtPatFirstVisit = row->fstVsDate;
    c.m_strPatAge = suite::AgeDisplay(row->age);
    c.m_strPatSex = row->sex;
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
    return;
  }
  DropChanges();
  EnablePatientButtons(true);
  if (damaged.empty()) return;
  std::string text = kDamagedValue;
  for (const std::string& name : damaged) text += "\n" + name;
  platform::Prompt(text + "\n" + kDamagedValueMend, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

std::string CEditCtrlView::NextRegNo() {
  try {
    return std::to_string(suite::CNewDAOPatientSet(*m_app.Db()).NextRegNo());
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
    return {};
  }
}

// ---- The buttons

void CEditCtrlView::OnClearFields() {
  CarnelioContext& c = m_app.Context();
  m_fields->Clear();
  if (!c.m_bPatientUnsaved) {  // the patient shown is emptied: a change to save
    if (!c.m_strActivePhysicianId.empty()) {
      m_fields->SetModified(true);
      m_save->setEnabled(true);
    }
    return;
  }
  c.m_strPatFirstName.clear();
  c.m_strPatMiddleName.clear();
  c.m_strPatLastName.clear();
  c.m_strPatRegNo.clear();
  m_read.Forget();
  m_fields->SetRegNo(NextRegNo());
  m_fields->StartNewPatient();
  DropChanges();
}

void CEditCtrlView::OnNewPatient() {
  if (!AskToSave(kSaveBeforeProceeding, PromptIcon::Question)) return;
  CarnelioContext& c = m_app.Context();
  SetPatientOpen(c, false);
  OnClearFields();
  EnablePatientButtons(false);
}

void CEditCtrlView::OnSelectPatient() {
  CarnelioContext& c = m_app.Context();
  if (c.m_strActivePhysicianId.empty()) {
    Prompt(kNoPhysicianMessage, PromptButtons::Ok, PromptIcon::Information);
    return;
  }
  if (IsModified()) {
    if (Prompt(kPatientModified, PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes) {
      if (!SavePatient()) return;
    } else {
      DropChanges();
      if (c.m_bPatientUnsaved) OnNewPatient();
    }
  }
  // The selection makes the chosen patient current before it reports OK.
  if (RunDialog(nav::kSelectPatient).accepted) SetPatientOpen(c, true);
  OnShow();
}

void CEditCtrlView::OnPreview() {
  if (m_app.Context().m_strPatRegNo.empty()) {
    Prompt(kNoPatientToPrint, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  if (!AskToSave(kSaveBeforePrinting, PromptIcon::Question)) return;
  m_app.Workspace().Targets().Execute(target::kPatientPreview, 0);
}

// ---- Saving

bool CEditCtrlView::Save(bool genderHint) {
  CarnelioContext& c = m_app.Context();
  std::optional<long> iddr = Number(c.m_strActivePhysicianId);
  if (!iddr || !m_app.Db()) {
    Prompt(kNoPhysicianToAdd, PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
  const bool added = c.m_bPatientUnsaved;
  std::optional<std::string> gender = m_fields->CheckFields(genderHint);
  if (!gender) return false;
  suite::PatientRecord record = m_fields->Record(*gender);
  record.iddr = *iddr;
  record.fname = m_fields->TrimmedText("firstName");
  record.mname = m_fields->TrimmedText("middleName");
  record.lname = m_fields->TrimmedText("lastName");
  SayNotSaved();  // before this save says anything: no earlier save is told under its messages
  if (!Store(record)) return false;
  if (added) m_read.Take(Written(record));
  TakeSaved(record);
  return true;
}

// Writes the row: a new patient under the next free number, taken in the same transaction; a stored one with
// his first visit, language and font kept. False (after telling the user) when nothing was written.
bool CEditCtrlView::Store(suite::PatientRecord& record) {
  suite::CNewDAOPatientSet patients(*m_app.Db());
  if (!m_app.Context().m_bPatientUnsaved) return Update(record);
  try {
    record.regNo = patients.AddNewWithNextRegNo(record, PhysicianHoldOf(m_app.Context(), record.iddr));
    m_fields->SetRegNo(std::to_string(record.regNo));
    return true;
  } catch (const suite::PhysicianGone& gone) {
    AskForAnotherPhysician(gone.what());
    return false;
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
    return false;
  }
}

// A patient deleted meanwhile by another window or program is not written again; one another window changed
// since this form read him is written only when the user chooses so, and Keep theirs shows the row as it is now.
bool CEditCtrlView::Update(suite::PatientRecord& record) {
  suite::CNewDAOPatientSet patients(*m_app.Db());
  std::optional<suite::PatientRecord> written;  // the row as this save leaves it, once its commit went through
  const platform::SaveOutcome outcome = platform::SaveOverBase(m_read, "This patient's details were", false, [&] {
    bool updated = false;
    const bool held = SaveForPatient(m_app.Context(), *m_app.Db(), record.regNo, [&] {
      std::vector<std::string> damaged;  // a value that cannot be read is mended by this save
      std::optional<suite::PatientRecord> stored =
          patients.SelectFirst(suite::PatientFilter::ByRegNo(record.regNo), {}, &damaged);
      m_read.Check(Written(stored),
                   [this](const auto& now) { return suite::DescribePatientChange(m_read.Read(), now); });
      record.fstVsDate = stored->fstVsDate;
      record.lang = stored->lang;
      record.font = stored->font;
      updated = patients.Update(record);
      written = Written(patients.SelectFirst(suite::PatientFilter::ByRegNo(record.regNo)));
    });
    return held && updated;
  });
  if (outcome == platform::SaveOutcome::Saved) m_read.Take(std::move(written));
  if (outcome == platform::SaveOutcome::KeepTheirs) {
    DropChanges();
    LoadOpenPatient();
  }
  return outcome == platform::SaveOutcome::Saved;
}

// A restore replaced patients: the form shows its patient as restored, unless the user is typing into it (his
// save then finds the row changed and asks).
void CEditCtrlView::OnPatientsReplaced(const std::vector<long>& replaced) {
  const std::optional<long> regNo = Number(m_app.Context().m_strPatRegNo);
  if (!m_patientShown || !regNo || !suite::PatientsReplacedListener::Concerns(replaced, *regNo) || IsModified())
    return;
  LoadOpenPatient();
}

// The active physician was deleted by another window or program: he is active no more, and the user chooses
// another; the patient typed stays on the form, to be saved under that one.
void CEditCtrlView::AskForAnotherPhysician(const char* message) {
  CarnelioContext& c = m_app.Context();
  c.m_strActivePhysicianId.clear();
  c.m_strActivePhysicianName.clear();
  Prompt(message, PromptButtons::Ok, PromptIcon::Warning);
  RunDialog(nav::kSelectPhysician);
  m_fields->SetPhysician(c.m_strActivePhysicianName, c.m_strActivePhysicianId);
}

// The status bar no longer tells of an earlier save as if it were this one.
void CEditCtrlView::SayNotSaved() {
  if (CMainFrame* frame = m_app.MainFrame()) frame->SetMessageText({});
}

void CEditCtrlView::TakeSaved(const suite::PatientRecord& record) {
  CarnelioContext& c = m_app.Context();
  const bool added = c.m_bPatientUnsaved;
  DropChanges();
  TakeCurrentPatient(c, record);
  if (CMainFrame* frame = m_app.MainFrame()) {
    frame->RecordPreviousPatient();
    frame->SetMessageText(added ? kPatientAdded : kPatientModifiedMessage);
  }
  EnablePatientButtons(true);
}

}  // namespace carnelio
