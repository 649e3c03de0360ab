#pragma once
// Writes the three remedy table files that CRemedyTable reads. The installed tables come with the data; this
// writer makes generated ones (sample data root, benchmarks, tests).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace suite {

struct RemedyFileRow {
  std::string abbreviation;  // 1 to 10 characters, no blank, "*", CR, LF or zero byte
  std::string fullName;      // at most 197 characters, no CR or LF
  std::uint32_t property = 0;
};

// Sorts `rows` by abbreviation without regard to case (stable, so names that differ only in case keep their
// given order), writes "drug.dat", "drugl.dat" and "fulldrug.txt" into the folder `datfileDir` (which must
// exist), and returns the rows in file order: row i is remedy number i. Throws std::invalid_argument for a
// row the files cannot hold, platform::IoError when a file cannot be written.
std::vector<RemedyFileRow> WriteRemedyTableFiles(const std::filesystem::path& datfileDir,
                                                 std::vector<RemedyFileRow> rows);

}  // namespace suite
