// The HTML view on real pages in a temporary folder: frames, links, pictures, scripts, missing pages, printing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <fstream>

#include "platform/base/Prompt.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFiles.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/OtherAccount.h"
#include "platform/gui/DesktopLink.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/WebBrowser.h"
#include "platform/gui/testmain/PrintTestSupport.h"

using namespace platform;

namespace {

// Binary mode keeps the bytes as given, which the picture needs. The temporary stream closes at
// the end of the statement, so the file is complete before a page is loaded from it.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Makes a page taller than the view or a sheet, so that there is something to scroll or to spread
// over several sheets.
std::string LongText(int paragraphs) {
  std::string text;
  for (int i = 0; i < paragraphs; ++i) text += "<p>Line " + std::to_string(i) + " of the page.</p>\n";
  return text;
}

// Clicks the link whose text is `text` with the mouse, as a user would.
void ClickLink(HtmlFrame& frame, const QString& text) {
  QTextCursor found = frame.document()->find(text);
  // An ASSERT in a helper ends only the helper; the calling test goes on with its own checks.
  ASSERT_FALSE(found.isNull()) << text.toStdString();
  QTextCursor inside(frame.document());
  // One character past the start: the cursor then stands between two letters of the link, whereas
  // at its very start the point could fall on the edge and miss the link.
  inside.setPosition(found.selectionStart() + 1);
  QPoint at = frame.cursorRect(inside).center();
  ASSERT_FALSE(frame.anchorAt(at).isEmpty()) << text.toStdString();
  // cursorRect and anchorAt work in viewport coordinates, so the click goes to the viewport, not
  // to the frame.
  QTest::mouseClick(frame.viewport(), Qt::LeftButton, {}, at);
}

// A missing frame gives a marker text, so the test fails with a readable message instead of
// reading through null.
QString Text(const HtmlFrame* frame) { return frame ? frame->toPlainText() : QString("<no frame>"); }

// A browser shown off screen at a fixed size, so that frames and scrolling are laid out.
struct ShownBrowser {
  CWebBrowser browser;
  ShownBrowser() {
    browser.setAttribute(Qt::WA_DontShowOnScreen, true);
    browser.resize(800, 500);
    browser.show();
  }
};

// Records what goes to the desktop's handler for the test's duration.
struct DesktopStub {
  std::vector<std::string> opened;
  DesktopStub() {
    // The handler holds a pointer to this stub, so the stub must stay where it is and the handler
    // must be taken back before the stub is gone. Returning true reports the address as opened.
    SetDesktopLinkHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~DesktopStub() { SetDesktopLinkHandler(nullptr); }
};

class WebBrowserTest : public ::testing::Test {
 protected:
  // Declared first, so it is destroyed last: the pages' folder outlives the browser that shows
  // them. `browser` refers into `shown` and has to follow it.
  TempDir dir;
  ShownBrowser shown;
  CWebBrowser& browser = shown.browser;
  DesktopStub desktop;
};

}  // namespace

TEST(HostedControl, IsCreatedIntoAParentAtARectangleOnce) {
  QWidget parent;
  CWebBrowser browser;
  // A refused Create does not use up the one creation: the next call, with a parent, succeeds.
  EXPECT_FALSE(browser.Create(nullptr, QRect(0, 0, 100, 100), 777));
  EXPECT_TRUE(browser.Create(&parent, QRect(10, 20, 300, 200), 777));
  EXPECT_EQ(browser.parentWidget(), &parent);
  EXPECT_EQ(browser.geometry(), QRect(10, 20, 300, 200));
  EXPECT_EQ(browser.Id(), 777);
  // The second call changes nothing, so the id of the first stays.
  EXPECT_FALSE(browser.Create(&parent, QRect(0, 0, 10, 10), 778));
  EXPECT_EQ(browser.Id(), 777);
  browser.setParent(nullptr);  // the browser goes before its parent
}

TEST_F(WebBrowserTest, ShowsAFramesetAsNamedFramesAndLoadsATargetedLinkIntoTheOtherFrame) {
  // The page asks for Index.HTML while the file is index.html, so names are matched without regard
  // to case. The third frame names the frameset page itself, which would nest without end if it
  // were loaded.
  Write(dir / "frame.html",
        "<html><frameset cols='30%,*'><frame name=index src=Index.HTML>"
        "<frameset rows='*,60'><frame name=main src='first.html#bottom'><frame name=loop src=frame.html>"
        "</frameset></frameset></html>");
  Write(dir / "index.html",
        "<p>Contents</p><a href=\"second.html\" target=\"main\">Second page</a>"
        "<p><a href=\"second.html\" target=\"_top\">Whole view</a></p>");
  Write(dir / "first.html", "<p>First page</p>" + LongText(200) + "<p><a name=bottom>Bottom</a></p>");
  Write(dir / "second.html", "<p>Second page text</p>");

  browser.Navigate((dir / "frame.html").string());
  // Lets the layout settle, since frame widths and the scroll position are read next.
  QApplication::processEvents();

  // Index, main and loop; the inner frameset is not counted as a frame.
  ASSERT_EQ(browser.Frames().size(), 3u);
  HtmlFrame* index = browser.FindFrame("index");
  HtmlFrame* main = browser.FindFrame("main");
  EXPECT_TRUE(Text(index).startsWith("Contents")) << Text(index).toStdString();
  EXPECT_TRUE(Text(main).startsWith("First page"));
  EXPECT_GT(main->verticalScrollBar()->value(), 0) << "the frame's page opens at its #bottom anchor";
  EXPECT_LT(index->width(), main->width());
  EXPECT_TRUE(Text(browser.FindFrame("loop")).isEmpty()) << "a page framing itself stays empty";

  ClickLink(*index, "Second page");
  // Looked up by name again after the load, so the check does not rely on the old frame object
  // being kept.
  EXPECT_EQ(browser.FindFrame("main")->toPlainText(), "Second page text");
  EXPECT_TRUE(Text(browser.FindFrame("index")).startsWith("Contents"));
  EXPECT_EQ(browser.FindFrame("main")->PagePath(), dir / "second.html");

  // Leaving the frameset from one of its own frames.
  ClickLink(*browser.FindFrame("index"), "Whole view");
  // Carries out deletions put off with deleteLater. No event loop is running in the test, and
  // processEvents would leave them waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(browser.Frames().size(), 1u);
  EXPECT_EQ(browser.Frames()[0]->toPlainText(), "Second page text");
  EXPECT_EQ(browser.FindFrame("main"), nullptr);
}

TEST_F(WebBrowserTest, AnAnchorLinkScrollsWithinThePage) {
  Write(dir / "page.html", "<p><a href=\"#end\">To the end</a></p>" + LongText(200) + "<p><a name=\"end\">End</a></p>");
  // A file address works like the plain path used by the other tests.
  browser.Navigate("file://" + (dir / "page.html").string());
  HtmlFrame& frame = *browser.Frames().at(0);
  EXPECT_EQ(frame.verticalScrollBar()->value(), 0);

  ClickLink(frame, "To the end");
  // The anchor is the page's last paragraph, so the view has to land in the lower half; any small
  // scroll would not do.
  EXPECT_GT(frame.verticalScrollBar()->value(), frame.verticalScrollBar()->maximum() / 2);
  // The path stays that of the page, without the "#end".
  EXPECT_EQ(frame.PagePath(), dir / "page.html");
}

TEST_F(WebBrowserTest, RecognisesAPictureByItsContentWhateverItsName) {
  QImage picture(12, 7, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  // The ending says nothing of a picture, and the page asks for the name in lower case: the
  // content alone must tell the kind.
  Write(dir / "Remedy.dat", png.toStdString());
  Write(dir / "page.html", "<p>Picture: <img src=\"remedy.dat\"></p>");

  browser.Navigate((dir / "page.html").string());
  const QTextDocument* document = browser.Frames().at(0)->document();
  // Asked for under the address as the page writes it. A result of type QImage with 12 by 7 pixels
  // proves that the file was found and decoded.
  QVariant image = document->resource(QTextDocument::ImageResource, QUrl("remedy.dat"));
  ASSERT_EQ(image.userType(), QMetaType::QImage);
  EXPECT_EQ(image.value<QImage>().size(), QSize(12, 7));
}

TEST_F(WebBrowserTest, RunsNoScriptHandsWebLinksToTheDesktopAndRefusesOtherSchemes) {
  // Script sits in three places: in the head, in the body's onload and behind a link. Each would
  // write a word of its own if it ran.
  Write(dir / "page.html",
        "<html><head><script>document.write('INJECTED');</script></head>"
        "<body onload=\"document.write('LOADED')\"><p>Body text</p>"
        "<p><a href=\"javascript:document.write('CLICKED')\">Script link</a></p>"
        "<p><a href=\"http://example.org/remedies?a=1\" target=main>Web link</a></p></body></html>");
  browser.Navigate((dir / "page.html").string());
  HtmlFrame& frame = *browser.Frames().at(0);
  // Hides the fixture's member of the same name. This text is the baseline for the checks after
  // each click and address.
  const QString shown = frame.toPlainText();
  EXPECT_FALSE(shown.contains("INJECTED")) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith("Body text"));

  ClickLink(frame, "Script link");
  EXPECT_TRUE(desktop.opened.empty());
  EXPECT_EQ(frame.toPlainText(), shown);

  ClickLink(frame, "Web link");
  // The address goes out whole, with its query, and the link's target=main opens no frame.
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"http://example.org/remedies?a=1"});
  EXPECT_EQ(frame.toPlainText(), shown);

  // Of these three addresses only the mailto one goes out, which makes two opened in all with the
  // web link from before.
  browser.Navigate("javascript:alert(1)");
  browser.Navigate("ftp://example.org/x.html");
  browser.Navigate("mailto:someone@example.org");
  EXPECT_EQ(desktop.opened.back(), "mailto:someone@example.org");
  EXPECT_EQ(desktop.opened.size(), 2u);
  EXPECT_EQ(browser.Frames().at(0)->toPlainText(), shown) << "a refused address leaves the page";
  // The scheme is refused by OpenDesktopLink itself as well, before its handler is called, so
  // callers other than the browser get the same rule.
  EXPECT_FALSE(OpenDesktopLink("javascript:alert(1)"));
  EXPECT_EQ(desktop.opened.size(), 2u);
}

