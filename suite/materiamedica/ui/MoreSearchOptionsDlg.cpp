/*
 * Shows the related words of one query word and one class at a time and lets the user move them
 * into three selected lists. MoreSearchOptions holds the real state; the list widgets are refilled
 * from it after a change and pass back row numbers, so their rows must stay in the model's order.
 * A change of query word or class goes through ShowClass, a change of the selection through
 * RefreshSelected. Adding works on the class whose radio button is checked, removing on the list
 * in m_active, and these two may differ.
 */
#include "suite/materiamedica/ui/MoreSearchOptionsDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

// Indexed by class number, in the order of the radio buttons: Vital black, Essential red, Rest
// green.
const QColor kClassColours[] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 128, 0)};
const QColor kListBackground(255, 255, 240);

QListWidget* MakeList(int cls, QWidget* parent) {
  auto* list = new QListWidget(parent);
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, kListBackground);
  palette.setColor(QPalette::Text, kClassColours[cls]);
  list->setPalette(palette);
  QFont font = list->font();
  font.setBold(cls == kMoreVital);
  list->setFont(font);
  return list;
}

}  // namespace

CMoreSearchOptionsDlg::CMoreSearchOptionsDlg(std::string_view queryText, RelatedLineSource related,
                                             std::function<void()> help, QWidget* parent)
    : QDialog(parent), m_options(queryText, std::move(related)), m_help(std::move(help)) {
  setObjectName("CMoreSearchOptionsDlg");
  setWindowTitle("More Search Options");
  m_words = new QComboBox(this);
  // Filled before currentIndexChanged is connected: the first item sets the index, and ShowClass
  // would then use m_related and m_finder before they exist.
  for (const std::string& word : m_options.QueryWords()) m_words->addItem(platform::ToQString(word));
  const char* classNames[] = {"&Vital", "&Essential", "Re&st"};
  auto* types = new QGroupBox("Select Type", this);
  auto* typeRow = new QHBoxLayout(types);
  for (int cls = 0; cls < 3; ++cls) {
    m_classButtons[std::size_t(cls)] = new QRadioButton(classNames[cls], types);
    typeRow->addWidget(m_classButtons[std::size_t(cls)]);
    // A switch between two buttons emits toggled twice, once for the button going off; the test on
    // `on` refills the list once.
    connect(m_classButtons[std::size_t(cls)], &QRadioButton::toggled, this, [this](bool on) {
      if (on) ShowClass();
    });
  }
  m_related = MakeList(kMoreVital, this);
  m_relatedTitle = new QLabel(this);
  m_finder = new QLineEdit(this);
  for (int cls = 0; cls < 3; ++cls) {
    m_selected[std::size_t(cls)] = MakeList(cls, this);
    m_selectedTitles[std::size_t(cls)] = new QLabel(this);
    // Makes this list active before OnRemove, which takes its list from m_active and its row from
    // that list's current row.
    connect(m_selected[std::size_t(cls)], &QListWidget::itemDoubleClicked, this, [this, cls] {
      SetActiveList(cls);
      OnRemove();
    });
    // Any move of the current row makes the list active, including one made by FindIn, so a word
    // found by the selected-list finder is what Remove takes next.
    connect(m_selected[std::size_t(cls)], &QListWidget::currentRowChanged, this, [this, cls] { SetActiveList(cls); });
    RefreshSelected(cls);
  }
  // The word is chosen first because ShowClass reads the related words of the chosen one.
  connect(m_words, &QComboBox::currentIndexChanged, this, [this](int k) {
    m_options.ChooseWord(k);
    ShowClass();
  });
  connect(m_related, &QListWidget::itemDoubleClicked, this, &CMoreSearchOptionsDlg::OnAdd);
  connect(m_finder, &QLineEdit::textChanged, this, &CMoreSearchOptionsDlg::OnFind);
  m_selectedFinder = new QLineEdit(this);
  m_selectedFinderIn = new QComboBox(this);
  m_selectedFinderIn->addItems({"Vital Word", "Essential Word", "Rest Word"});
  // A search typed for one list means nothing in another. The clear fires textChanged with empty
  // text, which FindIn ignores.
  connect(m_selectedFinderIn, &QComboBox::currentIndexChanged, m_selectedFinder, &QLineEdit::clear);
  connect(m_selectedFinder, &QLineEdit::textChanged, this,
          [this](const QString& text) { FindIn(m_selected[std::size_t(m_selectedFinderIn->currentIndex())], text); });

  auto* add = new QPushButton("A&dd", this);
  auto* addAll = new QPushButton("&Add All", this);
  auto* remove = new QPushButton("&Remove ", this);
  auto* removeAll = new QPushButton("Re&move All", this);
  auto* ok = new QPushButton("&OK", this);
  auto* cancel = new QPushButton("&Cancel", this);
  connect(add, &QPushButton::clicked, this, &CMoreSearchOptionsDlg::OnAdd);
  connect(addAll, &QPushButton::clicked, this, &CMoreSearchOptionsDlg::OnAddAll);
  connect(remove, &QPushButton::clicked, this, &CMoreSearchOptionsDlg::OnRemove);
  connect(removeAll, &QPushButton::clicked, this, &CMoreSearchOptionsDlg::OnRemoveAll);
  connect(ok, &QPushButton::clicked, this, &CMoreSearchOptionsDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CMoreSearchOptionsDlg::reject);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Query Word(s)", this), 0, 0);
  grid->addWidget(m_words, 1, 0);
  grid->addWidget(types, 2, 0);
  // The box has no parent yet; addLayout on the grid takes ownership of it.
  const auto titled = [](QLabel* title, QListWidget* list) {
    auto* box = new QVBoxLayout;
    box->addWidget(title);
    box->addWidget(list);
    return box;
  };
  grid->addLayout(titled(m_relatedTitle, m_related), 3, 0);
  auto* find = new QHBoxLayout;
  find->addWidget(new QLabel("Search:", this));
  find->addWidget(m_finder);
  grid->addLayout(find, 4, 0);
  auto* findSelected = new QHBoxLayout;
  findSelected->addWidget(new QLabel("Search:", this));
  findSelected->addWidget(m_selectedFinder);
  findSelected->addWidget(new QLabel("IN", this));
  findSelected->addWidget(m_selectedFinderIn);
  grid->addLayout(findSelected, 4, 2, 1, 3);
  auto* moves = new QVBoxLayout;
  for (QPushButton* b : {add, addAll, remove, removeAll}) moves->addWidget(b);
  moves->addStretch();
  grid->addLayout(moves, 3, 1);
  for (int cls = 0; cls < 3; ++cls) {
    // Classes 0 to 2 take columns 2 to 4, beside the related list in column 0 and the move buttons
    // in column 1; hence the three-column span of the finder row and the five-column span of the
    // OK row.
    grid->addLayout(titled(m_selectedTitles[std::size_t(cls)], m_selected[std::size_t(cls)]), 3, 2 + cls);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 5, 0, 1, 5);
  // Kept last: checking the button fires toggled and so ShowClass, which fills the related list
  // for the first time and needs the widgets built above.
  m_classButtons[kMoreVital]->setChecked(true);
}

