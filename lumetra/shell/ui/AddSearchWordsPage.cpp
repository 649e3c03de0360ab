/*
 * Edits a two-column list of word pairs that is itself the working copy. Typing in the normal word
 * field searches the list and decides whether the button adds or modifies, remembering the row in
 * m_matched. Adding, modifying and deleting each ask first, change the list, and then write all of
 * it through Save.
 */
#include "lumetra/shell/ui/AddSearchWordsPage.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "suite/dataroot/OptionsFiles.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace lumetra {
using namespace suite;

namespace {

QTreeWidgetItem* PairItem(const QString& normal, const QString& american) {
  return new QTreeWidgetItem(QStringList{normal, american});
}

// Reads the pairs in row order, so an index found in the result is also a row of the list.
std::vector<AmericanWordPair> ListedPairs(const QTreeWidget& list) {
  std::vector<AmericanWordPair> pairs;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list.topLevelItem(i);
    pairs.push_back({platform::FromQString(item->text(0)), platform::FromQString(item->text(1))});
  }
  return pairs;
}

}  // namespace

CAddSearchWordsPage::CAddSearchWordsPage(const OptionsContext& context, QWidget* parent)
    : COptionsPage(480, context, parent),
      m_list(new QTreeWidget(this)),
      m_normal(new QLineEdit(this)),
      m_american(new QLineEdit(this)),
      m_button(MakeButton("&Add", "2180")) {
  m_list->setObjectName("2293");
  m_normal->setObjectName("2283");
  m_american->setObjectName("2284");
  m_list->setHeaderLabels({"Normal Word", "American Word"});
  m_list->setColumnWidth(0, 208);
  m_list->setColumnWidth(1, 208);
  m_list->setRootIsDecorated(false);
  m_list->setAllColumnsShowFocus(true);
  QFont arial("Arial");
  arial.setPixelSize(15);
  for (QWidget* w : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_normal), static_cast<QWidget*>(m_american)})
    w->setFont(arial);
  QPushButton* remove = MakeButton("&Delete", "1772");
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_list, 0, 0, 1, 4);
  grid->addWidget(m_normal, 1, 0);
  grid->addWidget(m_american, 1, 1);
  grid->addWidget(m_button, 1, 2);
  grid->addWidget(remove, 1, 3);
  if (m_context.words)
    for (const AmericanWordPair& p : *m_context.words)
      m_list->addTopLevelItem(PairItem(platform::ToQString(p.normal), platform::ToQString(p.american)));
  // textEdited fires only for the user's typing, not for setText, so text set by code leaves the
  // mode and the matched row alone.
  connect(m_normal, &QLineEdit::textEdited, this, &CAddSearchWordsPage::OnNormalEdited);
  connect(m_button, &QPushButton::clicked, this, &CAddSearchWordsPage::OnAddOrModify);
  connect(remove, &QPushButton::clicked, this, &CAddSearchWordsPage::OnDelete);
}

// A row outside the list, such as -1 when it is empty, gives a null item and changes nothing.
void CAddSearchWordsPage::SelectRow(int row) {
  if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
  }
}

void CAddSearchWordsPage::OnNormalEdited(const QString& text) {
  if (text.isEmpty()) {
    m_addMode = true;
    m_matched = 0;
    SelectRow(0);
  } else {
    const int row = FindAmericanWord(ListedPairs(*m_list), platform::FromQString(text));
    // Without a match m_matched keeps the last row that did match, which is where a new word will
    // go. If "col" matched row 4 and "colx" matches nothing, the new pair goes in at row 5.
    m_addMode = row < 0;
    if (row >= 0) {
      m_matched = row;
      SelectRow(row);
    }
  }
  m_button->setText(m_addMode ? "&Add" : "&Modify");
}

void CAddSearchWordsPage::OnAddOrModify() {
  if (m_normal->text().isEmpty()) {
    platform::Prompt("Type Normal English Word");
    m_normal->setFocus();
    return;
  }
  if (m_american->text().isEmpty()) {
    platform::Prompt("Type American English Word");
    m_american->setFocus();
    return;
  }
  if (m_addMode) {
    if (!AskYes("Do Want to Add New Word?")) return;
    // The limit matters for an empty list: m_matched is 0 and the count is 0, so the pair goes in
    // at 0 and not at 1.
    const int at = std::min(m_matched + 1, m_list->topLevelItemCount());
    m_list->insertTopLevelItem(at, PairItem(m_normal->text(), m_american->text()));
    m_matched = at;
    SelectRow(at);
  } else {
    if (!AskYes("The Word Already Exist. Do Want to Modify?")) return;
    // Only the American column changes; the normal word stays as listed, since the typed text may
    // be just its beginning.
    if (QTreeWidgetItem* item = m_list->topLevelItem(m_matched)) item->setText(1, m_american->text());
  }
  Save();
  m_normal->setFocus();
  m_normal->selectAll();
}

void CAddSearchWordsPage::OnDelete() {
  QTreeWidgetItem* item = m_list->currentItem();
  if (!item) {
    platform::Prompt("select the word To Delete");
    return;
  }
  if (!AskYes("Do you want to delete Word '" + platform::FromQString(item->text(0)) + "'" + " From the List?")) return;
  // The row has to be read before the delete, which also takes the item out of the list.
  const int row = m_list->indexOfTopLevelItem(item);
  delete item;
  // The following pair has moved up into `row` and gets selected. After deleting the last of 5
  // pairs (row 4), row 3 is selected instead.
  SelectRow(std::min(row, m_list->topLevelItemCount() - 1));
  Save();
}

// The program's pairs are reloaded only after a successful write. If writing fails, the list on
// the page still shows the change, but neither the reload nor any undo takes place.
void CAddSearchWordsPage::Save() {
  if (!WriteAmericanWords(m_context.dataRoot, ListedPairs(*m_list))) {
    platform::Prompt("Error Opening Crosref\\AmxEng.txt file !");
    return;
  }
  if (m_context.reloadWords) m_context.reloadWords();
}

}  // namespace lumetra
