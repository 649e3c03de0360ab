#pragma once
// The seed inputs of the fuzz targets, made from a sample data root's own files: <corpus>/<target>/<n>.
#include <filesystem>

namespace fuzz {

// `settings` is the settings file written with the root (it holds the index record sizes).
void WriteSeeds(const std::filesystem::path& root, const std::filesystem::path& settings,
                const std::filesystem::path& corpus);

}  // namespace fuzz
