// The case package writer's engine: what a press copies, the package it builds, and the failures that stop
// it with the destination's previous package kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <iostream>
#include <set>

#include "suite/patients/tests/PackageRootFixture.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/tests/OtherAccount.h"

using namespace suite;
using namespace suite::packagetest;
namespace fs = std::filesystem;

TEST(CasePackage, CopiesThePatientFilesTablesAndViewer) {
  PackageRoot r;
  CasePackage package(r.root, r.Programs());
  package.AddPatientFiles("2");
  package.AppendPatientLine("Dr. A", "2:Mr. B C:35/06:05/03/2004");
  package.WriteFollowUps("2", "");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(package.TempFolder())) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"2.rsy", "PatDet.txt", "Animals.dat", "Anmlcode.dat", "Drug.dat", "Drugl.dat",
                                          "Fulldrug.txt", "Lanth.txt", "Minerals.dat", "Minrcode.dat", "Othergrp.txt",
                                          "Period.txt", "Plants.dat", "Plcode.dat", "Bundora.exe"}));
  package.Discard();
  EXPECT_FALSE(fs::exists(package.TempFolder()));
}

TEST(CasePackage, AMissingSourceOrAFailedBuildKeepsTheDestinationsPackage) {
  PackageRoot r;
  CasePackage package(r.root, r.Programs());
  package.AddPatientFiles("1");
  package.AppendPatientLine("Dr. A", "1:Mr. B C:35/06:05/03/2004");
  package.Build(r.destination);
  const std::string before = platform::ReadFileText(r.destination / kPackPackageName);
  EXPECT_TRUE(fs::exists(r.destination / kPackRestorerName));
  EXPECT_FALSE(fs::exists(package.TempFolder() / kPackArchiveName));
  EXPECT_FALSE(fs::exists(package.TempFolder() / kPackPackageName));

  // A missing table stops before anything of the patient is copied.
  fs::remove(r.root / "Period.txt");
  try {
    package.AddPatientFiles("2");
    FAIL() << "a missing table was not reported";
  } catch (const PackageError& e) {
    EXPECT_NE(std::string(e.what()).find("Period.txt"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(package.TempFolder() / "2.rsy"));

  // More than 256 files are refused, and the destination keeps the package it had.
  for (int i = 0; i < 250; ++i) WriteText(package.TempFolder() / ("extra" + std::to_string(i)), "x");
  EXPECT_THROW(package.Build(r.destination), PackageError);
  EXPECT_EQ(platform::ReadFileText(r.destination / kPackPackageName), before);

  // A destination that does not exist.
  for (int i = 0; i < 250; ++i) fs::remove(package.TempFolder() / ("extra" + std::to_string(i)));
  EXPECT_THROW(package.Build(r.tmp / "nowhere"), PackageError);
}

namespace {

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PackageError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

// Another account may write in the destination (a shared folder, a stick) and plant links at every name the
// build uses: the package and the restorer become files of ours, and what the links lead to is untouched.
TEST(CasePackage, LinksPlantedInTheDestinationAreReplacedNeverWrittenThrough) {
  PackageRoot r;
  const fs::path victim = r.tmp / "victim";
  WriteText(victim, "someone else's file");
  const std::string hidden = "." + std::string(kPackPackageName);
  for (const std::string& name : {std::string(kPackPackageName), std::string(kPackRestorerName),
                                  std::string(kPackPackageName) + ".part", std::string(kPackRestorerName) + ".part"})
    fs::create_symlink(victim, r.destination / name);
  CasePackage package(r.root, r.Programs());
  package.AddPatientFiles("1");
  package.AppendPatientLine("Dr. A", "1:Mr. B C:35/06:05/03/2004");
  package.Build(r.destination);
  EXPECT_EQ(platform::ReadFileText(victim), "someone else's file");
  for (const char* name : {kPackPackageName, kPackRestorerName})
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(r.destination / name))) << name;
  EXPECT_EQ(fs::status(r.destination / kPackPackageName).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(package.BuiltPackage(), platform::IdentityOf(r.destination / kPackPackageName));
  for (const auto& e : fs::directory_iterator(r.destination))  // no temporary is left beside the package
    EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
}

// A destination that is a link is refused with its reason, and so is a package without its patient list:
// neither leaves anything in the destination.
TEST(CasePackage, ALinkedDestinationOrAMissingPatientListBuildsNothing) {
  PackageRoot r;
  const fs::path linked = r.tmp / "linked";
  fs::create_directory_symlink(r.destination, linked);
  CasePackage package(r.root, r.Programs());
  package.AddPatientFiles("1");
  EXPECT_EQ(ErrorOf([&] { package.Build(r.destination); }), kNoPatientList);
  package.AppendPatientLine("Dr. A", "1:Mr. B C:35/06:05/03/2004");
  EXPECT_EQ(ErrorOf([&] { package.Build(linked); }),
            std::string(kForeignPackageFolder) + "it is a link:\n" + linked.string());
  EXPECT_TRUE(fs::is_empty(r.destination));
}

// Another account swaps the destination while the package builds (renames it away and puts his folder, or a link
// to it, at its name): both files go into the folder the user chose, and nothing into his.
TEST(CasePackage, ADestinationSwappedDuringTheBuildStillGetsThePackage) {
  struct Case {
    const char* what;
    std::function<bool(const fs::path& at, const fs::path& his)> plant;
  };
  const Case cases[] = {
      {"a link to his folder",
       [](const fs::path& at, const fs::path& his) { return ::symlink(his.c_str(), at.c_str()) == 0; }},
      {"his folder", [](const fs::path& at, const fs::path&) {
         return fs::create_directory(at) && platform::GiveToOtherAccount(at);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackageRoot r;
    const fs::path his = r.tmp / "his", moved = r.tmp / "moved";
    fs::create_directory(his);
    CasePackage package(r.root, r.Programs());
    package.AddPatientFiles("1");
    package.AppendPatientLine("Dr. A", "1:Mr. B C:35/06:05/03/2004");
    bool swapped = false, planted = true;
    PackageProgress progress;
    progress.report = [&](int, const std::string& step) {
      if (swapped || step != "Compressing") return;
      swapped = true;
      fs::rename(r.destination, moved);
      planted = c.plant(r.destination, his);
    };
    package.Build(r.destination, progress);
    ASSERT_TRUE(swapped);
    if (!planted) {
      std::cout << c.what << ": " << platform::kNoOtherAccount << "\n";
      continue;
    }
    EXPECT_TRUE(fs::is_empty(his));
    EXPECT_TRUE(fs::is_empty(r.destination));  // his folder, or the link to it
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(moved)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{kPackPackageName, kPackRestorerName}));
    EXPECT_EQ(package.BuiltPackage(), platform::IdentityOf(moved / kPackPackageName));
  }
}

// A patient packed again carries the second press's answers only, and the list names him once.
TEST(CasePackage, APatientPackedAgainCarriesOnlyTheSecondPress) {
  PackageRoot r;
  CasePackage package(r.root, r.Programs());
  package.AddPatientFiles("1");
  package.WriteFollowUps("1", "first press's follow-ups");
  package.AppendPatientLine("Dr. A", "1:Mr. B C:35/06:05/03/2004");
  package.AddPatientFiles("2");
  package.AppendPatientLine("Dr. A", "2:Ms. D E:05/03:17/11/2003");
  fs::remove(r.root / "Patdata" / "1.cas");  // his case record went meanwhile
  package.AddPatientFiles("1");
  package.WriteFollowUps("1", "");
  package.AppendPatientLine("Dr. A", "1:Mr. B C:35/07:05/03/2004");
  EXPECT_EQ(package.Patients(), (std::vector<std::string>{"2 Ms. D E", "1 Mr. B C"}));
  EXPECT_EQ(platform::ReadFileText(package.TempFolder() / "PatDet.txt"),
            "Dr. A\r\n2:Ms. D E:05/03:17/11/2003\r\n1:Mr. B C:35/07:05/03/2004");
  EXPECT_FALSE(fs::exists(package.TempFolder() / "1.flw"));
  EXPECT_FALSE(fs::exists(package.TempFolder() / "1.cas"));
  EXPECT_TRUE(fs::exists(package.TempFolder() / "1.rsy"));
}

// A gathering folder removed while the package is open is told in the user's words; nothing is gathered into a
// folder made again under its name.
TEST(CasePackage, AGatheringFolderRemovedMeanwhileEndsThePackage) {
  PackageRoot r;
  CasePackage package(r.root, r.Programs());
  package.AddPatientFiles("1");
  const fs::path gathered = package.TempFolder();
  fs::remove_all(gathered);
  fs::create_directory(gathered);
  EXPECT_EQ(ErrorOf([&] { package.AddPatientFiles("2"); }), kGatheringFolderLost);
  EXPECT_TRUE(fs::is_empty(gathered));
  EXPECT_TRUE(package.TempFolder().empty());
}
