/*
 * Starts CFolvaneApp on a small data folder written by FolvaneRoot and checks what the start
 * leaves behind: the current book kind, the loaded tables, the frame and the messages. The folder
 * is built first, then the prompter that collects the messages, then the program, because
 * InitInstance reads the one and reports to the other. The failure cases change one setting or
 * remove one file before the start and compare the whole message list.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "folvane/shell/RemedyTable.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/MainFrame.h"
#include "folvane/shell/ui/tests/FolvaneRoot.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/testmain/ProgramStartupCheck.h"

namespace folvane {
namespace {

TEST(FolvaneStartup, ShowsTheMainFrameUnderTheProgramsNameAndEnds) {
  FolvaneRoot root({}, "[InitStart]\r\nStartinit=1\r\n");
  platform::ScriptedPrompter prompter;
  platform::ExpectStartsAndEnds<CFolvaneApp>("Folvane");
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST(FolvaneStartup, MakesMateriaMedicaCurrentAndWritesNoSetting) {
  FolvaneRoot root({}, "[InitStart]\r\nStartinit=1\r\n");
  // Taken after the root has written its settings and before the program exists, so the comparison
  // at the end covers the start, the closing of the frame and ExitInstance together.
  const std::string before = platform::ReadFileText(root.Dir() / "LumetraD.ini");
  platform::ScriptedPrompter prompter;
  CFolvaneApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.m_strKindName, "Materia Medica");
  EXPECT_EQ(app.m_nRecSize, 29);
  EXPECT_EQ(app.m_bookIndex.BookCount(), 1);
  EXPECT_EQ(app.m_bookIndex.tables.topics.at(0).topic, "Aconite ");
  EXPECT_EQ(app.m_nCurrentKind, 0);
  EXPECT_EQ(app.Templates().Count(), 4);
  app.MainFrame()->close();
  EXPECT_TRUE(app.m_bClosing);
  EXPECT_FALSE(app.m_bReopenPicker);
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(platform::ReadFileText(root.Dir() / "LumetraD.ini"), before);
}

// The rows sit on both sides of the step from refusal to start: 24 fails and 25 starts for
// MatRecSize, 25 fails and 26 starts for PhilosRecSize.
TEST(FolvaneStartup, ABadRecordSizeEndsTheStartAndAMissingIndexOnlyEmptiesTheKind) {
  struct Case {
    const char* key;
    const char* value;
    bool starts;
    std::vector<std::string> messages;
  } cases[] = {
      {"MatRecSize", "24", false, {"Error in index files. Cannot run Folvane."}},
      {"MatRecSize", "25", true, {}},
      {"PhilosRecSize", "25", false, {"Error in index files"}},
      {"PhilosRecSize", "26", true, {}},
  };
  for (const Case& c : cases) {
    FolvaneRoot root(std::map<std::string, std::string>{{c.key, c.value}});
    platform::ScriptedPrompter prompter;
    CFolvaneApp app;
    EXPECT_EQ(app.InitInstance(), c.starts) << c.key << "=" << c.value;
    EXPECT_EQ(prompter.Texts(), c.messages) << c.key << "=" << c.value;
    // Also called after a refused start, so ExitInstance has to cope with an InitInstance that
    // returned false.
    app.ExitInstance();
  }
  FolvaneRoot root;
  std::filesystem::remove(root.Dir() / "matmed" / "filedesc.txt");
  platform::ScriptedPrompter prompter;
  CFolvaneApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error Opening filedesc.txt File !"});
  EXPECT_TRUE(app.m_bookIndex.tables.topics.empty());
  // The book stays listed; what goes with filedesc.txt is its topics.
  EXPECT_EQ(app.m_bookIndex.BookCount(), 1);
  app.ExitInstance();
}

TEST(FolvaneStartup, LoadsItsTablesAndGoesOnWithoutOneThatIsMissing) {
  {
    // The block ends this program and its root before the loop below makes others.
    FolvaneRoot root;
    platform::ScriptedPrompter prompter;
    CFolvaneApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(prompter.Texts().empty());
    EXPECT_EQ(app.m_tables.m_bookFullNames.size(), 1u);
    EXPECT_EQ(app.m_tables.m_crossRefWords.size(), 1u);
    ASSERT_NE(app.m_tables.m_pRemedyData, nullptr);
    EXPECT_EQ((*app.m_tables.m_pRemedyData->Find(0))[kFullName], "Aconitum");
    std::string remedy = "ACON";
    EXPECT_TRUE(app.LoadKeynoteIndex(remedy));
    EXPECT_TRUE(app.LoadDrugRelations(remedy));
    EXPECT_EQ(app.m_tables.m_strDrugRelationText, "Arn");
    app.ExitInstance();
  }
  struct Case {
    const char* removed;
    std::string message;
  } cases[] = {
      {"matmed/FullProp.txt", "Error reading File"},
      {"matmed/fullnameNew.txt", "Error Opening matmed\\fullnameNew.txt file !"},
      {"Crosref/AmxEng.txt", "Error Opening CrosrefAmxEng.txt file !"},
      {"datfile/drgrel.sym", "Error opening file"},
  };
  for (const Case& c : cases) {
    FolvaneRoot root;
    std::filesystem::remove(root.Dir() / c.removed);
    platform::ScriptedPrompter prompter;
    CFolvaneApp app;
    ASSERT_TRUE(app.InitInstance()) << c.removed;
    // Comparing the whole list shows that one missing file gives one message and that the other
    // tables add none.
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{c.message}) << c.removed;
    EXPECT_NE(app.MainFrame(), nullptr) << c.removed;
    app.ExitInstance();
  }
}

}  // namespace
}  // namespace folvane
