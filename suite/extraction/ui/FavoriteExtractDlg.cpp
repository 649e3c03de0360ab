/*
 * Lists the saved extracts of one kind and runs the chosen one again through the host. Fill reads
 * them from the data root and adds one row per extract in the same order, so a row's index is also
 * its index in m_extracts. accept takes the selected row and has MakeFavoriteRun turn the saved
 * remedy names into numbers. A refusal is prompted and leaves the dialog open; otherwise the host
 * gets the run and the dialog closes.
 */
#include "suite/extraction/ui/FavoriteExtractDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "suite/extraction/ExtractChoice.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

constexpr unsigned long kGroupHelp = 45;
constexpr unsigned long kConvertHelp = 485;
constexpr int kManyExtracts = 19;  // from this many on the list has a scroll bar: the remedies column narrows

}  // namespace

// The first name the host has no number for ends the work. The run then carries the refusal beside
// a half-filled request, so a caller must test refusal before using the rest.
FavoriteRun MakeFavoriteRun(const SavedExtract& extract, const ExtractDialogHost& host) {
  FavoriteRun run;
  ExtractRequest& request = run.request;
  if (extract.IsGroup()) {
    // A group extract runs as a single Compare with its saved minimum; its own mode number is not
    // read here.
    request.modes = {int(ExtractMode::Compare)};
    request.selection.group = true;
    request.selection.groupMinimum = extract.groupMinimum;
  } else {
    request.modes = {extract.mode};
  }
  for (const std::string& name : extract.RemedyNames()) {
    const std::optional<int> number = host.RemedyNumber(name);
    if (!number) {
      run.refusal = name + " is not in the remedy list";
      return run;
    }
    request.selection.remedies.push_back(*number);
    run.remedyNames.push_back(name);
  }
  if (request.selection.remedies.empty()) request.selection.remedies = {0};  // Single Remedy Rubrics names none
  request.selection.chosen = 0;
  request.selection.gradeMask = kAllGradesMask;
  request.single = ExtractChapter{extract.chapterFile, extract.chapterTitle};
  return run;
}

// Only the exact group title makes this the group list; any other title gives the Convert list and
// its help topic. The host is held by reference and must outlive the dialog.
CFavoriteExtractDlg::CFavoriteExtractDlg(const std::string& title, ExtractDialogHost& host, QWidget* parent)
    : controls::CShellDialog(
          title == kFavoriteGroupTitle ? kGroupHelp : kConvertHelp,
          [&host](unsigned long topic) { host.ShowHelp(topic); }, parent),
      m_host(host),
      m_bGroup(title == kFavoriteGroupTitle) {
  setObjectName("CFavoriteExtractDlg");
  setWindowTitle(platform::ToQString(title));
  m_list = new QTreeWidget(this);
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setStyleSheet(
      "QTreeWidget { background: rgb(255, 255, 240); } QTreeWidget::item { border: 1px solid "
      "#d0d0d0; }");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* ok = AddButton(buttons, "&OK", "okButton");
  ok->setDefault(true);
  QPushButton* close = AddButton(buttons, "&Close", "closeButton");
  connect(ok, &QPushButton::clicked, this, &CFavoriteExtractDlg::accept);
  connect(close, &QPushButton::clicked, this, &CFavoriteExtractDlg::reject);
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CFavoriteExtractDlg::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(buttons);
  setMinimumSize(560, 300);
  Fill();
}

void CFavoriteExtractDlg::Fill() {
  SavedExtractsRead read = ReadSavedExtracts(m_host.DataRoot(), m_bGroup);
  // An error does not end the fill: whatever extracts came with it are still listed.
  if (!read.error.empty()) platform::Prompt(read.error);
  m_extracts = std::move(read.extracts);
  const bool many = m_extracts.size() >= std::size_t(kManyExtracts);
  if (m_bGroup) {
    m_list->setHeaderLabels({"Name", "Chapter", "Remedies"});
    // Remedies is 317 wide with 18 extracts and 300 with 19, which leaves 17 pixels for the scroll
    // bar.
    for (int c = 0; c < 3; ++c) m_list->setColumnWidth(c, c < 2 ? 100 : many ? 300 : 317);
  } else {
    m_list->setHeaderLabels({"Name", "Chapter", "Remedies", "Option"});
    for (int c = 0; c < 4; ++c) m_list->setColumnWidth(c, c == 2 ? (many ? 200 : 217) : 100);
  }
  for (const SavedExtract& e : m_extracts) {
    QStringList columns{platform::ToQString(e.name), platform::ToQString(e.chapterTitle),
                        platform::ToQString(e.ListedRemedies())};
    // Group extracts have no Option column, so a fourth text is added only for the Convert list.
    if (!m_bGroup) columns << platform::ToQString(std::string(ModeSavedName(ExtractModeFromNumber(e.mode))));
    m_list->addTopLevelItem(new QTreeWidgetItem(columns));
  }
}

void CFavoriteExtractDlg::accept() {
  QTreeWidgetItem* item = m_list->currentItem();
  // An empty list has no current item, and a current item can be unselected, so both are tested
  // before the row is used as an index.
  if (!item || !item->isSelected()) return;
  const SavedExtract& extract = m_extracts[std::size_t(m_list->indexOfTopLevelItem(item))];
  FavoriteRun run = MakeFavoriteRun(extract, m_host);
  if (!run.refusal.empty()) {
    platform::Prompt(run.refusal);
    return;
  }
  m_host.RunExtraction(std::move(run.request), std::move(run.remedyNames),
                       extract.IsGroup() ? ExtractOrigin::FavoriteGroup : ExtractOrigin::FavoriteConvert);
  // The base call does the closing; it comes after the host has taken the run.
  QDialog::accept();
}

}  // namespace suite
