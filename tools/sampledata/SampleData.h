#pragma once
// The sample data root: a complete installation with invented content, written with the project's own
// writers. Each subsystem contributes a writer in its own file here and registers it with a step number;
// BuildSampleDataRoot runs the writers in step order (remedy tables before the books that use them, books
// before their word index, ...).
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/Profile.h"

namespace sampledata {

struct SampleContext {
  std::filesystem::path root;      // the data root folder
  platform::ProfileFile settings;  // the "LumetraD.ini" written for this root
};

using SampleWriter = std::function<void(SampleContext&)>;

// The sample's physician, and the password he logs in with.
inline constexpr long kSamplePhysicianId = 1;
inline constexpr const char* kSamplePassword = "sample42";

// Registers a writer at static-initialisation time; the sample sources are linked as an object library,
// so every registration is kept. Step numbers: 100 folders and settings, 200 remedy tables, 300 repertory
// books, 400 word index, 500 patient database, 600 case files, higher for later subsystems.
struct SampleRegistration {
  SampleRegistration(int step, std::string name, SampleWriter writer);
};

// Creates `root` (which must not exist or be empty) with every registered writer, and writes the settings
// file `settingsFile` pointing at it.
void BuildSampleDataRoot(const std::filesystem::path& root, const std::filesystem::path& settingsFile);

// Puts the viewer a package carries (the stripped "package/Bundora" in `programFolder`) into the sample root's
// unpacked package as "Bundora.exe", as a real package holds it. False when the build made none.
bool AddPackagedViewer(const std::filesystem::path& root, const std::filesystem::path& programFolder);

}  // namespace sampledata
