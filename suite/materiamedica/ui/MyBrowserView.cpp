/*
 * Shows a page in an embedded browser: a ready comparison page in mode 2, otherwise a book topic
 * turned into HTML files, with highlighted words in mode 1. OnInitialUpdate must run after
 * construction; it picks the page, then sets the title and registers the view. A topic is read
 * from its book file, kept as speech text, written to generated pages and opened from disk. Views
 * share their open count and the restore flag through the host's ViewState, and the topic files
 * are removed when the last view closes.
 */
#include "suite/materiamedica/ui/MyBrowserView.h"

#include <QAction>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "suite/materiamedica/SectionText.h"
#include "suite/materiamedica/TopicHtmlPage.h"
#include "suite/materiamedica/TopicPager.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CSpeakDlg.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {
constexpr const char* kPageError = "Error Creating HTML File";
constexpr int kHelpTopicCommand = 15;
}  // namespace

CMyBrowserView::CMyBrowserView(MatMedViewHost& host, HtmlPageRequest request, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_pBrowser(new platform::CWebBrowser(this)),
      m_request(std::move(request)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pBrowser);
  auto* speak = new QAction("Speak", this);
  connect(speak, &QAction::triggered, this, &CMyBrowserView::OnSpeak);
  m_pBrowser->addAction(speak);
  m_pBrowser->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Raises the open-view count in the state shared through the host; the destructor's
  // TopicViewClosing answers whether the view going away was the last.
  ++m_host.ViewState().m_nMatMedViews;
}

CMyBrowserView::~CMyBrowserView() {
  // Called before the mode is looked at, so that a ready page's view is signed off as well.
  const bool last = TopicViewClosing(m_host);
  if (m_request.mode == 2) {
    // Sets the flag that ShowReadyPage cleared. A ready page wrote no topic files, so there is
    // nothing to delete.
    m_host.ViewState().m_bRestoreSearchDlg = true;
    return;
  }
  if (!last) {
    for (platform::GeneratedPageFile& page : m_pages) page.Keep();  // the batch's pages go with its last view
    return;
  }
  // Goes by the full list of names, because the pages that earlier views kept are no longer in
  // this view's m_pages.
  DeleteTopicPages();
  ShowOriginDialog(m_host);
}

void CMyBrowserView::OnInitialUpdate() {
  // Set before ShowTopicPage, which plans its file names from the page number.
  m_nPage = m_request.topic.m_nHtmlTopicIndex;
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  m_host.ViewWorkspace().Windows().m_mapHtmlViews.emplace_back(this);
  if (m_request.mode == 2)
    ShowReadyPage();
  else
    ShowTopicPage();
  // Comes after the page call, since ShowReadyPage or ShowTopicPage fills m_strTitle.
  GetDocument()->SetTitle(m_strTitle);
  m_registration.Register(m_host.ViewWorkspace().Views(), m_host.ProgramStyle().htmlView, this);
  setFocus();
}

std::vector<platform::ViewCommand> CMyBrowserView::Commands() {
  // The library browser prints a topic page too; the main program only its ready pages.
  const MatMedProgramStyle style = m_host.ProgramStyle();
  // Left empty for the library browser, which sets no condition on printing; OnFilePrint tests the
  // same rule again.
  std::function<bool()> printable;
  if (!style.libraryBrowser) printable = [this] { return m_request.mode == 2; };
  std::vector<platform::ViewCommand> commands{{style.printCommand, [this] { OnFilePrint(); }, printable},
                                              {kSpeakCommand, [this] { OnSpeak(); }, {}}};
  AddCloseView(commands, style.closeViewCommand, *this);
  return commands;
}

void CMyBrowserView::ShowReadyPage() {
  m_strTitle = platform::ToQString(m_request.title);
  m_host.ViewState().m_bRestoreSearchDlg = false;
  m_pBrowser->Navigate(platform::ResolveDataPath(m_host.DataRoot(), "MetMad\\Compare\\SymStat.html").string());
}

