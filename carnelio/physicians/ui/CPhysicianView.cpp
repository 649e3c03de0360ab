/*
 * Shows one physician's row for editing, or an empty form for a new one, and writes it back.
 * NewState decides which of the two applies each time the form is shown or saved. m_read holds the
 * row as last read or saved; StoreChanged compares it with the database before it overwrites
 * anything, and starting a new entry empties it. While m_modified is set, OnShow leaves the form
 * alone, so typed text survives hiding and showing. Save, the password button and the preview all
 * store through WritePhysician, and a physician found deleted is let go while his details stay in
 * the form.
 */
#include "carnelio/physicians/ui/CPhysicianView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/CurrentPatient.h"
#include "controls/ImageButton.h"
#include "suite/patients/PatientHold.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace carnelio {
namespace {

using platform::Prompt;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

}  // namespace

CPhysicianView::CPhysicianView(CarnelioContext& context, platform::db::Database& db, platform::ProfileFile& settings,
                               Hooks hooks, QWidget* parent)
    : QWidget(parent), m_context(context), m_db(db), m_settings(settings), m_hooks(std::move(hooks)) {
  setObjectName("CPhysicianView");
  setProperty("helpTopic", qulonglong(kHelpTopic));
  m_fields = new PhysicianFields(PhysicianFields::Look::Form);
  connect(m_fields, &PhysicianFields::modified, this, &CPhysicianView::SetModified);
  auto* buttons = new QHBoxLayout;
  BuildButtons(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Physician Information"));
  layout->addWidget(m_fields);
  layout->addLayout(buttons);
  layout->addStretch(1);
  m_context.SetPhysicianFormMode(true);
  m_fields->Clear();
  m_fields->Edit("IDDR")->setReadOnly(true);
  // Comes last, so that a change signalled while the fields were being cleared does not leave the
  // empty form marked as modified.
  DropChanges();
}

void CPhysicianView::BuildButtons(QHBoxLayout* row) {
  // The members' addresses are handed over so that they can be filled with the new buttons; the
  // connections below need them set.
  const auto buttons = MakeFormButtons(
      {{&m_new, "newButton", "New", QStyle::SP_FileIcon, "New Physician    Ctrl+Shift+N"},
       {&m_password, "passwordButton", "Password", QStyle::SP_DialogApplyButton, "Set/Modify Password"},
       {&m_select, "selectButton", "Select", QStyle::SP_DirOpenIcon, "Select Physician    Ctrl+Shift+O"},
       {&m_save, "saveButton", "Save", QStyle::SP_DialogSaveButton, "Save Physician    Ctrl+Shift+S"},
       {&m_delete, "deleteButton", "Delete", QStyle::SP_TrashIcon, "Delete Physician"},
       {&m_preview, "previewButton", "Preview", QStyle::SP_FileDialogContentsView, "Print Preview"},
       {&m_clear, "clearButton", "Clear", QStyle::SP_DialogResetButton, "Clear Fields"}},
      style());
  for (controls::CImageButton* button : buttons) row->addWidget(button);
  row->addStretch(1);
  // Makes a click handler for one menu command. The hook is tested at the click, because calling
  // an empty std::function throws.
  const auto command = [this](int id) {
    return [this, id] {
      if (m_hooks.command) m_hooks.command(id);
    };
  };
  connect(m_new, &QPushButton::clicked, this, command(cmd::kNewPhysician));
  connect(m_password, &QPushButton::clicked, this, &CPhysicianView::OnSetPassword);
  // Selecting and deleting a physician are both in Select Physician.
  connect(m_select, &QPushButton::clicked, this, command(cmd::kSelectPhysician));
  connect(m_delete, &QPushButton::clicked, this, command(cmd::kSelectPhysician));
  // Wrapped in a lambda because clicked carries a bool of its own: connected directly, the
  // button's checked state, false, would arrive as offerPassword and the password question would
  // not come.
  connect(m_save, &QPushButton::clicked, this, [this] { WritePhysician(true); });
  connect(m_preview, &QPushButton::clicked, this, &CPhysicianView::OnPreview);
  connect(m_clear, &QPushButton::clicked, this, &CPhysicianView::OnClearFields);
}

// ---- States and the modified flag

void CPhysicianView::SetModified() {
  m_modified = true;
  m_save->setEnabled(true);
}

// Resets the flag and the Save button only; the text in the fields stays as it is.
void CPhysicianView::DropChanges() {
  m_modified = false;
  m_save->setEnabled(false);
}

void CPhysicianView::EnableStoredButtons(bool stored) {
  // These three work on a stored row, so a new entry has them disabled. New, Select and Clear stay
  // usable in both states.
  for (controls::CImageButton* button : {m_password, m_delete, m_preview}) button->setEnabled(stored);
  // The ID is the key the row is found and updated by, so it can be typed for a new physician and
  // is fixed once he is stored.
  m_fields->Edit("IDDR")->setReadOnly(stored);
}

// Runs each time the form becomes visible, so an unmodified form reads its row again and picks up
// changes made elsewhere.
void CPhysicianView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  OnShow();
}

