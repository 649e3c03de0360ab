/*
 * Shows one topic of a book file a screenful of lines at a time, in a read-only edit with a
 * separate scroll bar that counts the lines of the whole topic. OnInitialUpdate opens the pager;
 * after that, keys, scroll actions and find results work out a new top line, read that page into
 * m_strPage and show it. The top line, page size and font are the shared state behind each redraw.
 * Setting new text drops formatting and selection, so the font is applied again and a search word
 * marked afterwards. When the book file cannot be opened there is no pager, and the paging and
 * find handlers return early.
 */
#include "suite/materiamedica/ui/FileDisp.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "suite/materiamedica/SectionText.h"
#include "suite/materiamedica/ui/FindWordDlg.h"
#include "suite/materiamedica/ui/TextFontDlg.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CSpeakDlg.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

constexpr unsigned long kHelpData = 131332;
constexpr unsigned long kHelpContext = 260;
constexpr int kHelpContents = 1;
constexpr int kHelpTopic = 15;

// The lowest byte is red, then green, then blue: 0x00FF8000 gives red 0, green 128, blue 255.
QColor FromColorRef(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
// The inverse of FromColorRef, with the alpha dropped: red 255, green 128, blue 0 gives
// 0x000080FF.
std::uint32_t ToColorRef(QColor c) {
  return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

platform::ProfileFile SettingsFile() { return platform::ProfileFile(platform::SettingsFilePath()); }

// Keys without a paging meaning give nullopt, which keyPressEvent turns into PageKey::Other.
std::optional<PageKey> KeyOf(int key) {
  switch (key) {
    case Qt::Key_PageUp: return PageKey::PageUp;
    case Qt::Key_PageDown: return PageKey::PageDown;
    case Qt::Key_Home: return PageKey::Home;
    case Qt::Key_End: return PageKey::End;
    case Qt::Key_Up: return PageKey::LineUp;
    case Qt::Key_Down: return PageKey::LineDown;
    default: return std::nullopt;
  }
}

}  // namespace

CFileDisp::CFileDisp(MatMedViewHost& host, TopicRequest request, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_topic(std::move(request.topic)),
      m_style(host.ProgramStyle()),
      m_pText(new controls::CKeyForwardRichEdit(this)),
      m_pScroll(new controls::CMyScroll(Qt::Vertical, this)) {
  m_pText->setReadOnly(true);
  // The edit holds just the page on show, so its own scroll bar could not express the position in
  // the topic; m_pScroll does that.
  m_pText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_pText);
  layout->addWidget(m_pScroll);
  m_pText->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_pText, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { BuildContextMenu(at)->exec(m_pText->viewport()->mapToGlobal(at)); });
  connect(m_pScroll, &controls::CMyScroll::scrollRequested, this, &CFileDisp::OnScroll);
  // During a drag OnScroll merely records the thumb. On release the slider no longer counts as
  // down, so replaying the recorded value performs the jump.
  connect(m_pScroll, &QAbstractSlider::sliderReleased, this,
          [this] { OnScroll(QAbstractSlider::SliderMove, m_nThumb); });
  // Counted on construction, so a view whose book file later fails to open is counted as well.
  ++m_host.ViewState().m_nMatMedViews;
}

// Uses the host, which must therefore outlive the view.
CFileDisp::~CFileDisp() {
  if (TopicViewClosing(m_host)) ShowOriginDialog(m_host);
}

// Must run before the topic can be paged: it opens the pager, works out the page size, picks the
// first top line and loads the font, in that order, because ReadTextBlock uses all four.
void CFileDisp::OnInitialUpdate() {
  // A resize caused by this finds no pager yet, so resizeEvent returns without reading anything.
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  m_host.ViewWorkspace().Windows().m_mapTextViews.emplace_back(this);
  const MatMedCurrentTopic& topic = m_topic;
  const std::vector<MatMedBookInfo> catalogue = m_host.BookCatalogue();
  const MatMedBookInfo* book = FindMatMedBook(catalogue, topic.m_strTopicBook, m_style.kindName);
  // The library browser names the book kind first.
  const std::string kind = m_style.libraryBrowser ? m_style.kindCaption + "- " : std::string();
  // An unknown book leaves its title out: book "Herbs" and topic "Arnica" give "Herbs- Arnica",
  // and without the book "- Arnica".
  GetDocument()->SetTitle(
      platform::ToQString(kind + (book ? book->title : std::string()) + "- " + topic.m_strTopicName));
  m_strSrchWords = topic.m_HighlightWords;

  try {
    m_pager = std::make_unique<TopicPager>(m_host.MatMedFolder(), topic.m_strTopicFile, topic.m_nTopicStart,
                                           topic.m_nTopicEnd, topic.m_nSearchHitOffset, m_style.pagerLimits);
  } catch (const BookFileError&) {
    // m_pager stays null from here on, which later handlers test for.
    platform::Prompt("Error Reading file");
    return;
  }
  m_nPageLines = PageLinesFor(height(), LineCount());
  m_nTopLine = m_pager->HitLine();
  m_font = ReadTextFont(SettingsFile());
  ReadTextBlock();
  // The largest position is the last top line that still fills a page: 200 lines at 30 a page give
  // 170. The range is set before the position so that the position falls inside it.
  m_pScroll->SetScrollRange(0, LineCount() - m_nPageLines);
  m_pText->setTextCursor(QTextCursor(m_pText->document()));
  MarkSearchWord();
  m_pScroll->SetPos(m_nTopLine);
  setFocus();
}