void CMyBrowserView::ShowTopicPage() {
  const MatMedCurrentTopic& topic = m_request.topic;
  const std::vector<MatMedBookInfo> catalogue = m_host.BookCatalogue();
  const MatMedProgramStyle style = m_host.ProgramStyle();
  const MatMedBookInfo* book = FindMatMedBook(catalogue, topic.m_strTopicBook, style.kindName);
  // The library browser names the book kind first, in the caption and in the page's first title row.
  const std::string bookTitle =
      (style.libraryBrowser ? style.kindCaption + "- " : std::string()) + (book ? book->title : std::string());
  // Book "B" and topic "T" give "B- T", or "K- B- T" in the library browser for kind caption "K".
  // A book not in the catalogue leaves "- T". Set before the file is read, so a view whose topic
  // cannot be read still has its title.
  m_strTitle = platform::ToQString(bookTitle + "- " + topic.m_strTopicName);
  std::string text;
  try {
    text = ReadTopic(m_host.MatMedFolder(), topic.m_strTopicFile, topic.m_nTopicStart, topic.m_nTopicEnd);
  } catch (const BookFileError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::None, e.Path().string());
    return;
  }
  // Kept before the pages are written, so Speak has its text even if writing fails.
  m_strSpeech = TopicDisplayText(text);
  const bool searchResult = m_request.mode == 1;
  const std::vector<std::string> words = searchResult ? topic.m_HighlightWords : std::vector<std::string>();
  // The template page is written first; the frame page, which refers to it by name, follows when
  // the plan asks for it and the first write succeeded. The frame gets the first highlighted word,
  // or "" when there is none.
  const TopicPageFiles files = PlanTopicPageFiles(m_nPage, searchResult);
  // A page that cannot be written is not shown: the view would show another topic's page. The library browser
  // closes the empty view.
  const bool written =
      WritePage(files.templateName, BuildTopicPage(bookTitle, text, words, style.percentAsPer)) &&
      (!files.writeFrame ||
       WritePage(files.frameName, BuildSearchFramePage(files.templateName, words.empty() ? "" : words.front())));
  if (!written) {
    // The close is posted as a command because OnInitialUpdate still sets the title, registers the
    // view and takes the focus after this returns. In the main program the frame is null here and
    // the empty view stays open.
    if (platform::MdiChildFrame* frame = style.libraryBrowser ? GetParentFrame() : nullptr)
      frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
    return;
  }
  // Opens frameName whether or not a frame was written in this call, so the plan has to name a
  // page that exists by now.
  m_pBrowser->Navigate(PagePath(files.frameName).string());
}

std::filesystem::path CMyBrowserView::PagePath(const std::string& name) const {
  return platform::ResolveDataPath(m_host.DataRoot(), "MetMad") / name;
}

bool CMyBrowserView::WritePage(const std::string& name, const std::string& html) {
  try {
    // m_pages holds the file object for the life of the view, which lets the destructor decide
    // whether the page is kept.
    m_pages.push_back(platform::WriteGeneratedPage(PagePath(name), html));
    return true;
  } catch (const std::exception&) {
    platform::Prompt(kPageError);
    return false;
  }
}

void CMyBrowserView::DeleteTopicPages() {
  for (const std::string& name : TopicTemplateNames()) {
    // The error_code overloads report failure without throwing; this runs in the destructor, where
    // an escaping exception would end the program. A missing file is passed over silently, and a
    // failed removal prompts and goes on to the next name.
    std::error_code error;
    std::filesystem::path path = PagePath(name);
    if (std::filesystem::exists(path, error) && !std::filesystem::remove(path, error)) platform::Prompt(kPageError);
  }
}

void CMyBrowserView::OnFilePrint() {
  if (m_request.mode == 2 || m_host.ProgramStyle().libraryBrowser) m_pBrowser->GetDocument().Print(this);
}

void CMyBrowserView::OnSpeak() {
  // The text is empty for a ready page or a topic that could not be read, as ShowTopicPage alone
  // fills it.
  RunSpeakDialog(m_strSpeech, this, [this](unsigned long topic) { m_host.ShowHelp(topic, kHelpTopicCommand); });
}

void CMyBrowserView::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_F1) return QWidget::keyPressEvent(event);
  // The help topic depends on the mode and on the title, so it can differ between views of the
  // same mode.
  m_host.ShowHelp(static_cast<unsigned long>(BrowserHelpContext(m_request.mode, platform::FromQString(m_strTitle))),
                  kHelpTopicCommand);
}

}  // namespace suite
