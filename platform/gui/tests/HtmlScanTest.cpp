// What the HTML view reads from a page before showing it: framesets, link targets, where links lead.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/TempDir.h"
#include "platform/gui/FrameSet.h"
#include "platform/gui/HtmlLinks.h"
#include "platform/gui/HtmlTags.h"

using namespace platform;

// Parses a page that mixes letter case, quoting styles and nesting. The frameset inside the HTML
// comment must not be taken for the real one, and the noframes part adds no children.
TEST(FrameSetParse, ReadsNestedFramesetsWithTheAttributeSpellingsOfInstalledPages) {
  const char* page =
      "<HTML><HEAD><TITLE>Materia Medica</TITLE></HEAD>\n"
      "<!-- <frameset cols='1,1'><frame name=old> -->\n"
      "<frameset rows='*,25' frameborder=0 border=0>\n"
      "  <FRAMESET COLS=\"30%, *\"><frame name=lt src=left.htm><frame name=\"rt\" src='template.html#fever'>"
      "</FRAMESET>\n"
      "  <frame name=bottom src=\"a&amp;b.html\" scrolling=yes>\n"
      "</frameset><noframes><body>No frames</body></noframes></HTML>";
  std::optional<FrameNode> top = ParseFrameSet(page);
  ASSERT_TRUE(top);
  // False means that the sizes divide the height into rows; the inner frameset, written with COLS,
  // gives true.
  EXPECT_FALSE(top->columns);
  EXPECT_EQ(top->sizes, (std::vector<std::string>{"*", "25"}));
  ASSERT_EQ(top->children.size(), 2u);
  const FrameNode& inner = top->children[0];
  ASSERT_TRUE(inner.isFrameSet);
  EXPECT_TRUE(inner.columns);
  EXPECT_EQ(inner.sizes, (std::vector<std::string>{"30%", "*"}));
  ASSERT_EQ(inner.children.size(), 2u);
  EXPECT_EQ(inner.children[0].name, "lt");
  EXPECT_EQ(inner.children[0].src, "left.htm");
  EXPECT_EQ(inner.children[1].name, "rt");
  EXPECT_EQ(inner.children[1].src, "template.html#fever");
  EXPECT_EQ(top->children[1].name, "bottom");
  // Entities in an attribute are decoded, so a&amp;b.html in the page names the file a&b.html.
  EXPECT_EQ(top->children[1].src, "a&b.html");

  // A frameset that comes after body content does not make the page a frame page, and neither does
  // one that only stands in the text of a script.
  EXPECT_FALSE(ParseFrameSet("<html><body><p>frameset</p><frameset cols=*><frame src=x></frameset></body>"));
  EXPECT_FALSE(ParseFrameSet("<html><script>document.write('<frameset>')</script><p>text</p></html>"));
}

