/*
 * Checks what is read from and written back to the ini file: the start-up settings, the active
 * physician and the patient handed over. The settings tests share a fixture that fills a temporary
 * ini file with valid values, which a test then changes; the hand-over tests that need an ini file
 * build their own. These follow a hand-over from request to taking, including one that is refused,
 * and check that the flags are down afterwards. The remaining tests cover plain text functions
 * without any file.
 */
#include <gtest/gtest.h>

#include "suite/dataroot/AppSettings.h"
#include "suite/dataroot/PatientHandOver.h"
#include "suite/dataroot/ReportedError.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// SetUp writes a complete set of valid settings, so a test that spoils one key knows that key to
// be the cause of the result.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ini.WriteString("PathForData", "path", "/data/root");
    ini.WriteString("PathForData", "pathmatmed", "/data/root/matmed");
    ini.WriteString("IndexSize", "RepRecSize", "429");
    ini.WriteString("IndexSize", "MatRecSize", "33");
    ini.WriteString("Physician Info", "Name", "Dr. A K Darrow");
    ini.WriteString("Physician Info", "IDDR", "1");
  }
  // Declared before `ini`, whose path is built from it: members are initialised in order of
  // declaration and destroyed in reverse, so the directory is there for as long as the profile is.
  platform::TempDir dir;
  platform::ProfileFile ini{dir / "LumetraD.ini"};
};

TEST_F(SettingsTest, ReadsTheStartUpKeys) {
  SettingsResult r = ReadLumetraSettings(ini);
  // An assertion rather than an expectation, since the lines below dereference the optional.
  ASSERT_TRUE(r.settings) << r.error;
  EXPECT_EQ(r.settings->dataPath, "/data/root");
  EXPECT_EQ(r.settings->matMedPath, "/data/root/matmed");
  EXPECT_EQ(r.settings->repRecSize, 429);
  EXPECT_EQ(r.settings->matRecSize, 33);
  EXPECT_EQ(r.settings->physicianName, "Dr. A K Darrow");
  EXPECT_EQ(r.settings->physicianIddr, "1");
}

TEST_F(SettingsTest, EachBadValueGivesItsMessage) {
  // One change to the valid settings, with the message it has to give.
  struct Case {
    const char* section;
    const char* key;
    const char* value;  // nullptr: the key is removed
    const char* error;  // "" when the settings are accepted
  };
  // An empty path or size is a read error, while a size that is present but not usable is an index
  // size error. The values 26 and 25 stand on either side of the lower limit for RepRecSize.
  const Case cases[] = {
      {"PathForData", "path", nullptr, ""},  // a missing key reads "NULL" and is accepted
      {"PathForData", "path", "", kIniReadError},
      {"PathForData", "pathmatmed", "", kIniReadError},
      {"IndexSize", "RepRecSize", "26", ""},
      {"IndexSize", "RepRecSize", "25", kIndexSizeError},
      {"IndexSize", "RepRecSize", "", kIniReadError},
      {"IndexSize", "RepRecSize", "many", kIndexSizeError},
      {"IndexSize", "RepRecSize", nullptr, kIndexSizeError},  // "NULL" is no number
      {"IndexSize", "MatRecSize", "25", kIndexSizeError},
      {"Physician Info", "Name", "", kPhysicianInfoError},
      {"Physician Info", "IDDR", "", kPhysicianInfoError},
  };
  for (const Case& c : cases) {
    // The framework runs SetUp once per test, not per case. Calling it here restores the key that
    // the previous case changed; without it the first bad value would spoil the cases after it.
    SetUp();
    if (c.value)
      ini.WriteString(c.section, c.key, c.value);
    else
      ini.DeleteKey(c.section, c.key);
    SettingsResult r = ReadLumetraSettings(ini);
    EXPECT_EQ(r.error, c.error) << c.section << " " << c.key << "=" << (c.value ? c.value : "(missing)");
    // Settings and message exclude each other: the settings are there exactly when the message is
    // empty.
    EXPECT_EQ(r.settings.has_value(), std::string(c.error).empty());
  }
  // The table checks only that a missing path is accepted; this part looks at the value it yields.
  SetUp();
  ini.DeleteKey("PathForData", "path");
  SettingsResult r = ReadLumetraSettings(ini);
  ASSERT_TRUE(r.settings);
  EXPECT_EQ(r.settings->dataPath, "NULL");
}

TEST_F(SettingsTest, ActivePhysicianIsWrittenAndReset) {
  WriteActivePhysician(ini, "7", "Dr. B");
  PhysicianSettings p = ReadPhysicianSettings(ini);
  EXPECT_EQ(p.activeIddr, "7");
  EXPECT_EQ(p.activeName, "Dr. B");
  // No line of this test writes that key, so the reading falls back to "NULL".
  EXPECT_EQ(p.promptPwd, "NULL");
  // A reset writes values of its own instead of removing the keys, so what is read back is "0" and
  // the marker name, not "NULL".
  ResetActivePhysician(ini);
  p = ReadPhysicianSettings(ini);
  EXPECT_EQ(p.activeIddr, "0");
  EXPECT_EQ(p.activeName, "LUMETRA");
}

