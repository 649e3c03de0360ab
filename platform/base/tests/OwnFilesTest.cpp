#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFiles.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

void WriteOwn(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  AtomicWriteFile(file, text);
}

}  // namespace

// A save replaces a file of the data root or of the settings folder whatever the letter case of the name given,
// whatever link leads there; a new name, or a file outside both, is the user's.
TEST(OwnFiles, TheDataRootsAndTheSettingsFilesWhateverRoadLeadsThere) {
  TempDir tmp;
  const fs::path root = tmp / "root", config = tmp / "config", outside = tmp / "outside";
  WriteOwn(root / "datfile" / "repertory.dat", "picture");
  WriteOwn(root / "Patdata" / "12.rsy", "case");
  WriteOwn(config / "LumetraD.ini", "[Path]");
  WriteOwn(outside / "mine.txt", "the user's");
  fs::create_symlink(root / "Patdata" / "12.rsy", outside / "case-link.txt");
  fs::create_directory_symlink(root / "datfile", outside / "datfile-link");
  ::setenv("LUMETRA_CONFIG_DIR", config.c_str(), 1);
  const OwnFileRule rule = DataRootFiles([&root] { return root; });
  const struct {
    fs::path target;
    std::string name, place;
  } cases[] = {
      {root / "datfile" / "REPERTORY.DAT", "repertory.dat", "the data folder"},
      {root / "Patdata" / "12.rsy", "12.rsy", "the data folder"},
      {root / "datfile" / ".." / "Patdata" / "12.RSY", "12.rsy", "the data folder"},
      {outside / "case-link.txt", "12.rsy", "the data folder"},
      {outside / "datfile-link" / "Repertory.dat", "repertory.dat", "the data folder"},
      {config / "lumetrad.ini", "LumetraD.ini", "the settings folder"},
      {root / "datfile" / "SymptomList.txt", "", ""},  // a new file
      {root / "missing" / "x.txt", "", ""},
      {outside / "mine.txt", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    const OwnFile own = rule(c.target);
    EXPECT_EQ(own.name, c.name);
    EXPECT_EQ(own.place, c.place);
  }
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

TEST(OwnFiles, ARefusalNamesTheFileAndOnlyWhileTheProgramsRuleIsInstalled) {
  TempDir tmp;
  WriteOwn(tmp / "root" / "PatDet.txt", "list");
  ScriptedPrompter prompts;
  EXPECT_FALSE(RefusedAsOwnFile(tmp / "root" / "PatDet.txt"));
  {
    OwnFileRuleRegistration installed("Bundora", [&tmp](const fs::path& target) {
      return OwnFile{FileUnderFolder(tmp / "root", target), "the case package"};
    });
    EXPECT_FALSE(RefusedAsOwnFile(tmp / "elsewhere.txt"));
    EXPECT_TRUE(RefusedAsOwnFile(tmp / "root" / "patdet.TXT"));
  }
  EXPECT_FALSE(RefusedAsOwnFile(tmp / "root" / "PatDet.txt"));
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"PatDet.txt is a file of the case package, which Bundora "
                                                      "reads; nothing was saved. Save it under another name or in "
                                                      "another folder."});
  EXPECT_EQ(prompts.Requests().front().icon, PromptIcon::Warning);
}
