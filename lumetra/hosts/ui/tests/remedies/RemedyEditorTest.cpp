// The remedy property editor: its list and search, the boxes of a record, Cancel, and Save to both stores.
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "controls/Magnifier.h"
#include "lumetra/hosts/ui/tests/remedies/RemedyEditorTestSupport.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/BinaryIO.h"
#include "platform/gui/MdiDocument.h"

namespace lumetra::testing {
using namespace suite;
namespace {

// Property numbers count from 1 while the slots count from 0, so Ticks({1, 5}) sets slots 0 and 4.
// A 0 in the list would wrap to a huge index, so callers pass 1 or more.
PropertyTicks Ticks(std::initializer_list<int> properties) {
  PropertyTicks ticks{};
  for (int k : properties) ticks[std::size_t(k - 1)] = true;
  return ticks;
}

class RemedyEditorTest : public RemedyEditorFixture {};

TEST_F(RemedyEditorTest, OpensFromTheUtilitiesMenuWithEveryRemedyInFileOrder) {
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kRemedyEditor));
  auto* editor = app->Workspace().Views().FindAs<CRemedyEditor>(kRemedyEditor);
  ASSERT_NE(editor, nullptr);
  const auto& records = app->Tables().m_mapFullProp;
  ASSERT_EQ(editor->RemedyList()->count(), int(records.size()));
  // The first two rows and the last one are enough to catch a shifted or reordered list without
  // comparing the whole table.
  for (int i : {0, 1, int(records.size()) - 1})
    EXPECT_EQ(editor->RemedyList()->item(i)->text().toStdString(), records[std::size_t(i)].fields[0]);
  EXPECT_EQ(editor->RemedyList()->currentRow(), 0);
  EXPECT_EQ(editor->FullNameLine()->text().toStdString(), "Remedy Full Name : " + records[0].fields[1]);
  EXPECT_EQ(editor->GetDocument()->Title(), "Remedy Property Editor");
  EXPECT_TRUE(editor->Box(20)->isChecked());  // the first remedy is a plant
  EXPECT_TRUE(prompter.Texts().empty());

  ASSERT_TRUE(frame->ExecuteCommand(32836));  // View, Magnify
  // isVisibleTo asks whether the magnifier would show if the editor did. The fixture does not show
  // the frame, so plain isVisible could not tell the two states apart.
  EXPECT_TRUE(editor->Magnifier()->isVisibleTo(editor));
  frame->ExecuteCommand(32836);
  EXPECT_FALSE(editor->Magnifier()->isVisibleTo(editor));
}

TEST_F(RemedyEditorTest, TypingAPrefixSelectsTheFirstRemedyInFileOrder) {
  CRemedyEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  struct Case {
    const char* typed;
    QString selected;
  };
  // The order of the cases matters, as they share one editor and start from the selection the
  // previous case left. "nat-zz" expects Nat-m only because "NAT-M" ran just before it; after
  // "bell" it would have to expect Bell.
  const Case cases[] = {
      {"nat", "Nat-ar"},   {"NAT-M", "Nat-m"},
      {"nat-zz", "Nat-m"},  // no match: the selection stays
      {"bell", "Bell"},    {"", editor->RemedyList()->item(0)->text()},
  };
  for (const Case& c : cases) {
    editor->SearchEdit()->setText(c.typed);
    ASSERT_NE(editor->RemedyList()->currentItem(), nullptr);
    EXPECT_EQ(editor->RemedyList()->currentItem()->text(), c.selected) << c.typed;
  }
  // The last case typed an empty text, which moved the selection to row 0, so the name line must
  // have followed to the first record.
  EXPECT_EQ(editor->FullNameLine()->text().toStdString(),
            "Remedy Full Name : " + app->Tables().m_mapFullProp[0].fields[1]);
}