TEST_F(WebBrowserTest, AMissingPageShowsAnEmptyView) {
  Write(dir / "page.html", "<p>Shown</p>");
  browser.Navigate((dir / "page.html").string());
  EXPECT_FALSE(browser.GetDocument().IsEmpty());

  // Three ways to have no page: a file that is not there, a folder, and a path that is not
  // absolute.
  for (std::string missing : {(dir / "gone.html").string(), dir.Path().string(), std::string("relative.html")}) {
    // Puts a page back first. Without it the second and third round would start from an empty view
    // and prove nothing.
    browser.Navigate((dir / "page.html").string());
    browser.Navigate(missing);
    ASSERT_EQ(browser.Frames().size(), 1u) << missing;
    EXPECT_TRUE(browser.Frames()[0]->toPlainText().isEmpty()) << missing;
    EXPECT_TRUE(browser.GetDocument().IsEmpty()) << missing;
  }
  ScriptedModalRunner runner;
  // No step is queued on the runner: Print has to return false before it would open a dialog.
  EXPECT_FALSE(browser.GetDocument().Print(&browser));
  EXPECT_EQ(runner.Runs(), 0) << "nothing shown: no print dialog";
}

TEST_F(WebBrowserTest, PrintsEachFrameFromANewSheetThroughThePrintDialog) {
  Write(dir / "frame.html", "<frameset rows='50%,*'><frame name=a src=a.html><frame name=b src=b.html></frameset>");
  Write(dir / "a.html", "<p>Short page A</p>");
  Write(dir / "b.html", "<p>Page B</p>" + LongText(150));
  Write(dir / "single.html", "<p>One short page</p>");
  ScriptedModalRunner runner;

  browser.Navigate((dir / "single.html").string());
  runner.Queue(PrintToPdf(dir / "single.pdf"));
  EXPECT_TRUE(browser.GetDocument().Print(&browser));
  EXPECT_EQ(PdfPageCount(dir / "single.pdf"), 1);

  browser.Navigate((dir / "frame.html").string());
  // This one document is used for two prints and is looked at again after the browser has moved
  // on.
  HtmlDocument document = browser.GetDocument();
  ASSERT_EQ(document.Documents().size(), 2u);
  runner.Queue(PrintToPdf(dir / "frames.pdf"));
  EXPECT_TRUE(document.Print(&browser));
  int pages = PdfPageCount(dir / "frames.pdf");
  // A lower bound, because the number of sheets page B fills depends on the fonts.
  EXPECT_GE(pages, 1 + 3) << "page A alone, then page B over several sheets";

  runner.Queue([](QDialog&) { return int(QDialog::Rejected); });
  EXPECT_FALSE(document.Print(&browser));
  // The cancelled print opened its dialog too, so three are noted.
  EXPECT_EQ(runner.ClassNames(), (std::vector<QString>{"QPrintDialog", "QPrintDialog", "QPrintDialog"}));

  browser.Navigate((dir / "single.html").string());
  // A document only looks at what the browser shows: one taken earlier turns empty when its page
  // is replaced, so it must be printed before the browser navigates.
  EXPECT_TRUE(document.IsEmpty()) << "a new page replaces the documents of the old one";

  // A topic over a bottom frame that is only a background prints as the topic alone.
  Write(dir / "topic.html", "<frameset rows='*,40'><frame src=single.html><frame src=strip.html></frameset>");
  Write(dir / "strip.html", "<body bgcolor='#0000ff'> </body>");
  browser.Navigate((dir / "topic.html").string());
  runner.Queue(PrintToPdf(dir / "topic.pdf"));
  // The strip's body holds just a space on a colour. It gives no sheet of its own, so the count is
  // 1, not 2.
  EXPECT_TRUE(browser.GetDocument().Print(&browser));
  EXPECT_EQ(PdfPageCount(dir / "topic.pdf"), 1);
}

