#pragma once
// The case viewer's own look-up of a remedy's full name: "Fulldrug.txt" of the data folder its caller gives,
// lines of an abbreviation, "*" and the full name, ended by CR LF.
#include <filesystem>
#include <optional>
#include <string>

namespace suite {

inline constexpr const char* kFullDrugFile = "Fulldrug.txt";

// The full name of the line whose abbreviation equals `abbreviation` exactly (with regard to case), "" when no
// line does; nullopt with `error` "Error opening file" when the list cannot be read.
std::optional<std::string> FindFullDrugName(const std::filesystem::path& folder, const std::string& abbreviation,
                                            std::string& error);

}  // namespace suite
