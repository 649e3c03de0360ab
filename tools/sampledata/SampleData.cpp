/*
 * Collects the sample writers and runs them to fill an empty data root. Registrations made during
 * static initialisation gather in one shared list; the build then copies it, sorts it by step and
 * passes one context through every writer. A failing writer ends the build, with its step's name
 * put before the message, and what was already written stays.
 */
#include "tools/sampledata/SampleData.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace sampledata {
namespace {

struct Entry {
  int step;
  std::string name;
  SampleWriter writer;
};

std::vector<Entry>& Registry() {
  // Built on first use, so a registration from another source can come before this file's own
  // statics.
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

SampleRegistration::SampleRegistration(int step, std::string name, SampleWriter writer) {
  Registry().push_back({step, std::move(name), std::move(writer)});
}

void BuildSampleDataRoot(const std::filesystem::path& root, const std::filesystem::path& settingsFile) {
  std::filesystem::create_directories(root);
  if (!std::filesystem::is_empty(root)) throw std::runtime_error(root.string() + " is not empty");
  std::filesystem::create_directories(settingsFile.parent_path());
  std::filesystem::remove(settingsFile);
  SampleContext ctx{root, platform::ProfileFile(settingsFile)};
  std::vector<Entry> entries = Registry();
  // Writers with equal steps keep their registration order, which between source files is not
  // fixed; dependent steps need different numbers.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.step < b.step; });
  for (auto& e : entries) {
    try {
      e.writer(ctx);
    } catch (const std::exception& ex) {
      throw std::runtime_error("sample data step '" + e.name + "': " + ex.what());
    }
  }
}

}  // namespace sampledata
