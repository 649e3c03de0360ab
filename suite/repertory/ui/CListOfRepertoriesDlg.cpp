/*
 * Builds a set of chapters from three linked lists and hands it back as table positions. Selecting
 * a repertory reloads the chapter list, adding moves a chapter or a whole repertory into choice_,
 * and the list of chosen chapters is redrawn from choice_ after each change. The "Select All
 * Chapters" box mirrors whether a whole repertory is chosen, so several handlers set its state.
 * Both OK and Cancel fill result_, which is read once the dialog has run.
 */
#include "suite/repertory/ui/CListOfRepertoriesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "controls/ImageButton.h"
#include "suite/repertory/RepSrCls.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr char kChapterMode[] = "Chapter";
constexpr char kRepertoryMode[] = "Repertory";

QFont ListFont(QFont font, int weight) {
  font.setPixelSize(16);
  font.setWeight(QFont::Weight(weight));
  return font;
}

std::vector<std::string> ItemTexts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(platform::FromQString(list.item(i)->text()));
  return texts;
}

// On the repertory list the new current row also fires the selection signal, which reloads the
// chapter list.
void SelectRow(QListWidget& list, int row) {
  list.setCurrentRow(row);
  if (QListWidgetItem* item = list.item(row)) list.scrollToItem(item, QAbstractItemView::PositionAtTop);
}

}  // namespace

CListOfRepertoriesDlg::CListOfRepertoriesDlg(CRepSrCls& engine, HelpTopicRunner help, QWidget* parent)
    : CRepertoryDialog(kHelpTopic, std::move(help), parent), engine_(engine) {
  setObjectName("CListOfRepertoriesDlg");
  setWindowTitle("List Of Repertories");
  BuildControls();

  std::vector<std::string> names;
  std::vector<int> ends;
  // The ranges must be ready before the first row is selected below: the selection signal is
  // already connected, and its handler looks the repertory up in ranges_.
  engine_.GetRepertoryFiles(names, ends);
  ranges_ = RepertoryChapterRanges(names, ends);
  // The table belongs to the caller's engine and the dialog does not set these flags again, not
  // even on OK; the choice travels in the result alone.
  for (auto& [position, chapter] : engine_.ChapterTable()) chapter.Enabled = 0;
  repertories_->addItem(kDefaultRepertory);
  repertories_->setCurrentRow(0);
  OnRepertoryChosen();
  searchIn_->setCurrentIndex(searchIn_->findText(kChapterMode));
}

void CListOfRepertoriesDlg::BuildControls() {
  auto* layout = new QGridLayout(this);
  repertories_ = new QListWidget(this);
  repertories_->setObjectName("repertoryList");
  repertories_->setFont(ListFont(font(), 500));
  chapters_ = new QListWidget(this);
  chapters_->setObjectName("chapterList");
  chapters_->setFont(ListFont(font(), 500));
  chosen_ = new QListWidget(this);
  chosen_->setObjectName("chosenList");
  chosen_->setFont(ListFont(font(), 400));
  allChapters_ = new QCheckBox("&Select All Chapters", this);
  allChapters_->setObjectName("allChaptersBox");
  auto* add = AddImageButton("&Add", "addButton", QStyle::SP_ArrowRight);
  auto* remove = AddImageButton("&Remove", "removeButton", QStyle::SP_ArrowLeft);
  auto* del = AddImageButton("&Delete", "deleteButton", QStyle::SP_TrashIcon);
  del->hide();
  search_ = new QLineEdit(this);
  search_->setObjectName("searchEdit");
  searchIn_ = new QComboBox(this);
  searchIn_->setObjectName("searchInCombo");
  searchIn_->addItems({kChapterMode, kRepertoryMode});  // the sorted order of the two
  auto* ok = AddImageButton("OK", "okButton", QStyle::SP_DialogOkButton);
  auto* cancel = AddImageButton("Cancel", "cancelButton", QStyle::SP_DialogCancelButton);

  layout->addWidget(repertories_, 0, 0, 3, 1);
  layout->addWidget(chapters_, 0, 1, 3, 1);
  layout->addWidget(add, 0, 2);
  layout->addWidget(remove, 1, 2);
  layout->addWidget(del, 2, 2);
  layout->addWidget(chosen_, 0, 3, 3, 1);
  layout->addWidget(allChapters_, 3, 1);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel("Search", this));
  searchRow->addWidget(search_);
  searchRow->addWidget(new QLabel("In", this));
  searchRow->addWidget(searchIn_);
  layout->addLayout(searchRow, 4, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 4, 3);

  connect(repertories_, &QListWidget::itemSelectionChanged, this, &CListOfRepertoriesDlg::OnRepertoryChosen);
  connect(chapters_, &QListWidget::itemDoubleClicked, this, &CListOfRepertoriesDlg::OnAdd);
  connect(add, &QPushButton::clicked, this, &CListOfRepertoriesDlg::OnAdd);
  // clicked comes from the user's action and not from setChecked(), so the other handlers can set
  // the box without adding or removing an entry.
  connect(allChapters_, &QCheckBox::clicked, this, &CListOfRepertoriesDlg::OnSelectAllChapters);
  connect(chosen_, &QListWidget::itemSelectionChanged, this, &CListOfRepertoriesDlg::OnChosenSelected);
  connect(remove, &QPushButton::clicked, this, &CListOfRepertoriesDlg::OnRemove);
  connect(del, &QPushButton::clicked, this, &CListOfRepertoriesDlg::OnRemove);
  connect(search_, &QLineEdit::textChanged, this, &CListOfRepertoriesDlg::OnSearch);
  connect(searchIn_, &QComboBox::currentIndexChanged, this, &CListOfRepertoriesDlg::OnSearchMode);
  connect(ok, &QPushButton::clicked, this, &CListOfRepertoriesDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CListOfRepertoriesDlg::reject);
}

