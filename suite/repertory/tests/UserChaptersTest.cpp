/*
 * Checks the parsing of the small text lists behind user chapters and the bookkeeping of the
 * chapters chosen from them. The parsers take file contents as strings, so no files are needed.
 * The choice object works on two vectors owned by the caller, which must stay equal in length and
 * order through every addition and removal.
 */
#include "suite/repertory/UserChapters.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

TEST(UserChapters, ParsesUserTxtAndRepTxt) {
  // A star separates the shown name from the file name. A line without one is skipped and does not
  // end the list.
  const auto chapters = ParseUserChapters("My fears*rmy fears.new\r\nSleep*rsleep.new\r\nBad*..\r\nno star\r\n");
  ASSERT_EQ(chapters.size(), 2u);  // ".." is no file name
  EXPECT_EQ(chapters[0].name, "My fears");
  EXPECT_EQ(chapters[0].fileName, "rmy fears.new");
  EXPECT_EQ(chapters[1].fileName, "rsleep.new");
  EXPECT_EQ(ParseRepertoryNames("1*User\r\n2*Other\r\n"), (std::vector<std::string>{"User", "Other"}));
  EXPECT_TRUE(ParseRepertoryNames("").empty());
}

TEST(UserChapters, ChoiceKeepsTheProgramListsInStep) {
  std::vector<std::string> paths, captions;
  // The choice changes these two vectors directly, so they must outlive it.
  UserChapterChoice choice(paths, captions);
  EXPECT_EQ(choice.CheckOpen(), "Please select chapter(s) to Open from Chapter List");
  EXPECT_EQ(choice.Add("User", {"A", "ra.new"}), "");
  EXPECT_EQ(choice.Add("User", {"B", "rb.new"}), "");
  EXPECT_EQ(choice.Add("User", {"B", "rb.new"}), "User->B  chapter is already selected");
  EXPECT_EQ(choice.Add("User", {"C", "rc.new"}), "");
  // An empty answer means that there is nothing to tell the user, not that a chapter was added.
  EXPECT_EQ(choice.Add("../x", {"D", "rd.new"}), "");  // not a folder name: nothing added
  EXPECT_EQ(paths, (std::vector<std::string>{"User\\ra.new", "User\\rb.new", "User\\rc.new"}));

  EXPECT_EQ(choice.Clear(-1), "Chapter not selected for deletion");
  // Removing the first entry moves the others up in both lists, so positions taken earlier are no
  // longer valid.
  EXPECT_EQ(choice.Clear(0), "");
  EXPECT_EQ(paths, (std::vector<std::string>{"User\\rb.new", "User\\rc.new"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"User->B", "User->C"}));
  EXPECT_EQ(choice.Chosen(), captions);
  EXPECT_EQ(choice.CheckOpen(), "");
}

TEST(UserChapters, ChapterNamesOfCompFile) {
  const std::vector<std::string> names{"MIND", "", "HEAD"};
  // Each line is trimmed, and a blank line between names stays as an empty name so that later
  // names keep their positions. A final line break adds no name.
  for (const char* content : {"MIND\n\nHEAD\n", "MIND\r\n\r\nHEAD\r\n", " MIND\t\r\n  \r\nHEAD", "MIND\n\n HEAD \n"})
    EXPECT_EQ(ParseChapterNames(content), names) << content;
  // Seventy lines exceed the limit; the surplus is dropped.
  std::string many;
  for (int i = 0; i < 70; ++i) many += "c" + std::to_string(i) + "\n";
  EXPECT_EQ(ParseChapterNames(many).size(), kMaxMatMedChapters);
}

}  // namespace
}  // namespace suite
