// The remedy editor's boxes from a property record, and saving them to both property stores.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <optional>
#include <thread>

#include "suite/remedies/RemedyPropertyDerivation.h"
#include "suite/remedies/RemedyPropertyStore.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/FileSet.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/LockWaiters.h"

namespace suite {
namespace {

PropertyTicks Ticks(std::initializer_list<int> properties) {
  PropertyTicks ticks{};
  for (int k : properties) ticks[std::size_t(k - 1)] = true;
  return ticks;
}

// Properties by number: 5 Chilly, 6 Hot, 8 Nosode, 13 Left, 17 Male, 18 Female, 20 Plant, 21 Mineral,
// 22 Animal, 27 Lt. to Rt, 30 Bowel Nosode.
TEST(RemedyPropertyDerivation, BoxesOfARecord) {
  struct Case {
    const char* kingdom;
    const char* basic;
    PropertyTicks expected;
  };
  const Case cases[] = {
      {"Plant", "Chilly,Bowel Nosodes", Ticks({20, 5, 30, 8})},  // Bowel Nosodes ticks Nosode too
      {"Animal", "Female", Ticks({22, 18})},                     // "Female" is not "Male"
      {"Animal", "Male,Female", Ticks({22, 17, 18})},
      {"MINERAL", "$", Ticks({21})},             // the kingdom ignores case
      {"plant", "Lt. to Rt.", Ticks({20, 27})},  // with or without the period
      {"Plant", "Lt. to Rt", Ticks({20, 27})},
      {"General", "Hotness,Leftish", Ticks({6, 13})},  // inside longer words
      {"General", "chilly,hot", Ticks({})},            // the words keep their case
      {"Plants", "Bowel Nosode", Ticks({8})},          // the record word is "Bowel Nosodes"
  };
  for (const Case& c : cases)
    EXPECT_EQ(DerivePropertyTicks(c.kingdom, c.basic), c.expected) << c.kingdom << " / " << c.basic;
}

TEST(RemedyPropertyDerivation, EachBoxComposedAloneGivesBackOnlyItself) {
  for (const EditorPropertyBox& box : EditorPropertyBoxes()) {
    const PropertyTicks alone = Ticks({box.property});
    PropertyTicks expected = alone;
    if (box.property == 30) expected[8 - 1] = true;
    EXPECT_EQ(DerivePropertyTicks(ComposeKingdom(alone), ComposeBasicProperties(alone)), expected) << box.caption;
  }
  EXPECT_EQ(ComposeBasicProperties(Ticks({20})), "$");
  EXPECT_EQ(ComposeKingdom(Ticks({5})), "General");
  EXPECT_EQ(ComposeBasicProperties(Ticks({6, 1, 27})), "Psoric,Hot,Lt. to Rt");
  EXPECT_EQ(PropertyBits(Ticks({1, 20, 31})), 0x40080001u);
}

TEST(RemedyPropertyStore, ReplacesOnlyTheFieldsOfTheRecordOnItsLine) {
  // Records are addressed by line number; a line without eight fields and an empty line hold no record.
  const std::string text =
      "Acon*Aconitum napellus*Plant*Hot*$*$*$*$\r\n"
      "broken line\r\n"
      "\r\n"
      "Ars*Arsenicum album*Mineral*Chilly*a*b*c*d\r\n"
      "Sep*Sepia*Animal*$*$*$*$*x*y";
  EXPECT_EQ(ReplacePropertyFields(text, 3, "General", "Left,Right"),
            "Acon*Aconitum napellus*Plant*Hot*$*$*$*$\r\nbroken line\r\n\r\n"
            "Ars*Arsenicum album*General*Left,Right*a*b*c*d\r\nSep*Sepia*Animal*$*$*$*$*x*y");
  EXPECT_EQ(ReplacePropertyFields(text, 4, "Animal", "$"), text);  // the last field keeps its '*'s
  for (int line : {1, 2, 5}) EXPECT_FALSE(ReplacePropertyFields(text, line, "Plant", "$")) << line;
}

TEST(RemedyPropertyStore, SetsTheBitsOfOneWord) {
  const platform::Bytes words = {1, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(WithPropertyBits(words, 1, 0x00080001u), (platform::Bytes{1, 0, 0, 0x80, 1, 0, 0x08, 0x80}));
  EXPECT_EQ(WithPropertyBits(words, 0, 0), (platform::Bytes{0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(WithPropertyBits({}, 1, 2), (platform::Bytes{0, 0, 0, 0, 2, 0, 0, 0}));  // lengthened
}

struct PropertyFiles : ::testing::Test {
  platform::TempDir tmp;
  RemedyPropertyFiles files;
  void SetUp() override { Write(tmp / "FullProp.txt", tmp / "drugl.dat"); }
  void Write(const std::filesystem::path& fullProp, const std::filesystem::path& drugL) {
    files = {fullProp, drugL};
    // Written plainly: the atomic writer cannot place a temporary beside a file of a very long name.
    std::ofstream(files.fullProp, std::ios::binary) << "Acon*Aconitum napellus*Plant*Hot,Left*$*$*$*$\r\n"
                                                       "Psor*Psorinum*General*Psoric,Nosode*$*$*$*$\r\n";
    // Remedy 0: Plant, Hot, Left and the top bit; remedy 1 (a nosode): Psoric, Nosode.
    std::ofstream(files.drugL, std::ios::binary) << std::string("\x20\x10\x08\x80\x81\0\0\0", 8);
  }
  std::string Record(int line) const {
    std::string text = platform::ReadFileText(files.fullProp);
    for (int i = 0; i < line; ++i) text.erase(0, text.find('\n') + 1);
    return text.substr(0, text.find('\r'));
  }
  std::uint32_t Word(int number) const {
    platform::Bytes b = platform::ReadFileBytes(files.drugL);
    platform::ByteReader in(b);
    in.Seek(std::size_t(number) * 4);
    return in.U32();
  }
};

TEST_F(PropertyFiles, SaveRoundTripKeepsBothStoresInAgreement) {
  // Untick Left, tick Chilly and Bowel Nosode (which brings Nosode).
  const SavedProperties saved = SaveRemedyProperties(files, 0, Ticks({20, 6, 5, 30}));
  EXPECT_TRUE(saved.written);
  EXPECT_EQ(saved.stored, Ticks({20, 6, 5, 30, 8}));
  EXPECT_EQ(Record(0), "Acon*Aconitum napellus*Plant*Chilly,Hot,Bowel Nosodes*$*$*$*$");
  EXPECT_EQ(Word(0), 0x80000000u | PropertyBits(saved.stored));
  EXPECT_EQ(Word(1), 0x81u);
  EXPECT_EQ(Record(1), "Psor*Psorinum*General*Psoric,Nosode*$*$*$*$");

  // The kingdom alone changes: the property words keep their text.
  EXPECT_TRUE(SaveRemedyProperties(files, 1, Ticks({1, 8, 22})).written);
  EXPECT_EQ(Record(1), "Psor*Psorinum*Animal*Psoric,Nosode*$*$*$*$");
  EXPECT_EQ(Word(1), 0x81u | (1u << 21));
}

TEST_F(PropertyFiles, NothingChangedWritesNothing) {
  ::unlink(files.drugL.c_str());  // a write would need it
  const SavedProperties saved = SaveRemedyProperties(files, 0, Ticks({20, 6, 13}));
  EXPECT_FALSE(saved.written);
  EXPECT_EQ(saved.stored, Ticks({20, 6, 13}));
  EXPECT_FALSE(std::filesystem::exists(files.drugL));
}

TEST_F(PropertyFiles, AFailedSaveChangesNeitherFile) {
  // A file name so long that no temporary file can be made beside it: the write fails for every user.
  const std::string longName(250, 'p');
  Write(tmp / longName, tmp / "drugl.dat");
  const std::string text = platform::ReadFileText(files.fullProp);
  const platform::Bytes words = platform::ReadFileBytes(files.drugL);
  try {
    SaveRemedyProperties(files, 0, Ticks({20}));
    ADD_FAILURE() << "saved";
  } catch (const PropertySaveError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("The remedy properties could not be saved.", 0), 0u) << e.what();
  }
  EXPECT_EQ(platform::ReadFileText(files.fullProp), text);
  EXPECT_EQ(platform::ReadFileBytes(files.drugL), words);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Path()), {}), 3);  // no temporary left

  EXPECT_THROW(SaveRemedyProperties(files, 5, Ticks({20})), PropertySaveError);  // no such record
  ::unlink(files.drugL.c_str());
  try {
    SaveRemedyProperties(files, 0, Ticks({20}));
    ADD_FAILURE() << "saved";
  } catch (const PropertySaveError& e) {
    EXPECT_STREQ(e.what(), "Error opening file ");
    EXPECT_EQ(e.Path(), files.drugL);
  }
  EXPECT_EQ(platform::ReadFileText(files.fullProp), text);
}

// Two programs save properties of two remedies while a reader holds the files: each save waits for the reader,
// and when it goes each builds on what the other wrote.
TEST_F(PropertyFiles, TwoSavesAtOnceKeepBothEdits) {
  const auto save = [&](int index, PropertyTicks ticks) {
    try {
      SaveRemedyProperties(files, index, ticks);
    } catch (const PropertySaveError& e) {
      ADD_FAILURE() << e.what();
    }
  };
  std::optional<platform::FileSetReading> reader(std::in_place, files.Set());
  std::thread first(save, 0, Ticks({20, 6, 5, 30}));
  std::thread second(save, 1, Ticks({1, 8, 22}));
  EXPECT_TRUE(platform::AwaitLockWaiters(tmp.Path(), 2)) << "both saves wait for the reader";
  reader.reset();
  first.join();
  second.join();
  EXPECT_EQ(Record(0), "Acon*Aconitum napellus*Plant*Chilly,Hot,Bowel Nosodes*$*$*$*$");
  EXPECT_EQ(Record(1), "Psor*Psorinum*Animal*Psoric,Nosode*$*$*$*$");
  EXPECT_EQ(Word(0), 0x80000000u | PropertyBits(Ticks({20, 6, 5, 30, 8})));
  EXPECT_EQ(Word(1), 0x81u | (1u << 21));
}

TEST_F(PropertyFiles, AReadOnlyFolderIsAFailedSave) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind this user";
  const std::string text = platform::ReadFileText(files.fullProp);
  ::chmod(tmp.Path().c_str(), 0555);
  EXPECT_THROW(SaveRemedyProperties(files, 0, Ticks({20})), PropertySaveError);
  ::chmod(tmp.Path().c_str(), 0755);
  EXPECT_EQ(platform::ReadFileText(files.fullProp), text);
}

}  // namespace
}  // namespace suite