const RepertoryChapters* CListOfRepertoriesDlg::SelectedRange() const {
  const QListWidgetItem* item = repertories_->currentItem();
  return item ? FindRepertory(ranges_, platform::FromQString(item->text())) : nullptr;
}

// Brings the box and the chapter list in line with the current repertory. When the repertory is
// already chosen as a whole, the box is disabled so that it cannot be added again; otherwise it is
// enabled and cleared.
void CListOfRepertoriesDlg::OnRepertoryChosen() {
  const QListWidgetItem* item = repertories_->currentItem();
  allChapters_->setEnabled(true);
  if (item && choice_.FindAllChapters(platform::FromQString(item->text())) >= 0)
    allChapters_->setEnabled(false);
  else
    allChapters_->setChecked(false);

  chapters_->clear();
  chapterPositions_.clear();
  const RepertoryChapters* range = SelectedRange();
  if (!range) return;
  const auto& table = engine_.ChapterTable();
  for (int position : HeldPositions(table, *range)) {
    chapters_->addItem(platform::ToQString(table.at(position).Description));
    // Grows in step with the rows, so that OnAdd can turn a row into a table position. With held
    // positions 4, 5 and 9, row 2 stands for position 9.
    chapterPositions_.push_back(position);
  }
}

// Adds the selected chapter as one entry. While the box is checked, single chapters are refused,
// since the check stands for a whole repertory.
void CListOfRepertoriesDlg::OnAdd() {
  if (allChapters_->isChecked()) {
    platform::Prompt("All chapters selected");
    return;
  }
  if (!repertories_->currentItem()) {
    platform::Prompt("Please the Select the Chapter");
    repertories_->setCurrentRow(0);
    return;
  }
  const int row = chapters_->currentRow();
  // A list can keep a current row that is no longer selected, so both are tested. The row test
  // comes first because there is no current item to ask when the row is -1.
  if (row < 0 || !chapters_->currentItem()->isSelected()) {
    platform::Prompt("Please the Select the Chapter");
    return;
  }
  const int index = choice_.AddChapter(platform::FromQString(repertories_->currentItem()->text()),
                                       platform::FromQString(chapters_->currentItem()->text()),
                                       {chapterPositions_[std::size_t(row)]});
  ShowChosen(index);
}

// Checking the box adds one entry that carries all held positions of the current repertory; a
// repertory without a range gets an entry with no positions.
void CListOfRepertoriesDlg::OnSelectAllChapters(bool checked) {
  const QListWidgetItem* item = repertories_->currentItem();
  const RepertoryChapters* range = SelectedRange();
  if (checked) {
    if (!item) return;
    const std::vector<int> positions = range ? HeldPositions(engine_.ChapterTable(), *range) : std::vector<int>();
    ShowChosen(choice_.AddAllChapters(platform::FromQString(item->text()), positions));
    return;
  }
  // Clearing the box takes back the "All Chapters" entry it stands for: the selected one, else the
  // selected repertory's.
  int row = chosen_->currentRow();
  // Rows of the chosen list serve as indexes into Entries(), which holds because ShowChosen()
  // draws the list in that order.
  if (row < 0 || !choice_.Entries()[std::size_t(row)].allChapters)
    row = item ? choice_.FindAllChapters(platform::FromQString(item->text())) : -1;
  if (row >= 0) RemoveChosen(row);
}

