// The start-up tables read from small files written byte by byte here.
#include <gtest/gtest.h>

#include <fstream>

#include "suite/dataroot/AppTables.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Each test runs on a fresh instance, so it starts with an empty temporary data root and a
// prompter that has recorded nothing. That is why the tests can compare the whole list of shown
// texts instead of a difference.
class TablesTest : public ::testing::Test {
 protected:
  // The stream is binary so that "\r\n" and a missing last line end reach the disk exactly as
  // given. It is a temporary, closed at the end of its statement, so the bytes are complete before
  // the path cache is cleared. The folder has to be made first, because opening a stream creates
  // no directories.
  void Write(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = root / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    platform::ClearDataPathCache();
  }
  platform::TempDir root;
  platform::ScriptedPrompter prompter;
};

TEST_F(TablesTest, ChapterDescriptionsNumberEachChangeOfBookAndTakeCrossReferences) {
  // Seven lines give five entries: the line without fields and the one whose number is "x" are
  // dropped. A dropped line does not disturb the numbering of books. The first key is written
  // "MIND.new" but looked up as "mind.new", so keys are held in lower case.
  Write("repdata/filedesc.txt",
        "MIND.new:Haverell:Mind:0\r\n"
        "hvhead.new:HAVERELL:Head:1\r\n"
        "bmmind.new:Mervale:Mind:2\r\n"
        "broken line without fields\r\n"
        "hvback.new:Haverell:Back:x\r\n"
        "hvskin.new:Haverell:Skin:3\r\n"
        "last.new:Mervale:Last:4");  // the last line may lack its line end
  // A cross reference counts only when its file already has a description: "hvhead.new" gets its
  // text and a place in the list, while "nothere.new" adds to neither the map nor the list.
  Write("repdata/crosdesc.txt", "hvhead.new:Head and scalp\r\nnothere.new:Ignored\r\n");
  RepFileDescMap descs;
  std::vector<RepFileDesc> cross;
  LoadRepertoryDescriptions(root.Path(), descs, cross);
  ASSERT_EQ(descs.size(), 5u);
  EXPECT_EQ(descs.at("mind.new").folder, "Haverell");
  EXPECT_EQ(descs.at("mind.new").bookIndex, 0);
  EXPECT_EQ(descs.at("hvhead.new").bookIndex, 0);  // same folder in another letter case
  EXPECT_EQ(descs.at("bmmind.new").bookIndex, 1);
  EXPECT_EQ(descs.at("hvskin.new").bookIndex, 2);  // the folder came back: a new index
  EXPECT_EQ(descs.at("last.new").fileNumber, 4);
  EXPECT_EQ(descs.at("hvhead.new").crossRefDescription, "Head and scalp");
  ASSERT_EQ(cross.size(), 1u);
  EXPECT_EQ(cross[0].fileName, "hvhead.new");
  EXPECT_EQ(cross[0].crossRefDescription, "Head and scalp");
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(TablesTest, MissingFilesGiveTheirMessagesAndEmptyTables) {
  RepFileDescMap descs;
  std::vector<RepFileDesc> cross;
  LoadRepertoryDescriptions(root.Path(), descs, cross);
  // Both repertory files are absent here, yet one message is expected, the one for filedesc.txt.
  // The missing crosdesc.txt adds none.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error opening file !"});
  EXPECT_EQ(prompter.Requests()[0].caption, (root / "repdata" / "filedesc.txt").string());

  // The other loaders return their messages and show nothing themselves.
  TableMessages messages;
  // Appends in call order, so the indexes checked below follow the order of the loader calls: 0
  // and 1 from the books, 2 from the properties, 3 from the full names, 4 from the words.
  auto take = [&](TableMessages more) { messages.insert(messages.end(), more.begin(), more.end()); };
  MatMedTables matmed;
  take(LoadMatMedBookNames(root / "matmed", matmed));
  std::vector<FullPropEntry> props;
  take(LoadFullProp(root / "matmed", props));
  std::vector<RemedyFullName> names;
  take(LoadRemedyFullNames(root.Path(), names));
  std::vector<AmericanWordPair> words;
  take(LoadAmericanWords(root.Path(), words));
  EXPECT_TRUE(descs.empty() && matmed.books.empty() && props.empty() && names.empty() && words.empty());
  std::vector<std::string> texts;
  for (const platform::PromptRequest& m : messages) texts.push_back(m.text);
  // Four loaders give five messages because the book loader reports its two files separately.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Error opening file !", "Error opening file !", "Error Opening FullProp.txt file !",
                       "Error Opening matmed\\fullnameNew.txt file !", "Error Opening Crosref\\AmxEng.txt file !"}));
  EXPECT_EQ(messages[0].caption, (root / "matmed" / "fnamemap.txt").string()) << "both files of the books";
  EXPECT_EQ(messages[1].caption, (root / "matmed" / "filedesc.txt").string());
  // This message names its file in the text and so leaves the caption empty, whereas the book
  // messages have a general text and carry the path as caption.
  EXPECT_EQ(messages[2].caption, "");
  // The single text is still the one from LoadRepertoryDescriptions; a higher count would mean
  // that one of the later loaders had shown its own message.
  EXPECT_EQ(prompter.Texts().size(), 1u);
}

