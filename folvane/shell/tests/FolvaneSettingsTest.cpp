/*
 * Checks how the start-up settings are read from an ini file written into a temporary directory:
 * which record sizes refuse the start, how folder paths come out, and when the start-up window is
 * skipped. The first two tests go through WriteSettings, which writes a complete file with a
 * single line changed, so that a case's result can only come from the key it names. The last test
 * writes its own short file, since it needs just one section.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "folvane/shell/FolvaneSettings.h"
#include "platform/base/TempDir.h"

namespace folvane {
namespace {

// A settings file with every key a start needs; `change` edits one line ("" removes it).
platform::ProfileFile WriteSettings(const platform::TempDir& dir, const std::string& key, const std::string& line) {
  // A pair with an empty second text is a section header: its name is written as the line itself.
  std::vector<std::pair<std::string, std::string>> lines{{"[PathForData]", ""},
                                                         {"path", "path=/data"},
                                                         {"pathmatmed", "pathmatmed=/data/matmed"},
                                                         {"pathphilos", "pathphilos=/data/philos"},
                                                         {"pathpharmacy", "pathpharmacy=/data/pharm"},
                                                         {"pathregtherap", "pathregtherap=/data/reg"},
                                                         {"pathdrugpict", "pathdrugpict=/data/pict"},
                                                         {"pathclinical", "pathclinical=/data/clin"},
                                                         {"paththerap", "paththerap=/data/therap"},
                                                         {"[IndexSize]", ""},
                                                         {"MatRecSize", "MatRecSize=29"},
                                                         {"PhilosRecSize", "PhilosRecSize=33"},
                                                         {"PharmRecSize", "PharmRecSize=33"},
                                                         {"RegTherapRecSize", "RegTherapRecSize=33"},
                                                         {"drugpictRecSize", "drugpictRecSize=33"},
                                                         {"CliniRecSize", "CliniRecSize=33"},
                                                         {"TherapRecSize", "TherapRecSize=33"}};
  std::ofstream out(dir / "LumetraD.ini", std::ios::binary);
  // The line whose name equals `key` is replaced by `line`. An empty `line` leaves a blank line in
  // the file, so the key is gone while the others keep their sections.
  for (const auto& [name, text] : lines) out << (name == key ? line : text.empty() ? name : text) << "\r\n";
  return platform::ProfileFile(dir / "LumetraD.ini");
}

TEST(FolvaneSettings, RecordSizesDecideWhetherTheProgramStarts) {
  const std::string cannotRun = "Error in index files. Cannot run Folvane.";
  // The sizes stand on either side of each lower limit: MatRecSize fails at 24 and passes at 25,
  // PhilosRecSize fails at 25 and passes at 26.
  struct Case {
    std::string key, line, error;
  } cases[] = {
      {"MatRecSize", "MatRecSize=24", cannotRun},
      {"MatRecSize", "MatRecSize=25", ""},
      {"MatRecSize", "MatRecSize=33", ""},  // books beyond one need larger records
      {"MatRecSize", "", cannotRun},        // a missing key
      {"PhilosRecSize", "PhilosRecSize=25", kIndexFilesError},
      {"PhilosRecSize", "PhilosRecSize=26", ""},
      {"TherapRecSize", "", kIndexFilesError},
      {"path", "", ""},  // a missing data root does not stop the start
  };
  for (const Case& c : cases) {
    platform::TempDir dir;
    FolvaneSettingsResult read = ReadFolvaneSettings(WriteSettings(dir, c.key, c.line), "Folvane");
    EXPECT_EQ(read.error, c.error) << c.key << " '" << c.line << "'";
    // Settings are present exactly when there is no error; the next test dereferences them on that
    // ground.
    EXPECT_EQ(read.settings.has_value(), c.error.empty()) << c.key << " '" << c.line << "'";
  }
}

TEST(FolvaneSettings, FoldersEndWithABackslashAndAMissingRootIsMarked) {
  platform::TempDir dir;
  FolvaneSettings s = *ReadFolvaneSettings(WriteSettings(dir, "path", ""), "Folvane").settings;
  EXPECT_TRUE(s.dataRootMissing);
  EXPECT_EQ(s.dataRoot, "NULL\\");
  EXPECT_EQ(s.folders[kMatMedKind], "/data/matmed\\");
  // Folder 6 is the one read from "pathdrugpict".
  EXPECT_EQ(s.folders[6], "/data/pict\\");
  EXPECT_EQ(s.recordSizes[kMatMedKind], 29);
  // A folder is read whole, however long.
  platform::TempDir other;
  // The folder has 151 characters, and the backslash is added after the last of them.
  const std::string longFolder = "/" + std::string(150, 'm');
  EXPECT_EQ(ReadFolvaneSettings(WriteSettings(other, "pathmatmed", "pathmatmed=" + longFolder), "Folvane")
                .settings->folders[kMatMedKind],
            longFolder + "\\");
}

// An empty value and a missing key both count as zero, so the window is shown.
TEST(FolvaneSettings, StartinitSkipsTheStartupWindowWhenNonZero) {
  struct Case {
    const char* line;
    bool skips;
  } starts[] = {{"Startinit=1", true}, {"Startinit=0", false}, {"Startinit=", false}, {"", false}};
  for (const Case& c : starts) {
    platform::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the next line reads it.
    std::ofstream(dir / "LumetraD.ini") << "[InitStart]\n" << c.line << "\n";
    EXPECT_EQ(SkipsStartupWindow(platform::ProfileFile(dir / "LumetraD.ini")), c.skips) << c.line;
  }
}

}  // namespace
}  // namespace folvane