// Pixels and percentages are taken first and the stars share what is left. For 1* and 3* in 400,
// one share is 100, giving 100 and 300. With 100, * and * in 301, the remaining 201 splits into
// 100 and 101. An entry that cannot be read, such as abc, counts like a star, and an empty list
// shares equally.
TEST(FrameSetParse, SharesTheSpaceByPixelsPercentagesAndShares) {
  struct Case {
    std::vector<std::string> sizes;
    // The number of frames, which may be larger than the number of sizes; the result has one entry
    // for each frame.
    int count;
    int total;
    std::vector<int> expected;
  } cases[] = {
      {{"*", "25"}, 2, 400, {375, 25}},
      {{"30%", "*"}, 2, 500, {150, 350}},
      {{"1*", "3*"}, 2, 400, {100, 300}},
      {{"100", "*", "*"}, 3, 301, {100, 100, 101}},  // the rounding remainder goes to the last share
      {{"50%", "50%"}, 3, 200, {100, 100, 0}},       // a frame beyond the list is not shown
      {{}, 2, 300, {150, 150}},
      {{"500", "*"}, 2, 300, {300, 0}},  // fixed sizes larger than the space
      {{"abc", "*"}, 2, 200, {100, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameSizes(c.sizes, c.count, c.total), c.expected) << c.sizes.size();
}

// Each address is resolved as if it were a link on the page frame.html, and the table gives the
// kind, file and fragment expected.
TEST(HtmlLinks, ResolvesAddressesByKindAndMatchesLocalFilesWithoutRegardToCase) {
  TempDir dir;
  std::filesystem::create_directories(dir / "MetMad");
  // The only page on disk. The addresses spell its name and folder in other letter cases, and the
  // expected file has the spelling used here.
  std::ofstream(dir / "MetMad" / "Template.html") << "<p>t</p>";
  // This page is never written: it serves as the base for relative addresses and to recognise
  // links to the page itself, which need no file on disk.
  const std::filesystem::path page = dir / "MetMad" / "frame.html";

  struct Case {
    std::string address;
    LinkKind kind;
    // Empty for a bare fragment and for addresses that name no local page. A link that names the
    // current page gives that page's path, although its kind is Anchor.
    std::filesystem::path file;
    // Without the # and with percent codes decoded, so #a%20b gives "a b".
    std::string fragment;
  } cases[] = {
      {"template.html#fever", LinkKind::LocalPage, dir / "MetMad" / "Template.html", "fever"},
      {"../metmad/TEMPLATE.HTML?x=1", LinkKind::LocalPage, dir / "MetMad" / "Template.html", ""},
      {"file://" + (dir / "metmad" / "template.html").string(), LinkKind::LocalPage, dir / "MetMad" / "Template.html",
       ""},
      {"#a%20b", LinkKind::Anchor, "", "a b"},
      {"frame.html#top", LinkKind::Anchor, page, "top"},
      {"http://example.org/page", LinkKind::Desktop, "", ""},
      {"HTTPS://example.org", LinkKind::Desktop, "", ""},
      {"mailto:someone@example.org", LinkKind::Desktop, "", ""},
      {"javascript:alert(1)", LinkKind::Refused, "", ""},
      {"JavaScript:void(0)", LinkKind::Refused, "", ""},
      {"ftp://example.org/file", LinkKind::Refused, "", ""},
      {"data:text/html,<p>x</p>", LinkKind::Refused, "", ""},
  };
  for (const Case& c : cases) {
    LinkTarget target = ResolveLink(c.address, page);
    EXPECT_EQ(target.kind, c.kind) << c.address;
    EXPECT_EQ(target.file, c.file) << c.address;
    EXPECT_EQ(target.fragment, c.fragment) << c.address;
  }
  // An address for the desktop keeps its query, whereas the ?x=1 of a local page above is dropped
  // to find the file.
  EXPECT_EQ(ResolveLink("http://example.org/a?b=c", page).url, "http://example.org/a?b=c");
  // Without a page shown a relative address names no file; a single letter before a colon is a drive.
  EXPECT_EQ(ResolveLink("Template.html", {}).kind, LinkKind::LocalPage);
  EXPECT_TRUE(ResolveLink("Template.html", {}).file.empty());
  EXPECT_EQ(AddressScheme("C:\\pages\\a.html"), "");
}

// RewriteTargetLinks packs the target frame into the href and DecodeTargetLink takes the two apart
// again. The test runs the whole way round, reading the rewritten page with ScanHtmlTags.
TEST(HtmlLinks, CarriesTheTargetFrameOfALinkThroughTheRewrittenPage) {
  std::string page =
      "<base target=\"main\"><a href=\"second.html#b\" target=main>Second</a> <a href=plain.html>Plain</a>"
      " <a target='lt' href=q.html?a=1&amp;b=2>Query</a> <a href target=x>Empty</a>";
  std::string rewritten = RewriteTargetLinks(page);
  std::vector<std::pair<std::string, std::string>> links;  // (target, href) of each <a>
  for (const HtmlTag& tag : ScanHtmlTags(rewritten)) {
    if (tag.name != "a" || tag.closing) continue;
    const HtmlAttribute* href = tag.Find("href");
    // The link written with a bare href must still have the attribute after rewriting; the check
    // also guards the use of the pointer below.
    ASSERT_NE(href, nullptr);
    auto decoded = DecodeTargetLink(href->value);
    // A dash stands for a link that carries no target of its own, whose href is then plain.
    links.push_back(decoded ? *decoded : std::make_pair(std::string("-"), href->value));
  }
  // plain.html does not take on the base target main, which PageBaseTarget reports separately. The
  // entity in the query comes back decoded, and an empty address still keeps its target x.
  EXPECT_EQ(links, (std::vector<std::pair<std::string, std::string>>{
                       {"main", "second.html#b"}, {"-", "plain.html"}, {"lt", "q.html?a=1&b=2"}, {"x", ""}}));
  EXPECT_EQ(PageBaseTarget(page), "main");
}

// A page counts as UTF-8 if it starts with the byte order mark or declares the charset in a meta
// tag before the body. Without either the answer is false, even when the bytes would be valid
// UTF-8.
TEST(HtmlTags, TellsAUtf8PageFromAnInstalledWindows1252One) {
  struct Case {
    const char* page;
    bool utf8;
  } cases[] = {
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"><p>\xE9</p>", false},
      {"<meta http-equiv=Content-Type content='text/html; charset=UTF-8'><p>\xC3\xA9</p>", true},
      {"<meta charset=\"utf-8\"><p>\xC3\xA9</p>", true},
      {"\xEF\xBB\xBF<p>\xC3\xA9</p>", true},
      {"<html><body><meta charset=utf-8><p>\xC3\xA9</p>", false},  // too late: the body has begun
      {"<p>no declaration</p>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PageDeclaresUtf8(c.page), c.utf8) << c.page;
  // Decimal 65 is A and hexadecimal 42 is B. An unknown name and a lone ampersand stay as they
  // were written.
  EXPECT_EQ(DecodeHtmlEntities("a&amp;b &lt;&gt; &#65;&#x42; &unknown; &"), "a&b <> AB &unknown; &");
}