TEST_F(TablesTest, MateriaMedicaListsComeFromTheBookReaders) {
  // Only one of the two book files is written, to show that they load independently: the missing
  // topic list costs its own table and one message but not the books already read.
  Write("matmed/fnamemap.txt", "yarlow.mat:120\r\n");
  MatMedTables t;
  TableMessages messages = LoadMatMedBookNames(root / "matmed", t);
  ASSERT_EQ(t.books.size(), 1u);
  EXPECT_EQ(t.books[0].name, "yarlow");
  EXPECT_TRUE(t.topics.empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Error opening file !");
  EXPECT_EQ(messages[0].caption, (root / "matmed" / "filedesc.txt").string());
  EXPECT_TRUE(prompter.Texts().empty()) << "the loader leaves showing its messages to the caller";
}

TEST_F(TablesTest, PropertyFullNameAndWordTablesKeepTheirPositions) {
  // A complete record has eight fields parted by "*", from "Acon" at 0 to "last field" at 7. The
  // second line is empty and the third has only two fields.
  Write("matmed/FullProp.txt", "Acon*a*b*c*d*e*f*last field\r\n\r\nshort*line\r\nArn*1*2*3*4*5*6*7\r\n");
  // Unlike the property table, this one closes up over a damaged line: "bad" is dropped and the
  // third line becomes names[1]. The blanks after "Monkshood" are there to be trimmed, as is the
  // one after "color" in the next file.
  Write("matmed/fullnameNew.txt", "Acon:Aconitum:napellus:Monkshood  \r\nbad\r\nArn:Arnica:montana:Leopard's bane\r\n");
  Write("Crosref/AmxEng.txt", "colour:color \r\nodour:odor\r\n");
  std::vector<FullPropEntry> props;
  LoadFullProp(root / "matmed", props);
  // The line number is the remedy number: a blank or damaged line keeps its place as an empty record.
  ASSERT_EQ(props.size(), 4u);
  EXPECT_EQ(props[0].fields[0], "Acon");
  EXPECT_EQ(props[0].fields[7], "last field");
  EXPECT_EQ(props[1].fields, FullPropEntry{}.fields);
  EXPECT_EQ(props[2].fields, FullPropEntry{}.fields);
  EXPECT_EQ(props[3].fields[0], "Arn");
  EXPECT_EQ(props[3].fields[7], "7");
  std::vector<RemedyFullName> names;
  LoadRemedyFullNames(root.Path(), names);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].fields[3], "Monkshood");
  EXPECT_EQ(names[1].fields[1], "Arnica");
  std::vector<AmericanWordPair> words;
  LoadAmericanWords(root.Path(), words);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].normal, "colour");
  EXPECT_EQ(words[0].american, "color");
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(TablesTest, DefaultChaptersAreSelectedOnce) {
  Write("repdata/fnamemap.txt", "haverell.idx:3\r\n");
  Write("repdata/filedesc.txt",
        "hvmind.new:Haverell:Mind:0\r\nhvhead.new:Haverell:Head:1\r\nhvback.new:Haverell:Back:2\r\n");
  ChapterTable chapters;
  ASSERT_TRUE(LoadChapterTable(root.Path(), chapters));
  // Has to run before DefChap.dat is written below. An absent file gives an empty optional, which
  // differs from a file that holds no usable line.
  EXPECT_FALSE(ReadDefaultChapterNumbers(root.Path()));  // no DefChap.dat: silently nothing
  // A chapter number is the sum of the two numbers after the name: 0+0=0, 1+1=2, 2+0=2 and 9+9=18.
  // The line without fields gives no number at all, and the name plays no part in the result.
  Write("Datfile/DefChap.dat", "Mind:0:0\nBack:1:1\nAgain:2:0\nbad line\nNone:9:9\n");
  auto numbers = ReadDefaultChapterNumbers(root.Path());
  ASSERT_TRUE(numbers);
  EXPECT_EQ(*numbers, (std::vector<int>{0, 2, 2, 18}));
  std::vector<std::string> paths, captions;
  // Of 0, 2, 2 and 18 only two selections remain: the second 2 finds its chapter already selected,
  // and 18 is not in a table of three chapters. Neither adds a path or a caption, so the two lists
  // stay in step.
  for (int n : *numbers) SelectChapter(chapters, n, paths, captions);
  EXPECT_EQ(paths, (std::vector<std::string>{"Haverell\\hvmind.new", "Haverell\\hvback.new"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Haverell->Mind", "Haverell->Back"}));
  EXPECT_TRUE(chapters.at(2).selected);
  EXPECT_FALSE(chapters.at(1).selected);
}

TEST(LayoutCells, BookAndComparisonGrids) {
  auto lines = BookLineCells();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ((std::array{lines[13].left, lines[13].top, lines[13].right, lines[13].bottom}),
            (std::array{248, 127, 495, 143}));
  auto remedies = BookRemedyCells();
  ASSERT_EQ(remedies.size(), 18u);
  EXPECT_EQ((std::array{remedies[7].left, remedies[7].top, remedies[7].right, remedies[7].bottom}),
            (std::array{88, 72, 160, 88}));
  // There are as many name cells as grid lines, 17, with index 0 for the top line. Name 16 starts
  // at 290, one unit above the remedy cells of the same line, which start at 291.
  auto names = CompareNameCells();
  ASSERT_EQ(names.size(), 17u);
  EXPECT_EQ(names[16].top, 290);
  EXPECT_EQ(names[16].bottom, 303);
  auto grid = CompareGridCells();
  ASSERT_EQ(grid.size(), 51u);
  EXPECT_EQ(grid[2].top, 50);
  EXPECT_EQ(grid[3].top, 65);
  EXPECT_EQ(grid[4].top, 66);
  EXPECT_EQ(grid[5].top, 66);
  EXPECT_EQ(grid[6].top, 81);
  EXPECT_EQ(grid[9].top, 96);
  EXPECT_EQ(grid[50].top, 291);
  EXPECT_EQ(grid[50].left, 520);
  EXPECT_EQ(grid[50].right, 600);
  EXPECT_EQ(grid[50].state, (std::array<int, 4>{}));
}

}  // namespace
}  // namespace suite
