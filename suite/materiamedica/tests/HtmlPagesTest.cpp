// The generated pages of the HTML topic view and the keynotes dialog.
#include <gtest/gtest.h>

#include "suite/materiamedica/KeynotePages.h"
#include "suite/materiamedica/TopicHtmlPage.h"

namespace suite {
namespace {

// Builds topic, keynote, property, relation, picture and frame pages from short record texts and
// looks for exact pieces of the resulting HTML. Count gives the number of rows or marks, which
// works because the rows counted open with fixed markup. In these texts "$" starts the title line,
// "+" a subtitle and "#" a section heading. The expected pieces are byte-exact, so a change of
// spacing, quoting or attribute order in a builder shows up here.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Opens the subtitle row and a section's body row alike, so counting it gives the number of text
// rows, not of sections.
constexpr const char* kBodyRow = "<TR><TD STYLE=szstyle><font size=-1 face=szface>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
constexpr const char* kParagraph = "<br><br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

TEST(TopicHtmlPage, ATopicWithoutAnchorsHasTitleRowsSubtitleAndOneBody) {
  std::string page = BuildTopicPage("Lectures", "$ARNICA]\r\n+Leopard's bane\r\nBruised feeling.\r\n", {});
  // rfind with start position 0 can match at index 0 and nowhere else, which makes this a "starts
  // with" test.
  EXPECT_EQ(page.rfind("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                       "<TITLE>Haverell</TITLE><script language= 'javascript' src='temp.js'>",
                       0),
            0u);
  EXPECT_NE(page.find("valign = topcellspacing=1 bgcolor=#FFFFFF>"), std::string::npos);
  EXPECT_NE(page.find("parent.lt.blow(0,0)>Lectures</font></B></TD></TR>"), std::string::npos);
  // The "]" that closes the heading is a marker, not text.
  EXPECT_NE(page.find("parent.lt.blow(1,0)>ARNICA</font>"), std::string::npos);
  EXPECT_NE(page.find(std::string(kBodyRow) + "Leopard&#39;s bane"), std::string::npos);
  EXPECT_EQ(Count(page, kBodyRow), 2);  // the subtitle and the one body
  EXPECT_EQ(Count(page, "<font color=red>"), 0);
  EXPECT_TRUE(page.ends_with("</TD></TR></TABLE></BODY></HTML>"));
}

// Pages of the library browser's kinds: the kind leads the first title row; every text is escaped and the search
// words are marked in the text only, never inside the page's own markup.
TEST(TopicHtmlPage, PageTexts) {
  std::string many = "$MANY]\r\n";
  // Sections S0 to S104 are written, 105 in all, but a page shows the first 100, so S99 is the
  // last to appear and S100 must be absent.
  for (int i = 0; i < 105; ++i) many += "#S" + std::to_string(i) + "\r\nbody\r\n";
  struct Case {
    std::string text;
    std::vector<std::string> words;
    std::vector<std::string> present;
    int sections;  // red heading rows
  };
  // The words "font", "color" and "name" also occur in the page's own tags and in the mark put
  // around a found word. If words were replaced in finished markup, the count of "<a name=" would
  // exceed three.
  const Case cases[] = {
      {"$A & B]\r\nno sections <here> \"quoted\"\r\n",
       {},
       {">A &amp; B</font>", "no sections &lt;here&gt; &quot;quoted&quot;"},
       0},
      {"$ONLY]", {}, {">ONLY</font>"}, 0},
      {" $Spaced ]\r\nSee [Kent]\r\n", {}, {">Spaced</font>", "See [Kent]"}, 0},  // only the heading's "]" goes
      {"$X]\r\n#Mind\r\nthe font color name\r\n",
       {"font", "color", "name"},
       {"<a name=font>font</a>", "<a name=color>color</a>", "<a name=name>name</a>", "<font color=red>Mind"},
       1},
      {many, {}, {"S99"}, 100},
  };
  for (const Case& c : cases) {
    const std::string page = BuildTopicPage("Philosophy- Principles of Cure", c.text, c.words);
    EXPECT_NE(page.find(">Philosophy- Principles of Cure</font>"), std::string::npos);
    for (const std::string& part : c.present) EXPECT_NE(page.find(part), std::string::npos) << part;
    EXPECT_EQ(Count(page, "<font color=red>"), c.sections) << c.text.substr(0, 20);
    EXPECT_EQ(page.find("S100"), std::string::npos);
    // Holds because each search word occurs exactly once in its case's text; a case with a
    // repeated word would need its own count.
    EXPECT_EQ(Count(page, "<a name="), int(c.words.size()));  // one mark each, none inside the markup
  }
}

TEST(TopicHtmlPage, BodiesGetParagraphMarkersButNoneAtTheirEnd) {
  // The blank line between the texts becomes one marker, placed between its two line ends. The
  // blank lines at the end give no marker and are cut off together with the final line end.
  EXPECT_EQ(TopicBodyHtml("one\r\n\r\ntwo\r\n\r\n\r\n", {}), std::string("one\r\n") + kParagraph + "\r\ntwo");
  EXPECT_EQ(TopicBodyHtml("a\nlonger\nc", {}), "a\nlonger\nc");  // line feeds more than five apart: no marker
  std::string page = BuildTopicPage("B", "$X]\r\n#Mind\r\nFear.\r\n\r\n#Face\r\nRed.", {});
  EXPECT_NE(
      page.find("<TR><TD><B><font color=red>Mind\r\n</font></B></TD></TR>" + std::string(kBodyRow) + "Fear.</TD></TR>"),
      std::string::npos);
  // The library browser's pages read '%' as "per " in section names and texts, nowhere else.
  page = BuildTopicPage("B%", "$X%]\r\n#Dose %\r\n1 % day.", {}, true);
  EXPECT_NE(page.find("Dose per \r\n</font>"), std::string::npos);
  // "%" turns into "per " and the blank that followed it stays, hence two spaces before "day".
  EXPECT_NE(page.find("1 per  day."), std::string::npos);
  EXPECT_NE(page.find("B%"), std::string::npos);
  EXPECT_NE(BuildTopicPage("B", "$X]\r\n#Dose %\r\n1 % day.", {}).find("1 % day."), std::string::npos);
}

TEST(TopicHtmlPage, SearchWordsAreMarkedInTheirFormsAndTheTextIsEscaped) {
  const std::string body = "Fear; FEAR of fearful <fear> & blue font.";
  // Matching ignores case and also takes the start of a longer word, so "fearful" is marked on its
  // first four letters. The shown text keeps its own case, while the anchor name is the search
  // word as passed. The empty word marks nothing.
  std::string html = TopicBodyHtml(body, {"fear", "blue", "font", ""});
  auto mark = [](const std::string& word, const std::string& form) {
    return "<b><font color=blue size=4><a name=" + word + ">" + form + "</a></font></b>";
  };
  EXPECT_EQ(html, mark("fear", "Fear") + "; " + mark("fear", "FEAR") + " of " + mark("fear", "fear") + "ful &lt;" +
                      mark("fear", "fear") + "&gt; &amp; " + mark("blue", "blue") + " " + mark("font", "font") + ".");
  // Only the words' own text is marked, never the markup put in for an earlier word.
  EXPECT_EQ(Count(html, "<a name="), 6);
  EXPECT_EQ(TopicBodyHtml("a <script>x</script>", {}), "a &lt;script&gt;x&lt;/script&gt;");
  // A blank in the search word is written as %20 in the anchor name but stays a blank in the shown
  // text.
  EXPECT_EQ(TopicBodyHtml("hot stuff", {"hot stuff"}), mark("hot%20stuff", "hot stuff"));

  // The word becomes the fragment of the right frame's address and matches the "<a name=fear>" of
  // the marks, so the browser opens the page at a marked word.
  std::string frame = BuildSearchFramePage("Template.html", "fear");
  EXPECT_NE(frame.find("<frame name=rt  src=Template.html#fear  scrolling=yes border=0>"), std::string::npos);
  EXPECT_NE(frame.find("<frame name=lt src=left.htm scrolling=no border=0>"), std::string::npos);
  EXPECT_EQ(TopicTemplateName(0), "Template.html");
  EXPECT_EQ(TopicFrameName(7), "frame7.html");
}

constexpr const char* kLabelCell =
    "<tr><td width=\"25%\" valign=\"top\" align=\"left\"><b><font color=\"#000080\" size=\"2\">";
constexpr const char* kValueCell = "<td width=\"73%\"><font color=\"#800040\" size=\"2\">";

TEST(KeynotePages, KeynoteRecordRows) {
  // The "$" line gives the name, the text up to the first "#" the description, and each "#" line a
  // label whose following text is the value. The colon ending "#Mind:" is dropped. A line feed
  // becomes "<BR>" while the carriage return before it stays.
  std::string page = BuildKeynotePage("$Aconite\r\nA remedy of sudden fear.\r\n#Mind:\r\nFear of death.\r\n");
  EXPECT_NE(page.find("size=\"4\">Aconite\r<BR></font></b></td></tr>"), std::string::npos);
  EXPECT_NE(page.find("size=\"2\">A remedy of sudden fear.\r<BR></font></p><b><p></td></b></tr>"), std::string::npos);
  EXPECT_NE(page.find(std::string(kLabelCell) + "Mind\r<BR></font></b></td>"), std::string::npos);
  EXPECT_TRUE(page.ends_with(std::string(kValueCell) + "Fear of death.\r<BR></font></td></tr></table></body></html>"));

  // A short text between two headings is dropped: the first label row then has no value cell.
  std::string empty = BuildKeynotePage("$Bell\n#Head\n\n#Face\nRed & hot.");
  EXPECT_EQ(Count(empty, kLabelCell), 2);
  EXPECT_EQ(Count(empty, kValueCell), 1);
  EXPECT_TRUE(empty.ends_with(std::string(kValueCell) + "Red &amp; hot.</font></td></tr></table></body></html>"));

  std::string plain = BuildKeynotePage("$Sil\nNo headings at all.");
  EXPECT_EQ(Count(plain, kLabelCell), 0);
  EXPECT_NE(plain.find(std::string(kValueCell) + "No headings at all.</font>"), std::string::npos);
}

TEST(KeynotePages, PropertyRowsByKingdom) {
  // The picture is found for "plant" in lower case, whereas the class row compares the kingdom
  // exactly, so this page has the picture without that row.
  std::string plant = BuildPropertyPage({"Acon", "Aconitum", "plant", "Hot,dry", "Ranunc", "$", "Fe", "Gr"});
  EXPECT_NE(plant.find("<img src = plrem.dat></td></tr>"), std::string::npos);
  EXPECT_NE(plant.find("size=\"4\">Acon : Aconitum</font>"), std::string::npos);
  EXPECT_NE(plant.find("Basic Properties</font></b></td>"), std::string::npos);
  EXPECT_NE(plant.find("Hot, dry<p></font>"), std::string::npos);
  EXPECT_EQ(plant.find("Class Type"), std::string::npos);  // only for "Plant" exactly

  // A field whose first character is "$" counts as empty and loses its row, so "$ none" acts like
  // a bare "$". The kingdom row is the exception, as the page below shows.
  std::string exact = BuildPropertyPage({"Acon", "Aconitum", "Plant", "$", "Ranunc", "$ none", "Fe", "Gr"});
  EXPECT_NE(exact.find("Kingdom</font>"), std::string::npos);
  EXPECT_EQ(exact.find("Basic Properties"), std::string::npos);
  EXPECT_NE(exact.find("Class Type"), std::string::npos);
  EXPECT_EQ(exact.find("Specific Type"), std::string::npos);
  EXPECT_EQ(exact.find("Elements"), std::string::npos);

  std::string odd = BuildPropertyPage({"X", "Y", "$", "$", "$", "$", "$", "$"});
  EXPECT_NE(odd.find("<img src = ></td></tr>"), std::string::npos);
  EXPECT_NE(odd.find("Kingdom</font>"), std::string::npos);  // never left out
  EXPECT_EQ(KingdomPicture("MINERAL"), "minRem.dat");
}

// Each program's kingdom pictures, chosen without regard to case.
TEST(KeynotePages, KingdomPicturesOfEachProgram) {
  struct Case {
    const char* kingdom;
    const char* main;
    const char* library;
  };
  for (const Case& c : {Case{"Plant", "plrem.dat", "plantrem.dat"}, Case{"ANIMAL", "anlrem.dat", "animalrem.dat"},
                        Case{"mineral", "minRem.dat", "mineralRem.dat"}, Case{"General", "general.dat", "general.dat"},
                        Case{"Fungus", "", ""}}) {
    EXPECT_EQ(KingdomPicture(c.kingdom), c.main) << c.kingdom;
    EXPECT_EQ(KingdomPicture(c.kingdom, KingdomPictureSet::Library), c.library) << c.kingdom;
  }
  const std::string page =
      BuildPropertyPage({"Apis", "Apis mellifica", "Animal", "$", "$", "$", "$", "$"}, KingdomPictureSet::Library);
  EXPECT_NE(page.find("<img src = animalrem.dat></td></tr>"), std::string::npos);
}

TEST(KeynotePages, RelationsOfThreeLinesAndPictures) {
  // The name is cleaned for the look-up and for `remedy` ("Acon"), while the heading shows the
  // text as it stood after "N:". Relations without a line of their own keep their rows with an
  // empty value.
  RelationPage page = BuildRelationPage("N: Acon.,\r\nC:Bell,Sulph\r\nF:Arn\r\n", [](const std::string& name) {
    return name == "Acon" ? std::string("Aconitum napellus") : std::string();
  });
  EXPECT_EQ(page.remedy, "Acon");
  EXPECT_NE(page.html.find("size=\"4\"> Acon., : Aconitum napellus</font>"), std::string::npos);
  EXPECT_NE(page.html.find("Complements</font></b></td>"), std::string::npos);
  EXPECT_NE(page.html.find(std::string(kValueCell) + "Bell , Sulph<p></font>"), std::string::npos);
  EXPECT_NE(page.html.find("Inimical</font></b></td>" + std::string("<td width=\"2%\"")), std::string::npos);
  EXPECT_EQ(Count(page.html, std::string(kValueCell) + "<p></font>"), 2);  // Inimical and Antidoting empty

  // CON is a reserved device name on Windows, even with an extension, so "Con.jpg" can't serve as
  // an ordinary file name. This remedy maps to conium.jpg, while "Nux-v" is used as it stands.
  EXPECT_EQ(RemedyPictureFile("Con"), "Remedy\\conium.jpg");
  EXPECT_EQ(RemedyPictureFile("Nux-v"), "Remedy\\Nux-v.jpg");
  EXPECT_NE(BuildPicturePage("a b").find("<img src = Remedy\\a%20b.jpg></td></tr></table></html>"), std::string::npos);
}

}  // namespace
}  // namespace suite
