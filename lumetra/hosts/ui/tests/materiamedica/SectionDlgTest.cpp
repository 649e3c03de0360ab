/*
 * Checks how the section dialog cuts one section out of the current topic and names its source.
 * The topic text and the section anchor are set on the app first, and LoadSection then reads both,
 * so the anchor must be in place before the call. A missing section makes it return false, prompt
 * and run the target that opens the materia medica dialog.
 */
#include <QTextEdit>

#include "suite/materiamedica/ui/SectionDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/ui/SharedTargets.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

using SectionDlgTest = MatMedUiTest;

TEST_F(SectionDlgTest, ShowsOneSectionOrSaysItIsMissing) {
  // Longer than 1000 characters, to show the split: 1500 come back as 1000, a blank and 500. The
  // trailing blanks shrink to one.
  const std::string longLine = std::string(1500, 'x') + "   ";
  const std::string topic =
      "$ACONITE]\r\n+Aconite\r\n#Mind\r\nMind heading\r\nanxious   \r\nrestless\r\n"
      "#Generalities\r\nGeneral heading\r\n" +
      longLine +
      "\r\n#Aggravation\r\nAgg heading\r\n"
      "worse at night\r\nbetter in air";
  struct Case {
    const char* anchor;
    const char* section;  // nullptr: missing
    std::string text;     // as the control shows it: without carriage returns
  } cases[] = {
      {"#Mind", "Mind", "Mind\n\nMind heading anxious restless "},
      {"#General", "General",
       "Generalities\n\nGeneral heading " + std::string(1000, 'x') + " " + std::string(500, 'x') + " "},
      {"#Aggravation", "Aggravation", "Aggravation\n\nAgg heading worse at night better in air "},
      {"#Relation", nullptr, {}},
  };
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  int openDialogShown = 0;
  platform::TargetRegistration open;
  open.Register(app->Workspace().Targets(), kOpenMatMedDlgTarget, [&](int) { ++openDialogShown; });
  MakeTopicCurrent(topic);
  for (const Case& c : cases) {
    app->m_currentTopic.m_strSectionAnchor = c.anchor;
    CSectionDlg dialog(*host);
    bool loaded = dialog.LoadSection();
    EXPECT_EQ(loaded, c.section != nullptr) << c.anchor;
    if (!c.section) continue;
    EXPECT_EQ(dialog.SectionName(), c.section);
    EXPECT_EQ(dialog.SectionText().toPlainText().toStdString(), c.text) << c.anchor;
  }
  // Three of the four cases load silently, so just one message and one opening are expected.
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Relation Section not available in Selected Remedy");
  EXPECT_EQ(openDialogShown, 1);
  ShowSectionDialog(*host);  // still Relation: no dialog runs
  EXPECT_EQ(modal.Runs(), 0);
}

TEST_F(SectionDlgTest, NamesTheDrugAuthorAndBookFromTheCatalogue) {
  MakeTopicCurrent("$ACONITE]\r\n#Mind\r\nanxious\r\n", "Acon");
  app->m_currentTopic.m_strSectionAnchor = "#Mind";
  CSectionDlg dialog(*host);
  ASSERT_TRUE(dialog.LoadSection());
  EXPECT_EQ(dialog.AuthorName(), "T. Haverell");
  EXPECT_EQ(dialog.BookName(), "Materia Medica by Haverell T.");
  EXPECT_EQ(dialog.Subject(), "Materia Medica");
  EXPECT_EQ(dialog.DrugName(), "Aconitum napellus");
  EXPECT_EQ(dialog.windowTitle(), "Mind Section of Acon By T. Haverell");

  // An unknown book leaves the author empty, while an unknown remedy falls back to the topic's own
  // name.
  app->m_currentTopic.m_strTopicBook = "Unlisted";
  app->m_currentTopic.m_strTopicName = "Nothing-known";
  CSectionDlg unlisted(*host);
  ASSERT_TRUE(unlisted.LoadSection());
  EXPECT_EQ(unlisted.AuthorName(), "");
  EXPECT_EQ(unlisted.DrugName(), "Nothing-known");
}

}  // namespace
