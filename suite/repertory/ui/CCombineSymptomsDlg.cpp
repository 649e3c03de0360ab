/*
 * Joins the rubrics of a caller-owned selection into one combined symptom and passes it to the
 * host for recording or to the combined-symptom store. The flag combined_ splits the dialog's life
 * in two: before OnCombine the lists browse single rubrics, afterwards they show the merged
 * result, and nothing switches back. remedies_ holds what the remedy list shows, and after
 * combining it is also the data that is recorded and stored. Recording and saving both end in
 * Finish, which empties the selection and closes.
 */
#include "suite/repertory/ui/CCombineSymptomsDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/ui/CCombinedNameDlg.h"
#include "suite/repertory/ui/RepertoryDialogLook.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

// Shows one prompt per text, in order; an empty list shows nothing.
void PromptAll(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) platform::Prompt(text);
}

}  // namespace

CCombineSymptomsDlg::CCombineSymptomsDlg(CombineHost& host, CombineSelection& selection, QWidget* parent)
    : QDialog(parent), host_(host), selection_(selection) {
  setWindowTitle("Combine Symptoms");
  setObjectName("CCombineSymptomsDlg");
  BuildControls();
  RefillRubrics();
  // RefillRubrics blocks the list's signals, so the first rubric's remedies have to be shown by
  // hand. An empty selection is handled there as a row out of range.
  ShowRubric(0);
  AnswerHelp(*this, [this] { host_.Help(364); });
}

void CCombineSymptomsDlg::BuildControls() {
  rubrics_ = new QListWidget(this);
  rubrics_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  remedyList_ = new QTreeWidget(this);
  remedyList_->setRootIsDecorated(false);
  remedyList_->setHeaderLabels({"Remedy Name", "Drug Mark", "Intensity"});
  remedyList_->setColumnWidth(0, 100);
  remedyList_->setColumnWidth(1, 200);
  remedyList_->setColumnWidth(2, 75);
  remedyList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  remedyList_->setStyleSheet("QTreeWidget::item { border: 1px solid #d0d0d0; }");  // grid lines
  selectedLabel_ = new QLabel(this);
  totalLabel_ = new QLabel(this);
  auto* sortLabel = new QLabel("Remedy Sorting:", this);
  byMark_ = new QRadioButton("Drug &Mark", this);
  byRemedy_ = new QRadioButton("R&emedy", this);
  byMark_->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{rubrics_, remedyList_, selectedLabel_, totalLabel_, sortLabel,
                                                    byMark_, byRemedy_})
    UseArial(w);
  UsePaleBackground(remedyList_);
  for (QLabel* l : {selectedLabel_, totalLabel_, sortLabel}) UseRedText(l);

  addMore_ = MakeImageButton(this, "&Add More ", QStyle::SP_FileDialogNewFolder,
                             "Click to Add more Symptom to Selected Symptoms");
  combine_ = MakeImageButton(this, "Com&bine", QStyle::SP_ArrowRight, "Click to Combine the Symptoms");
  record_ = MakeImageButton(this, "&Record", QStyle::SP_DialogApplyButton, "Click to Record the Combined Symptom");
  save_ = MakeImageButton(this, "&Save", QStyle::SP_DialogSaveButton,
                          "Click to Save the Combined Symptom to Combine Symptom Repertory");
  delete_ = MakeImageButton(this, "&Delete", QStyle::SP_TrashIcon, "Click to delete symptom from Selected Symptoms");
  auto* cancel =
      MakeImageButton(this, "&Cancel", QStyle::SP_DialogCancelButton, "Close Window and delete all Selected Symptoms");
  // Record and Save wait for OnCombine; the state of Combine is set again by RefillRubrics from
  // the number of rubrics.
  record_->setEnabled(false);
  save_->setEnabled(false);
  combine_->setEnabled(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(selectedLabel_, 0, 0);
  layout->addWidget(rubrics_, 1, 0);
  layout->addWidget(totalLabel_, 2, 0);
  layout->addWidget(remedyList_, 3, 0);
  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(sortLabel);
  sortRow->addWidget(byMark_);
  sortRow->addWidget(byRemedy_);
  sortRow->addStretch();
  layout->addLayout(sortRow, 4, 0);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b :
       {static_cast<QPushButton*>(addMore_), static_cast<QPushButton*>(combine_), static_cast<QPushButton*>(record_),
        static_cast<QPushButton*>(save_), static_cast<QPushButton*>(delete_), static_cast<QPushButton*>(cancel)})
    buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons, 0, 1, 5, 1);
  resize(640, 480);

  // Add More closes with the selection intact, so the caller can extend it and open the dialog
  // again. Cancel goes through the overridden reject, which empties it.
  connect(addMore_, &QPushButton::clicked, this, &QDialog::accept);
  connect(combine_, &QPushButton::clicked, this, &CCombineSymptomsDlg::OnCombine);
  connect(record_, &QPushButton::clicked, this, &CCombineSymptomsDlg::OnRecord);
  connect(save_, &QPushButton::clicked, this, &CCombineSymptomsDlg::OnSave);
  connect(delete_, &QPushButton::clicked, this, &CCombineSymptomsDlg::OnDelete);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(rubrics_, &QListWidget::currentRowChanged, this, [this](int row) {
    // After combining, the list holds only the combined name; without this check its row 0 would
    // be taken for the first source rubric and replace the merged remedies.
    if (!combined_) ShowRubric(row);
  });
  for (QRadioButton* radio : {byMark_, byRemedy_})
    connect(radio, &QRadioButton::clicked, this,
            [this] { combined_ ? ShowMerged() : ShowRubric(rubrics_->currentRow()); });
}

