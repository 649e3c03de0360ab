/*
 * Checks the file-level PPMd compressor against stored reference containers and checks the header,
 * the default output name, the progress report and the errors. The round trip compresses a file on
 * disk, compares the whole container, then reads the header and decodes from the same stream with
 * a model built from the header's values. Files are made in a temporary folder, and the expected
 * bytes come from the fixtures.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <sstream>

#include "suite/archive/PpmdDecoder.h"
#include "suite/archive/PpmdFile.h"
#include "suite/archive/PpmdRangeDecoder.h"
#include "suite/archive/tests/PpmdFixtures.h"
#include "platform/base/TempDir.h"

using namespace suite;
using namespace suite::ppmdtest;
namespace fs = std::filesystem;

namespace {

// The path every reference container records.
const std::string kRecordedPath = "C:\\Lumetra\\tempLumetra\\Pack.exe";

std::string Sha256Hex(const std::string& data) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  static const char* hex = "0123456789abcdef";
  std::string text;
  for (unsigned char b : digest) {
    text.push_back(hex[b >> 4]);
    text.push_back(hex[b & 15]);
  }
  return text;
}

// The low byte goes first: 11 gives 0B 00 00 00. The container stores its path length this way.
std::string LittleEndian32(std::size_t v) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
  return bytes;
}

struct Case {
  const char* name;
  const char* generatedSha256;  // for the inputs made from a formula; null for stored ones
};

// Only two cases carry a hash, so a name other than "xorshift1600k" means the mutated text here.
// Another generated input needs its own branch.
std::string Input(const Case& c) {
  if (c.generatedSha256 == nullptr) return Fixture(std::string(c.name) + ".in");
  return std::string(c.name) == "xorshift1600k" ? XorShiftInput() : TextMutInput(Fixture("text50k.in"));
}

}  // namespace

// Every reference container, the two that fill the model and restart it included: written byte for byte
// from the input with the recorded path, and read back to the input.
TEST(PpmdFile, EveryReferenceContainerIsWrittenExactlyAndReadBack) {
  // sodium_init returns 1 when the library was already initialised, so only a negative result is a
  // failure.
  ASSERT_GE(sodium_init(), 0);
  platform::TempDir dir;
  const Case cases[] = {
      {"empty", nullptr},
      {"a", nullptr},
      {"abracadabra", nullptr},
      {"zeros1000", nullptr},
      {"bytes256", nullptr},
      {"text50k", nullptr},
      {"mixed300k", nullptr},
      {"xorshift1600k", "ca3d319a34d5b4b2c0d65eae69e1c41326dc12c01ef0e9c50367f6aac383fcae"},
      {"textmut4m", "fbcf42fc8b05d2ae0abd5c6e301b662b98a1c0133c5ecd8aa39ac26a8e0345a0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = Input(c), container = Fixture(std::string(c.name) + ".ppm");
    // Checking the generated input first separates a changed formula from a changed compressor:
    // without it both would show up as a differing container.
    if (c.generatedSha256) {
      ASSERT_EQ(Sha256Hex(input), c.generatedSha256);
    }
    // Even the container of the empty input holds a header, so an empty fixture is a broken one.
    ASSERT_FALSE(container.empty());
    const fs::path in = dir / "input", out = dir / "output.ppm";
    WriteAll(in, input);

    PpmdCompressJob job;
    job.inputPath = in.string();
    job.outputPath = out.string();
    // The input lies in a temporary folder whose path would otherwise go into the header and never
    // match the reference.
    job.recordedPath = kRecordedPath;
    CompressFilePPMd(job);
    // Compared as a bool because EXPECT_EQ would print both strings, which run to megabytes, on a
    // failure.
    EXPECT_TRUE(ReadAll(out) == container) << "the written container differs from the reference";

    std::istringstream stored(container);
    PpmdFileHeader header = ReadPpmdHeader(stored);
    EXPECT_EQ(header.signature, "PPMD_A");
    EXPECT_EQ(header.order, 6u);
    EXPECT_EQ(header.memoryMb, 8u);
    EXPECT_EQ(header.recordedPath, kRecordedPath);
    // The header gives megabytes and the model takes bytes: 8 << 20 is 8,388,608. ReadPpmdHeader
    // leaves the stream at the coded data, where the decoder goes on.
    PpmdModel model(header.order, header.memoryMb << 20);
    std::ostringstream restored;
    PpmdDecoder(model, stored).DecodeAll(restored);
    EXPECT_TRUE(restored.str() == input) << "the restored bytes differ from the input";
  }
}

TEST(PpmdFile, HeaderRecordsThePathAndTheOutputDefaultsBesideTheInput) {
  platform::TempDir dir;
  const fs::path in = dir / "Pack.exe";
  WriteAll(in, "abracadabra");
  PpmdCompressJob job;
  // Neither an output nor a recorded path is set: the output must then be the input's path plus
  // ".ppm", and the header must record the input's path.
  job.inputPath = in.string();
  std::uint64_t progress = 0;
  job.progress = [&progress](std::uint64_t done) { progress = done; };
  CompressFilePPMd(job);

  std::string written = ReadAll(dir / "Pack.exe.ppm");
  std::string header = std::string("PPMD_A\x06\x07", 8) + LittleEndian32(in.string().size()) + in.string();
  EXPECT_EQ(written, header + Fixture("abracadabra.ppmdh"));
  // The last value reported is the number of input bytes, the 11 of "abracadabra".
  EXPECT_EQ(progress, 11u);
}

TEST(PpmdFile, OpenFailuresCarryTheirMessageAndAMissingInputCreatesNoOutput) {
  platform::TempDir dir;
  WriteAll(dir / "present", "x");
  struct Case {
    fs::path input, output;
    std::string message;
  };
  // The first case fails on the input, the second on an output whose folder does not exist. Each
  // message must name the file that failed.
  const Case cases[] = {
      {dir / "missing", dir / "out.ppm", "Couldn't open file <" + (dir / "missing").string() + ">!"},
      {dir / "present", dir / "no-folder" / "out.ppm",
       "Couldn't open file <" + (dir / "no-folder" / "out.ppm").string() + ">!"},
  };
  for (const Case& c : cases) {
    PpmdCompressJob job;
    job.inputPath = c.input.string();
    job.outputPath = c.output.string();
    try {
      CompressFilePPMd(job);
      // ADD_FAILURE lets the loop go on to the other case.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const PpmdFileError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_FALSE(fs::exists(c.output));
  }
}

TEST(PpmdFile, HeaderCutShortIsRefused) {
  const std::string container = Fixture("a.ppm");
  // The fixed part is 12 bytes: 8 of signature and parameters, then 4 of path length. The recorded
  // path has 31 characters, so the header ends at 43 and a cut at 42 lacks just its last byte.
  for (std::size_t size : {0u, 5u, 11u, 12u, 42u}) {
    std::istringstream in(container.substr(0, size));
    EXPECT_THROW(ReadPpmdHeader(in), PpmdStreamError) << size;
  }
}
