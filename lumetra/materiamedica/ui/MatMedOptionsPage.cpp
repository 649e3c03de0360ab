/*
 * Options page for the five drug mark ranges and the default materia medica book. The eight edits
 * hold the inner limits of the ranges, and the outer limits 0 and 100 are fixed labels. Typing in
 * an edit can fill the start of the next range, and leaving an edit or saving checks it. Ranges
 * and book are stored separately, each by its own button, the ranges in the drug marks file and
 * the book in the program profile.
 */
#include "lumetra/materiamedica/ui/MatMedOptionsPage.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lumetra/repertory/ui/KestromView.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace lumetra {

namespace {

constexpr int kHelpTopic = 187;
constexpr int kMaxRangeChars = 9;
// Object names of the edits by index, so the order must follow the cells from left to right and
// row by row.
constexpr const char* kEditNames[] = {"2252", "2253", "1113", "1114", "1115", "1116", "1117", "1118"};

// The message text is fixed, and the path of the file appears as the box caption.
void ShowFileError(const std::filesystem::path& file) {
  platform::PromptRequest box;
  box.text = "Error opening file !";
  box.caption = file.string();
  platform::Prompt(box);
}

}  // namespace

const std::array<CMatMedOptionsPage::BookChoice, 4>& CMatMedOptionsPage::Books() {
  static const std::array<BookChoice, 4> books{{{1775, "&Mervale", "Mervale"},
                                                {1776, "&Haverell", "Haverell"},
                                                {1782, "&Yarlow", "Yarlow"},
                                                {1783, "&Ostley Keynotes", "Ostley"}}};
  return books;
}

CMatMedOptionsPage::CMatMedOptionsPage(const OptionsContext& context, QWidget* parent)
    : COptionsPage(kHelpTopic, context, parent), m_books(new QButtonGroup(this)) {
  auto* ranges = new QGroupBox("Select Range for Drug Marking in Save as Repertory ", this);
  auto* grid = new QGridLayout(ranges);
  grid->addWidget(new QLabel("Min Range", ranges), 0, 1);
  grid->addWidget(new QLabel("Max Range", ranges), 0, 2);
  for (int mark = 0; mark < 5; ++mark)
    grid->addWidget(new QLabel(QString("Drug Mark %1").arg(mark + 1), ranges), mark + 1, 0);
  grid->addWidget(new QLabel("0", ranges), 1, 1);
  grid->addWidget(new QLabel("100", ranges), 5, 2);
  for (int i = 0; i < 8; ++i) {
    auto* edit = new QLineEdit(ranges);
    edit->setObjectName(kEditNames[i]);
    edit->setMaxLength(kMaxRangeChars);
    edit->installEventFilter(this);
    const int cell = i + 1;  // cells after the fixed "0", row by row
    // Even indexes are range ends and odd ones are range starts. Edit 0 is cell 1, at row 1,
    // column 2; edit 1 is cell 2, at row 2, column 1; edit 7 is cell 8, at row 5, column 1, next
    // to the fixed 100.
    grid->addWidget(edit, cell / 2 + 1, cell % 2 + 1);
    m_edits[i] = edit;
    connect(edit, &QLineEdit::textChanged, this, [this, i](const QString& text) { OnRangeChanged(i, text); });
  }
  auto* rangeButtons = new QHBoxLayout;
  QPushButton* defaults = MakeButton("Set &Default", "2251");
  QPushButton* save = MakeButton("Sa&ve", "1935");
  QPushButton* reset = MakeButton("&Reset", "1914");
  for (QPushButton* b : {defaults, save, reset}) rangeButtons->addWidget(b);
  grid->addLayout(rangeButtons, 6, 0, 1, 3);

  auto* bookBox = new QGroupBox("Select Materia Medica", this);
  auto* bookLayout = new QVBoxLayout(bookBox);
  const std::string stored = platform::ProfileFile(m_context.programProfile).GetString("Matmed", "Fname", "", 24);
  for (const BookChoice& book : Books()) {
    auto* radio = new QRadioButton(book.caption, bookBox);
    radio->setObjectName(QString::number(book.id));
    m_books->addButton(radio, book.id);
    bookLayout->addWidget(radio);
    // The stored name must match exactly. With no match, m_book keeps its initial value, and the
    // next loop checks whichever button that value names.
    if (stored == book.name) m_book = book.name;
  }
  for (const BookChoice& book : Books())
    if (m_book == book.name) m_books->button(book.id)->setChecked(true);
  QPushButton* saveBook = MakeButton("&Save", "1");
  saveBook->setDefault(true);
  bookLayout->addWidget(saveBook);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(ranges, 2);
  layout->addWidget(bookBox, 1);

  // idClicked reports user clicks only, so the setChecked call in ChooseBook does not call it
  // again.
  connect(m_books, &QButtonGroup::idClicked, this, &CMatMedOptionsPage::ChooseBook);
  connect(defaults, &QPushButton::clicked, this, &CMatMedOptionsPage::SetDefaults);
  connect(save, &QPushButton::clicked, this, &CMatMedOptionsPage::SaveDrugMarks);
  connect(reset, &QPushButton::clicked, this, &CMatMedOptionsPage::OnReset);
  connect(saveBook, &QPushButton::clicked, this, &CMatMedOptionsPage::SaveBook);
  // Runs after the edits are built and connected, so loading the values also triggers
  // OnRangeChanged.
  LoadDrugMarks();
}

