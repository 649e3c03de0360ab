/*
 * Loads the repertory names and the user's chapters from two text files, then lets the user move
 * chapters into a second list. UserChapterChoice makes the decisions: it returns an empty string
 * when it agrees and a message to show when it refuses. The dialog changes its lists only after
 * agreement, which keeps their rows in step with the choice.
 */
#include "suite/repertory/ui/COpenUserRepDlg.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "suite/repertory/ui/RepertoryDialogLook.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

// The file's text; "Error Opening File" with the path as caption when it cannot be read.
std::optional<std::string> ReadListFile(const std::filesystem::path& path) {
  // nullopt stands for a failed read and differs from an empty text, which LoadChapters() reports
  // with a message of its own.
  try {
    return platform::ReadFileText(path);
  } catch (const platform::IoError&) {
    platform::Prompt("Error Opening File", platform::PromptButtons::Ok, platform::PromptIcon::None, path.string());
    return std::nullopt;
  }
}

}  // namespace

COpenUserRepDlg::COpenUserRepDlg(const std::filesystem::path& dataRoot, std::vector<std::string>& paths,
                                 std::vector<std::string>& captions, std::function<void()> help, QWidget* parent)
    : QDialog(parent), choice_(paths, captions) {
  setWindowTitle("Open User Repertory");
  setObjectName("COpenUserRepDlg");
  // Must come before LoadChapters(), which fills a list widget created here.
  BuildControls();
  LoadRepertoryNames(dataRoot);
  LoadChapters(dataRoot);
  AnswerHelp(*this, std::move(help));
}

void COpenUserRepDlg::BuildControls() {
  chapterList_ = new QListWidget(this);
  chapterList_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  chosenList_ = new QListWidget(this);
  auto* add = new QPushButton("&Add", this);
  auto* clear = new QPushButton("C&lear", this);
  auto* open = new QPushButton("&Open", this);
  auto* cancel = new QPushButton("&Cancel", this);
  open->setDefault(true);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Chapter List:", this), 0, 0);
  layout->addWidget(new QLabel("Selected Chapter List:", this), 0, 2);
  layout->addWidget(chapterList_, 1, 0, 4, 1);
  layout->addWidget(add, 1, 1);
  layout->addWidget(clear, 2, 1);
  layout->addWidget(chosenList_, 1, 2, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(open);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 5, 0, 1, 3);
  resize(560, 320);
  connect(add, &QPushButton::clicked, this, &COpenUserRepDlg::OnAdd);
  connect(chapterList_, &QListWidget::itemDoubleClicked, this, &COpenUserRepDlg::OnAdd);
  connect(clear, &QPushButton::clicked, this, &COpenUserRepDlg::OnClear);
  connect(open, &QPushButton::clicked, this, &QDialog::accept);
  connect(chosenList_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// If the file cannot be read, repertories_ stays empty and OnAdd() then returns without doing
// anything.
void COpenUserRepDlg::LoadRepertoryNames(const std::filesystem::path& dataRoot) {
  if (auto text = ReadListFile(platform::ResolveDataPath(dataRoot, "rep.txt")))
    repertories_ = ParseRepertoryNames(*text);
}

void COpenUserRepDlg::LoadChapters(const std::filesystem::path& dataRoot) {
  chapterList_->clear();
  chapters_.clear();
  auto text = ReadListFile(platform::ResolveDataPath(dataRoot, "Repdata\\User\\User.txt"));
  if (!text) return;
  if (text->empty()) {
    platform::Prompt("User Repertory not created");
    return;
  }
  chapters_ = ParseUserChapters(*text);
  // The rows follow the order of chapters_, so OnAdd() can use a row as an index.
  for (const UserChapter& c : chapters_) chapterList_->addItem(platform::ToQString(c.name));
  chapterList_->setCurrentRow(0);
}

void COpenUserRepDlg::OnAdd() {
  const int row = chapterList_->currentRow();
  if (repertories_.empty() || row < 0 || std::size_t(row) >= chapters_.size()) return;
  // Chapters are added under the first name in the repertory list; the test above makes sure there
  // is one.
  const std::string refusal = choice_.Add(repertories_.front(), chapters_[std::size_t(row)]);
  if (!refusal.empty()) {
    platform::Prompt(refusal);
    return;
  }
  chosenList_->clear();
  for (const std::string& c : choice_.Chosen()) chosenList_->addItem(platform::ToQString(c));
}

void COpenUserRepDlg::OnClear() {
  // The current row can outlast its selection, so -1 is passed when nothing is selected and the
  // choice decides on the answer.
  const int row = chosenList_->selectedItems().isEmpty() ? -1 : chosenList_->currentRow();
  const std::string refusal = choice_.Clear(row);
  if (!refusal.empty()) {
    platform::Prompt(refusal);
    return;
  }
  // takeItem() gives up ownership of the item, so it must be deleted here. The choice has already
  // dropped the same row.
  delete chosenList_->takeItem(row);
}

// The Open button and a double click on a chosen chapter both end here; a refusal keeps the dialog
// open.
void COpenUserRepDlg::accept() {
  const std::string refusal = choice_.CheckOpen();
  if (!refusal.empty()) {
    platform::Prompt(refusal);
    return;
  }
  QDialog::accept();
}

}  // namespace suite