std::vector<platform::ViewCommand> CFileDisp::Commands() {
  std::vector<platform::ViewCommand> commands = {
      {m_style.largerFontCommand, [this] { OnFontStep(1); }, {}},
      {m_style.smallerFontCommand, [this] { OnFontStep(-1); }, {}},
      {m_style.previousPageCommand, [this] { MovePage(PageKey::PageUp); }, {}},
      {m_style.nextPageCommand, [this] { MovePage(PageKey::PageDown); }, {}}};
  // An id of 0 means the style has no such command, so its entry is removed.
  std::erase_if(commands, [](const platform::ViewCommand& c) { return c.id == 0; });
  AddCloseView(commands, m_style.closeViewCommand, *this);
  for (platform::ViewCommand& c : BaseCommands()) commands.push_back(std::move(c));
  return commands;
}

std::vector<platform::ViewCommand> CFileDisp::BaseCommands() {
  return {{cmd::kCopy, [this] { OnEditCopy(); }, {}},
          {cmd::kFind, [this] { OnEditFind(); }, {}},
          {cmd::kFindNext, [this] { OnEditNext(); }, {}},
          {m_style.fontsCommand, [this] { OnEditFonts(); }, {}},
          {m_style.magnifyCommand, [this] { OnViewMagnify(); }, {},
           [this] { return m_pMagnifier && !m_pMagnifier->isHidden(); }},
          {m_style.printCommand, [this] { OnFilePrint(); }, {}},
          {cmd::kHelp, [this] { m_host.ShowHelp(kHelpData, kHelpContents); }, {}}};
}

// Qt leaves the standard menu to its caller, hence the unique_ptr; the one made for a right click
// lives until exec returns.
std::unique_ptr<QMenu> CFileDisp::BuildContextMenu(const QPoint& at) {
  std::unique_ptr<QMenu> menu(m_pText->createStandardContextMenu(at));
  menu->addSeparator();
  connect(menu->addAction("Speak"), &QAction::triggered, this, &CFileDisp::OnSpeak);
  return menu;
}

void CFileDisp::OnSpeak() {
  std::string topic;
  try {
    // Takes the whole topic, not just the page on show. Without a pager the text stays empty and
    // the dialog opens all the same.
    if (m_pager) topic = m_pager->ShownLines(0, LineCount());
  } catch (const BookFileError&) {
    platform::Prompt("File is missing !");
    return;
  }
  RunSpeakDialog(std::move(topic), this, [this](unsigned long help) { m_host.ShowHelp(help, kHelpTopic); });
}

// Needs a pager. After a failed read m_strPage stays empty, so a blank page is shown rather than
// the previous one under a new top line.
void CFileDisp::ReadTextBlock() {
  m_strPage.clear();
  try {
    m_strPage = m_pager->ShownLines(m_nTopLine, m_nPageLines);
  } catch (const BookFileError&) {
    platform::Prompt("File is missing !");
  }
  ShowPage();
}

void CFileDisp::ShowPage() {
  m_pText->setPlainText(platform::ToQString(m_strPage));
  ApplyFont();
}

