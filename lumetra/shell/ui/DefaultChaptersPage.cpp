/*
 * Lets the user edit the default chapters, writing each change to disk as it is made. The
 * constructor reads the repertory ranges and then the chapter table, and fills the widgets only
 * when both succeed. Chapters are matched by their shown text, while the row in m_chapters is
 * passed on as the chapter's position, so that list must hold the repertory's chapters unsorted
 * and without gaps. Adding and removing change the file first and the list after, so a failed
 * write leaves the list as it was.
 */
#include "lumetra/shell/ui/DefaultChaptersPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>

#include "suite/dataroot/OptionsFiles.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace lumetra {
using namespace suite;

namespace {

std::vector<std::string> ItemTexts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(platform::FromQString(list.item(i)->text()));
  return texts;
}

std::string Cp1252Of(const QString& text) { return platform::FromQString(text); }

}  // namespace

CDefaultChaptersPage::CDefaultChaptersPage(const OptionsContext& context, QWidget* parent)
    : COptionsPage(216, context, parent),
      m_combo(new QComboBox(this)),
      m_chapters(new controls::CBlinkListBox(this)),
      m_selected(new controls::CBlinkListBox(this)),
      m_open(new QCheckBox("&Open default chapters at start-up", this)) {
  m_combo->setObjectName("1836");
  m_chapters->setObjectName("1837");
  m_selected->setObjectName("1067");
  m_open->setObjectName("1841");
  QPushButton* add = MakeButton(">>", "add");
  QPushButton* remove = MakeButton("<<", "remove");
  QPushButton* save = MakeButton("&Save", "1");  // every change is on disk already
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_combo, 0, 0);
  grid->addWidget(m_chapters, 1, 0, 3, 1);
  grid->addWidget(add, 1, 1);
  grid->addWidget(remove, 2, 1);
  grid->addWidget(m_selected, 1, 2, 3, 1);
  grid->addWidget(m_open, 4, 0, 1, 2);
  grid->addWidget(save, 4, 2, Qt::AlignRight);

  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const auto ranges = ReadRepertoryRanges(m_context.dataRoot);
  // Without ranges the chapter table is not even tried, so a failure brings up one message here,
  // not two.
  const bool loaded = ranges && LoadChapterTable(m_context.dataRoot, m_chapterTable);
  // The wait cursor goes before the prompt, or it would stay over the message box.
  QGuiApplication::restoreOverrideCursor();
  if (!ranges) platform::Prompt("Error opening file !");  // a missing chapter table has told the user already
  if (loaded) {
    m_base = RepertoryBase(*ranges, kRepertory).value_or(0);
    // The first item added to an empty combo box becomes current, and FillChapters reads that
    // current text, so this must come first.
    m_combo->addItem(kRepertory);
    FillChapters();
    const platform::ProfileFile ini(m_context.settingsFile);
    // Only the exact text "TRUE" ticks the box; a missing entry reads as "NULL" and leaves it
    // clear.
    m_open->setChecked(ini.GetString("DefaultChaps", "Open", "NULL") == "TRUE");
    for (const std::string& name : ReadDefaultChapterNames(m_context.dataRoot))
      m_selected->addItem(platform::ToQString(name));
  }
  connect(add, &QPushButton::clicked, this, &CDefaultChaptersPage::OnAdd);
  connect(m_chapters, &QListWidget::itemDoubleClicked, this, &CDefaultChaptersPage::OnAdd);
  connect(remove, &QPushButton::clicked, this, &CDefaultChaptersPage::OnRemove);
  // clicked, unlike toggled, is not emitted by setChecked, so showing the stored setting never
  // writes it back.
  connect(m_open, &QCheckBox::clicked, this, &CDefaultChaptersPage::OnOpenClicked);
}

// The default repertory's chapters in file-number order; a row's index is the chapter's position in its book.
void CDefaultChaptersPage::FillChapters() {
  m_chapters->clear();
  const std::string repertory = Cp1252Of(m_combo->currentText());
  for (const auto& [number, chapter] : m_chapterTable)
    if (platform::EqualsNoCase(chapter.folder, repertory))
      m_chapters->addItem(platform::ToQString(repertory + "->" + chapter.description));
}

void CDefaultChaptersPage::OnAdd() {
  // Tested before the selection: with 11 chapters listed one more is taken, with 12 this message
  // comes even if no chapter is chosen. Using >= also covers a file that already lists more.
  if (m_selected->count() >= kMaxDefaultChapters) {
    platform::Prompt("Maximum 12 chapters can be selected.");
    return;
  }
  QListWidgetItem* chosen = m_chapters->currentItem();
  if (!chosen) {
    platform::Prompt("Select Chapter to Add");
    return;
  }
  const std::string text = Cp1252Of(chosen->text());
  if (ContainsNoCase(ItemTexts(*m_selected), text)) {
    platform::Prompt("Chapter already selected.");
    return;
  }
  // If the table holds this repertory's chapters under numbers 5, 9 and 12, their rows are 0, 1
  // and 2, and choosing number 9 passes row 1.
  if (!AppendDefaultChapter(m_context.dataRoot, text, m_chapters->row(chosen), m_base)) {
    platform::Prompt("Error Opening File");
    return;
  }
  m_selected->addItem(chosen->text());
}

void CDefaultChaptersPage::OnRemove() {
  QListWidgetItem* chosen = m_selected->currentItem();
  if (!chosen) {
    platform::Prompt("Select a Chapter to Remove");
    return;
  }
  if (!RemoveDefaultChapter(m_context.dataRoot, Cp1252Of(chosen->text()))) {
    platform::Prompt("Error Opening File");
    return;
  }
  // Deleting a QListWidgetItem also takes it out of its list widget.
  delete chosen;
  // The last row becomes current, so repeated clicks on "<<" empty the list from the end.
  if (m_selected->count() > 0) m_selected->setCurrentRow(m_selected->count() - 1);
}

void CDefaultChaptersPage::OnOpenClicked(bool checked) {
  // Qt does not support exceptions leaving a slot, so a failed write ends here as a message.
  try {
    platform::ProfileFile(m_context.settingsFile).WriteString("DefaultChaps", "Open", checked ? "TRUE" : "FALSE");
  } catch (const std::exception& e) {
    platform::Prompt(e.what());
  }
}

}  // namespace lumetra