TEST_F(RemedyEditorTest, BoxesShowTheRecordAndCancelPutsThemBack) {
  CRemedyEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  struct Case {
    const char* remedy;
    PropertyTicks boxes;
  };
  const Case cases[] = {
      {"Bell", Ticks({6, 11, 12, 14, 20})},  // a plant polychrest: Hot, Right, Acute
      {"Psor", Ticks({1, 8, 15})},           // a nosode of kingdom General: no kingdom button
      {"Sep", Ticks({11, 22})},              // an animal polychrest
  };
  for (const Case& c : cases) {
    editor->RemedyList()->setCurrentRow(Row(*editor, c.remedy));
    EXPECT_EQ(editor->Ticked(), c.boxes) << c.remedy;
  }
  // The loop above ended on Sep, so Bell has to be selected again to load its ticks before the
  // clicks.
  editor->RemedyList()->setCurrentRow(Row(*editor, "Bell"));
  editor->Box(5)->click();   // tick Chilly
  editor->Box(6)->click();   // untick Hot
  editor->Box(21)->click();  // Mineral takes the kingdom from Plant
  // Starting from {6, 11, 12, 14, 20}, the clicks add 5, drop 6 and replace 20 by 21. The kingdom
  // boxes exclude one another, while 5 and 6 are toggled by their own clicks here.
  EXPECT_EQ(editor->Ticked(), Ticks({5, 11, 12, 14, 21}));
  // Cancel goes back to the stored record, which the clicks have not touched.
  editor->OnCancelEdits();
  EXPECT_EQ(editor->Ticked(), Ticks({6, 11, 12, 14, 20}));

  editor->RemedyList()->setCurrentRow(-1);  // no remedy selected: Cancel leaves the ticks
  editor->Box(5)->click();
  editor->OnCancelEdits();
  EXPECT_TRUE(editor->Box(5)->isChecked());
}

TEST_F(RemedyEditorTest, SaveWritesBothStoresAndTheTablesFollow) {
  CRemedyEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  // The address is kept to show later that Save updates the loaded table in place. A replaced
  // table would leave pointers such as this one dangling.
  const CRemedyTable* table = app->Tables().m_pRemedyTable.get();
  const int row = Row(*editor, "Psor");
  editor->RemedyList()->setCurrentRow(row);
  editor->Box(15)->click();  // untick Chronic
  editor->Box(5)->click();   // tick Chilly
  editor->Box(22)->click();  // Animal
  // Psor starts as {1, 8, 15}. Dropping 15 and adding 5 and 22 gives this set, and no kingdom tick
  // is lost because a General remedy has none.
  const PropertyTicks edited = Ticks({1, 5, 8, 22});
  ASSERT_EQ(editor->Ticked(), edited);
  editor->OnSave();
  EXPECT_TRUE(prompter.Texts().empty());
  EXPECT_EQ(editor->Ticked(), edited);

  // From disk: the record gives the saved boxes and the attribute word has the same bits.
  std::vector<FullPropEntry> records;
  // Reading into a separate vector bypasses the tables in memory, so these checks see only what
  // reached the disk.
  LoadFullProp(root / "matmed", records);
  const auto& fields = records[std::size_t(row)].fields;
  EXPECT_EQ(fields[0], "Psor");
  EXPECT_EQ(DerivePropertyTicks(fields[2], fields[3]), edited);
  // A second table built from the same root reads the saved attribute words. The list row serves
  // as the remedy number in both stores.
  const CRemedyTable fresh(root.Path());
  EXPECT_EQ(fresh.GetDrugLValue(row), PropertyBits(edited));
  // In memory at once, the remedy table where it was.
  EXPECT_EQ(app->Tables().m_pRemedyTable.get(), table);
  EXPECT_EQ(table->GetDrugLValue(row), PropertyBits(edited));
  EXPECT_EQ(app->Tables().m_mapFullProp[std::size_t(row)].fields, fields);

  // Nothing changed since: nothing written.
  const std::filesystem::path drugL = root / "datfile" / "drugl.dat";
  // Moving the time back an hour makes a rewrite visible: a new write would stamp the present
  // time, while two quick saves could otherwise share a timestamp.
  const auto earlier = std::filesystem::last_write_time(drugL) - std::chrono::hours(1);
  std::filesystem::last_write_time(drugL, earlier);
  editor->OnSave();
  EXPECT_EQ(std::filesystem::last_write_time(drugL), earlier);
}

