// A package made by the main program's writer, restored by UnPack and extracted by Pack.exe, as a user does:
// Bundora then lists its patients and loads their visits. Bundora holds its folder while it runs: no package is
// extracted under it, and an extraction killed there is finished when it starts.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <cstdlib>
#include <set>

#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/tests/SamplePackageFixture.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CasePackage.h"
#include "suite/patients/PackageFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/BuiltPrograms.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"
#include "tools/sfx/tests/InterruptedExtraction.h"

namespace fs = std::filesystem;

TEST(BundoraPackage, PackUnPackExtractAndList) {
  platform::TempDir tmp;
  const fs::path root = tmp / "root";
  sampledata::BuildSampleDataRoot(root, tmp / "cfg" / "LumetraD.ini");
  const fs::path bin = platform::BuiltProgram("Pack").parent_path();
  const fs::path package = tmp / "package";
  fs::create_directories(package);

  platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::ExistingOnly);
  suite::PackagePrograms programs = suite::PackagePrograms::Beside(bin);
  programs.viewer.clear();  // the viewer's own program is not needed to read the package
  suite::CasePackage writer(root, programs);
  for (long regNo : {1L, 2L}) {
    const auto patient = suite::CNewDAOPatientSet(db).SelectFirst(suite::PatientFilter::ByRegNo(regNo));
    ASSERT_TRUE(patient);
    ASSERT_NO_THROW(writer.AddPatientFiles(std::to_string(regNo)));
    writer.AppendPatientLine("Dr. Anselm K. Darrow", suite::PatDetLine(*patient));
  }
  ASSERT_NO_THROW(writer.Build(package));
  writer.Discard();

  const auto run = [](const fs::path& program, const std::string& args) {
    return std::system(
        ("cd '" + program.parent_path().string() + "' && '" + program.string() + "' " + args + " > /dev/null").c_str());
  };
  ASSERT_EQ(run(package / "UnPack.exe", ""), 0);
  const fs::path out = tmp / "extracted";
  ASSERT_EQ(run(package / "Pack.exe", "'" + out.string() + "'"), 0);

  platform::ScriptedPrompter prompts;
  bundora::BundoraPackage unpacked;
  unpacked.folder = bundora::PackageFolder(tmp / "elsewhere", out);
  bundora::CPackedPatientDlg dialog(unpacked);
  ASSERT_TRUE(dialog.LoadPatients());
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.List()->topLevelItem(0)->text(1), "Mrs. Lena Fairholm");
  dialog.List()->setCurrentItem(dialog.List()->topLevelItem(1));
  dialog.OnOK();
  EXPECT_EQ(unpacked.patient.regNo, "2");
  EXPECT_FALSE(unpacked.visits.empty());
  EXPECT_TRUE(prompts.Requests().empty());
}

namespace {

const std::string kOtherPatDet = "Dr. Other\r\n1:Mr. Other Practice:40/00:01/01/2020";
// Another practice's package: its patient 1 is another patient.
const std::string kOtherPackage =
    sfxtest::PackageOf({{"PatDet.txt", kOtherPatDet}, {"1.rsy", "another practice's patient 1"}});

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

}  // namespace

// No package is extracted into the folder of a running viewer: the user is asked to close it, the viewer goes on
// with its own package's patient, and once it has ended the package goes in.
TEST_F(StartedInSamplePackage, NoPackageIsExtractedIntoTheFolderOfARunningViewer) {
  Start([](QDialog& d) { return d.result(); }, SamplePackageOutsideTheRoot());
  const fs::path folder = fs::current_path();
  const std::set<std::string> before = Names(folder);
  const std::string patDet = platform::ReadFileText(folder / "PatDet.txt");
  try {
    suite::ExtractPackage(kOtherPackage, folder);
    ADD_FAILURE() << "extracted under a running viewer";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Bundora is open on the package in " + folder.string() +
                                         ", or a package is being extracted there. Close Bundora, then extract the "
                                         "package again; nothing was extracted.");
  }
  EXPECT_EQ(Names(folder), before);
  EXPECT_EQ(platform::ReadFileText(folder / "PatDet.txt"), patDet);
  EXPECT_EQ(app.Package().patient.regNo, "1");

  app.ExitInstance();
  ASSERT_NO_THROW(suite::ExtractPackage(kOtherPackage, folder));
  EXPECT_EQ(Names(folder), (std::set<std::string>{"PatDet.txt", "1.rsy"}));
}

// An extraction killed in the package folder is finished when Bundora starts there, before it reads the list:
// the viewer offers the new package's patient and finds his case.
TEST_F(StartedInSamplePackage, StartingFinishesAnExtractionInterruptedInItsFolder) {
  const fs::path folder = SamplePackageOutsideTheRoot();
  fs::current_path(folder);
  ASSERT_TRUE(sfxtest::ExtractKilledAt(kOtherPackage, folder, suite::ExtractionStep::FilePutInPlace));
  int listed = 0;
  modal.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<bundora::CPackedPatientDlg&>(d);
    listed = dialog.List()->topLevelItemCount();
    EXPECT_EQ(dialog.List()->topLevelItem(0)->text(1), "Mr. Other Practice");
    dialog.reject();
    return dialog.result();
  });
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(Names(folder), (std::set<std::string>{"PatDet.txt", "1.rsy"}));
  EXPECT_EQ(platform::ReadFileText(folder / "1.rsy"), "another practice's patient 1");
}