// A print to a file that is one of the programs' own is refused with the file's name and writes nothing.
TEST_F(WebBrowserTest, APrintToAFileOfTheProgramsOwnIsRefused) {
  Write(dir / "single.html", "<p>One short page</p>");
  Write(dir / "LumetraD.ini", "[Path]");
  // An empty file name means that the rule does not claim the target, so "mine.pdf" prints further
  // down. The rule goes by the file name alone, whatever the folder.
  OwnFileRuleRegistration rule("Lumetra", [](const std::filesystem::path& target) {
    return OwnFile{target.filename() == "LumetraD.ini" ? "LumetraD.ini" : "", "the settings folder"};
  });
  ScriptedPrompter prompts;
  ScriptedModalRunner runner;
  browser.Navigate((dir / "single.html").string());
  runner.Queue(PrintToPdf(dir / "LumetraD.ini"));
  // The dialog itself was accepted; the refusal comes after the choice of the file and before
  // anything is written to it.
  EXPECT_FALSE(browser.GetDocument().Print(&browser));
  EXPECT_EQ(ReadFileText(dir / "LumetraD.ini"), "[Path]");
  // The file name, the place and the program's name in this message are those given to the rule
  // above.
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"LumetraD.ini is a file of the settings folder, which Lumetra "
                                                      "reads; nothing was saved. Save it under another name or in "
                                                      "another folder."});
  runner.Queue(PrintToPdf(dir / "mine.pdf"));
  EXPECT_TRUE(browser.GetDocument().Print(&browser));
  EXPECT_EQ(PdfPageCount(dir / "mine.pdf"), 1);
}