// Works through a cursor of its own, so the visible selection is not moved. A face or size missing
// from the settings is left out of the format, and the control's own then applies.
void CFileDisp::ApplyFont() {
  QTextCharFormat format;
  if (!m_font.face.empty()) format.setFontFamilies({platform::ToQString(m_font.face)});
  format.setForeground(FromColorRef(m_font.color));
  if (m_font.pointSize > 0) format.setFontPointSize(m_font.pointSize);
  format.setFontWeight(m_font.Bold() ? QFont::Bold : QFont::Normal);
  format.setFontItalic(m_font.Italic());
  format.setFontUnderline(m_font.Underline());
  QTextCursor all(m_pText->document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(format);
  m_pText->setCurrentCharFormat(format);
}

// Sets the anchor first and then moves with KeepAnchor, which selects the span. Positions count
// from the start of the page, not of the topic.
void CFileDisp::SelectText(std::size_t position, std::size_t length) {
  QTextCursor cursor(m_pText->document());
  cursor.setPosition(int(position));
  cursor.setPosition(int(position + length), QTextCursor::KeepAnchor);
  m_pText->setTextCursor(cursor);
}

void CFileDisp::MarkSearchWord() {
  if (auto at = FirstSearchWord(m_strPage, m_strSrchWords)) SelectText(at->first, at->second);
}

// Does no range check and leaves the scroll bar and the search mark to its callers.
void CFileDisp::ShowTopLine(int top) {
  m_nTopLine = top;
  ReadTextBlock();
}

// The page is read again just when the top line changes. The mark and scroll position are restored
// in either case, so a slider moved at the edge of the topic goes back to the true top line.
void CFileDisp::MovePage(PageKey key) {
  HideMagnifier();
  if (!m_pager) return;
  int top = NextTopLine(key, m_nTopLine, m_nPageLines, LineCount());
  if (top != m_nTopLine) ShowTopLine(top);
  MarkSearchWord();
  m_pScroll->SetPos(m_nTopLine);
}

void CFileDisp::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    m_host.ShowHelp(kHelpContext, kHelpTopic);
    return;
  }
  // Unmapped keys pass through MovePage as well, which hides the magnifier and marks the search
  // word again.
  MovePage(KeyOf(event->key()).value_or(PageKey::Other));
}

void CFileDisp::OnScroll(int action, int thumb) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return MovePage(PageKey::LineUp);
    case QAbstractSlider::SliderSingleStepAdd: return MovePage(PageKey::LineDown);
    case QAbstractSlider::SliderPageStepSub: return MovePage(PageKey::PageUp);
    case QAbstractSlider::SliderPageStepAdd: return MovePage(PageKey::PageDown);
    case QAbstractSlider::SliderToMinimum: return MovePage(PageKey::Home);
    case QAbstractSlider::SliderToMaximum: return MovePage(PageKey::End);
    case QAbstractSlider::SliderMove: break;
    default: return;
  }
  // Dragging the thumb does nothing until it is let go.
  if (m_pScroll->isSliderDown()) {
    m_nThumb = thumb;
    return;
  }
  // The two ends of the range go through MovePage as Home and End; with 200 lines and 30 a page
  // those are thumbs 0 and 170. Other values are used directly as the top line.
  if (thumb == 0) return MovePage(PageKey::Home);
  if (thumb == LineCount() - m_nPageLines) return MovePage(PageKey::End);
  HideMagnifier();
  if (!m_pager) return;
  ShowTopLine(thumb);
  MarkSearchWord();
  m_pScroll->SetPos(m_nTopLine);
}

void CFileDisp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!m_pager) return;
  const int lines = PageLinesFor(height(), LineCount());
  m_pScroll->SetScrollRange(0, LineCount() - height() / 20);
  // An unchanged line count avoids reading the file for each small step of a resize.
  if (lines == m_nPageLines) return;
  m_nPageLines = lines;
  ReadTextBlock();
  MarkSearchWord();
}

// Marks the word typed in the find dialog, not the words the topic was opened with. ShowTopLine
// comes first because the search runs over the page it loads.
void CFileDisp::ShowFoundLine(int line) {
  ShowTopLine(TopLineShowing(line, m_nPageLines, LineCount()));
  if (auto at = FirstSearchWord(m_strPage, {m_finder.Word()})) SelectText(at->first, at->second);
  m_pScroll->SetPos(m_nTopLine);
}

void CFileDisp::OnEditFind() {
  CFindWordDlg dialog(this, m_style.find.title, m_style.find.maxChars);
  if (platform::RunModal(dialog) != QDialog::Accepted || !m_pager) return;
  std::optional<int> hit;
  try {
    hit = m_finder.Find(*m_pager, dialog.Word());
  } catch (const BookFileError&) {
    platform::Prompt("File is missing !");
  }
  if (hit) return ShowFoundLine(*hit);
  // With anyWord set, a search without a hit leaves the reader at the end of the topic.
  if (m_style.find.anyWord) MovePage(PageKey::End);
  platform::Prompt(m_style.wordNotFound);
}

