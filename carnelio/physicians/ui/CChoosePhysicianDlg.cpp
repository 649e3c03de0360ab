/*
 * Lists the physicians in a sortable panel and lets the user open or delete the selected one. Both
 * actions first copy the row's number and stamp into a PhysicianHold, then ask for that
 * physician's password, and carry on with the same hold. Opening writes the settings, then updates
 * the shared context, tells the owner through a callback and closes with OK. Deleting asks once
 * more, removes the physician's data and takes the row off the list, and the dialog stays open. A
 * row that has vanished from the database meanwhile ends either action and leaves the list.
 */
#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/records/RecordDeletion.h"
#include "controls/ImageButton.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "suite/dataroot/AppSettings.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/Schema.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace carnelio {
using namespace suite;
namespace {

using platform::Prompt;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::ToQString;

// The panel passes a column number that indexes this array, so its order must match the headings
// in PhysicianColumns and the cells filled in PhysicianRows.
constexpr const char* kOrderColumns[] = {"IDDR", "FNAME", "MNAME", "LNAME"};
// Each row carries its physician's row identity in a cell after the four shown: the list acts on that row, not on
// whoever holds the number by then.
constexpr int kStampCell = 4;

suite::ListPanelColumns PhysicianColumns() {
  return {"physicianList",
          {{"Dr.Id.", 50, "Dr.&Id.", "sortIdButton", "Sort by Physician ID"},
           {"First Name", 126, "&First Name", "sortFirstNameButton", "Sort by First Name"},
           {"Middle Name", 126, "&Middle Name", "sortMiddleNameButton", "Sort by Middle Name"},
           {"Last Name", 126, "&Last Name", "sortLastNameButton", "Sort by Last Name"}},
          {"searchIdEdit", "searchFirstNameEdit", "searchMiddleNameEdit", "searchLastNameEdit"},
          {10, 50, 50, 50}};
}

// The physicians in the order of a column, the active one left out; the column name comes from the fixed list.
suite::ListPanelRows PhysicianRows(platform::db::Database& db, const CarnelioContext& context) {
  // The panel keeps this function and calls it for each fill, so the database and the context must
  // outlive the panel. The active physician's number is read at the time of the fill, not when the
  // dialog is built.
  return [&db, &context](int column, bool descending) {
    std::string sql = "SELECT \"IDDR\", \"FNAME\", \"MNAME\", \"LNAME\", " +
                      platform::db::QuoteIdentifier(platform::db::kPhysicianStampColumn) + " FROM \"PHYSIDAT\"";
    // A column outside 0 to 3 adds no ORDER BY, and the rows come in whatever order the database
    // gives.
    if (column >= 0 && column < 4)
      sql += std::string(" ORDER BY \"") + kOrderColumns[column] + "\"" + (descending ? " DESC" : "");
    std::vector<QStringList> rows;
    try {
      platform::db::Statement st = db.Prepare(sql);
      while (st.Step()) {
        // The number is turned into text because the context holds the active physician's number
        // as text.
        const std::string id = std::to_string(st.ColumnInt(0));
        if (id == context.m_strActivePhysicianId) continue;
        rows.push_back({ToQString(id), ToQString(st.ColumnText(1)), ToQString(st.ColumnText(2)),
                        ToQString(st.ColumnText(3)), ToQString(st.ColumnText(4))});
      }
    } catch (const std::exception& e) {
      // Rows read before the failure are still returned, so the list may be shorter than the
      // table.
      platform::PromptFailure(e);
    }
    return rows;
  };
}

}  // namespace

CChoosePhysicianDlg::CChoosePhysicianDlg(CarnelioContext& context, platform::db::Database& db,
                                         platform::ProfileFile& settings, ShowHelp help,
                                         std::function<void()> activeChanged, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, help, parent),
      m_context(context),
      m_db(db),
      m_settings(settings),
      m_help(help),
      m_activeChanged(std::move(activeChanged)),
      m_strActivePhysicianId(context.m_strActivePhysicianId) {
  setWindowTitle("Select Physician");
  m_panel = new suite::PatientListPanel(PhysicianColumns(), PhysicianRows(db, context),
                                          suite::PatientListPanel::SortRule::Alternate);
  connect(m_panel, &suite::PatientListPanel::openRequested, this, &CChoosePhysicianDlg::MakeActive);

  QStyle* s = style();
  auto* showAll = MakeShowAllButton("Show All Physicians", s);
  auto* open = MakeImageButton("&Open", "openButton", QStyle::SP_DialogOpenButton, "Open Physician Record", s);
  auto* remove = MakeImageButton("&Delete", "deleteButton", QStyle::SP_TrashIcon, "Delete Physician Data", s);
  auto* cancel = MakeImageButton("Cancel", "cancelButton", QStyle::SP_DialogCancelButton, "Exit this window", s);
  open->SetDefault(true);
  connect(showAll, &QPushButton::clicked, m_panel, &suite::PatientListPanel::ShowAll);
  connect(open, &QPushButton::clicked, this, &CChoosePhysicianDlg::MakeActive);
  connect(remove, &QPushButton::clicked, this, &CChoosePhysicianDlg::OnDelete);
  connect(cancel, &QPushButton::clicked, this, &CChoosePhysicianDlg::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(showAll);
  buttons->addStretch();
  for (QPushButton* b :
       {static_cast<QPushButton*>(open), static_cast<QPushButton*>(remove), static_cast<QPushButton*>(cancel)})
    buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleStatic("Select Physician"));
  layout->addWidget(m_panel, 1);
  layout->addLayout(buttons);
  resize(560, 420);

  // The first fill comes last, once the panel is connected and laid out; column 0 ascending sorts
  // by IDDR.
  m_panel->FillBy(0, false);
}

suite::PhysicianHold CChoosePhysicianDlg::SelectedPhysician() const {
  // With nothing selected or an unreadable number, iddr becomes 0. An unreadable stamp stays
  // empty, and the callers test for that before they use it.
  return {platform::ParseInteger<long>(m_panel->SelectedRegNo()).value_or(0),
          platform::ParseInteger<std::int64_t>(platform::FromQString(m_panel->SelectedText(kStampCell)))};
}

// The listed row is gone (deleted, his number perhaps given to someone else): said, and taken off the list.
void CChoosePhysicianDlg::RowGone() {
  Prompt(kPhysicianRowGone, PromptButtons::Ok, PromptIcon::Warning);
  m_panel->RemoveSelectedRow();
}

bool CChoosePhysicianDlg::PasswordGiven(const suite::PhysicianHold& physician) {
  CPhysicianPasswordDlg password(m_context, m_db, m_settings, std::to_string(physician.iddr),
                                 CPhysicianPasswordDlg::kLogin, m_help, this);
  // Ties the password dialog to the row the list showed, so that a new physician under the same
  // number is not taken for the listed one.
  if (physician.stamp) password.ForListedRow(*physician.stamp);
  const bool given = platform::RunModal(password) == QDialog::Accepted;
  // The password dialog can find out by itself that the physician is gone. The row is dropped
  // here, so callers just stop when they get false.
  if (password.PhysicianWasGone()) m_panel->RemoveSelectedRow();
  return given;
}

void CChoosePhysicianDlg::MakeActive() {
  const std::string id = m_panel->SelectedRegNo();
  if (id.empty()) {
    Prompt(kNoPhysiciansListed, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  // The hold is taken before the password dialog opens, so the password and the later checks
  // concern the same physician.
  const suite::PhysicianHold physician = SelectedPhysician();
  if (!PasswordGiven(physician)) return;
  const std::string name =
      DoctorName(platform::FromQString(m_panel->SelectedText(1)), platform::FromQString(m_panel->SelectedText(2)),
                 platform::FromQString(m_panel->SelectedText(3)));
  try {
    // Checked again because the row can change while the password dialog is open.
    if (!PhysicianIs(m_db, physician.iddr, physician.stamp)) return RowGone();
    // The settings are written before the context is touched. If this throws, memory and settings
    // both still name the previous physician.
    suite::WriteActivePhysician(m_settings, id, name);
  } catch (const std::exception& e) {  // the physician before stays active
    platform::PromptFailure(e);
    return;
  }
  m_context.m_strActivePhysicianName = name;
  m_context.m_strActivePhysicianId = id;
  StampActivePhysician(m_context, m_db);
  // StampActivePhysician has just set a stamp from the database; the listed row's own stamp
  // replaces it when there is one.
  if (physician.stamp) m_context.m_activePhysicianStamp = physician.stamp;  // the row listed, not a later one
  m_context.SetPhysicianFormMode(true);
  // No patient is current any more, as after New Patient.
  m_context.m_strPatRegNo.clear();
  SetPatientOpen(m_context, false);
  // The context is complete by now, so the callback sees the new physician. The comparison is with
  // the number copied when the dialog was built, because the context already holds the new one.
  if (id != m_strActivePhysicianId && m_activeChanged) m_activeChanged();
  accept();
}

void CChoosePhysicianDlg::OnDelete() {
  if (m_panel->RowCount() == 0) {
    Prompt(kNoPhysiciansListed, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  const std::string id = m_panel->SelectedRegNo();
  // Covers a filled list with no selection: the empty number does not parse, and the user is asked
  // to select someone.
  if (!platform::ParseInteger<long>(id)) {
    Prompt(kSelectPhysicianToDelete, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  const suite::PhysicianHold physician = SelectedPhysician();
  if (!PasswordGiven(physician)) return;
  // The physician named in the settings is refused even after a correct password. The settings
  // text is compared as text and cut to 75 characters first.
  if (m_settings.GetString("Physician Info", "IDDR", "").substr(0, 75) == id) {
    Prompt(kDefaultPhysicianKept, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  if (Prompt("Do you want to delete Physician with ID '" + id +
                 "' ?\n\nPlease note that once deleted the data connot be recovered",
             PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string told;
  // The message from the deletion is only collected in told, so that it is shown after the wait
  // cursor is gone and not under it.
  const std::string failure =
      DeletePhysician(m_db, m_context.m_szDataRoot, physician, [&told](const std::string& t) { told = t; });
  QApplication::restoreOverrideCursor();
  if (!told.empty()) Prompt(told, PromptButtons::Ok, PromptIcon::Information);
  // A vanished row is recognised by the text of the returned message, so DeletePhysician and this
  // comparison must use the same constant. An empty text means success.
  if (failure == kPhysicianRowGone) return RowGone();
  if (!failure.empty()) {
    Prompt(failure, PromptButtons::Ok, PromptIcon::Error);
    return;
  }
  m_panel->RemoveSelectedRow();
}

}  // namespace carnelio