// A generated page shows from its file; when the file cannot be written the user is told why and the view shows
// nothing rather than the page before it. A link of another account's at the page's name is not written through.
TEST(GeneratedPage, ShowsTheWrittenPageOrNone) {
  TempDir tmp;
  ShownBrowser shown;
  ScriptedPrompter prompts;
  const std::filesystem::path page = tmp / "template.html";
  EXPECT_TRUE(ShowGeneratedPage(shown.browser, page, "<html><body>First patient</body></html>"));
  EXPECT_TRUE(Text(shown.browser.Frames().front()).contains("First patient"));

  // The folder "missing" does not exist, so the write fails. The caller's text makes the first
  // line of the message and the reason follows it.
  EXPECT_FALSE(
      ShowGeneratedPage(shown.browser, tmp / "missing" / "template.html", "<html>Second</html>", "Not written."));
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_TRUE(prompts.Texts()[0].starts_with("Not written.\n")) << prompts.Texts()[0];
  EXPECT_NE(prompts.Texts()[0].find("missing"), std::string::npos) << "the reason is told";
  EXPECT_EQ(prompts.Requests()[0].icon, PromptIcon::Error);
  EXPECT_FALSE(Text(shown.browser.Frames().front()).contains("First patient"));

  const std::filesystem::path theirs = tmp / "theirs.html", link = tmp / "Keynote.html";
  Write(theirs, "their page");
  std::filesystem::create_symlink(theirs, link);
  // Only the link changes hands; the file behind it still belongs to this account, so the refusal
  // rests on the link's owner. Where no other account can be used the rest is skipped, after the
  // checks above have run.
  if (!GiveToOtherAccount(link)) GTEST_SKIP() << kNoOtherAccount;
  // Drops the message of the failed write above, so the count below is that of this refusal alone.
  prompts.Clear();
  // Called without a text of its own, so the message opens with kPageNotWritten.
  EXPECT_FALSE(ShowGeneratedPage(shown.browser, link, "<html>Third</html>"));
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_TRUE(prompts.Texts()[0].starts_with(std::string(kPageNotWritten) + "\n")) << prompts.Texts()[0];
  EXPECT_NE(prompts.Texts()[0].find("another account"), std::string::npos) << prompts.Texts()[0];
  EXPECT_EQ(ReadFileText(theirs), "their page");
  EXPECT_FALSE(Text(shown.browser.Frames().front()).contains("Third"));
}

