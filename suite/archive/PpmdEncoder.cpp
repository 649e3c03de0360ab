/*
 * Codes each byte as an interval of the model's current context, widening the search to shorter
 * contexts by escapes when the byte is not there. Every interval is coded from the frequencies as
 * they stand before the model learns the symbol, since the decoder has only those to go by. The
 * end mark escapes from every context it meets until no suffix is left.
 */
#include "suite/archive/PpmdEncoder.h"

#include <vector>

namespace suite {

PpmdEncoder::PpmdEncoder(PpmdModel& model, std::ostream& out) : model_(model), coder_(out) {}

std::uint64_t PpmdEncoder::EncodeAll(std::istream& in, const Progress& progress) {
  model_.Restart();
  std::vector<char> chunk(1 << 16);
  std::uint64_t done = 0;
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    auto got = static_cast<std::size_t>(in.gcount());
    // The cast keeps byte 0xFF at 255; as a signed char it would be -1, the end mark.
    for (std::size_t i = 0; i < got; ++i) EncodeSymbol(static_cast<std::uint8_t>(chunk[i]));
    done += got;
    if (progress && got != 0) progress(done);
  }
  EncodeSymbol(-1);
  coder_.Flush();
  return coder_.BytesWritten();
}

bool PpmdEncoder::EncodeSymbol(int symbol) {
  PpmdModel& m = model_;
  if (m.InBinaryContext()) {
    std::uint16_t& probability = m.BinaryProbability();
    if (m.BinarySymbol() == symbol) {
      coder_.EncodeBinary(0, probability);
      m.BinaryHit(probability);
      m.Advance();
      coder_.Normalize();
      return true;
    }
    coder_.EncodeBinary(probability, PpmdModel::kBinScale - probability);
    m.BinaryEscape(probability);
  } else {
    std::uint32_t total = m.SummFreq(), low = 0, s = m.FirstState();
    for (unsigned i = 0; i < m.StateCount(); ++i, s = PpmdModel::NextState(s)) {
      if (m.Symbol(s) == symbol) {
        coder_.Encode(low, m.Freq(s), total);
        m.FirstHit(s);
        m.Advance();
        coder_.Normalize();
        return true;
      }
      low += m.Freq(s);
    }
    // The escape takes what the symbols leave of the total: frequencies 3 and 2 out of 7 give it
    // start 5 and width 2.
    coder_.Encode(low, total - low, total);
    m.FirstEscape();
  }
  for (;;) {
    coder_.Normalize();
    if (!m.EscapeToSuffix()) return false;
    std::uint32_t low = 0;
    // The end mark (-1) is held by no context: 256 matches no symbol either.
    const std::uint32_t s = m.PrepareMaskedFor(masked_, symbol < 0 ? 256u : unsigned(symbol), low);
    if (s != 0) {
      // The width is read before MaskedHit, which adds 4 to the frequency.
      coder_.Encode(low, m.Freq(s), masked_.Total());
      m.MaskedHit(masked_, s);
      m.Advance();
      coder_.Normalize();
      return true;
    }
    coder_.Encode(masked_.freqSum, masked_.escFreq, masked_.Total());
    m.MaskedEscape(masked_);
  }
}

}  // namespace suite
