/*
 * Lists the physicians, lets the user choose one, asks for a password where one is needed and
 * records the choice in the settings. FillList keeps physicians_, stamps_ and the table rows in
 * step, so a row's index leads both to the record and to the identity it was listed under.
 * OnSelect checks that identity before and after the password and only then fills in the chosen id
 * and name and closes the dialog. When RowThere finds the row gone, the list is read again and the
 * dialog stays open.
 */
#include "suite/patients/ui/CSelectPhysicianDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/ui/CSelectPasswordDlg.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

QTableWidget* MakeList() {
  auto* list = new QTableWidget(0, 4);
  list->setObjectName("physicianList");
  list->setHorizontalHeaderLabels({"Dr. Id.", "First Name", "Middle Name", "Last Name"});
  list->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const int widths[] = {50, 130, 125, 127};
  for (int c = 0; c < 4; ++c) list->setColumnWidth(c, widths[c]);
  list->verticalHeader()->hide();
  list->setShowGrid(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QFont font("Times New Roman");
  font.setPixelSize(15);
  font.setWeight(QFont::Normal);
  list->setFont(font);
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 240));
  list->setPalette(palette);
  // Repeats the numbers of `widths` and has to change with them: 50 + 130 + 125 + 127 = 432 pixels
  // of columns, plus the frame on both sides and 4 to spare.
  list->setMinimumWidth(50 + 130 + 125 + 127 + 2 * list->frameWidth() + 4);
  return list;
}

}  // namespace

CSelectPhysicianDlg::CSelectPhysicianDlg(platform::db::Database& db, platform::ProfileFile& settings,
                                         std::string activeIddr, QWidget* parent)
    : QDialog(parent), db_(db), settings_(settings), activeIddr_(std::move(activeIddr)) {
  setWindowTitle("Select Physician");
  list_ = MakeList();
  auto* select = new QPushButton("&Select");
  select->setObjectName("selectButton");
  select->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancelButton");
  connect(select, &QPushButton::clicked, this, &CSelectPhysicianDlg::OnSelect);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The cell's position is dropped because OnSelect works from the selection, as it does for the
  // button.
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { OnSelect(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(select);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  FillList();
}

void CSelectPhysicianDlg::keyPressEvent(QKeyEvent* event) {
  // Every key but F1 goes on to QDialog, which keeps Enter and Escape working.
  if (event->key() != Qt::Key_F1) return QDialog::keyPressEvent(event);
  if (help_) help_(kHelpTopic, kHelpTopicCommand);
}

void CSelectPhysicianDlg::FillList() {
  try {
    physicians_ = CPhySetDao(db_).Select();
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    physicians_.clear();
  }
  stamps_.clear();
  try {  // each row is the physician's row of this identity: his number may be given again meanwhile
    // A number alone does not tell who is meant: if physician 7 is deleted and 7 is given to
    // someone else, the stamp kept here no longer fits and RowThere notices.
    for (const PhysicianRecord& p : physicians_) stamps_.push_back(PhysicianStamp(db_, p.iddr));
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    // A failure at the third of five physicians would leave two stamps for five records; clearing
    // both keeps the indexes in step and shows an empty list.
    physicians_.clear();
    stamps_.clear();
  }
  list_->setRowCount(int(physicians_.size()));
  for (int row = 0; row < int(physicians_.size()); ++row) {
    const PhysicianRecord& p = physicians_[row];
    auto* id = new QTableWidgetItem(QString::number(p.iddr));
    id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table takes ownership of each item and deletes the one it replaces, so refilling needs
    // no clean-up.
    list_->setItem(row, 0, id);
    list_->setItem(row, 1, new QTableWidgetItem(platform::ToQString(p.fname)));
    list_->setItem(row, 2, new QTableWidgetItem(platform::ToQString(p.mname)));
    list_->setItem(row, 3, new QTableWidgetItem(platform::ToQString(p.lname)));
  }
}

// With two or more physicians the password is asked for every time, even from one who has none
// set. A sole physician is asked only if he has one, and a failure to find that out refuses him.
bool CSelectPhysicianDlg::PasswordAccepted(const PhysicianRecord& physician, std::optional<std::int64_t> stamp) {
  bool ask = physicians_.size() > 1;
  if (!ask) {
    try {
      ask = PhysicianHasPassword(db_, physician.iddr);
    } catch (const std::exception& e) {
      platform::PromptFailure(e);
      return false;
    }
  }
  if (!ask) return true;
  CSelectPasswordDlg password(db_, std::to_string(physician.iddr), this);
  password.ForRow(stamp);
  return platform::RunModal(password) == QDialog::Accepted;
}

// The row listed is gone (deleted, his number perhaps given to another): said, and the list read again.
bool CSelectPhysicianDlg::RowThere(const PhysicianRecord& physician, std::optional<std::int64_t> stamp) {
  try {
    if (PhysicianIs(db_, physician.iddr, stamp)) return true;
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    // A failed check does not mean that the row is gone, so the list is left as it is and the user
    // can try again.
    return false;
  }
  platform::Prompt(kPhysicianRowGone, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  FillList();
  return false;
}

void CSelectPhysicianDlg::OnSelect() {
  QList<QTableWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) {
    platform::Prompt("Select the Physician", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  const std::size_t row = std::size_t(selected.front()->row());
  // Copies, not references: RowThere may call FillList, which replaces both vectors while the
  // chosen entry is still in use.
  const PhysicianRecord physician = physicians_.at(row);
  const std::optional<std::int64_t> stamp = stamps_.at(row);
  selectedStamp_ = stamp;
  // The first check spares the user a password for a row that is gone; the second is needed
  // because the row may go while the password dialog is open. Any refusal leaves the dialog open.
  if (!RowThere(physician, stamp) || !PasswordAccepted(physician, stamp) || !RowThere(physician, stamp)) return;

  selectedIddr_ = std::to_string(physician.iddr);
  selectedName_ = PhysicianListName(physician.fname, physician.mname, physician.lname);
  // Compared as text: with "3" active, choosing 3 gives false and 5 gives true. The active id must
  // therefore be written as std::to_string writes it.
  physicianChanged_ = selectedIddr_ != activeIddr_;
  // With writeLater_ set the settings stay untouched and the choice is held only in the members
  // set above.
  if (!writeLater_) WriteChoice();
  accept();
}

void CSelectPhysicianDlg::WriteChoice() {
  try {
    settings_.WriteString("Active Physician", "IDDR", selectedIddr_);
    settings_.WriteString("Active Physician", "Name", selectedName_);
  } catch (const platform::IoError& e) {
    // The physician is chosen all the same; the other programs just do not learn of it.
    platform::PromptFailure(e);
  }
}

}  // namespace suite