QString CMoreSearchOptionsDlg::SelectedTitle(int cls) const { return m_selectedTitles[std::size_t(cls)]->text(); }

int CMoreSearchOptionsDlg::ShownClass() const {
  for (int cls = 0; cls < 3; ++cls)
    if (m_classButtons[std::size_t(cls)]->isChecked()) return cls;
  // Reached while no button is checked, as before the constructor's last step.
  return kMoreVital;
}

void CMoreSearchOptionsDlg::ShowClass() {
  const int cls = ShownClass();
  // Empties the finder so that an old search does not stand over a new list.
  m_finder->clear();
  m_related->clear();
  for (const std::string& word : m_options.Related(cls)) m_related->addItem(platform::ToQString(word));
  // MakeList gave the list its Vital look; colour and weight have to follow the class now shown.
  QPalette palette = m_related->palette();
  palette.setColor(QPalette::Text, kClassColours[cls]);
  m_related->setPalette(palette);
  QFont font = m_related->font();
  font.setBold(cls == kMoreVital);
  m_related->setFont(font);
  m_relatedTitle->setText(platform::ToQString(MoreSearchOptions::ListTitle(cls, m_options.Related(cls).size())));
}

void CMoreSearchOptionsDlg::RefreshSelected(int cls) {
  QListWidget* list = m_selected[std::size_t(cls)];
  const QSignalBlocker quiet(list);  // refilling is no choice of the active list
  // Also drops the current row: currentRow() is -1 after a refresh until a row becomes current
  // again.
  list->clear();
  for (const std::string& word : m_options.Selected(cls)) list->addItem(platform::ToQString(word));
  m_selectedTitles[std::size_t(cls)]->setText(
      platform::ToQString(MoreSearchOptions::ListTitle(cls, m_options.Selected(cls).size())));
}

void CMoreSearchOptionsDlg::Show(const std::string& message) {
  if (!message.empty()) platform::Prompt(message);
}

void CMoreSearchOptionsDlg::OnAdd() {
  const int cls = ShownClass();
  // The row is -1 when nothing is current; the model decides on that, and its message, if any, is
  // shown.
  Show(m_options.Add(cls, m_related->currentRow()));
  RefreshSelected(cls);
}

void CMoreSearchOptionsDlg::OnAddAll() {
  const int cls = ShownClass();
  m_options.AddAll(cls);
  RefreshSelected(cls);
}

void CMoreSearchOptionsDlg::OnRemove() {
  // m_active is -1 until a list has been used. Testing it first avoids indexing the array with -1
  // turned into a huge std::size_t.
  const int row = m_active < 0 ? -1 : m_selected[std::size_t(m_active)]->currentRow();
  Show(m_options.Remove(m_active, row));
  if (m_active >= 0) RefreshSelected(m_active);
}

void CMoreSearchOptionsDlg::OnRemoveAll() {
  m_options.RemoveAll(m_active);
  if (m_active >= 0) RefreshSelected(m_active);
}

void CMoreSearchOptionsDlg::OnFind(const QString& text) { FindIn(m_related, text); }

void CMoreSearchOptionsDlg::FindIn(QListWidget* list, const QString& text) {
  // Programmatic clears of the finders arrive here too and must leave the current row alone.
  if (text.isEmpty()) return;
  for (int i = 0; i < list->count(); ++i)
    if (platform::StartsWithNoCase(platform::Trim(list->item(i)->text().toStdString()), text.toStdString())) {
      // Being current is what makes the row the one that OnAdd or OnRemove picks up.
      list->setCurrentRow(i);
      list->scrollToItem(list->item(i));
      return;
    }
}

void CMoreSearchOptionsDlg::accept() {
  // Stored before the base call, which emits accepted() and ends exec(), so the caller finds
  // Alternatives() filled. Cancel does not come through here and leaves it as it was.
  m_alternatives = m_options.Results();
  QDialog::accept();
}

void CMoreSearchOptionsDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (m_help) m_help();
    // F1 ends here even without a help function; other keys go on to QDialog, which handles Escape
    // and Enter.
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite
