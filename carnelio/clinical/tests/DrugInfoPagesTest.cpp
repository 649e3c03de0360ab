// The drug information pages on a small byte-built data root: a plant, an animal marked with two kingdoms, a
// mineral of elements from both tables, and a remedy of no kingdom.
#include <gtest/gtest.h>

#include "carnelio/clinical/DrugInfoPages.h"
#include "suite/remedies/RemedyPropertyText.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/RemedyTableFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace carnelio {
namespace {

// Takes 0 to 31; the shift is on an unsigned 32-bit value, so bit 31 is valid too.
constexpr std::uint32_t Bit(int n) { return std::uint32_t{1} << n; }

// Gives each test its own data root, written by the constructor, and a prompter that records the
// messages. Both members are declared last but are ready before the constructor's body uses them.
class DrugInfoPagesTest : public ::testing::Test {
 protected:
  // Remedy numbers in file order: 0 Acon, 1 Apis, 2 Ars, 3 Tub, 4 Zinc (beyond the mineral codes).
  DrugInfoPagesTest() {
    const std::filesystem::path datfile = root_ / "datfile";
    std::filesystem::create_directories(datfile);
    // Apis carries two kingdom bits and Tub none, which covers the choice between kingdoms and the
    // fallback to "General".
    suite::WriteRemedyTableFiles(datfile, {{"Acon", "Aconitum napellus", Bit(19) | Bit(0) | Bit(5)},
                                             {"Apis", "Apis mellifica", Bit(19) | Bit(21) | Bit(29)},
                                             {"Ars", "Arsenicum album", Bit(20) | Bit(4)},
                                             {"Tub", "Tuberculinum", Bit(2) | Bit(31)},
                                             {"Zinc", "Zincum metallicum", Bit(20)}});
    // One code for each remedy, in table order. The upper 16 bits give the line of plants.dat,
    // counted from 1: the 2 here picks "Ranunculaceae". The low bits give the parts, here "Roots,
    // Fruit".
    Write("datfile/plcode.dat", Codes({(2u << 16) | Bit(0) | Bit(5), 0, 0, 0, 0}));
    Write("datfile/plants.dat", "Compositae\r\nRanunculaceae\r\n");
    Write("datfile/anmlcode.dat", Codes({0, (1u << 16) | Bit(10) | Bit(7), 0, 0, 0}));
    Write("datfile/animals.dat", "Hymenoptera\r\n");
    // Three records of six bytes: a 16-bit group number and four element numbers. Only Ars, number
    // 2, has content: group 2 is the second line of othergrp.txt, "Noble metals", and the elements
    // are 58 and 33. The 0 and 255 after them add nothing to the text.
    platform::ByteWriter minerals;
    for (int n = 0; n < 3; ++n) {
      minerals.U16(n == 2 ? 2 : 0);
      for (std::uint8_t e :
           {std::uint8_t(n == 2 ? 58 : 0), std::uint8_t(n == 2 ? 33 : 0), std::uint8_t(0), std::uint8_t(255)})
        minerals.U8(e);
    }
    platform::AtomicWriteFile(datfile / "minrcode.dat", minerals.Take());
    // The third field is the element's number, then come its symbol and name; the empty line ends
    // the table.
    Write("period.txt", "0*0*1*H*Hydrogen\r\n0*17*33*As*Arsenic\r\n\r\n");
    Write("lanth.txt", "8*0*58*Ce*Cerium\r\n");
    Write("othergrp.txt", "Halogens\r\nNoble metals\r\n");
    platform::ClearDataPathCache();
  }

  static std::string Codes(std::initializer_list<std::uint32_t> values) {
    platform::ByteWriter out;
    for (std::uint32_t v : values) out.U32(v);
    const platform::Bytes bytes = out.Take();
    // Built from the iterators, not from a C string, because the codes contain zero bytes that
    // would cut it short.
    return {bytes.begin(), bytes.end()};
  }
  void Write(const char* name, std::string_view text) { platform::AtomicWriteFile(root_ / name, text); }
  // Builds a new remedy table on each call, so a test can change the files between two calls.
  suite::DrugPropertyFields Properties(int remedy) {
    return LoadDrugProperties(root_.Path(), suite::CRemedyTable(root_.Path()), remedy);
  }

  platform::TempDir root_;
  platform::ScriptedPrompter prompts_;
};

TEST_F(DrugInfoPagesTest, PropertiesOfEachKingdom) {
  using F = suite::DrugPropertyFields;
  EXPECT_EQ(Properties(0),
            (F{"Acon", "Aconitum napellus", "Plant", "Psoric, Hot", "Ranunculaceae", "Roots, Fruit", "", ""}));
  EXPECT_EQ(Properties(1),
            (F{"Apis", "Apis mellifica", "Animal", "Bowel Nosodes", "Hymenoptera", "Poisons, Spiders", "", ""}));
  // Arsenic comes before Cerium although the record lists 58 first: the elements follow the order
  // of the tables, the period table before the lanthanides.
  EXPECT_EQ(Properties(2),
            (F{"Ars", "Arsenicum album", "Mineral", "Chilly", "", "", "Arsenic(As,33)Cerium(Ce,58)", "Noble metals"}));
  EXPECT_EQ(Properties(3), (F{"Tub", "Tuberculinum", "General", "Tubercular, None", "", "", "", ""}));
  // The streamed front() is evaluated only when the check fails, that is, when there is a message
  // to show.
  EXPECT_TRUE(prompts_.Texts().empty()) << prompts_.Texts().front();

  const std::string mineral =
      suite::BuildPropertyPage(Properties(2), suite::KingdomPictureSet::Main, suite::PageLayout::DrugInfo);
  EXPECT_TRUE(
      mineral.starts_with("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                          "<title>Drug Properties</title></head><body>"));
  EXPECT_NE(mineral.find("<img src=minRem.dat></td></tr>"), std::string::npos);
  EXPECT_NE(mineral.find("Elements</font></b></td>"), std::string::npos);
  EXPECT_NE(mineral.find("Common Group</font></b></td>"), std::string::npos);
  // Plants and animals have a class type; a mineral page leaves the row out instead of showing it
  // empty.
  EXPECT_EQ(mineral.find("Class Type"), std::string::npos);
  const std::string general =
      suite::BuildPropertyPage(Properties(3), suite::KingdomPictureSet::Main, suite::PageLayout::DrugInfo);
  EXPECT_NE(general.find("<img src=general.dat>"), std::string::npos);
  EXPECT_NE(general.find("Specific Type</font></b></td>"), std::string::npos);  // shown, empty
  EXPECT_TRUE(general.ends_with("<tr><td width=\"100%\" colspan=\"3\"><br></td></tr></table></body></html>"));
}

TEST_F(DrugInfoPagesTest, MissingMineralRecordAndFilesAreSaid) {
  // Zinc is a mineral, but its number 4 lies past the three records of minrcode.dat, so the
  // elements stay empty and the user is told.
  EXPECT_EQ(Properties(4)[suite::kPropElements], "");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Drug Data not found"});
  std::filesystem::remove(root_ / "datfile" / "anmlcode.dat");
  // Clears remembered paths, so that the next look-up meets the folder as it is now.
  platform::ClearDataPathCache();
  EXPECT_EQ(Properties(1)[suite::kPropClassType], "");
  EXPECT_EQ(prompts_.Requests().back().text, "Error Opening File");
  EXPECT_EQ(prompts_.Requests().back().caption, (root_ / "datfile" / "anmlcode.dat").string());
}

TEST(DrugInfoElements, DamagedRecordsAreSaidAndEndTheirTable) {
  suite::MineralCode code;
  // Hydrogen and Boron are looked for in the period table, Cerium in the second one. Boron's row
  // comes after the damage or the empty line in the cases that have it, so its absence shows that
  // reading stopped there.
  code.elements = {1, 5, 58, 0};
  struct Case {
    const char* period;
    const char* message;  // "" for none
    const char* elements;
  } cases[] = {
      {"0*0*1*H*Hydrogen\r\n", "", "Hydrogen(H,1)Cerium(Ce,58)"},
      {"0*0*1*H*Hydrogen\r\n\r\n0*17*5*B*Boron\r\n", "", "Hydrogen(H,1)Cerium(Ce,58)"},  // ends at the empty line
      {"0*0*1*H*Hydrogen\r\nx\r\n0*17*5*B*Boron\r\n", "Error in row number", "Hydrogen(H,1)Cerium(Ce,58)"},
      {"0*0*1*H*Hydrogen\r\n0*x\r\n", "Error in col number", "Hydrogen(H,1)Cerium(Ce,58)"},
      {"0*0*one*H*Hydrogen\r\n", "Error in element number", "Cerium(Ce,58)"},
      {"0*0*1*H\r\n", "Error in element", "Cerium(Ce,58)"},
      {"0*0*1*H*Hydrogen", "Error in element", "Cerium(Ce,58)"},
  };
  // Elements found before a damaged row are kept, and the second table is read in every case, so
  // Cerium is always there. A last row without its line end counts as damaged.
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    EXPECT_EQ(ElementsText(c.period, "8*0*58*Ce*Cerium\r\n", code, messages), c.elements) << c.period;
    // Compares the whole list, so a second message from the same table would fail too.
    EXPECT_EQ(messages, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.period;
  }
}

TEST(DrugInfoBits, KingdomAndBasicProperties) {
  EXPECT_EQ(ReadPropertyBits(0).kingdom, "General");
  EXPECT_EQ(ReadPropertyBits(0).basic, "");
  EXPECT_EQ(ReadPropertyBits(Bit(21) | Bit(19)).kingdom, "Animal");  // the later bit wins
  // Bit 20 only sets the kingdom and adds no words here; the other three bits give one text each,
  // joined with ", ".
  EXPECT_EQ(ReadPropertyBits(Bit(20) | Bit(23) | Bit(26) | Bit(31)).basic, "U.Rt.Low Lt., Lt. to Rt, None");
}

TEST(DrugInfoRelations, OnlyTheLinesTheRecordHas) {
  const std::string page =
      suite::BuildRelationPage(
          "N: Acon <x>.\r\nC:Bell,Sulph\r\nF:Arn\r\n",
          [](const std::string& name) { return name == "Acon <x>" ? "Aconitum" : ""; }, suite::PageLayout::DrugInfo)
          .html;
  EXPECT_TRUE(
      page.starts_with("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                       "<title>Drug Relation</title></head><body>"));
  EXPECT_NE(page.find("size=\"4\">Acon &lt;x&gt;. : Aconitum</font>"), std::string::npos);
  // The record has no space after the comma; the page adds one.
  EXPECT_NE(page.find("<font color=\"#800040\" size=\"2\">Bell, Sulph</font>"), std::string::npos);
  EXPECT_NE(page.find("Follow Well"), std::string::npos);
  // The record has no line for this relation, and the page then drops the heading too.
  EXPECT_EQ(page.find("Inimical"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</table></body></html>"));
}

}  // namespace
}  // namespace carnelio
