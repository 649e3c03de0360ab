/*
 * Builds an options page with two independent halves: eight edits bounding the drug-mark ranges,
 * held by m_ranges, and a radio group choosing the default materia medica book, held as a name in
 * m_book. The ranges travel between the edits and the drug marks file under the data root, the
 * book between the program profile and m_book. Set Default and a click on a book change only the
 * widgets and m_book; writing waits for Save, Reset or the sheet's OK, and OK stores the book
 * alone.
 */
#include "lumetra/hosts/ui/MatMedOptionsPage.h"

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

#include "suite/repertory/ui/KestromView.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace lumetra {
using namespace suite;

namespace {

constexpr int kHelpTopic = 187;
constexpr std::array<const char*, 8> kEditNames{"2252", "2253", "1113", "1114", "1115", "1116", "1117", "1118"};

}  // namespace

const std::array<CMatMedOptionsPage::BookChoice, 4>& CMatMedOptionsPage::Books() {
  // The id ties a radio button to its entry, and name is what the profile holds, so a caption can
  // change without touching stored settings.
  static const std::array<BookChoice, 4> books{{{1775, "&Mervale", "Mervale"},
                                                {1776, "&Haverell", "Haverell"},
                                                {1782, "&Yarlow", "Yarlow"},
                                                {1783, "&Ostley Keynotes", "Ostley"}}};
  return books;
}

CMatMedOptionsPage::CMatMedOptionsPage(const OptionsContext& context, QWidget* parent)
    : COptionsPage(kHelpTopic, context, parent), m_books(new QButtonGroup(this)) {
  m_ranges = new CDrugMarkRanges(kEditNames, this);
  auto* ranges = new QWidget(this);
  auto* rangeBox = new QVBoxLayout(ranges);
  rangeBox->setContentsMargins(0, 0, 0, 0);
  rangeBox->addWidget(m_ranges);
  auto* rangeButtons = new QHBoxLayout;
  QPushButton* defaults = MakeButton("Set &Default", "2251");
  QPushButton* save = MakeButton("Sa&ve", "1935");
  QPushButton* reset = MakeButton("&Reset", "1914");
  for (QPushButton* b : {defaults, save, reset}) rangeButtons->addWidget(b);
  rangeBox->addLayout(rangeButtons);

  auto* bookBox = new QGroupBox("Select Materia Medica", this);
  auto* bookLayout = new QVBoxLayout(bookBox);
  // Without a stored name, or with one not in Books(), m_book keeps its initial "Haverell", so one
  // button is checked in either case.
  const std::string stored = platform::ProfileFile(m_context.programProfile).GetString("Matmed", "Fname", "", 24);
  for (const BookChoice& book : Books()) {
    auto* radio = new QRadioButton(book.caption, bookBox);
    radio->setObjectName(QString::number(book.id));
    m_books->addButton(radio, book.id);
    bookLayout->addWidget(radio);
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

  connect(m_books, &QButtonGroup::idClicked, this, &CMatMedOptionsPage::ChooseBook);
  connect(defaults, &QPushButton::clicked, this, &CMatMedOptionsPage::SetDefaults);
  connect(save, &QPushButton::clicked, this, &CMatMedOptionsPage::SaveDrugMarks);
  connect(reset, &QPushButton::clicked, this, &CMatMedOptionsPage::OnReset);
  connect(saveBook, &QPushButton::clicked, this, &CMatMedOptionsPage::SaveBook);
  LoadDrugMarks();
}

QLineEdit& CMatMedOptionsPage::RangeEdit(int index) { return m_ranges->RangeEdit(index); }
DrugMarkEdits CMatMedOptionsPage::Edits() const { return m_ranges->Edits(); }

// Id 1782 makes m_book "Yarlow"; an unknown id leaves the earlier choice in place.
void CMatMedOptionsPage::ChooseBook(int buttonId) {
  for (const BookChoice& book : Books())
    if (book.id == buttonId) m_book = book.name;
  // Needed when the choice comes from code rather than a click; setChecked does not emit
  // idClicked, so this does not call itself again.
  if (QAbstractButton* button = m_books->button(buttonId)) button->setChecked(true);
}

void CMatMedOptionsPage::LoadDrugMarks() { m_ranges->Load(DrugMarksPath(m_context.dataRoot)); }

bool CMatMedOptionsPage::SaveDrugMarks() {
  // All eight edits must pass before Save is called, so one bad range leaves the whole file as it
  // was.
  for (int i = 0; i < 8; ++i)
    if (!m_ranges->CheckRange(i)) return false;
  return m_ranges->Save(DrugMarksPath(m_context.dataRoot));
}

// Fills the edits only; the file keeps its marks until SaveDrugMarks.
void CMatMedOptionsPage::SetDefaults() { m_ranges->Fill(EditsOf(DefaultDrugMarks())); }

void CMatMedOptionsPage::OnReset() {
  LoadDrugMarks();
  SaveDrugMarks();
}

void CMatMedOptionsPage::SaveBook() { StoreDefaultMatMedBook(m_book, m_context.programProfile); }

OptionsPageMaker MatMedOptionsPageMaker() {
  return {CMatMedOptionsPage::kCaption, 2, [](const OptionsContext& context, QWidget* parent) -> COptionsPage* {
            return new CMatMedOptionsPage(context, parent);
          }};
}

}  // namespace lumetra