// Selecting a whole-repertory entry checks and enables the box, so that clearing it removes the
// entry. A single chapter disables the box.
void CListOfRepertoriesDlg::OnChosenSelected() {
  const QListWidgetItem* item = chosen_->currentItem();
  if (!item) return;
  allChapters_->setEnabled(true);
  if (item->text().contains(kAllChaptersText))
    allChapters_->setChecked(true);
  else
    allChapters_->setEnabled(false);
}

void CListOfRepertoriesDlg::OnRemove() {
  const int row = chosen_->currentRow();
  if (row < 0 || !chosen_->currentItem()->isSelected()) {
    platform::Prompt("Please select a Chapter");
    return;
  }
  RemoveChosen(row);
}

// Expects a valid index into Entries(). Afterwards the first remaining entry is selected, or none
// when the choice is empty.
void CListOfRepertoriesDlg::RemoveChosen(int row) {
  // Read before Remove(), after which this index no longer stands for the entry.
  const bool all = choice_.Entries()[std::size_t(row)].allChapters;
  choice_.Remove(row);
  ShowChosen(choice_.Empty() ? -1 : 0);
  if (all) {
    // The current repertory may be the one just taken out, so the box has to be worked out again
    // before it is cleared.
    OnRepertoryChosen();
    allChapters_->setChecked(false);
  }
}

void CListOfRepertoriesDlg::ShowChosen(int select) {
  // Clearing and reselecting would otherwise fire OnChosenSelected(), which would change the box
  // in the middle of another handler's work.
  const QSignalBlocker block(chosen_);
  chosen_->clear();
  for (const ChosenChapters::Entry& entry : choice_.Entries()) chosen_->addItem(platform::ToQString(entry.text));
  if (select >= 0) chosen_->setCurrentRow(select);
}

// Moves to the row that FindByPrefix() gives as the text changes; without a match the selection
// stays where it was.
void CListOfRepertoriesDlg::OnSearch(const QString& text) {
  QListWidget& list = searchMode_ == 0 ? *chapters_ : *repertories_;
  const int row = FindByPrefix(ItemTexts(list), platform::FromQString(text));
  if (row < 0) return;
  SelectRow(list, row);
}

void CListOfRepertoriesDlg::OnSearchMode(int index) {
  searchMode_ = searchIn_->itemText(index) == kRepertoryMode ? 1 : 0;
  if (searchMode_ == 1) repertories_->setCurrentRow(0);
  // The mode is set before this, because clearing a non-empty text runs OnSearch() at once, and
  // that search must go to the newly chosen list.
  search_->clear();
}

// Fills what OK and Cancel have in common; the chosen positions are left to the caller. One listed
// repertory gives numbers {0}, two would give {0, 1}.
void CListOfRepertoriesDlg::FillResult(bool accepted) {
  result_.accepted = accepted;
  result_.repertoryNames = ItemTexts(*repertories_);
  result_.numbers.clear();
  for (std::size_t i = 0; i < result_.repertoryNames.size(); ++i) result_.numbers.push_back(int(i));
  result_.allChapters = accepted ? 0 : 1;
}

void CListOfRepertoriesDlg::accept() {
  if (choice_.Empty()) {
    platform::Prompt("Please Select a Chapter or Click On All Chapters");
    return;
  }
  FillResult(true);
  result_.chosenChapters = choice_.ChosenPositions();
  QDialog::accept();
}

void CListOfRepertoriesDlg::reject() {
  FillResult(false);
  // Cancel means no limit, so a separate choice is filled with all held chapters and choice_ stays
  // as the user left it. Names without a range add nothing.
  ChosenChapters every;
  for (const std::string& name : result_.repertoryNames)
    if (const RepertoryChapters* range = FindRepertory(ranges_, name))
      every.AddAllChapters(range->name, HeldPositions(engine_.ChapterTable(), *range));
  result_.chosenChapters = every.ChosenPositions();
  QDialog::reject();
}

RepertoryChoiceResult RunListOfRepertories(CRepSrCls& engine, QWidget* parent, HelpTopicRunner help) {
  CListOfRepertoriesDlg dialog(engine, std::move(help), parent);
  // The outcome of the run is not needed here, since result_ is filled on OK and on Cancel alike
  // and carries its own accepted flag. It is copied out before the dialog is destroyed.
  platform::RunModal(dialog);
  return dialog.Result();
}

}  // namespace suite
