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

// A save is refused over a file the programs read under the data root or the settings folder, whatever the letter
// case of the name given, whatever link leads there, whether the file stands there yet or not (the programs would
// read it once written); a file of the user's own saved there is saved again, and a name the programs do not read,
// or a file outside both, is the user's.
TEST(OwnFiles, TheFilesTheProgramsReadWhateverRoadLeadsThereAndNoneOfTheUsers) {
  TempDir tmp;
  const fs::path root = tmp / "root", config = tmp / "config", outside = tmp / "outside";
  for (const char* file : {"datfile/repertory.dat", "Patdata/12.rsy", "Patdata/Patdata.db", "Patdata/Media/Lena 1.jpg",
                           "Patdata/Reports/3.rep", "Patdata/.Patdata.db.tmp-x1", "repdata/HAVERELL/hvmind.sec",
                           "repdata/User/User.txt", "matmed/FullProp.txt", "philos/Orgwise.idx", "MetMad/Compare/1.html",
                           "Tips.tip", "lanth.txt", "Backup/Patdata/12.cas", "iipresc/cured.txt",
                           "remedies-closing.txt", "datfile/SymptomList.txt", "Patdata/letter.txt",
                           "repdata/remedies-closing.txt", "Patdata/Media/notes.txt", "MetMad/list.txt"})
    WriteOwn(root / file, "a file");
  WriteOwn(config / "LumetraD.ini", "[Path]");
  WriteOwn(config / "remedies-closing.txt", "the user's");
  WriteOwn(outside / "mine.txt", "the user's");
  fs::create_symlink(root / "Patdata" / "12.rsy", outside / "case-link.txt");
  fs::create_directory_symlink(root / "datfile", outside / "datfile-link");
  fs::create_symlink(root / "Patdata" / "5.cas", outside / "dangling.pdf");
  ::setenv("LUMETRA_CONFIG_DIR", config.c_str(), 1);
  ScriptedPrompter prompts;
  const OwnFileRuleRegistration installed("Lumetra", DataRootFiles([&root] { return root; }));
  const struct {
    fs::path target;
    std::string name, place;  // the file said to be the programs'; none: the save goes ahead
  } cases[] = {
      {root / "datfile" / "REPERTORY.DAT", "repertory.dat", "the data folder"},
      {root / "Patdata" / "12.rsy", "12.rsy", "the data folder"},
      {root / "datfile" / ".." / "Patdata" / "12.RSY", "12.rsy", "the data folder"},
      {outside / "case-link.txt", "12.rsy", "the data folder"},
      {outside / "datfile-link" / "Repertory.dat", "repertory.dat", "the data folder"},
      {root / "Patdata" / "patdata.DB", "Patdata.db", "the data folder"},
      {root / "Patdata" / "Media" / "Lena 1.jpg", "Lena 1.jpg", "the data folder"},
      {root / "Patdata" / "Media" / "notes.txt", "notes.txt", "the data folder"},  // the lists' folder
      {root / "Patdata" / "Reports" / "3.rep", "3.rep", "the data folder"},
      {root / "Patdata" / ".Patdata.db.tmp-x1", ".Patdata.db.tmp-x1", "the data folder"},
      {root / "repdata" / "HAVERELL" / "HVMIND.sec", "hvmind.sec", "the data folder"},
      {root / "repdata" / "User" / "user.txt", "User.txt", "the data folder"},
      {root / "matmed" / "FullProp.txt", "FullProp.txt", "the data folder"},
      {root / "philos" / "Orgwise.idx", "Orgwise.idx", "the data folder"},
      {root / "MetMad" / "Compare" / "1.html", "1.html", "the data folder"},
      {root / "Tips.tip", "Tips.tip", "the data folder"},
      {root / "Lanth.txt", "lanth.txt", "the data folder"},
      {root / "Backup" / "Patdata" / "12.cas", "12.cas", "the data folder"},
      {root / "iipresc" / "cured.txt", "cured.txt", "the data folder"},
      {config / "lumetrad.ini", "LumetraD.ini", "the settings folder"},
      // Names the programs read where no file stands yet, in folders that stand or are still to be made.
      {root / "Patdata" / "4.cas", "4.cas", "the data folder"},
      {root / "Patdata" / "7.rsy", "7.rsy", "the data folder"},
      {root / "Patdata" / "Reports" / "9.rep", "9.rep", "the data folder"},
      {root / "Backup" / "Patdata" / "3.rsy", "3.rsy", "the data folder"},
      {root / "Patdata" / "Media" / "new.jpg", "new.jpg", "the data folder"},
      {outside / "dangling.pdf", "5.cas", "the data folder"},
      {root / "patdata" / "Reports" / "9.REP", "9.REP", "the data folder"},  // found without regard to case
      {root / "datfile" / "new.dat", "new.dat", "the data folder"},
      {root / "repdata" / "NEWBOOK" / "mind.sec", "mind.sec", "the data folder"},
      {config / "Folvane.ini", "Folvane.ini", "the settings folder"},
      {root / "remedies-closing.txt", "", ""},  // the user's own, saved there before
      {root / "datfile" / "SymptomList.txt", "", ""},
      {root / "Patdata" / "letter.txt", "", ""},
      {root / "repdata" / "remedies-closing.txt", "", ""},
      {root / "MetMad" / "list.txt", "", ""},
      {config / "remedies-closing.txt", "", ""},
      {root / "Patdata" / "letter2.txt", "", ""},  // a new file under a name the programs do not read
      {root / "missing" / "x.txt", "", ""},
      {root / "missing" / ".." / "Patdata" / "4.cas", "", ""},  // the system finds nothing after a missing folder
      {outside / "mine.txt", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    prompts.Clear();
    EXPECT_EQ(RefusedAsOwnFile(c.target), !c.name.empty());
    EXPECT_EQ(prompts.Texts(), c.name.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.name + " is a file of " + c.place +
                                                                         ", which Lumetra reads; nothing was saved. "
                                                                         "Save it under another name or in another "
                                                                         "folder."});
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
