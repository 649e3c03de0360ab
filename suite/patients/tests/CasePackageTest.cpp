// The case package writer's engine: what a press copies, the package it builds, and the failures that stop
// it with the destination's previous package kept.
#include <gtest/gtest.h>

#include <set>

#include "suite/patients/tests/PackageRootFixture.h"
#include "platform/base/BinaryIO.h"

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
