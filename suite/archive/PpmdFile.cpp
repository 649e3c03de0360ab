/*
 * Writes the compressed container and reads its header back. Compression checks its settings,
 * opens the input and reserves the model before it touches the output, then writes the header and
 * lets the encoder append the stream. Both directions depend on the same field order and sizes, so
 * a change to one needs the same change in the other.
 */
#include "suite/archive/PpmdFile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

#include "suite/archive/PpmdRangeDecoder.h"

namespace suite {

namespace {

std::string CouldNotOpen(const std::string& path) { return "Couldn't open file <" + path + ">!"; }

void PutU32(std::ostream& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                         static_cast<char>(v >> 24)};
  out.write(bytes, 4);
}

std::string ReadExactly(std::istream& in, std::uint64_t n) {
  std::string data;
  char chunk[4096];
  // Growing by chunks ties memory use to the bytes really present, not to the length a header
  // claims; n of 0 gives an empty string.
  while (data.size() < n) {
    auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(sizeof chunk, n - data.size()));
    in.read(chunk, want);
    if (in.gcount() != want) throw PpmdStreamError("The file ends inside its header.");
    data.append(chunk, static_cast<std::size_t>(want));
  }
  return data;
}

}  // namespace

void CompressFilePPMd(const PpmdCompressJob& job) {
  // These limits also keep the header fields within one byte: 256 MB is stored as 255.
  if (job.order < PpmdModel::kMinOrder || job.order > PpmdModel::kMaxOrder || job.memoryMb < 1 ||
      job.memoryMb > kPpmdMaxMemoryMb)
    throw std::invalid_argument("PPMd order or memory out of range");
  std::ifstream in(job.inputPath, std::ios::binary);
  if (!in) throw PpmdFileError(CouldNotOpen(job.inputPath));
  // The memory is reserved before the output is created, so a failure leaves no half-written file.
  std::unique_ptr<PpmdModel> model;
  try {
    model = std::make_unique<PpmdModel>(job.order, job.memoryMb << 20);
  } catch (const std::bad_alloc&) {
    throw PpmdFileError("Memory allocation for PPMD failed!");
  }

  const std::string outputPath = job.outputPath.empty() ? job.inputPath + ".ppm" : job.outputPath;
  std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
  if (!out) throw PpmdFileError(CouldNotOpen(outputPath));
  const std::string& recorded = job.recordedPath.empty() ? job.inputPath : job.recordedPath;
  // ReadPpmdHeader takes exactly six bytes here, so a signature of another length would shift
  // every later field.
  out.write(job.signature.data(), static_cast<std::streamsize>(job.signature.size()));
  out.put(static_cast<char>(job.order));
  out.put(static_cast<char>(job.memoryMb - 1));
  PutU32(out, static_cast<std::uint32_t>(recorded.size()));
  out.write(recorded.data(), static_cast<std::streamsize>(recorded.size()));

  PpmdEncoder(*model, out).EncodeAll(in, job.progress);
  out.close();
  // Closing first flushes the buffer, so a write that fails only then is still seen here.
  if (in.bad() || out.fail()) {
    // Takes up a failed removal, so that the read or write error is the one reported.
    std::error_code ignored;
    std::filesystem::remove(outputPath, ignored);
    throw PpmdFileError(in.bad() ? "Couldn't read file <" + job.inputPath + ">!"
                                 : "Couldn't write file <" + outputPath + ">!");
  }
}

PpmdFileHeader ReadPpmdHeader(std::istream& in) {
  PpmdFileHeader header;
  // The six bytes after the signature are the order, the memory and the four of the path length.
  std::string fixed = ReadExactly(in, kPpmdSignatureSize + 6);
  header.signature = fixed.substr(0, kPpmdSignatureSize);
  header.order = static_cast<std::uint8_t>(fixed[kPpmdSignatureSize]);
  header.memoryMb = static_cast<std::uint8_t>(fixed[kPpmdSignatureSize + 1]) + 1u;
  std::uint32_t length = 0;
  // Goes from the highest byte down: 02 01 00 00 gives 0x0102. The unsigned cast stops bytes from
  // 0x80 up from setting the higher bits.
  for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<std::uint8_t>(fixed[kPpmdSignatureSize + 2 + i]);
  header.recordedPath = ReadExactly(in, length);
  return header;
}

}  // namespace suite
