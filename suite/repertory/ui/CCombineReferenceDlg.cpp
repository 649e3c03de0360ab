/*
 * Shows the source rubrics of one stored combined symptom and lets the user browse their remedies.
 * The constructor builds the widgets, parses the reference file into sources_ and selects the
 * first rubric. From then on signals drive it: a rubric row fills remedies_ and the remedy list,
 * and a remedy row shows the full name. Rows of both lists are used directly as indexes into
 * sources_ and remedies_, so list and vector must always be filled in the same order.
 */
#include "suite/repertory/ui/CCombineReferenceDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextEdit>

#include "controls/ImageButton.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/RepertoryDialogLook.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {

namespace {

// Strips spaces only, so a trailing tab or line break stays; a text of nothing but spaces becomes
// empty.
std::string TrimTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

CCombineReferenceDlg::CCombineReferenceDlg(std::string name, const std::filesystem::path& repdataRoot,
                                           const CRemedyTable& remedies, std::function<void()> help, QWidget* parent)
    : QDialog(parent), table_(remedies) {
  setWindowTitle("Combine Symptoms Reference");
  setObjectName("CCombineReferenceDlg");
  // Trimmed before both uses, so the name shown in the dialog is the same one looked up in the
  // reference file.
  name = TrimTrailingBlanks(std::move(name));
  BuildControls(name);
  // When the file cannot be read, sources_ keeps its empty default and the dialog still opens
  // after the prompt, with "Symptoms (0)" and no remedies.
  try {
    sources_ = ParseReferences(platform::ReadFileText(ReferenceFilePath(repdataRoot)), name);
  } catch (const platform::IoError&) {
    platform::Prompt("Error Opening Reference.txt file !");
  }
  for (const std::string& text : sources_.texts) rubrics_->addItem(platform::ToQString(text));
  symptomsLabel_->setText(QString("Symptoms (%1)").arg(sources_.Count()));
  rubrics_->setCurrentRow(0);
  // With an empty list the current row stays -1 and no change signal comes, so this direct call is
  // what writes "Remedies (0)". With rubrics present it merely repeats the fill.
  ShowRubric(rubrics_->currentRow());
  AnswerHelp(*this, std::move(help));
}

void CCombineReferenceDlg::BuildControls(const std::string& name) {
  auto* nameEdit = new QLineEdit(platform::ToQString(name), this);
  nameEdit->setReadOnly(true);
  nameEdit->setToolTip("Combined Symptom");
  rubrics_ = new QListWidget(this);
  rubrics_->setToolTip("Symptoms used for combining the symptom");
  remedyList_ = new QListWidget(this);
  remedyList_->setToolTip("Remedies of selected Reference Symptom");
  fullName_ = new platform::RichTextBox(this);
  fullName_->setReadOnly(true);
  fullName_->setToolTip("Full Name of selected Remedy");
  fullName_->setMaximumHeight(40);
  remediesLabel_ = new QLabel(this);
  symptomsLabel_ = new QLabel(this);
  search_ = new QLineEdit(this);
  search_->setToolTip("Search Remedy from selected symptom");
  byMark_ = new QRadioButton("Drug &Mark", this);
  byMark_->setToolTip("Shows remedies with max Intensity first");
  byMark_->setChecked(true);
  byRemedy_ = new QRadioButton("&Remedy", this);
  byRemedy_->setToolTip("Shows remedies Alphabaticaly");
  auto* ok = MakeImageButton(this, "OK", QStyle::SP_DialogOkButton, "Close Window");
  for (QWidget* w : std::initializer_list<QWidget*>{rubrics_, remedyList_, fullName_}) UseArial(w);
  for (QWidget* w : std::initializer_list<QWidget*>{nameEdit, remediesLabel_, symptomsLabel_}) UseArial(w, 600);
  for (QWidget* w : std::initializer_list<QWidget*>{rubrics_, remedyList_}) UsePaleBackground(w);
  for (QLabel* l : {remediesLabel_, symptomsLabel_}) UseRedText(l);

  auto* layout = new QGridLayout(this);
  layout->addWidget(nameEdit, 0, 0, 1, 2);
  layout->addWidget(symptomsLabel_, 1, 0);
  layout->addWidget(remediesLabel_, 1, 1);
  layout->addWidget(rubrics_, 2, 0, 3, 1);
  layout->addWidget(search_, 2, 1);
  layout->addWidget(remedyList_, 3, 1);
  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(byMark_);
  sortRow->addWidget(byRemedy_);
  layout->addLayout(sortRow, 4, 1);
  layout->addWidget(fullName_, 5, 0);
  layout->addWidget(ok, 5, 1);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 1);
  resize(640, 480);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(rubrics_, &QListWidget::currentRowChanged, this, &CCombineReferenceDlg::ShowRubric);
  connect(remedyList_, &QListWidget::currentRowChanged, this, &CCombineReferenceDlg::ShowFullName);
  connect(search_, &QLineEdit::textEdited, this, &CCombineReferenceDlg::FindTyped);
  // clicked fires only for the button the user pressed, whereas toggled would fire for both
  // buttons and fill the list twice.
  for (QRadioButton* radio : {byMark_, byRemedy_})
    connect(radio, &QRadioButton::clicked, this, [this] { ShowRubric(rubrics_->currentRow()); });
}

