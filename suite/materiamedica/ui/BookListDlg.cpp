/*
 * Lets the user pick topics or whole books, while m_choice keeps the actual choice and the list
 * widgets merely show it. Button and list signals pass row numbers to m_choice, and the lists are
 * then filled again from it, so rows and entries must stay in the same order. m_result is set just
 * before the dialog is accepted, either from the chosen entries or from all topics. Rejecting the
 * dialog puts the marks in the caller's topic table back.
 */
#include "suite/materiamedica/ui/BookListDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

// The index in the result equals the row in the list, which the search relies on when it selects
// the line found.
std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

QPushButton* Button(const char* text, QWidget* parent) { return new QPushButton(text, parent); }

}  // namespace

CBookListDlg::CBookListDlg(std::vector<MatMedBookName> books, std::map<int, MatMedTopic>& topics,
                           std::function<void()> help, QWidget* parent)
    : CBookListDlg(std::move(books), topics, std::move(help), BookListOptions{}, parent) {}

// m_choice reads its texts from m_options, not from the moved-from parameter, so m_options must
// stay declared before it in the class. The topic table is kept by reference and must outlive the
// dialog.
CBookListDlg::CBookListDlg(std::vector<MatMedBookName> books, std::map<int, MatMedTopic>& topics,
                           std::function<void()> help, BookListOptions options, QWidget* parent)
    : QDialog(parent),
      m_options(std::move(options)),
      m_choice(std::move(books), topics, m_options.texts),
      m_help(std::move(help)),
      m_topicTable(topics) {
  setObjectName("CBookListDlg");
  setWindowTitle(platform::ToQString(m_options.title));
  m_books = new QListWidget(this);
  m_topics = new QListWidget(this);
  m_chosen = new QListWidget(this);
  m_search = new QLineEdit(this);
  m_searchIn = new QComboBox(this);
  m_searchIn->addItems({"Remedy/Topic", "Book"});
  m_selectAll = new QCheckBox("Select &All Remedy / Topic", this);
  // Takes the names from m_choice because `books` has been moved into it. The first row is set
  // before the signals are connected, so the topics need the explicit FillTopics below.
  for (const MatMedBookName& book : m_choice.Books()) m_books->addItem(platform::ToQString(book.name));
  if (m_books->count() > 0) m_books->setCurrentRow(0);
  FillTopics();

  QPushButton* choose = Button(">>", this);
  QPushButton* remove = Button("<<", this);
  QPushButton* ok = Button("&OK", this);
  QPushButton* cancel = Button("Cancel", this);
  // Push buttons in a dialog are autoDefault unless told otherwise. Turning it off for OK and
  // Cancel keeps Enter from running them by accident; OK answers Enter if okOnEnter makes it the
  // default.
  ok->setAutoDefault(false);
  ok->setDefault(m_options.okOnEnter);
  cancel->setAutoDefault(false);
  connect(choose, &QPushButton::clicked, this, &CBookListDlg::OnChoose);
  connect(remove, &QPushButton::clicked, this, &CBookListDlg::OnRemove);
  connect(ok, &QPushButton::clicked, this, &CBookListDlg::OnAccept);
  // Cancel does not reject: it ends with every topic chosen. Rejecting is left to Escape and
  // closing the window.
  connect(cancel, &QPushButton::clicked, this, &CBookListDlg::OnAllTopics);
  connect(m_books, &QListWidget::currentRowChanged, this, &CBookListDlg::OnBookChanged);
  connect(m_topics, &QListWidget::itemDoubleClicked, this, &CBookListDlg::OnChoose);
  connect(m_selectAll, &QCheckBox::toggled, this, &CBookListDlg::OnSelectAll);
  connect(m_search, &QLineEdit::textChanged, this, &CBookListDlg::OnChangeSearch);
  // Index 1 is "Book", from the order of addItems above; OnChangeSearch tests the same number.
  connect(m_searchIn, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index == 1) m_books->setCurrentRow(0);
    m_search->clear();
  });

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Book List", this), 0, 0);
  grid->addWidget(new QLabel("Remedy / Topic", this), 0, 1);
  grid->addWidget(new QLabel("Selected Remedy / Topic", this), 0, 3);
  grid->addWidget(m_books, 1, 0);
  grid->addWidget(m_topics, 1, 1);
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(choose);
  moves->addWidget(remove);
  moves->addStretch();
  grid->addLayout(moves, 1, 2);
  grid->addWidget(m_chosen, 1, 3);
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel("Search", this));
  search->addWidget(m_search);
  if (m_options.searchInBooks) {
    search->addWidget(new QLabel("In", this));
    search->addWidget(m_searchIn);
  } else {
    // The combo box is in no layout here and would otherwise appear in the dialog's corner. It
    // stays at index 0, so the search looks in the topics.
    m_searchIn->hide();
  }
  grid->addLayout(search, 2, 0, 1, 2);
  grid->addWidget(m_selectAll, 2, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 3, 0, 1, 4);
}

