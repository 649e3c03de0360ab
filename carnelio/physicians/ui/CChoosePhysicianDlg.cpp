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

constexpr const char* kOrderColumns[] = {"IDDR", "FNAME", "MNAME", "LNAME"};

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
  return [&db, &context](int column, bool descending) {
    std::string sql = "SELECT \"IDDR\", \"FNAME\", \"MNAME\", \"LNAME\" FROM \"PHYSIDAT\"";
    if (column >= 0 && column < 4)
      sql += std::string(" ORDER BY \"") + kOrderColumns[column] + "\"" + (descending ? " DESC" : "");
    std::vector<QStringList> rows;
    try {
      platform::db::Statement st = db.Prepare(sql);
      while (st.Step()) {
        const std::string id = std::to_string(st.ColumnInt(0));
        if (id == context.m_strActivePhysicianId) continue;
        rows.push_back(
            {ToQString(id), ToQString(st.ColumnText(1)), ToQString(st.ColumnText(2)), ToQString(st.ColumnText(3))});
      }
    } catch (const std::exception& e) {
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

  m_panel->FillBy(0, false);
}

bool CChoosePhysicianDlg::PasswordGiven(const std::string& id) {
  CPhysicianPasswordDlg password(m_context, m_db, m_settings, id, CPhysicianPasswordDlg::kLogin, m_help, this);
  return platform::RunModal(password) == QDialog::Accepted;
}

void CChoosePhysicianDlg::MakeActive() {
  const std::string id = m_panel->SelectedRegNo();
  if (id.empty()) {
    Prompt(kNoPhysiciansListed, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  if (!PasswordGiven(id)) return;
  const std::string name =
      DoctorName(platform::FromQString(m_panel->SelectedText(1)), platform::FromQString(m_panel->SelectedText(2)),
                 platform::FromQString(m_panel->SelectedText(3)));
  try {
    suite::WriteActivePhysician(m_settings, id, name);
  } catch (const std::exception& e) {  // the physician before stays active
    platform::PromptFailure(e);
    return;
  }
  m_context.m_strActivePhysicianName = name;
  m_context.m_strActivePhysicianId = id;
  StampActivePhysician(m_context, m_db);
  m_context.SetPhysicianFormMode(true);
  // No patient is current any more, as after New Patient.
  m_context.m_strPatRegNo.clear();
  SetPatientOpen(m_context, false);
  if (id != m_strActivePhysicianId && m_activeChanged) m_activeChanged();
  accept();
}

void CChoosePhysicianDlg::OnDelete() {
  if (m_panel->RowCount() == 0) {
    Prompt(kNoPhysiciansListed, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  const std::string id = m_panel->SelectedRegNo();
  const std::optional<long> iddr = platform::ParseInteger<long>(id);
  if (!iddr) {
    Prompt(kSelectPhysicianToDelete, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  if (!PasswordGiven(id)) return;
  if (m_settings.GetString("Physician Info", "IDDR", "").substr(0, 75) == id) {
    Prompt(kDefaultPhysicianKept, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  if (Prompt("Do you want to delete Physician with ID '" + id +
                 "' ?\n\nPlease note that once deleted the data connot be recovered",
             PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string failure = DeletePhysician(m_db, m_context.m_szDataRoot, *iddr);
  QApplication::restoreOverrideCursor();
  if (!failure.empty()) {
    Prompt(failure, PromptButtons::Ok, PromptIcon::Error);
    return;
  }
  m_panel->RemoveSelectedRow();
}

}  // namespace carnelio
