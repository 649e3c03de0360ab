// A package made by the main program's writer, restored by UnPack and extracted by Pack.exe, as a user does:
// Bundora then lists its patients and loads their visits.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <cstdlib>

#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/CasePackage.h"
#include "suite/patients/PackageFiles.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/BuiltPrograms.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"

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