TEST(TrimTrailing, RemovesLineEndsBlanksStopsAndColons) {
  // Blank, stop, colon and line end are mixed here, so trimming cannot rely on one fixed order of
  // them.
  std::string s = "Acon. :\r\n";
  TrimTrailing(s);
  EXPECT_EQ(s, "Acon");
  // Nothing but characters to be trimmed: the result has to be an empty string.
  s = " .:";
  TrimTrailing(s);
  EXPECT_EQ(s, "");
}

TEST(HandOver, NameSplitsIntoTitleFirstMiddleLast) {
  // Two commas in a row keep the place of the empty middle name, so the last name does not move
  // up.
  HandOverName n = SplitHandOverName("Mrs.,Lena,,Fairholm");
  EXPECT_EQ(n.title, "Mrs.");
  EXPECT_EQ(n.firstName, "Lena");
  EXPECT_EQ(n.middleName, "");
  EXPECT_EQ(n.lastName, "Fairholm");
  n = SplitHandOverName("Mr,Tobin");
  EXPECT_EQ(n.firstName, "Tobin");
  EXPECT_EQ(n.lastName, "");
  // Both parts are over their limits of 14 and 49. Cutting the title must not shift the start of
  // the first name, which still begins after the comma.
  n = SplitHandOverName(std::string(20, 'T') + "," + std::string(60, 'F'));
  EXPECT_EQ(n.title.size(), 14u);
  EXPECT_EQ(n.firstName.size(), 49u);
}

TEST(HandOver, RegistrationNumberMustBeANumber) {
  EXPECT_EQ(HandOverRegno("12"), "12");
  EXPECT_EQ(HandOverRegno("12 old"), "12");
  // The last of these has 15 digits, one too many. The others fail for being empty, for a leading
  // blank, a letter, a sign or path characters.
  for (const char* bad : {"", " 12", "1a", "-3", "../x", "123456789012345"}) EXPECT_FALSE(HandOverRegno(bad)) << bad;
}

TEST(HandOver, MarkerNameIsReplacedAndAnEmptyNameTakesOnlyTheNumber) {
  platform::TempDir dir;
  platform::ProfileFile ini(dir / "LumetraD.ini");
  ini.WriteString("Current Pat", "Name", "LUMETRA");
  ini.WriteString("Current Pat", "QuickRep", "TRUE");
  // The flag was "TRUE" a moment ago, but the marker name sets it to "FALSE" before it is read.
  EXPECT_FALSE(HandOverRequested(ini));
  EXPECT_EQ(ini.GetString("Current Pat", "Name"), "Mr Current Patient");
  EXPECT_EQ(ini.GetString("Current Pat", "QuickRep"), "FALSE");

  // The call above left the flag at "FALSE", so it is raised again for the second half. An empty
  // name is not the marker, and the request stands.
  ini.WriteString("Current Pat", "QuickRep", "TRUE");
  ini.WriteString("Current Pat", "Name", "");
  ini.WriteString("Current Pat", "Regno", "3");
  ini.WriteString("Current Pat", "RepTotality", "TRUE");
  EXPECT_TRUE(HandOverRequested(ini));
  PatientHandOver taken = TakeHandOver(ini);
  EXPECT_EQ(taken.regno, "3");
  EXPECT_FALSE(taken.name);
  EXPECT_TRUE(taken.repTotality);  // read before it is reset
  EXPECT_EQ(ini.GetString("Current Pat", "QuickRep"), "FALSE");
  EXPECT_EQ(ini.GetString("Current Pat", "RepTotality"), "FALSE");

  // Without a name a number that is none is no patient's: nothing to refuse, nothing taken.
  ini.WriteString("Current Pat", "Regno", "../x");
  // The flag is already down at this point; TakeHandOver reads the patient without asking for it.
  taken = TakeHandOver(ini);
  EXPECT_EQ(taken.regno, "");
  EXPECT_FALSE(taken.name);
}

TEST(HandOver, ARegistrationNumberThatIsNoNumberIsRefused) {
  platform::TempDir dir;
  platform::ProfileFile ini(dir / "LumetraD.ini");
  platform::ScriptedPrompter prompter;
  // The name matters here: with an empty one the same bad number would be ignored instead of
  // refused.
  ini.WriteString("Current Pat", "Name", "Mr,Tobin,J,Castell");
  ini.WriteString("Current Pat", "Regno", "../../etc/passwd");
  try {
    TakeHandOver(ini);
    ADD_FAILURE() << "the number is refused";
  } catch (const ReportedError& e) {
    EXPECT_EQ(e.Box().text, kBadHandOverRegno);
    EXPECT_EQ(e.Box().icon, platform::PromptIcon::Warning);
  }
  EXPECT_TRUE(prompter.Texts().empty()) << "the engine shows nothing itself";
  // This test never sets QuickRep, so the "FALSE" can only come from the reset made before the
  // exception.
  EXPECT_EQ(ini.GetString("Current Pat", "QuickRep"), "FALSE") << "reset whatever was found";

  // The name is still in the file, as only the flags are reset; a valid number is enough for the
  // second call to succeed.
  ini.WriteString("Current Pat", "Regno", "2");
  PatientHandOver taken = TakeHandOver(ini);
  EXPECT_EQ(taken.regno, "2");
  ASSERT_TRUE(taken.name);
  EXPECT_EQ(taken.name->lastName, "Castell");
}

}  // namespace
}  // namespace suite