// A modified form keeps what was typed: it is shown again after a save that failed.
void CPhysicianView::OnShow() {
  // Nothing is read while the views are still being created, although show events may already
  // arrive.
  if (m_context.m_bCreatingViews || m_modified) return;
  if (!NewState() && !m_context.m_strActivePhysicianId.empty())
    ShowStoredState();
  else
    ShowNewState();
}

// A physician whose row cannot be found or read shows an empty form: no other physician's ID stays in it.
void CPhysicianView::ShowStoredState() {
  m_fields->Clear();
  m_fields->Edit("IDDR")->clear();
  // An active ID that is not a number gives no value; nothing is read and the form stays empty.
  const std::optional<long> iddr = platform::ParseInteger<long>(m_context.m_strActivePhysicianId);
  try {
    if (iddr)
      if (std::optional<suite::PhysicianRecord> row = suite::CPhySetDao(m_db).SelectById(*iddr)) {
        m_fields->ShowRecord(*row);
        // The row just shown becomes the base that StoreChanged checks the next save against.
        m_read.Take(row);
      }
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
  }
  // After ShowRecord, because filling the fields may signal a change that the user did not make.
  DropChanges();
  EnableStoredButtons(true);
}

void CPhysicianView::ShowNewState() {
  m_context.SetPhysicianFormMode(false);
  // A new entry has no stored row to compare with, and the former physician's must not serve as
  // its base.
  m_read.Forget();
  m_fields->Edit("IDDR")->clear();
  m_fields->Clear();
  DropChanges();
  EnableStoredButtons(false);
}

// ---- Save

// The status bar no longer tells of an earlier save as if it were this one.
bool CPhysicianView::NotSaved() {
  // Passes an empty text to blank the status bar. The function returns false, so a failing save
  // can clear the status and leave in one statement.
  if (m_hooks.status) m_hooks.status({});
  return false;
}

