#pragma once
// The compressed-file container: "PPMD_A", the model order, the model memory in MB minus 1, the length of a
// recorded path (u32, little-endian), the path, then the PPMd variant H stream of the file's bytes.
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>

#include "suite/archive/PpmdEncoder.h"

namespace suite {

// A compression or restore that could not be done; the text is the message for the user.
class PpmdFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PpmdCompressJob {
  std::string inputPath;
  std::string outputPath;    // empty: the input path followed by ".ppm"
  std::string recordedPath;  // the path written into the header; empty: the input path
  std::string signature = "PPMD_A";
  unsigned order = 6;
  unsigned memoryMb = 8;
  PpmdEncoder::Progress progress;  // optional: input bytes coded so far
};

// Compresses the job's input into its output. Throws PpmdFileError with "Couldn't open file <path>!" when
// the input cannot be opened (before the output is created) or the output cannot be created, and with
// "Memory allocation for PPMD failed!" when the model memory cannot be reserved.
void CompressFilePPMd(const PpmdCompressJob& job);

struct PpmdFileHeader {
  std::string signature;
  unsigned order = 0;
  unsigned memoryMb = 0;
  std::string recordedPath;
};

inline constexpr std::size_t kPpmdSignatureSize = 6;
inline constexpr std::uint32_t kPpmdMaxMemoryMb = 256;

// Reads the header from the start of `in` and leaves `in` at the stream. Throws PpmdStreamError when the data
// ends inside the header; the caller checks the signature and the order.
PpmdFileHeader ReadPpmdHeader(std::istream& in);

}  // namespace suite