DrugMarkEdits CMatMedOptionsPage::Edits() const {
  DrugMarkEdits edits;
  for (int i = 0; i < 8; ++i) edits[i] = platform::FromQString(m_edits[i]->text());
  return edits;
}

void CMatMedOptionsPage::ChooseBook(int buttonId) {
  // An unknown id leaves m_book unchanged. SaveBook stores m_book and does not look at the
  // buttons, so both are updated together here.
  for (const BookChoice& book : Books())
    if (book.id == buttonId) m_book = book.name;
  if (QAbstractButton* button = m_books->button(buttonId)) button->setChecked(true);
}

void CMatMedOptionsPage::FillEdits(const DrugMarkEdits& edits) {
  // The ascending order matters. Setting edit 0 may make OnRangeChanged write a derived start into
  // edit 1, and the next step replaces it with the given value.
  for (int i = 0; i < 8; ++i) m_edits[i]->setText(platform::ToQString(edits[i]));
}

void CMatMedOptionsPage::LoadDrugMarks() {
  const auto file = DrugMarksPath(m_context.dataRoot);
  // If the file cannot be read, the edits keep their present text.
  if (auto marks = ReadDrugMarks(file))
    FillEdits(EditsOf(*marks));
  else
    ShowFileError(file);
}

bool CMatMedOptionsPage::SaveDrugMarks() {
  // All edits are checked before anything is written. The first invalid one gets the message and
  // the focus, and the file stays as it was.
  for (int i = 0; i < 8; ++i)
    if (!CheckRange(i)) return false;
  const auto file = DrugMarksPath(m_context.dataRoot);
  if (WriteDrugMarks(file, MarksOf(Edits()))) return true;
  ShowFileError(file);
  return false;
}

// Changes the edits only; the file keeps its old marks until they are saved.
void CMatMedOptionsPage::SetDefaults() { FillEdits(EditsOf(DefaultDrugMarks())); }

void CMatMedOptionsPage::OnReset() {
  LoadDrugMarks();
  SaveDrugMarks();
}

void CMatMedOptionsPage::SaveBook() { StoreDefaultMatMedBook(m_book, m_context.programProfile); }

void CMatMedOptionsPage::OnRangeChanged(int index, const QString& text) {
  // NextRangeStart must return nothing for index 7, because there is no edit 8 to receive a value.
  if (auto next = NextRangeStart(index, platform::FromQString(text)))
    m_edits[index + 1]->setText(platform::ToQString(*next));
}

bool CMatMedOptionsPage::CheckRange(int index) {
  if (IsValidRangeEdit(index, Edits())) return true;
  m_checking = true;  // the message box takes the focus: no second check for the same edit
  platform::Prompt("Enter Valid Range");
  m_edits[index]->setFocus();
  m_edits[index]->selectAll();
  m_checking = false;
  return false;
}

bool CMatMedOptionsPage::eventFilter(QObject* watched, QEvent* event) {
  // Checks an edit when it loses the focus. Opening a popup such as the context menu does not
  // count as leaving, and a page being hidden raises no message. The event always goes on to the
  // base class, so the edit's own focus handling still takes place.
  if (event->type() == QEvent::FocusOut && !m_checking) {
    auto* focus = static_cast<QFocusEvent*>(event);
    for (int i = 0; i < 8; ++i)
      if (watched == m_edits[i] && focus->reason() != Qt::PopupFocusReason && isVisible()) CheckRange(i);
  }
  return COptionsPage::eventFilter(watched, event);
}

OptionsPageMaker MatMedOptionsPageMaker() {
  // The page is created with the given parent, which deletes it under Qt's ownership rules.
  return {CMatMedOptionsPage::kCaption, 2, [](const OptionsContext& context, QWidget* parent) -> COptionsPage* {
            return new CMatMedOptionsPage(context, parent);
          }};
}

}  // namespace lumetra