// ShowBook must run before SelectAllChecked is asked, so that the answer is for the new book. The
// signals are blocked because toggled would call OnSelectAll and change the choice when the user
// has merely moved to another book.
void CBookListDlg::OnBookChanged() {
  if (m_options.selectAllPerBook) {
    m_choice.ShowBook(m_books->currentRow());
    const QSignalBlocker quiet(m_selectAll);
    m_selectAll->setChecked(m_choice.SelectAllChecked());
  }
  FillTopics();
}

// OnChoose passes the row in this list to m_choice, so the topics must appear exactly in the order
// of TopicsOf. A number missing from the table makes at() throw.
void CBookListDlg::FillTopics() {
  m_topics->clear();
  for (int number : m_choice.TopicsOf(m_books->currentRow()))
    m_topics->addItem(platform::ToQString(m_topicTable.at(number).topic));
}

// Selects the first row after refilling, so pressing "<<" repeatedly removes entries from the top.
void CBookListDlg::RefreshChosen() {
  m_chosen->clear();
  for (const std::string& entry : m_choice.Chosen()) m_chosen->addItem(platform::ToQString(entry));
  if (m_chosen->count() > 0) m_chosen->setCurrentRow(0);
}

void CBookListDlg::Show(const std::string& message) {
  if (!message.empty()) platform::Prompt(message);
}

void CBookListDlg::OnChoose() {
  Show(m_choice.Choose(m_books->currentRow(), m_topics->currentRow()));
  RefreshChosen();
}

// Removing an entry can end the "select all" state in m_choice. The check box then follows with
// its signals blocked, or OnSelectAll(false) would change the choice a second time.
void CBookListDlg::OnRemove() {
  Show(m_choice.Remove(m_chosen->currentRow()));
  if (!m_choice.SelectAllChecked() && m_selectAll->isChecked()) {
    const QSignalBlocker quiet(m_selectAll);
    m_selectAll->setChecked(false);
  }
  RefreshChosen();
}

void CBookListDlg::OnSelectAll(bool checked) {
  if (checked)
    m_choice.SelectAll(m_books->currentRow());
  else
    m_choice.UncheckSelectAll();
  RefreshChosen();
}

// A message from Accept means that the choice cannot be used yet; it is shown and the dialog stays
// open.
void CBookListDlg::OnAccept() {
  const std::string message = m_choice.Accept(m_result);
  if (!message.empty()) {
    Show(message);
    return;
  }
  accept();
}

void CBookListDlg::OnAllTopics() {
  m_result = m_choice.AllTopics();
  accept();
}

// The marks are restored before closing, since the caller's table has been changed while the
// dialog was open.
void CBookListDlg::reject() {
  m_choice.RestoreMarks();
  QDialog::reject();
}

// Without a match the selection stays as it is. A match in the book list changes its row and so
// refills the topics through OnBookChanged.
void CBookListDlg::OnChangeSearch() {
  QListWidget* list = m_searchIn->currentIndex() == 1 ? m_books : m_topics;
  const int row = FindLineStarting(Lines(*list), m_search->text().toStdString());
  if (row < 0) return;
  list->setCurrentRow(row);
  list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

// F1 is used up here even when no help function was given. Other keys must reach QDialog, which
// handles Escape and Enter.
void CBookListDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (m_help) m_help();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite
