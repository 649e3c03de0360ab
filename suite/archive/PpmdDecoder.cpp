/*
 * Turns range-coded input back into bytes by making the same model updates, in the same order, as
 * the encoder. A count from the coder selects a symbol's interval, that interval is removed, and
 * the model then learns the symbol. A count beyond the symbols means an escape: the search moves
 * to shorter contexts until one holds the byte or none is left, which ends the stream.
 */
#include "suite/archive/PpmdDecoder.h"

#include <vector>

namespace suite {

PpmdDecoder::PpmdDecoder(PpmdModel& model, std::istream& in) : model_(model), coder_(in) { model_.Restart(); }

std::uint64_t PpmdDecoder::DecodeAll(std::ostream& out, const Progress& progress) {
  std::vector<char> chunk;
  chunk.reserve(1 << 16);
  std::uint64_t total = 0;
  for (int symbol; (symbol = DecodeSymbol()) >= 0;) {
    chunk.push_back(static_cast<char>(symbol));
    if (chunk.size() == chunk.capacity()) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      total += chunk.size();
      chunk.clear();
      if (progress) progress(total);
    }
  }
  // Checked before the last chunk goes out; full chunks are already written by then, so an error
  // can leave partial output.
  if (!coder_.EndsCleanly()) throw PpmdStreamError("The compressed data is damaged.");
  out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  return total + chunk.size();
}

int PpmdDecoder::DecodeSymbol() {
  PpmdModel& m = model_;
  if (m.InBinaryContext()) {
    std::uint16_t& probability = m.BinaryProbability();
    if (coder_.GetBinaryCount() < probability) {
      coder_.Decode(0, probability);
      int symbol = m.BinarySymbol();
      m.BinaryHit(probability);
      m.Advance();
      coder_.Normalize();
      return symbol;
    }
    coder_.Decode(probability, PpmdModel::kBinScale - probability);
    m.BinaryEscape(probability);
  } else {
    std::uint32_t total = m.SummFreq(), count = coder_.GetCount(total), low = 0, s = m.FirstState();
    for (unsigned i = 0; i < m.StateCount(); ++i, s = PpmdModel::NextState(s)) {
      // With frequencies 3 and 2 and a total of 7, count 4 passes the first symbol and falls in
      // the second; 5 and 6 mean escape.
      if (count < low + m.Freq(s)) {
        coder_.Decode(low, m.Freq(s));
        // Read before FirstHit, which may swap this state with its neighbour and leave another
        // symbol at s.
        int symbol = m.Symbol(s);
        m.FirstHit(s);
        m.Advance();
        coder_.Normalize();
        return symbol;
      }
      low += m.Freq(s);
    }
    coder_.Decode(low, total - low);
    m.FirstEscape();
  }
  for (;;) {
    coder_.Normalize();
    if (!m.EscapeToSuffix()) return -1;
    m.PrepareMasked(masked_);
    const std::uint32_t count = coder_.GetCount(masked_.Total());
    if (count < masked_.freqSum) {
      std::uint32_t below = 0;
      const std::uint32_t s = m.FindMasked(masked_, count, below);
      coder_.Decode(below, m.Freq(s));
      int symbol = m.Symbol(s);
      m.MaskedHit(masked_, s);
      m.Advance();
      coder_.Normalize();
      return symbol;
    }
    coder_.Decode(masked_.freqSum, masked_.escFreq);
    m.MaskedEscape(masked_);
  }
}

}  // namespace suite
