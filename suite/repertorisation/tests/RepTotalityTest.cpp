// The RepTotality hand-over files: the symptom lines read from "temp.dat" and the result lines appended to the
// patient's file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "suite/repertorisation/RepTotality.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Reduces items to their texts in the original order, so the line-splitting cases need not spell
// out the other fields.
std::vector<std::string> Texts(const std::vector<RepTotalityItem>& items) {
  std::vector<std::string> texts;
  for (const RepTotalityItem& i : items) texts.push_back(i.text);
  return texts;
}

TEST(RepTotalityTest, LinesEndAtLfWithoutTheirCrAndTheLastLineKeepsItsLastCharacter) {
  // An empty line in the middle stays as an item with empty text, and trailing blanks are dropped.
  // A final line feed adds no extra item, and empty input gives none.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"fear of dark\r\nthirst\nrestless", {"fear of dark", "thirst", "restless"}},
      {"one\n\ntwo  \n", {"one", "", "two"}},
      {"", {}},
  };
  for (const auto& [bytes, texts] : cases) EXPECT_EQ(Texts(ParseRepTotalityLines(bytes)), texts);
  const std::vector<RepTotalityItem> items = ParseRepTotalityLines("a\nb");
  // A freshly read item carries 0 and 1 behind its text; the results test below changes these
  // defaults.
  EXPECT_EQ(items[1], (RepTotalityItem{"b", 0, 1}));
  // A long file arrives whole, without lines split.
  std::string big;
  for (int i = 0; i < 3000; ++i) big += "symptom line number " + std::to_string(i) + " of a long list\n";
  const std::vector<RepTotalityItem> many = ParseRepTotalityLines(big);
  ASSERT_EQ(many.size(), 3000u);
  EXPECT_EQ(many[2999].text, "symptom line number 2999 of a long list");
}

TEST(RepTotalityTest, ResultsAreAppendedOnlyForAPlainRegistrationNumber) {
  platform::TempDir root;
  std::filesystem::create_directories(root.Path() / "Patdata");
  { std::ofstream(root.Path() / "Patdata" / "temp.dat", std::ios::binary) << "fear\r\nthirst\n"; }
  // The stream above is destroyed at the end of its statement, so its bytes are flushed to disk
  // before this read.
  RepTotalityFile file = ReadRepTotalityFile(root.Path());
  ASSERT_TRUE(file.error.empty());
  ASSERT_EQ(file.items.size(), 2u);
  file.items[0].found = 1;
  file.items[1].ticked = 0;
  // Two runs with the same items show that the second adds its lines after the first instead of
  // overwriting them.
  for (int run = 0; run < 2; ++run)
    EXPECT_EQ(AppendRepTotalityResults(root.Path(), "R12", file.items, "05/03/2026"), "");
  std::ifstream in(root.Path() / "Patdata" / "R12.dat", std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), "fear:05/03/2026:1\nthirst:05/03/2026:0\nfear:05/03/2026:1\nthirst:05/03/2026:0\n");

  // A number containing a path is skipped silently: the return value is the same empty string as
  // on success, so only the absence of the file tells. "Patdata/../R12.dat" would land directly
  // under the root, which is where the next line looks.
  EXPECT_EQ(AppendRepTotalityResults(root.Path(), "../R12", file.items, "05/03/2026"), "");
  EXPECT_FALSE(std::filesystem::exists(root.Path() / "R12.dat"));
  EXPECT_EQ(ReadRepTotalityFile(root.Path() / "none").error, "Error Opening RepTotal file !");
}

}  // namespace
}  // namespace suite
