/*
 * Sets one section of the selected topics side by side: list entries are resolved to topics, their
 * text is read from the book files, and two HTML pages are written for an installed frame page to
 * display. The books are fixed at construction, while the program style, data root and view state
 * are asked of the host when needed. OnInitialUpdate fills the list and the section box before it
 * runs the first comparison, because OnOpenSection takes its input from those widgets. A topic
 * that cannot be read or a page that cannot be written is reported, and the remaining steps go on.
 */
#include "suite/materiamedica/ui/HtmalcmpView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/RemedyChoice.h"
#include "suite/materiamedica/SelectedTopicList.h"
#include "suite/dataroot/MatMedOpening.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {
constexpr int kHelpCommand = 15;
constexpr const char* kFirstSection = "Mind";
}  // namespace

// The host's tables are copied into a shared object: later changes to them do not reach the
// comparison, and copies of the struct share that one set.
TopicComparisonBooks CurrentComparisonBooks(const MatMedViewHost& host) {
  return {host.ProgramStyle().kindName, host.BookCatalogue(), std::make_shared<const MatMedTables>(host.TopicTables()),
          host.MatMedFolder()};
}

// m_books is taken from m_request because the parameter has been moved from by then. This relies
// on m_request being declared before m_books.
CHtmalcmpView::CHtmalcmpView(MatMedViewHost& host, TopicComparisonRequest request, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_request(std::move(request)),
      m_books(m_request.books ? *m_request.books : CurrentComparisonBooks(host)),
      m_lstTopics(new QListWidget(this)),
      m_cboSections(new QComboBox(this)),
      m_btnOpen(new QPushButton("&Open Section", this)),
      m_pBrowser(new platform::CWebBrowser(this)) {
  m_lstTopics->setSelectionMode(QAbstractItemView::MultiSelection);
  // With sorting on, row numbers follow the alphabetical order of the entries, not the order in
  // which the request lists them.
  m_lstTopics->setSortingEnabled(true);
  m_lstTopics->setMaximumHeight(130);  // the comparison gets the room
  auto* topics = new QGroupBox("Select Topics ( * Max. 4 Topics)", this);
  (new QVBoxLayout(topics))->addWidget(m_lstTopics);
  auto* sections = new QGroupBox("Select The Section To Compare", this);
  auto* sectionsLayout = new QVBoxLayout(sections);
  sectionsLayout->addWidget(m_cboSections);
  sectionsLayout->addWidget(m_btnOpen);
  sectionsLayout->addStretch(1);
  auto* layout = new QGridLayout(this);
  layout->addWidget(topics, 0, 0);
  layout->addWidget(sections, 0, 1);
  layout->addWidget(m_pBrowser, 1, 0, 1, 2);
  layout->setRowStretch(1, 4);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 1);
  connect(m_btnOpen, &QPushButton::clicked, this, &CHtmalcmpView::OnOpenSection);
}

// The open dialog comes back only if it was marked for restoring, and not while the workspace is
// closing all its views.
CHtmalcmpView::~CHtmalcmpView() {
  if (m_host.ViewState().m_bRestoreSearchDlg && !m_host.ViewWorkspace().ClosingAllViews())
    m_host.ViewWorkspace().Targets().Execute(kOpenMatMedDlgTarget, 0);
}

std::vector<platform::ViewCommand> CHtmalcmpView::Commands() {
  std::vector<platform::ViewCommand> commands;
  AddCloseView(commands, m_host.ProgramStyle().closeViewCommand, *this);
  return commands;
}

void CHtmalcmpView::OnInitialUpdate() {
  m_registration.Register(m_host.ViewWorkspace().Views(), m_host.ProgramStyle().compareView, this);
  m_host.SetStatusText({});
  for (const std::string& entry : m_request.topics) m_lstTopics->addItem(platform::ToQString(entry));
  // The request is const, so a copy is sorted. Sorting must come first, as unique drops only
  // neighbouring repeats: Mind, Head, Mind becomes Head, Mind.
  std::vector<std::string> names = m_request.sections;
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) m_cboSections->addItem(platform::ToQString(name));
  // findText gives -1 when no topic has this section; the first name in the box is then chosen.
  const int mind = m_cboSections->findText(kFirstSection);
  m_cboSections->setCurrentIndex(mind >= 0 ? mind : 0);
  for (int row = 0; row < std::min(2, m_lstTopics->count()); ++row) m_lstTopics->item(row)->setSelected(true);
  OnOpenSection();
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  GetDocument()->SetTitle(m_host.ProgramStyle().libraryBrowser ? "Comparison" : kTitle);
}

// Each selected entry is looked up in the comparison's own books, whatever kind is current now.
std::vector<ComparedTopic> CHtmalcmpView::SelectedTopics() {
  std::vector<ComparedTopic> topics;
  // Walking the rows gives the topics in list order, whatever order they were clicked in, and that
  // order decides the place of each in the comparison.
  for (int row = 0; row < m_lstTopics->count(); ++row) {
    if (!m_lstTopics->item(row)->isSelected()) continue;
    const std::string entry = platform::FromQString(m_lstTopics->item(row)->text());
    const std::optional<int> number = FindEntryTopic(m_books.catalogue, *m_books.tables, entry, m_books.kind);
    const std::optional<MatMedOpenRequest> request =
        number ? MakeOpenRequest(*m_books.tables, *number) : std::nullopt;
    if (!request) {
      if (m_host.ProgramStyle().libraryBrowser) platform::Prompt("No topic of the book is named as " + entry);
      continue;
    }
    const CompareChoice choice = ParseCompareListEntry(entry);
    // Errors are caught per topic, so one unreadable book file leaves out its own topic and the
    // others are still compared.
    try {
      const TopicRange range = ReadTopicRange(m_books.folder, request->book, request->startEntry, request->endEntry);
      topics.push_back(
          {choice.book, choice.topic, ReadTopic(m_books.folder, request->book + ".mat", range.start, range.end)});
    } catch (const BookFileError& e) {
      platform::Prompt(e.Missing() ? kBookFileOpenError : e.what(), platform::PromptButtons::Ok,
                       platform::PromptIcon::None, e.Path().string());
    }
  }
  return topics;
}

void CHtmalcmpView::OnOpenSection() {
  // A non-empty message refuses the selection. Returning here leaves the written pages and the
  // browser as they were.
  const std::string message = CompareSelectionMessage(std::size_t(m_lstTopics->selectedItems().size()));
  if (!message.empty()) {
    platform::Prompt(message);
    return;
  }
  const bool library = m_host.ProgramStyle().libraryBrowser;
  const ComparisonPages pages =
      BuildSectionComparison(SelectedTopics(), platform::FromQString(m_cboSections->currentText()),
                             library ? "Selected Section for this Remedy not available" : kSectionNotAvailable);
  // Both pages are written before the frame page is loaded, since the frame shows them from disk.
  WritePage("1.html", pages.page1);
  WritePage("2.html", pages.page2);
  m_pBrowser->Navigate(ComparePath("frame.html").string());
}

std::filesystem::path CHtmalcmpView::ComparePath(const char* name) const {
  return platform::ResolveDataPath(m_host.DataRoot(), std::string("MetMad\\Compare\\") + name);
}

void CHtmalcmpView::WritePage(const char* name, const std::string& html) {
  try {
    platform::AtomicWriteFile(ComparePath(name), html);
  } catch (const std::exception&) {
    platform::Prompt("Error Creating HTML File");
  }
}

void CHtmalcmpView::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_F1) return QWidget::keyPressEvent(event);
  m_host.ShowHelp(kHelpTopic, kHelpCommand);
}

}  // namespace suite