// Rebuilds the remedy side for one rubric, also when only the sort order changed. A row outside
// sources_, such as -1 for no selection, leaves the list empty with a count of 0.
void CCombineReferenceDlg::ShowRubric(int row) {
  remedyList_->clear();
  remedies_.clear();
  if (row < 0 || std::size_t(row) >= sources_.Count()) {
    remediesLabel_->setText("Remedies (0)");
    return;
  }
  const std::string& bytes = sources_.remedyBytes[std::size_t(row)];
  // A single rubric goes through the merge as a list of one, which gives it the same sorting and
  // remedy look-up as a combined symptom.
  remedies_ = MergeRemedies({bytes}, table_, byRemedy_->isChecked() ? RemedySort::Remedy : RemedySort::DrugMark);
  // The count comes from the decoded entries of the rubric, not from the rows of the merged list.
  remediesLabel_->setText(QString("Remedies (%1)").arg(DecodeRemedyEntries(bytes).size()));
  for (const CombinedRemedy& r : remedies_)
    remedyList_->addItem(QString::number(r.grade) + ": " + platform::ToQString(r.abbreviation));
  // Must come after remedies_ and the list are both filled: the row change calls ShowFullName,
  // which indexes remedies_ by row.
  remedyList_->setCurrentRow(0);
}

// Reads the row from the list rather than from the signal. The old name is cleared first, so it
// does not linger when no remedy is selected.
void CCombineReferenceDlg::ShowFullName() {
  const int row = remedyList_->currentRow();
  fullName_->clear();
  if (row < 0 || std::size_t(row) >= remedies_.size()) return;
  const CombinedRemedy& remedy = remedies_[std::size_t(row)];
  const RemedyData* data = table_.Find(remedy.number);
  QPalette palette = fullName_->palette();
  palette.setColor(QPalette::Text, GradeColour(remedy.grade));
  fullName_->setPalette(palette);
  // A remedy number that the table does not know gives a blank name instead of a null access.
  fullName_->setPlainText(data ? platform::ToQString(data->fullName) : QString());
}

// Moves to the first remedy, in the current sort order, whose abbreviation starts with the typed
// text, ignoring ASCII case. With rows "Bell", "acon", "Acet", typing "AC" selects row 1. Empty
// text or no match leaves the selection where it was.
void CCombineReferenceDlg::FindTyped(const QString& typed) {
  const std::string prefix = platform::AsciiLowerCopy(platform::FromQString(typed));
  if (prefix.empty()) return;
  for (std::size_t i = 0; i < remedies_.size(); ++i) {
    if (platform::AsciiLowerCopy(remedies_[i].abbreviation).starts_with(prefix)) {
      remedyList_->setCurrentRow(int(i));
      remedyList_->scrollToItem(remedyList_->item(int(i)));
      return;
    }
  }
}

}  // namespace suite