// A blank or damaged line of "FullProp.txt" keeps its line number, so every later row is still its remedy's number
// and Save writes that remedy's line and attribute word.
TEST_F(RemedyEditorTest, ADamagedRecordLineKeepsLaterRemediesOnTheirOwnNumbers) {
  const std::filesystem::path fullProp = root / "matmed" / "FullProp.txt";
  std::string text = platform::ReadFileText(fullProp);
  // This is the offset of the first character of line two: with the first newline at offset 80 it
  // is 81. The replacement below stops just before the next newline, so the new text brings its
  // own carriage return and the number of lines stays the same.
  const std::size_t second = text.find('\n') + 1;
  text.replace(second, text.find('\n', second) - second, "damaged line\r");
  std::ofstream(fullProp, std::ios::binary | std::ios::trunc) << text;
  // The words are read before the save, as the base from which the expected file is built at the
  // end.
  const platform::Bytes words = platform::ReadFileBytes(root / "datfile" / "drugl.dat");
  // SetUp has already loaded the undamaged file, so the records must be emptied and read again
  // before the editor opens and fills its list.
  app->Tables().m_mapFullProp.clear();
  app->Tables().LoadFullProp();
  CRemedyEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  const CRemedyTable* table = app->Tables().m_pRemedyTable.get();
  ASSERT_EQ(editor->RemedyList()->count(), table->RecordCount());

  int number = 0;
  std::string abbreviation = "Psor";
  ASSERT_TRUE(table->FindByAbbreviation(number, abbreviation));
  // If the damaged line were dropped instead of kept, Psor would sit one row above its number and
  // Save would write to the wrong remedy.
  ASSERT_EQ(Row(*editor, "Psor"), number);
  editor->RemedyList()->setCurrentRow(number);
  EXPECT_EQ(editor->FullNameLine()->text().toStdString(), "Remedy Full Name : " + table->Find(number)->fullName);
  editor->Box(5)->click();  // tick Chilly
  editor->OnSave();
  EXPECT_TRUE(prompter.Texts().empty());

  std::vector<FullPropEntry> records;
  LoadFullProp(root / "matmed", records);
  ASSERT_EQ(records.size(), std::size_t(table->RecordCount()));
  // The damaged line loads as an entry with default fields, and it still holds position 1 after
  // the save.
  EXPECT_EQ(records[1].fields, FullPropEntry{}.fields);
  EXPECT_EQ(records[std::size_t(number)].fields[0], "Psor");
  EXPECT_EQ(DerivePropertyTicks(records[std::size_t(number)].fields[2], records[std::size_t(number)].fields[3]),
            Ticks({1, 5, 8, 15}));
  // One word is replaced in the old bytes, Psor's {1, 8, 15} with 5 added. Comparing the whole
  // file then also shows that the words of the other remedies did not change.
  platform::Bytes expected = WithPropertyBits(words, number, PropertyBits(Ticks({1, 5, 8, 15})));
  EXPECT_EQ(platform::ReadFileBytes(root / "datfile" / "drugl.dat"), expected);
}

TEST_F(RemedyEditorTest, AFailedSaveIsReportedAndChangesNeitherFile) {
  CRemedyEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  const std::filesystem::path fullProp = root / "matmed" / "FullProp.txt";
  const std::filesystem::path drugL = root / "datfile" / "drugl.dat";
  // Both files are read before the first failing save, so the comparisons at the end cover both
  // failures.
  const std::string text = platform::ReadFileText(fullProp);
  const platform::Bytes words = platform::ReadFileBytes(drugL);
  editor->RemedyList()->setCurrentRow(Row(*editor, "Bell"));
  editor->Box(7)->click();  // tick Ambithermal

  if (::geteuid() != 0) {  // folder permissions do not bind the superuser
    ::chmod((root / "datfile").c_str(), 0555);
    // The folder is read-only only during this call. Write permission returns before the
    // assertions, since one that fails leaves the test at once, and the rename further down needs
    // it too.
    editor->OnSave();
    ::chmod((root / "datfile").c_str(), 0755);
    ASSERT_EQ(prompter.Requests().size(), 1u);
    // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(prompter.Requests()[0].text.rfind("The remedy properties could not be saved.", 0), 0u);
    // Without this the second failure would be counted together with the first, and the size check
    // below would see two requests.
    prompter.Clear();
  }
  // The words survive under another name for the later comparison, and a directory under the old
  // name makes opening the file fail even for the superuser.
  std::filesystem::rename(drugL, root / "datfile" / "kept.dat");
  std::filesystem::create_directory(drugL);  // no attribute words to rewrite
  editor->OnSave();
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Error opening file ");
  EXPECT_EQ(prompter.Requests()[0].caption, drugL.string());
  EXPECT_EQ(prompter.Requests()[0].icon, platform::PromptIcon::Error);
  EXPECT_EQ(platform::ReadFileText(fullProp), text);
  EXPECT_EQ(platform::ReadFileBytes(root / "datfile" / "kept.dat"), words);
  EXPECT_TRUE(editor->Box(7)->isChecked());  // the ticks stay for another try
}

TEST_F(RemedyEditorTest, WithoutTheAttributeWordsTheEditorOnlyShows) {
  // The file must go before Open, because the error is expected while the editor opens. The tables
  // were loaded in SetUp and are still in memory.
  std::filesystem::remove(root / "datfile" / "drugl.dat");
  CRemedyEditor* editor = Open();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error opening file "});
  EXPECT_NE(editor->GetDocument()->Title(), "Remedy Property Editor");
  editor->RemedyList()->setCurrentRow(Row(*editor, "Bell"));
  // The ticks come from the property record, not from the attribute words, so they still appear
  // when those words cannot be read.
  EXPECT_EQ(editor->Ticked(), Ticks({6, 11, 12, 14, 20}));
}

}  // namespace
}  // namespace lumetra::testing
