/*
 * Offers a patient's follow-up visits and writes the chosen ones into a case package. The
 * constructor reads the visits into rows_ and adds one list line for each, in the same order.
 * Lines picked by hand, a date range and Select All exclude one another, and the two check box
 * handlers keep the controls in step with that. Continue collects the visits through Chosen and
 * writes them; RunSelectFollowups reports whether the writing worked.
 */
#include "suite/patients/ui/CSelectFollowupDlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "suite/patients/CasePackage.h"
#include "suite/patients/DamagedRows.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

// Headings and widths are indexed by field number, so both must keep the order in which
// FollowUpFields holds its values; field 0 is the visit date.
constexpr const char* kHeads[kFollowUpFields] = {"Visit Date", "Complaints", "Prescription",
                                                 "Potency",    "Repetition", "Evaluation Code"};
constexpr int kWidths[kFollowUpFields] = {70, 225, 225, 50, 75, 200};

platform::db::DateTime DateOf(const QDate& d) { return platform::db::DateTime::Date(d.year(), d.month(), d.day()); }

}  // namespace

CSelectFollowupDlg::CSelectFollowupDlg(platform::db::Database& db, std::string regno, CasePackage& package,
                                       std::function<void(unsigned long)> showHelp, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(showHelp), parent), regno_(std::move(regno)), package_(package) {
  setObjectName("CSelectFollowupDlg");
  setWindowTitle("Bundora - Select Followup");
  list_ = new QTreeWidget(this);
  list_->setObjectName("followUpList");
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setColumnCount(int(kFollowUpFields));
  QStringList heads;
  for (const char* head : kHeads) heads << head;
  list_->setHeaderLabels(heads);
  for (int i = 0; i < int(kFollowUpFields); ++i) list_->setColumnWidth(i, kWidths[i]);
  between_ = new QCheckBox("&Select between two Dates :", this);
  first_ = new QDateEdit(this);
  last_ = new QDateEdit(this);
  for (QDateEdit* date : {first_, last_}) {
    date->setDisplayFormat("dd/MM/yyyy");
    date->setCalendarPopup(true);
    date->setDate(QDate::currentDate());
    // The dates open only when the range box is ticked; until then the list is the active way to
    // choose.
    date->setEnabled(false);
  }
  all_ = new QCheckBox("Select &All", this);
  auto* next = new QPushButton("&Continue >>", this);
  auto* cancel = new QPushButton("Cancel", this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(list_, 0, 0, 1, 5);
  layout->addWidget(between_, 1, 0);
  layout->addWidget(first_, 1, 1);
  layout->addWidget(last_, 1, 2);
  layout->addWidget(all_, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 2, 0, 1, 5);
  // The clicked signal fires for the user but not for setChecked. With toggled, Select All would
  // untick the range box, run OnBetweenDates with false and so enable the list it had just
  // disabled.
  connect(between_, &QCheckBox::clicked, this, &CSelectFollowupDlg::OnBetweenDates);
  connect(all_, &QCheckBox::clicked, this, &CSelectFollowupDlg::OnSelectAll);
  connect(next, &QPushButton::clicked, this, &CSelectFollowupDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CSelectFollowupDlg::reject);

  std::vector<std::string> damaged;
  try {
    // A registration number that is not an integer is not looked up and leaves the list empty.
    // Rows that cannot be read are collected in damaged and do not stop the others.
    if (const std::optional<long> number = platform::ParseInteger<long>(regno_))
      for (const FollowUpVisit& visit : CFollowRec(db).Select(*number, &damaged))
        rows_.push_back(FollowUpFieldsOf(visit));
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
  }
  // The good visits are offered all the same.
  if (!damaged.empty())
    platform::Prompt(DamagedRowsMessage(damaged), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  // Line i of the list must stay row i of rows_, because Chosen pairs them by index. Turning on
  // sorting in the tree would break that pairing.
  for (const FollowUpFields& row : rows_) {
    QStringList cells;
    for (const std::string& field : row) cells << platform::ToQString(field);
    list_->addTopLevelItem(new QTreeWidgetItem(cells));
  }
  resize(900, 360);
}

// Ticking the range enables the dates, disables the list and drops Select All. Unticking gives
// control back to the list.
void CSelectFollowupDlg::OnBetweenDates(bool checked) {
  between_->setChecked(checked);
  first_->setEnabled(checked);
  last_->setEnabled(checked);
  list_->setEnabled(!checked);
  if (checked) all_->setChecked(false);
}

void CSelectFollowupDlg::OnSelectAll(bool checked) {
  all_->setChecked(checked);
  list_->setEnabled(!checked);
  if (checked) {
    first_->setEnabled(false);
    last_->setEnabled(false);
    between_->setChecked(false);
  }
}

// A date range can give an empty result without being refused, and so can Select All; only picking
// by hand with nothing selected sets refused.
std::vector<FollowUpFields> CSelectFollowupDlg::Chosen(bool& refused) const {
  refused = false;
  if (between_->isChecked()) return FollowUpsBetween(rows_, DateOf(first_->date()), DateOf(last_->date()));
  std::vector<FollowUpFields> chosen;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    const FollowUpFields& row = rows_[std::size_t(i)];
    // Select All skips visits without a date, while a line picked by hand is taken as it is. Of
    // three visits with the second undated, Select All gives the first and third, but the second
    // can still be selected by itself.
    if (all_->isChecked() ? !row[0].empty() : list_->topLevelItem(i)->isSelected()) chosen.push_back(row);
  }
  refused = chosen.empty() && !all_->isChecked();
  return chosen;
}

void CSelectFollowupDlg::accept() {
  bool refused = false;
  const std::vector<FollowUpFields> chosen = Chosen(refused);
  if (refused) {
    platform::Prompt("Please select the Followups from the list that \nyou would like to include in the \"Bundora\".",
                     platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  try {
    package_.WriteFollowUps(regno_, FollowUpFileText(chosen));
  } catch (const PackageError& e) {
    // A failed write still closes the dialog as accepted, so this mark is the only way the caller
    // learns of it.
    writeFailed_ = true;
    platform::PromptFailure(e);
  }
  QDialog::accept();
}

// False means that writing the package failed. A patient without visits gets a message and counts
// as success, and the result of the dialog itself is not looked at.
bool RunSelectFollowups(platform::db::Database& db, const std::string& regno, CasePackage& package,
                        std::function<void(unsigned long)> showHelp, QWidget* parent) {
  CSelectFollowupDlg dialog(db, regno, package, std::move(showHelp), parent);
  if (dialog.Empty()) {
    platform::Prompt("There are no Followup's for the selected patient.");
    return true;
  }
  platform::RunModal(dialog);
  return !dialog.WriteFailed();
}

}  // namespace suite