RemedySort CCombineSymptomsDlg::Sort() const {
  return byRemedy_->isChecked() ? RemedySort::Remedy : RemedySort::DrugMark;
}

// Reloads the list from selection_ with signals blocked, so that clearing and refilling do not
// trigger ShowRubric for passing rows. Callers therefore call ShowRubric themselves afterwards.
// Combine needs at least two rubrics: with one left, the button goes grey.
void CCombineSymptomsDlg::RefillRubrics() {
  QSignalBlocker block(rubrics_);
  rubrics_->clear();
  for (const std::string& text : selection_.texts) rubrics_->addItem(platform::ToQString(text));
  rubrics_->setCurrentRow(0);
  selectedLabel_->setText(QString("Selected Symptoms: %1").arg(selection_.Count()));
  combine_->setEnabled(selection_.Count() >= 2);
}

// Used only while browsing, since it replaces remedies_ with those of a single rubric. A row out
// of range empties the list and shows a total of 0.
void CCombineSymptomsDlg::ShowRubric(int row) {
  if (row < 0 || std::size_t(row) >= selection_.Count()) {
    remedies_.clear();
    FillRemedies(0);
    return;
  }
  const std::string& bytes = selection_.remedyBytes[std::size_t(row)];
  remedies_ = MergeRemedies({bytes}, host_.Remedies(), Sort());
  FillRemedies(DecodeRemedyEntries(bytes).size());
}

// Merges the remedies of all selected rubrics. The total here is the number of merged rows, while
// ShowRubric passes the number of decoded entries.
void CCombineSymptomsDlg::ShowMerged() {
  remedies_ = MergeRemedies(selection_.remedyBytes, host_.Remedies(), Sort());
  FillRemedies(remedies_.size());
}

// Redraws the list from remedies_, which the caller must have set first; entryCount affects only
// the label. The third column shows rubricCount.
void CCombineSymptomsDlg::FillRemedies(std::size_t entryCount) {
  remedyList_->clear();
  for (const CombinedRemedy& r : remedies_)
    remedyList_->addTopLevelItem(new QTreeWidgetItem(
        {platform::ToQString(r.abbreviation), QString::number(r.grade), QString::number(r.rubricCount)}));
  if (remedyList_->topLevelItemCount() > 0) remedyList_->setCurrentItem(remedyList_->topLevelItem(0));
  totalLabel_->setText(QString(" Total Remedies : %1").arg(entryCount));
}

