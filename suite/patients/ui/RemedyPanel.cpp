/*
 * Shows one symptom's remedies and keeps the list rows parallel to lines_, so a row number means
 * the same remedy in both. ShowSymptom collects, sorts and fills; the radio buttons run it again
 * on the stored symptom. Choosing a row, filling and searching all end in ShowLine, which reads
 * the grade and abbreviation back from the row's text.
 */
#include "suite/patients/ui/RemedyPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextEdit>

#include "suite/repertory/RemedyTable.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {

// The context is kept by reference, so it must outlive the panel; the texts are needed only during
// construction.
RemedyPanel::RemedyPanel(const SymptomListContext& context, const RemedyPanelTexts& texts, QWidget* parent)
    : QWidget(parent), context_(context), clampErrorGrade_(texts.clampErrorGrade) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  group_ = new QGroupBox("Remedy List (0)", this);
  group_->setObjectName("remedyGroup");
  auto* groupLayout = new QVBoxLayout(group_);
  list_ = new QListWidget(group_);
  list_->setObjectName("remedyList");
  groupLayout->addWidget(list_);
  layout->addWidget(group_, 0, 0, 1, 2);

  auto* sortBox = new QGroupBox("Sort By", this);
  auto* sortLayout = new QHBoxLayout(sortBox);
  byGrade_ = new QRadioButton(texts.byGrade, sortBox);
  byGrade_->setObjectName("byGrade");
  byName_ = new QRadioButton("&Remedy", sortBox);
  byName_->setObjectName("byName");
  byGrade_->setChecked(true);
  sortLayout->addWidget(byGrade_);
  sortLayout->addWidget(byName_);
  layout->addWidget(sortBox, 1, 0, 1, 2);

  layout->addWidget(new QLabel(texts.searchLabel, this), 2, 0);
  search_ = new QLineEdit(this);
  search_->setObjectName("remedySearch");
  layout->addWidget(search_, 2, 1);

  auto* nameBox = new QGroupBox("Full Remedy Name", this);
  auto* nameLayout = new QVBoxLayout(nameBox);
  fullName_ = new platform::RichTextBox(nameBox);
  fullName_->setObjectName("fullName");
  fullName_->setReadOnly(true);
  fullName_->setMaximumHeight(48);
  nameLayout->addWidget(fullName_);
  layout->addWidget(nameBox, 3, 0, 1, 2);

  // clicked is not emitted by setChecked, so SelectByGrade changes the sort choice without
  // rebuilding the list.
  connect(byGrade_, &QRadioButton::clicked, this, [this] { ShowSymptom(symptom_); });
  connect(byName_, &QRadioButton::clicked, this, [this] { ShowSymptom(symptom_); });
  // An emptied list reports row -1, which has no line to show.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowLine(row);
  });
  connect(search_, &QLineEdit::textChanged, this, &RemedyPanel::Search);
}

std::string RemedyPanel::Abbreviation(int number) const {
  std::string abbreviation;
  if (context_.remedies) context_.remedies->CopyAbbreviation(number, abbreviation);
  return abbreviation;
}

void RemedyPanel::SelectByGrade() { byGrade_->setChecked(true); }

void RemedyPanel::ShowSymptom(SymptomPtr symptom) {
  // The parameter is a copy, so a radio click may pass symptom_ itself and have it moved back
  // here.
  symptom_ = std::move(symptom);
  lines_.clear();
  list_->clear();
  fullName_->clear();
  group_->setTitle("Remedy List (0)");
  if (symptom_) {
    group_->setTitle(QString("Remedy List [%1]").arg(symptom_->RemedyCount()));
    CollectedRemedies collected = CollectRemedies(
        *symptom_, [this](int n) { return Abbreviation(n); }, clampErrorGrade_);
    if (collected.levelError) platform::Prompt("Error In Level");
    lines_ = std::move(collected.lines);
  }
  // Sorting has to come before Fill: Search returns an index into lines_ that is used as a list
  // row.
  SortRemedies(lines_, byGrade_->isChecked());
  Fill();
}

void RemedyPanel::Fill() {
  // With the list's signals held, setCurrentRow does not reach ShowLine through the connection, so
  // it is called once, directly.
  QSignalBlocker block(list_);
  for (const RemedyLine& line : lines_) list_->addItem(platform::ToQString(RemedyLineText(line)));
  if (!lines_.empty()) {
    list_->setCurrentRow(0);
    ShowLine(0);
  }
}

void RemedyPanel::ShowLine(int row) {
  if (row < 0 || row >= list_->count()) return;
  // The row text is the source here, so what RemedyLineText writes must stay readable for
  // ParseRemedyLineText.
  const ShownRemedy shown = ParseRemedyLineText(platform::FromQString(list_->item(row)->text()));
  shownGrade_ = shown.grade;
  std::string name = shown.abbreviation;
  if (context_.remedies && context_.fullName) {
    int number = 0;
    std::string abbreviation = shown.abbreviation;
    // The abbreviation stays as the shown name unless the table finds its number and fullName
    // returns a text for it.
    if (context_.remedies->FindByAbbreviation(number, abbreviation)) {
      const std::string full = context_.fullName(number);
      if (!full.empty()) name = full;
    }
  }
  fullName_->clear();
  fullName_->setTextColor(GradeColour(shownGrade_));
  fullName_->setPlainText(platform::ToQString(name));
  // The colour is merged over the whole document, so the text just set takes it and keeps its
  // other character formats.
  QTextCursor all(fullName_->document());
  all.select(QTextCursor::Document);
  QTextCharFormat colour;
  colour.setForeground(GradeColour(shownGrade_));
  all.mergeCharFormat(colour);
}

void RemedyPanel::Search(const QString& typed) {
  const int row = FindRemedyLine(lines_, platform::FromQString(typed));
  // Text that matches no line leaves the selection and the full name as they were.
  if (row < 0) return;
  QSignalBlocker block(list_);
  list_->setCurrentRow(row);
  ShowLine(row);
}

}  // namespace suite