void CFileDisp::OnEditNext() {
  if (!m_finder.Active() || !m_pager) return;
  m_pText->clear();
  std::optional<int> hit;
  try {
    hit = m_finder.Next(*m_pager);
  } catch (const BookFileError&) {
    platform::Prompt("File is missing !");
  }
  if (hit) return ShowFoundLine(*hit);
  platform::Prompt(m_style.regionSearched);
  ShowTopLine(0);
  m_pScroll->SetPos(m_nTopLine);
}

QFont CFileDisp::ShownFont() const {
  // The control's own face and size where the settings give none, by the names the font dialog lists.
  QFont shown = m_pText->font();
  if (!m_font.face.empty()) shown.setFamily(platform::ToQString(m_font.face));
  if (m_font.pointSize > 0) shown.setPointSize(m_font.pointSize);
  // QFontInfo gives the family really drawn, which can differ from the one requested if that is
  // not installed.
  const QFontInfo drawn(shown);
  shown.setFamily(drawn.family());
  // A font sized in pixels reports a point size of -1, so the size in points is taken from the
  // drawn font.
  if (shown.pointSize() <= 0) shown.setPointSize(drawn.pointSize());
  shown.setBold(m_font.Bold());
  shown.setItalic(m_font.Italic());
  shown.setUnderline(m_font.Underline());
  return shown;
}

void CFileDisp::OnEditFonts() {
  CTextFontDlg dialog(ShownFont(), FromColorRef(m_font.color), this, m_style.minFontSize, m_style.maxFontSize);
  // OK on the font as it opened changes nothing, and writes nothing either.
  if (platform::RunModal(dialog) == QDialog::Accepted && dialog.Changed()) {
    QFont chosen = dialog.ChosenFont();
    if (!chosen.family().isEmpty()) m_font.face = platform::FromQString(chosen.family());
    m_font.pointSize = chosen.pointSize();
    m_font.color = ToColorRef(dialog.ChosenColour());
    // Bold means exactly QFont::Bold; other weights, such as DemiBold, are stored as not bold.
    m_font.type = FontTypeOf(chosen.weight() == QFont::Bold, chosen.italic(), chosen.underline());
    ShowPage();
    m_pText->setTextCursor(QTextCursor(m_pText->document()));
    // The new font is already on show, so a failed write is reported but does not undo it for this
    // view.
    try {
      platform::ProfileFile settings = SettingsFile();
      WriteTextFont(settings, m_font);
    } catch (const std::exception& e) {
      platform::Prompt(e.what());
    }
  }
  MarkSearchWord();
}

void CFileDisp::OnFontStep(int step) {
  // From the size on show: without a size in the settings, the control's own.
  const int size = ShownFont().pointSize();
  // Clamped to the style's limits: with a maximum of 24, a step up from 24 gives 25 and ends at 24
  // again. The size is not written to the settings here.
  m_font.pointSize = std::clamp(size + step, m_style.minFontSize, m_style.maxFontSize);
  ShowPage();
  m_pText->setTextCursor(QTextCursor(m_pText->document()));
  MarkSearchWord();
}

// With nothing selected, the page on show is copied. selectedText separates paragraphs with
// U+2029, which is turned into a newline for other programs.
void CFileDisp::OnEditCopy() {
  QString text = m_pText->textCursor().selectedText();
  if (text.isEmpty()) text = m_pText->toPlainText();
  text.replace(QChar::ParagraphSeparator, '\n');
  QApplication::clipboard()->setText(text);
}

void CFileDisp::OnFilePrint() {
  QPrinter printer;
  if (!platform::RunPrintDialog(printer, this)) return;
  printer.setDocName(kPrintDocumentName);
  printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
  // Prints a copy, so that laying out for the printer leaves the document on screen alone. The
  // clone has no parent, and the unique_ptr frees it.
  std::unique_ptr<QTextDocument> page(m_pText->document()->clone());
  page->print(&printer);
}

// A visible magnifier is removed; one hidden by HideMagnifier is replaced by a new one fitted to
// the present size. The member has to read as null after the delete, because HideMagnifier tests
// it.
void CFileDisp::OnViewMagnify() {
  if (m_pMagnifier) {
    bool shown = m_pMagnifier->isVisible();
    delete m_pMagnifier.data();
    if (shown) return;
  }
  m_pMagnifier = new controls::CMagnifierWnd(this);
  m_pMagnifier->setGeometry(rect());
  m_pMagnifier->raise();
  m_pMagnifier->show();
}

void CFileDisp::HideMagnifier() {
  if (m_pMagnifier) m_pMagnifier->hide();
}

}  // namespace suite