void CCombineSymptomsDlg::OnCombine() {
  // Checked here as well as through the button's state, because the method is public and can be
  // called directly.
  if (selection_.Count() < 2) {
    platform::Prompt("Please select more symptom(s) to combine");
    return;
  }
  const CombineStore store = host_.Store();
  // The name dialog calls this check while it is open, and the lambda holds store by reference, so
  // store has to outlive the dialog; it is declared first for that reason.
  CCombinedNameDlg name(
      [&store](const std::string& text) { return CombinedRecordExists(CombinedChapterPaths(store.repdataRoot), text); },
      this);
  // No member has changed up to here, so cancelling the name dialog returns to browsing as before.
  if (platform::RunModal(name) != QDialog::Accepted) return;
  // The ending ": " becomes part of the name that is checked, recorded and stored. A name of "[CO]
  // Fear" is kept as "[CO] Fear: ".
  combinedName_ = name.CombinedName() + ": ";
  kind_ = name.Kind();
  combined_ = true;
  record_->setEnabled(true);
  save_->setEnabled(true);
  combine_->setEnabled(false);
  // The source rubrics are fixed from now on: the sort buttons merge again from selection_, so a
  // change to it would alter the result under the chosen name.
  addMore_->setEnabled(false);
  delete_->setEnabled(false);
  {
    QSignalBlocker block(rubrics_);
    rubrics_->clear();
    rubrics_->addItem(platform::ToQString(combinedName_));
  }
  ShowMerged();
}

// Returns true when the host gave at least one reason against the symptom, after showing them all.
// It runs before anything is recorded or stored, so a refusal leaves the dialog open and
// unchanged.
bool CCombineSymptomsDlg::RefuseRecording() {
  const std::vector<std::string> refusals = host_.RecordRefusals(combinedName_, CombinedRemedyBytes(remedies_));
  PromptAll(refusals);
  return !refusals.empty();
}

// Records first and then offers to store; declining the offer still finishes the dialog. Before
// combining, the call does nothing.
void CCombineSymptomsDlg::OnRecord() {
  if (!combined_ || RefuseRecording()) return;
  host_.Record(combinedName_, CombinedRemedyBytes(remedies_), kind_);
  if (platform::Prompt("Would you like to save this combined symptom to \n Combine Symptom Repertory for future "
                       "reference?",
                       platform::PromptButtons::YesNo, platform::PromptIcon::Question) == platform::PromptAnswer::Yes)
    StoreInRepertory();
  addMore_->setEnabled(false);
  Finish();
}

// The counterpart of OnRecord: storing is certain and recording is the question. The host's
// refusals apply even if the user then declines to record.
void CCombineSymptomsDlg::OnSave() {
  if (!combined_ || RefuseRecording()) return;
  if (platform::Prompt("Would you like to record this symptom also?", platform::PromptButtons::YesNo,
                       platform::PromptIcon::Question) == platform::PromptAnswer::Yes)
    host_.Record(combinedName_, CombinedRemedyBytes(remedies_), kind_);
  StoreInRepertory();
  Finish();
}

void CCombineSymptomsDlg::StoreInRepertory() {
  // The record text is "2 " + the combined name, which already ends in ": ".
  const std::string recordText = "2 " + combinedName_;
  try {
    // Texts returned by the store are shown one by one and do not hold back the success message;
    // only the exception does. For the name "[CO] Fear: " the record text is "2 [CO] Fear: ".
    PromptAll(StoreCombinedSymptom(host_.Store(), recordText, CombinedRemedyBytes(remedies_), selection_));
  } catch (const CombineStoreError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return;
  }
  platform::Prompt("Selected symptoms successfully combined");
}

// Closes with the same result code as Add More; the caller can tell them apart by the selection,
// which is empty here.
void CCombineSymptomsDlg::Finish() {
  selection_.Clear();
  accept();
}

void CCombineSymptomsDlg::OnDelete() {
  const int row = rubrics_->currentRow();
  if (combined_ || row < 0 || std::size_t(row) >= selection_.Count()) return;
  // A copy, not a reference: Remove changes the list that the text comes from, and the text is
  // still its argument.
  const std::string text = selection_.texts[std::size_t(row)];
  if (platform::Prompt("Do you want to Delete " + text + " from Selected Symptoms list?",
                       platform::PromptButtons::YesNo) != platform::PromptAnswer::Yes)
    return;
  selection_.Remove(text);
  // With nothing left to show, the dialog closes instead of staying open on an empty list.
  if (selection_.Count() == 0) {
    accept();
    return;
  }
  RefillRubrics();
  ShowRubric(0);
}

// Qt also routes the window's close button through here, so closing that way empties the selection
// too, whether or not the rubrics were combined.
void CCombineSymptomsDlg::reject() {
  selection_.Clear();
  QDialog::reject();
}

}  // namespace suite
