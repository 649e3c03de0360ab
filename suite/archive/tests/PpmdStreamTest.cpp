/*
 * Tests the PPMd coder on bare streams without the container's header. Encode and Decode wrap
 * strings in streams and use the caller's model, so one model serves many streams in turn. The
 * tests compare with stored reference streams, append bytes after a stream's end, and damage a
 * stream to see it refused. The memory mode and the scan switch are shared settings that outlive a
 * model, so the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "suite/archive/PpmdDecoder.h"
#include "suite/archive/PpmdEncoder.h"
#include "suite/archive/PpmdMaskedScan.h"
#include "suite/archive/tests/PpmdFixtures.h"

using namespace suite;
using namespace suite::ppmdtest;

namespace {

// Streams carry neither value, so both must equal what the reference streams were made with.
constexpr unsigned kOrder = 6;
constexpr std::uint32_t kMemory = 8u << 20;

std::string Encode(PpmdModel& model, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  PpmdEncoder(model, out).EncodeAll(in);
  return out.str();
}

std::string Decode(PpmdModel& model, const std::string& stream) {
  std::istringstream in(stream);
  std::ostringstream out;
  PpmdDecoder(model, in).DecodeAll(out);
  return out.str();
}

}  // namespace

// The cases that stay inside the model memory; one model serves them all, as it is reset for each stream. Both
// ways of counting a context's open symbols are run, whichever the processor has, and both ways of taking the
// model memory.
TEST(PpmdStream, StoredInputsGiveTheReferenceStreamsAndComeBack) {
  for (const auto memory : {PpmdSubAllocator::Memory::Filled, PpmdSubAllocator::Memory::OnFirstTouch}) {
    SCOPED_TRACE(memory == PpmdSubAllocator::Memory::Filled ? "memory filled" : "memory on first touch");
    // Set before the model is constructed, so that each pass builds its model under its own mode.
    PpmdSubAllocator::SetMemory(memory);
    PpmdModel model(kOrder, kMemory);
    for (bool scan : {true, false}) {
      SCOPED_TRACE(scan ? "masked scan where the processor has it" : "list path");
      ppmdscan::MaskedScanAllowed() = scan;
      for (const char* name : {"empty", "a", "abracadabra", "zeros1000", "bytes256", "text50k", "mixed300k"}) {
        SCOPED_TRACE(name);
        std::string input = Fixture(std::string(name) + ".in"), stream = Fixture(std::string(name) + ".ppmdh");
        // The empty input has a stream too, so an empty fixture is never right.
        ASSERT_FALSE(stream.empty());
        EXPECT_EQ(Encode(model, input), stream);
        EXPECT_EQ(Decode(model, stream), input);
      }
    }
    ppmdscan::MaskedScanAllowed() = true;
    // The length is given because the literal holds zero bytes; without it the string would end
    // after the first FF.
    EXPECT_EQ(Encode(model, ""), std::string("\xFF\x00\xFF\x00\x00", 5));
  }
  PpmdSubAllocator::SetMemory(PpmdSubAllocator::Memory::Filled);
}

TEST(PpmdStream, DecoderStopsAtTheEndEscapeAndIgnoresWhatFollows) {
  PpmdModel model(kOrder, kMemory);
  std::string input = Fixture("text50k.in"), stream = Fixture("text50k.ppmdh");
  // The last tail is a second complete stream: decoding on into it would give the text twice.
  for (const std::string& tail : {std::string(1, '\0'), std::string("\xFF\xFF\xFF\xFF"), stream}) {
    std::istringstream in(stream + tail);
    std::ostringstream out;
    PpmdDecoder(model, in).DecodeAll(out);
    EXPECT_EQ(out.str(), input);
  }
}

TEST(PpmdStream, CutOrDamagedStreamsAreRefused) {
  PpmdModel model(kOrder, kMemory);
  const std::string stream = Fixture("mixed300k.ppmdh");
  // Keeps the cut and flip positions below inside the stream and well apart.
  ASSERT_GT(stream.size(), 1000u);
  auto flipped = [&stream](std::size_t at, int bit) { return Flipped(stream, at, bit); };
  struct Case {
    const char* what;
    std::string data;
  };
  const Case cases[] = {
      {"nothing", ""},
      {"three bytes", stream.substr(0, 3)},
      {"half", stream.substr(0, stream.size() / 2)},
      {"all but the last byte", stream.substr(0, stream.size() - 1)},
      {"first byte flipped", flipped(0, 7)},
      {"middle byte flipped", flipped(stream.size() / 2, 0)},
      {"last byte flipped", flipped(stream.size() - 1, 0)},
      {"last byte but four flipped", flipped(stream.size() - 5, 3)},
  };
  // The same model is used again after each refused stream, so a decode must also start properly
  // after one that was broken off midway.
  for (const Case& c : cases) EXPECT_THROW(Decode(model, c.data), PpmdStreamError) << c.what;
}
