/*
 * Checks how DrugData loads its remedy files and looks a remedy up in them. DrugRoot writes a
 * small set of matching files, and a scripted prompter records the messages. Load has to come
 * before Select, and a Select that misses leaves the earlier record and span in place, so the
 * order of the selections matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "carnelio/clinical/DrugData.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace carnelio {
namespace {

void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // path cache is cleared.
  std::ofstream(p, std::ios::binary) << bytes;
  platform::ClearDataPathCache();
}

// Lowest byte first: 258 gives the bytes 2, 1, 0, 0.
std::string U32(std::uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// Three remedies; "Sulph" lies inside "Kali-sulph", which comes first in every file.
struct DrugRoot {
  platform::TempDir root;
  const std::string texts[3] = {"1:Acon\r\n3:Coff.\r\n", "1:Kali-sulph\r\n3:Puls.\r\n", "1:Sulph\r\n3:Lyc,Calc.\r\n"};

  DrugRoot() {
    // Names fill cells of ten bytes, padded with spaces; "Kali-sulph" fills its cell, so no space
    // parts it from "Sulph".
    Write(root / "datfile" / "drug.dat", "Acon      Kali-sulphSulph     ");
    Write(root / "datfile" / "drugl.dat", U32(1) + U32(2) + U32(4));
    Write(root / "datfile" / "fulldrug.txt", "Acon*Aconite\r\nKali-sulph*Potash sulphate\r\nSulph*Sulphur\r\n");
    Write(root / "datfile" / "drgrel.sym", "Acon      Kali-sulphSulph     ");
    std::string dat, ndx;
    for (const std::string& t : texts) {
      dat += t;
      // The index holds where each record ends, here 17, 40 and 62, so the third record is bytes
      // 40 to 61.
      ndx += U32(std::uint32_t(dat.size()));
    }
    Write(root / "datfile" / "drgrel.ndx", ndx);
    Write(root / "datfile" / "drgrel.dat", dat);
    // Name, offset and length. Acon is left out on purpose: the tests need a remedy without
    // keynotes.
    Write(root / "datfile" / "keynote.idx", "Kali-sulph:0:10\r\nSulph:10:25\r\n");
  }
};

TEST(DrugData, SelectionFindsTheWholeNameAndKeepsThePreviousRecordOnAMiss) {
  DrugRoot data;
  platform::ScriptedPrompter prompter;
  DrugData drugs;
  EXPECT_TRUE(drugs.LoadDrugData(data.root.Path()));
  EXPECT_EQ(drugs.RemedyCount(), 3);

  DrugData::Selection sulph = drugs.Select("Sulph");
  EXPECT_TRUE(sulph.hasRelations);
  EXPECT_TRUE(sulph.hasKeynotes);
  EXPECT_EQ(drugs.RelationRecord(), data.texts[2]);
  EXPECT_EQ(drugs.KeynoteSpan().offset, 10u);
  EXPECT_EQ(drugs.KeynoteSpan().length, 25u);
  EXPECT_EQ(drugs.SelectedRemedy(), 2);

  DrugData::Selection acon = drugs.Select("Acon");
  EXPECT_TRUE(acon.hasRelations);
  EXPECT_FALSE(acon.hasKeynotes);
  EXPECT_EQ(drugs.KeynoteSpan().offset, 10u) << "a failed look-up keeps the previous span";
  EXPECT_EQ(drugs.SelectedRemedy(), 0);

  // The start of a name is not enough for a match, so Acon's record stays.
  DrugData::Selection none = drugs.Select("Sul");
  EXPECT_FALSE(none.hasRelations);
  EXPECT_EQ(drugs.RelationRecord(), data.texts[0]);
  EXPECT_EQ(drugs.RelationRemedy(), "Acon");
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST(DrugData, MissingFilesAreReportedAndTheRestLoads) {
  DrugRoot data;
  std::filesystem::remove(data.root / "datfile" / "drgrel.sym");
  std::filesystem::remove(data.root / "datfile" / "keynote.idx");
  platform::ScriptedPrompter prompter;
  DrugData drugs;
  EXPECT_FALSE(drugs.LoadDrugData(data.root.Path()));
  // The missing keynote.idx is not reported yet; its message comes with the first selection.
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Error opening file");
  EXPECT_EQ(prompter.Requests()[0].caption, (data.root / "datfile" / "drgrel.sym").string());
  EXPECT_EQ(drugs.RemedyCount(), 3) << "the remedy table still serves the drug lists";

  prompter.Clear();
  DrugData::Selection sulph = drugs.Select("Sulph");
  EXPECT_FALSE(sulph.hasRelations);
  EXPECT_FALSE(sulph.hasKeynotes);
  EXPECT_EQ(drugs.SelectedRemedy(), 2);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Insufficient memory", "Error Opening keynote.idx file"}));
}

}  // namespace
}  // namespace carnelio