bool CPhysicianView::WritePhysician(bool offerPassword) {
  suite::PhysicianRecord record;
  // A form that fails its own checks stops here, before the status bar or the database is touched.
  if (!m_fields->ReadRecord(record)) return false;
  NotSaved();  // before this save says anything: no earlier save is told under its messages
  // Taken once, so that the storing and the steps after it follow the same branch.
  const bool added = NewState();
  const std::string id = std::to_string(record.iddr);
  try {
    if (added) {
      // An ID already in use is refused before the insert, with the cursor put on the ID and the
      // other fields kept.
      if (suite::CPhySetDao(m_db).SelectById(record.iddr)) {
        Prompt(kIdExists, PromptButtons::Ok, PromptIcon::Warning);
        m_fields->Edit("IDDR")->setFocus();
        return false;
      }
      StoreNewPhysician(m_db, record);
      // Read back and not copied from the form: if the database keeps a value differently from
      // what was typed, the next save would otherwise find a change that nobody made.
      m_read.Take(suite::CPhySetDao(m_db).SelectById(record.iddr));  // the base of the next save, as a read's
    } else if (!StoreChanged(record)) {
      return NotSaved();
    }
  } catch (const suite::PhysicianGone& gone) {
    // A deletion is handled apart from other failures: the physician is let go here, while the
    // handler below keeps him active so that the save can be tried again.
    Prompt(gone.what(), PromptButtons::Ok, PromptIcon::Warning);
    LetGoOfPhysician(record.iddr);
    return NotSaved();
  } catch (const std::exception& e) {  // the form keeps what was typed
    platform::PromptFailure(e);
    return NotSaved();
  }
  // Set only after the row is stored, so a failed save leaves the old name in the context.
  m_context.m_strActivePhysicianName = DoctorName(record.fname, record.mname, record.lname);
  DropChanges();
  if (!added) {
    if (m_hooks.status) m_hooks.status(kPhysicianModifiedMessage);
    try {
      // The profile's copy of the name belongs to the default physician. Up to ten characters of
      // his stored ID are compared, and another physician's save leaves the entry alone.
      if (m_settings.GetString("Physician Info", "IDDR", "").substr(0, 10) == m_context.m_strActivePhysicianId)
        m_settings.WriteString("Physician Info", "Name", m_context.m_strActivePhysicianName);
    } catch (const std::exception& e) {  // the row is stored; only the default physician's name is not
      Prompt(platform::PromptRequest{std::string("The physician is saved, but his name could not be kept as the "
                                                 "default physician's.\n") + e.what(),
                                     {}, PromptButtons::Ok, PromptIcon::Warning});
    }
    return true;
  }
  if (m_hooks.status) m_hooks.status(kPhysicianAdded);
  m_context.SetPhysicianFormMode(true);
  EnableStoredButtons(true);
  SetPatientOpen(m_context, false);
  // Must come before the stamp is taken: StampActivePhysician is given no ID of its own and has
  // just the context to go by.
  m_context.m_strActivePhysicianId = id;
  StampActivePhysician(m_context, m_db);
  // With offerPassword false the question is skipped by the short circuit; OnSetPassword uses this
  // because it opens the password dialog itself.
  if (offerPassword && Prompt("Physician with ID : '" + id + "' added successfully." +
                                  "\n\nIt is recommended that you secure your data by setting a password." +
                                  "\nWould you like to 'Set a Password' now?",
                              PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes)
    OpenPasswordDialog(id);
  // True whatever became of the password dialog, since the physician is stored by now.
  return true;
}

namespace {

// Builds the text that tells the user what another window changed: one line for each differing
// field with the value stored now. If City was "Leeds" when read and is "York" now, the line is
// "City: York". Without a row read before, every field of the table is listed.
std::string DescribeChange(const std::optional<suite::PhysicianRecord>& read,
                           const std::optional<suite::PhysicianRecord>& now) {
  if (!now) return platform::kGoneMeanwhile;
  using Field = std::string suite::PhysicianRecord::*;
  // A text field added to PhysicianRecord must be added here as well, or a change in it goes
  // unnamed in the message.
  static const std::pair<const char*, Field> kFields[] = {
      {"Title", &suite::PhysicianRecord::title},          {"First Name", &suite::PhysicianRecord::fname},
      {"Middle Name", &suite::PhysicianRecord::mname},    {"Last Name", &suite::PhysicianRecord::lname},
      {"Qualification", &suite::PhysicianRecord::qualifct}, {"Address", &suite::PhysicianRecord::add1},
      {"City", &suite::PhysicianRecord::city},            {"Zip Code", &suite::PhysicianRecord::zipcode},
      {"State", &suite::PhysicianRecord::state},          {"Country", &suite::PhysicianRecord::country},
      {"Clinic Address", &suite::PhysicianRecord::add2},  {"Clinic City", &suite::PhysicianRecord::city2},
      {"Clinic Zip Code", &suite::PhysicianRecord::zipcode2}, {"Clinic State", &suite::PhysicianRecord::state2},
      {"Clinic Country", &suite::PhysicianRecord::country2}, {"Residence Phone", &suite::PhysicianRecord::telRes},
      {"Office Phone", &suite::PhysicianRecord::telOff},  {"Fax", &suite::PhysicianRecord::fax},
      {"Mobile", &suite::PhysicianRecord::mobile},        {"E-mail", &suite::PhysicianRecord::email},
      {"Pager", &suite::PhysicianRecord::pager}};
  std::string text;
  for (const auto& [label, field] : kFields)
    if (!read || (*read).*field != (*now).*field) text += std::string(label) + ": " + (*now).*field + "\n";
  // The birth date is not a string and so does not fit the table; the text says that it changed,
  // not to what.
  if (!read || !(read->birthDate == now->birthDate)) text += "(and the date of birth)\n";
  return text;
}

}  // namespace

// The stored physician's row, while he is held in the database and as the form read it (or as the user chooses
// over another window's change); false when nothing was written. PhysicianGone when he was deleted meanwhile.
bool CPhysicianView::StoreChanged(const suite::PhysicianRecord& record) {
  suite::CPhySetDao physicians(m_db);
  std::optional<suite::PhysicianRecord> written;  // the row as this save leaves it, once its commit went through
  const platform::SaveOutcome outcome = platform::SaveOverBase(m_read, "This physician's details were", false, [&] {
    suite::WriteForPhysician(m_db, PhysicianHoldOf(m_context, record.iddr), [&] {
      // The check must run before Update and inside the same held write. After Update the row
      // would already be this save's own and another window's change could not be seen.
      m_read.Check(physicians.SelectById(record.iddr),
                   [this](const auto& now) { return DescribeChange(m_read.Read(), now); });
      physicians.Update(record.iddr, record);
      written = physicians.SelectById(record.iddr);
    });
    return true;
  });
  // Only a save that went through moves the base; after a failed one, m_read must still describe
  // the row the user started from.
  if (outcome == platform::SaveOutcome::Saved) m_read.Take(std::move(written));
  // Choosing the other version drops the typed text and reads the row again. The result is still
  // false, as nothing of this form was written.
  if (outcome == platform::SaveOutcome::KeepTheirs) ShowStoredState();
  return outcome == platform::SaveOutcome::Saved;
}

// ---- The other buttons

bool CPhysicianView::OpenPasswordDialog(const std::string& id) {
  CPhysicianPasswordDlg password(m_context, m_db, m_settings, id, CPhysicianPasswordDlg::kSetPassword, m_hooks.help,
                                 this);
  const bool accepted = platform::RunModal(password) == QDialog::Accepted;
  // The dialog has already let him go in the context; this brings the form's own mode, base and
  // buttons into line.
  if (password.PhysicianWasGone()) LetGoOfPhysician(platform::ParseInteger<long>(id).value_or(0));
  return accepted;
}

// Deleted meanwhile by another window or program: not written again, and let go; what the form shows stays, to
// be added as a new physician if the user wants.
void CPhysicianView::LetGoOfPhysician(long iddr) {
  LetGoOfDeletedPhysician(m_context, iddr);
  m_context.SetPhysicianFormMode(false);
  m_read.Forget();
  EnableStoredButtons(false);
}

void CPhysicianView::OnSetPassword() {
  m_context.SetPhysicianFormMode(!NewState());
  if (!NewState()) {
    OpenPasswordDialog(m_fields->Text("IDDR"));
    return;
  }
  // Read just to check the required fields before the user is told to save first. The record is
  // thrown away, as WritePhysician reads the form again.
  suite::PhysicianRecord checked;
  if (!m_fields->ReadRecord(checked)) return;
  Prompt(kSaveNewPhysicianFirst, PromptButtons::Ok, PromptIcon::Information);
  // The password dialog opens once, here, and not also through the question after the save.
  if (WritePhysician(false) && !NewState()) OpenPasswordDialog(m_fields->Text("IDDR"));
}

void CPhysicianView::OnPreview() {
  if (m_fields->Text("IDDR").empty()) {
    Prompt(kSelectAPhysician, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  if (m_modified) {
    // No removes just the modified mark: the typed text stays in the fields, unsaved. Any other
    // answer saves, and a failed save stops the preview.
    if (Prompt(kSavePhysicianBeforePrinting, PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::No)
      DropChanges();
    else if (!ValidateAndSave())
      return;
  }
  // The hook receives no data from the form, so changes have to be stored before this point to
  // appear in the preview.
  if (m_hooks.preview) m_hooks.preview();
}

void CPhysicianView::OnClearFields() {
  m_fields->Clear();
  // Emptying a stored physician's form is a change that can be saved, so it is marked; for a new
  // entry this call adds no mark.
  if (!NewState()) SetModified();
}

}  // namespace carnelio
