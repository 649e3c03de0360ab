/*
 * Lists the texts of the case's deleted symptoms and puts one or all back through the case's edit
 * functions. A list row serves as the index of the deleted symptom, so a row must leave the list
 * as soon as its symptom is restored. The case is held by reference and has to outlive the dialog.
 */
#include "suite/patients/ui/CUndeleteSymptomDlg.h"

#include <QGridLayout>
#include <QListWidget>
#include <QStyle>

#include "controls/BlinkEdit.h"
#include "controls/ImageButton.h"
#include "suite/cases/SymptomListEdit.h"
#include "suite/patients/ui/SymptomDialogLook.h"
#include "platform/gui/QtText.h"

namespace suite {

CUndeleteSymptomDlg::CUndeleteSymptomDlg(RecordedCase& rc, ShowHelp showHelp, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(showHelp), parent), case_(rc) {
  setObjectName("CUndeleteSymptomDlg");
  setWindowTitle("Undelete Recorded Symptom");
  auto* layout = new QGridLayout(this);
  counter_ = MakeCounter(this, "deletedCounter", controls::RgbColour(224, 245, 254), QFont::Bold);
  layout->addWidget(counter_, 0, 0, 1, 3);
  list_ = new QListWidget(this);
  list_->setObjectName("deletedList");
  list_->setFont(BoldListFont(font()));
  layout->addWidget(list_, 1, 0, 1, 3);
  undelete_ = MakeImageButton(this, "&Undelete", "undeleteButton", QStyle::SP_ArrowBack);
  undeleteAll_ = new QPushButton("Undelete&All", this);
  undeleteAll_->setObjectName("undeleteAllButton");
  auto* ok = MakeImageButton(this, "&OK", "okButton", QStyle::SP_DialogOkButton);
  layout->addWidget(undelete_, 2, 0);
  layout->addWidget(undeleteAll_, 2, 1);
  layout->addWidget(ok, 2, 2);

  // Keeps the order of deletedTexts, because OnUndelete passes the row number on as it is.
  for (const std::string& text : case_.deletedTexts) list_->addItem(platform::ToQString(text));
  ShowCount();
  if (list_->count() > 0) list_->setCurrentRow(0);

  connect(undelete_, &QPushButton::clicked, this, &CUndeleteSymptomDlg::OnUndelete);
  connect(undeleteAll_, &QPushButton::clicked, this, &CUndeleteSymptomDlg::OnUndeleteAll);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CUndeleteSymptomDlg::ShowCount() {
  counter_->setText(QString("Deleted Symptoms (%1)").arg(list_->count()));
  // The buttons follow the case itself, while the number shown counts the rows.
  const bool any = !case_.deleted.empty();
  undelete_->setEnabled(any);
  undeleteAll_->setEnabled(any);
}

void CUndeleteSymptomDlg::OnUndelete() {
  const int row = list_->currentRow();
  // A list can keep a current row that is no longer selected; nothing is restored then.
  if (row < 0 || list_->selectedItems().isEmpty()) return;
  UndeleteSymptom(case_, row);
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete list_->takeItem(row);
  if (list_->count() > 0) list_->setCurrentRow(0);
  ShowCount();
}

void CUndeleteSymptomDlg::OnUndeleteAll() {
  UndeleteAllSymptoms(case_);
  list_->clear();
  // Nothing is left to restore, so the dialog closes by itself.
  accept();
}

}  // namespace suite
