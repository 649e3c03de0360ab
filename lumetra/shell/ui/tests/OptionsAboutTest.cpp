// View > Options, Help > About and the quote of the day in the main window on the sample data root.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "controls/AboutDlg.h"
#include "controls/LinkStatic.h"
#include "lumetra/shell/ui/AddSearchWordsPage.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/DefaultChaptersPage.h"
#include "lumetra/shell/ui/ModifySymptomTypePage.h"
#include "lumetra/shell/ui/QuoteOfDayDlg.h"
#include "lumetra/shell/ui/tests/BookViewSample.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;
namespace {

using platform::PromptAnswer;

// Runs the commands of a real main window on the sample data root. A test writes the data file it
// needs, acts on a page or dialog from a queued script, then compares the file, the settings and
// the prompts.
class OptionsAboutTest : public ::testing::Test {
 protected:
  std::filesystem::path Root() const { return s.app.m_szDataPath; }
  // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes at the
  // end of the statement, so the bytes are in the file when the command reads it.
  void Write(const std::string& relative, const std::string& bytes) {
    std::ofstream(platform::ResolveDataPath(Root(), relative), std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, not as an error.
  std::string Read(const std::string& relative) {
    std::ifstream in(platform::ResolveDataPath(Root(), relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Makes a new profile object at each call, so a check made after a click does not look at an
  // older copy.
  platform::ProfileFile Settings() const { return platform::ProfileFile(platform::SettingsFilePath()); }
  // Runs View > Options with `act` on the page of type Page.
  template <class Page>
  void OnPage(std::function<void(Page&)> act) {
    // The script holds its own copy of the action. When the sheet has no such page the test fails
    // there, but the sheet is still answered and the command returns.
    modal.Queue([act](QDialog& sheet) {
      Page* page = sheet.findChild<Page*>();
      EXPECT_NE(page, nullptr);
      if (page) act(*page);
      return int(QDialog::Accepted);
    });
    s.frame->Commands().UpdateAll();
    ASSERT_TRUE(s.frame->ExecuteCommand(cmd::kOptions));
  }
  // Runs Help > Quote Of The Day; the quote shown, or nothing when no dialog ran.
  std::optional<QString> QuoteOfTheDay(bool startUp = true) {
    std::optional<QString> shown;
    // This runner lives for one call, so a script left over when no dialog opens goes with it and
    // cannot answer a later dialog.
    platform::ScriptedModalRunner runner;
    runner.Queue([&](QDialog& d) {
      auto& dlg = dynamic_cast<CQuoteOfDayDlg&>(d);
      shown = dlg.QuoteText();
      dlg.StartUpBox().setChecked(startUp);
      dlg.accept();
      return int(QDialog::Accepted);
    });
    s.frame->ExecuteCommand(cmd::kQuoteOfTheDay);
    return shown;
  }

  booktest::BookViewSample s;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
};

TEST_F(OptionsAboutTest, DefaultChaptersAddRemoveAndTheStartUpChoice) {
  // The entry already chosen begins with the text of the first chapter in the list,
  // "Haverell->Mind", to show that whole texts are compared.
  Write("Datfile\\DefChap.dat", "Haverell->Mind and Body:5:0\n");
  OnPage<CDefaultChaptersPage>([&](CDefaultChaptersPage& page) {
    ASSERT_GE(page.Chapters().count(), 2);
    EXPECT_EQ(page.Chapters().item(0)->text(), "Haverell->Mind");
    // No chapter is current yet, so this call adds nothing and gives the first of the two messages
    // expected at the end.
    page.OnAdd();
    page.Chapters().setCurrentRow(0);
    page.OnAdd();  // a chapter whose text begins a selected one is not that one
    // The same row a second time is refused with the second message; the list stays at two
    // entries, the one from the file and the new one.
    page.OnAdd();
    EXPECT_EQ(page.Selected().count(), 2);
    page.Chapters().setCurrentRow(1);
    page.OnAdd();
    // The file is already rewritten while the sheet is open. An added line carries the row of its
    // chapter, 0 and then 1, while the old entry keeps its 5. mid(10) cuts off the ten characters
    // of "Haverell->" before they are put back.
    EXPECT_EQ(Read("Datfile\\DefChap.dat"), "Haverell->Mind and Body:5:0\nHaverell->Mind:0:0\nHaverell->" +
                                                page.Chapters().item(1)->text().mid(10).toStdString() + ":1:0\n");
    // Three entries are selected by now; removing the first leaves two, and the current row moves
    // to the last, row 1.
    page.Selected().setCurrentRow(0);
    page.OnRemove();
    EXPECT_EQ(Read("Datfile\\DefChap.dat").find("Mind and Body"), std::string::npos);
    EXPECT_EQ(page.Selected().count(), 2);
    EXPECT_EQ(page.Selected().currentRow(), 1) << "the last entry is selected";
    // The first click yields FALSE, so the box starts out checked. Both clicks reach the settings
    // at once, before the sheet closes.
    page.OpenAtStart().click();
    EXPECT_EQ(Settings().GetString("DefaultChaps", "Open"), "FALSE");
    page.OpenAtStart().click();
    EXPECT_EQ(Settings().GetString("DefaultChaps", "Open"), "TRUE");
  });
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Select Chapter to Add", "Chapter already selected."}));
}

TEST_F(OptionsAboutTest, TheThirteenthDefaultChapterIsRefused) {
  std::string twelve;
  // Twelve made-up chapters fill the list without naming the one added below, so the refusal comes
  // from the limit and not from a duplicate.
  for (int i = 0; i < 12; ++i) twelve += "Haverell->Chapter " + std::to_string(i) + ":" + std::to_string(i) + ":0\n";
  Write("Datfile\\DefChap.dat", twelve);
  OnPage<CDefaultChaptersPage>([&](CDefaultChaptersPage& page) {
    page.Chapters().setCurrentRow(0);
    page.OnAdd();
    // The sheet is then accepted with nothing selected in this list, and the twelve lines must
    // still come through unchanged.
    page.Selected().setCurrentRow(-1);
    page.Selected().clearSelection();
  });
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Maximum 12 chapters can be selected."}));
  EXPECT_EQ(Read("Datfile\\DefChap.dat"), twelve);
}

TEST_F(OptionsAboutTest, SymptomTypesChangeInTheListAndReachTheFileOnSave) {
  Write("datfile\\symptype.dat", "Mental\r\nAcute\r\nChronic\r\n");
  prompter.Queue(PromptAnswer::Yes);  // modify
  prompter.Queue(PromptAnswer::Yes);  // add Men
  // "mental" is asked about like the others and refused after the Yes, since it differs from
  // "Mental" in case alone. That makes four texts for three answers.
  prompter.Queue(PromptAnswer::Yes);  // add mental
  OnPage<CModifySymptomTypePage>([&](CModifySymptomTypePage& page) {
    page.Types().setCurrentRow(1);
    page.OnTypeChosen();
    EXPECT_EQ(page.SelectedEdit().text(), "Acute");
    EXPECT_TRUE(page.Button("2195")->isEnabled());
    EXPECT_FALSE(page.Button("2194")->isEnabled());
    page.SelectedEdit().setText("Subacute");
    page.OnModify();
    EXPECT_EQ(page.Types().item(1)->text(), "Subacute");
    EXPECT_EQ(Read("datfile\\symptype.dat"), "Mental\r\nAcute\r\nChronic\r\n") << "nothing before Save";
    // "Men" is accepted although "Mental" begins with it; the comparison takes whole words. Three
    // types and one addition make the four counted below.
    for (const char* type : {"Men", "mental"}) {
      page.NewEdit().setText(type);
      page.OnAdd();
    }
    EXPECT_EQ(page.Types().count(), 4);
    page.Button("1")->click();
  });
  EXPECT_EQ(Read("datfile\\symptype.dat"), "Mental\r\nSubacute\r\nChronic\r\nMen\r\n");
  const std::vector<std::string> texts = prompter.Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Do you want to Modify 'Subacute' with 'Acute' in Symptom Type list?");
  EXPECT_EQ(texts[3], "'mental' is already present in Symptom Type list");
}

TEST_F(OptionsAboutTest, SearchWordsFollowTheTypingAndReloadThePairs) {
  Write("Crosref\\AmxEng.txt", "colour:color\nacclimatise:acclimatize\n");
  // The tables may hold pairs read earlier, so they are dropped and read again from the file just
  // written.
  s.app.Tables().FreeAmericanWords();
  s.app.Tables().LoadAmericanWords();
  prompter.Queue(PromptAnswer::Yes);
  OnPage<CAddSearchWordsPage>([&](CAddSearchWordsPage& page) {
    // No word is chosen yet, so this gives the first message and uses up no queued answer.
    page.OnDelete();
    // Typed key by key, because the page reacts to the text as it grows: "ac" begins acclimatise,
    // which becomes current and can be modified, whereas "acx" begins no word and the button turns
    // back to Add.
    QTest::keyClicks(&page.NormalEdit(), "ac");
    EXPECT_EQ(page.AddButton().text(), "&Modify");
    EXPECT_EQ(page.Words().currentItem()->text(0), "acclimatise");
    QTest::keyClicks(&page.NormalEdit(), "x");
    EXPECT_EQ(page.AddButton().text(), "&Add");
    page.NormalEdit().setText("odour");
    page.AmericanEdit().setText("odor");
    page.AddButton().click();
  });
  EXPECT_EQ(Read("Crosref\\AmxEng.txt"), "colour:color\nacclimatise:acclimatize\nodour:odor\n");
  // The test does not reload the words itself; the third pair shows that adding a word also
  // refreshes the tables of the running program.
  ASSERT_EQ(s.app.Tables().m_mapAmericanWords.size(), 3u);
  EXPECT_EQ(s.app.Tables().m_mapAmericanWords[2].american, "odor");
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"select the word To Delete", "Do Want to Add New Word?"}));
}

TEST_F(OptionsAboutTest, QuotesContinueAndTheStartUpChoiceHidesOnlyTheStartUpQuote) {
  // Comment lines, empty lines and lines that begin with a space are not quotes, so two remain.
  Write("Tips.tip", "; sample\nFirst quote\n\n skipped\nSecond quote\n");
  EXPECT_EQ(QuoteOfTheDay(), "First quote");
  // Unchecking the box in the dialog is what writes the 0 expected next.
  EXPECT_EQ(QuoteOfTheDay(false), "Second quote");
  EXPECT_EQ(Settings().GetString("Tip", "StartUp"), "0");
  {
    platform::ScriptedModalRunner startUp;
    // With two quotes the order wraps: after the second, start-up uses up the first unseen, and
    // the menu goes on with the second.
    ShowStartupQuote(s.app);
    EXPECT_EQ(startUp.Runs(), 0) << "no quote at start-up";
  }
  // The start-up took the first quote without showing it, as it always did.
  EXPECT_EQ(QuoteOfTheDay(), "Second quote") << "the menu still shows one";

  // With no quote left in the file the menu command opens no dialog and gives no message either.
  Write("Tips.tip", "; nothing but comments\n\n");
  EXPECT_EQ(QuoteOfTheDay(), std::nullopt);
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(OptionsAboutTest, AboutRollsUntilOkAndThePictureFollowsTheLastLine) {
  modal.Queue([](QDialog& d) {
    auto& about = dynamic_cast<controls::CAboutDlg&>(d);
    EXPECT_TRUE(about.Rolling());
    EXPECT_EQ(about.Link(2243)->Target(), "https://lumetra.example.org");
    EXPECT_EQ(about.Link(2244)->Target(), "mailto:support@lumetra.example.org");
    while (about.Roll().LineIndex() != 55) about.Tick();
    while (about.Roll().LineIndex() == 55) about.Tick();
    EXPECT_EQ(about.Roll().LineIndex(), 0);
    EXPECT_TRUE(about.Roll().PictureScrolling());
    about.accept();
    // Accepting the box must stop the roll, which is checked while the dialog still exists.
    EXPECT_FALSE(about.Rolling());
    return about.result();
  });
  ASSERT_TRUE(s.frame->ExecuteCommand(cmd::kAbout));
  EXPECT_EQ(modal.Runs(), 1);
  EXPECT_TRUE(prompter.Texts().empty());
}

}  // namespace
}  // namespace lumetra