// A page is owner-only and goes with its view. A start clears the pages a killed program left, but not a page that
// a running program shows, a link at a page's name (nor what it leads to), a file that is not owner-only, or a
// file under another name.
TEST(GeneratedPage, IsOwnerOnlyGoesWithItsViewAndAStartClearsOnlyWhatNoProgramHolds) {
  TempDir root;
  const std::filesystem::path metmad = root / "MetMad";
  std::filesystem::create_directories(metmad);
  ShownBrowser shown;
  const std::filesystem::path held = metmad / "Template.html";
  ASSERT_TRUE(ShowGeneratedPage(shown.browser, held, "<html><body>Shown</body></html>"));
  // Read and write for the owner, nothing for the group or others.
  EXPECT_EQ(ModeOf(held), 0600u);

  const std::filesystem::path killed = metmad / "sendpriew.html";  // written, never let go: its program was killed
  // Written directly, without a GeneratedPageFile, so nothing in this process holds it or removes
  // it later.
  AtomicWriteFile(killed, std::string_view("<html>left</html>"), 0600);
  { [[maybe_unused]] GeneratedPageFile lost = WriteGeneratedPage(metmad / "Keynote.html", "<html>lost</html>"); }
  EXPECT_FALSE(std::filesystem::exists(metmad / "Keynote.html")) << "let go of: gone";
  // The file behind the link is owner-only, so neither its mode nor the link's name spares it:
  // being a link does.
  const std::filesystem::path mine = root / "mine.html", link = metmad / "frame.html";
  AtomicWriteFile(mine, std::string_view("mine"), 0600);
  std::filesystem::create_symlink(mine, link);
  // Each of these two misses by one condition: the first has mode 0644, the second is owner-only
  // but has a name no page uses.
  const std::filesystem::path shared = metmad / "Template1.html", other = metmad / "notes.html";
  AtomicWriteFile(shared, std::string_view("installed"), 0644);
  AtomicWriteFile(other, std::string_view("notes"), 0600);

  // Gets the folder above MetMad and finds the pages in it.
  ClearLeftPages(root.Path());
  EXPECT_FALSE(std::filesystem::exists(killed));
  // The browser in this same process holds the page, which is enough to spare it.
  EXPECT_TRUE(std::filesystem::exists(held));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFileText(mine), "mine");
  EXPECT_TRUE(std::filesystem::exists(shared));
  EXPECT_TRUE(std::filesystem::exists(other));

  // Hiding is enough to let the page go; the browser object itself lives on to the end of the
  // test.
  shown.browser.hide();
  EXPECT_FALSE(std::filesystem::exists(held)) << "the page outlived its view";
}
