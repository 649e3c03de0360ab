#pragma once
// A fresh copy of the sample data root for each test (the sample is built once per test suite), with the
// patient database open on it and an empty backup folder beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "tools/sampledata/SampleData.h"

namespace suite {

class SampleRootFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (Sample()) return;
    Sample() = new platform::TempDir;
    sampledata::BuildSampleDataRoot(*Sample() / "root", *Sample() / "LumetraD.ini");
  }
  static void TearDownTestSuite() {
    delete Sample();
    Sample() = nullptr;
  }
  SampleRootFixture() {
    std::filesystem::copy(*Sample() / "root", Root(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(Folder());
    Open();
  }
  void Open() { db_.emplace(platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly)); }

  std::filesystem::path Root() const { return tmp_ / "root"; }
  std::filesystem::path Folder() const { return tmp_ / "backup"; }
  std::filesystem::path Patdata() const { return platform::ResolveDataPath(Root(), "Patdata"); }
  platform::db::Database& Db() { return *db_; }

  // Kept for the whole suite: the sample takes a while to build.
  static platform::TempDir*& Sample() {
    static platform::TempDir* sample = nullptr;
    return sample;
  }

  platform::TempDir tmp_;
  std::optional<platform::db::Database> db_;
};

}  // namespace suite
