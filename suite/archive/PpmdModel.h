#pragma once
// The context model of the PPMd variant H coder: contexts of up to `maxOrder` preceding bytes, each with the
// symbols seen after it; binary contexts (one symbol) with adaptive bit probabilities; masked contexts reached
// by escapes, whose escape frequency comes from secondary estimation (SEE); new contexts inherit their first
// symbol's frequency from the shorter context. When the memory runs out the model starts again from scratch.
//
// The encoder and decoder drive the model through the same steps; they differ only in how they pick a
// symbol. Every step and every rounding below is part of the stream format: change one and the streams differ.
#include <array>
#include <cstdint>

#include "suite/archive/PpmdSubAllocator.h"

namespace suite {

class PpmdModel {
 public:
  static constexpr unsigned kMinOrder = 2, kMaxOrder = 64;
  static constexpr std::uint32_t kBinScale = 1u << 14;
  static constexpr unsigned kBinShift = 14;

  // Reserves the model memory; throws std::bad_alloc.
  PpmdModel(unsigned maxOrder, std::uint32_t memorySize);

  // Back to the state at the start of a stream.
  void Restart();

  // The current context has a single symbol.
  bool InBinaryContext() const { return NumStats(minContext_) == 1; }

  // Binary context: the probability (out of kBinScale) that its symbol comes next.
  std::uint16_t& BinaryProbability();
  std::uint8_t BinarySymbol() const { return Symbol(OneState(minContext_)); }
  void BinaryHit(std::uint16_t& probability);
  void BinaryEscape(std::uint16_t& probability);

  // A context entered without escape: its symbols in order, each with a frequency, out of SummFreq.
  unsigned StateCount() const { return NumStats(minContext_); }
  std::uint32_t FirstState() const { return Stats(minContext_); }
  static std::uint32_t NextState(std::uint32_t state) { return state + kStateSize; }
  std::uint8_t Symbol(std::uint32_t state) const { return mem_.Byte(state); }
  std::uint8_t Freq(std::uint32_t state) const { return mem_.Byte(state + 1); }
  std::uint32_t SummFreq() const { return mem_.U16(minContext_ + 2); }
  void FirstHit(std::uint32_t state);
  void FirstEscape();

  // After an escape: moves to the next shorter context that holds a symbol not yet excluded. False when the
  // order-0 context has been left, which ends the stream.
  bool EscapeToSuffix();

  // Secondary escape estimation: an adaptive escape frequency for a class of masked contexts.
  struct See {
    std::uint16_t summ = 0;
    std::uint8_t shift = 0;
    std::uint8_t count = 0;
    unsigned Mean();
    void Update();
  };
  // A context reached by escape: the symbols not excluded yet, in order, and the escape frequency.
  struct Masked {
    std::array<std::uint32_t, 256> states;
    std::array<std::uint32_t, 256> below;  // the frequency of the listed states before each (decoder only)
    unsigned count = 0;
    bool scanned = false;       // decoder: no list, the open symbols are found by PpmdMaskedScan
    std::uint32_t freqSum = 0;  // of the open states
    std::uint32_t escFreq = 0;
    See* see = nullptr;  // the SEE context that gave escFreq
    std::uint32_t Total() const { return freqSum + escFreq; }
    // The place in the list of the state whose interval holds `cumulative` (less than freqSum).
    unsigned Find(std::uint32_t cumulative) const {
      // A search without branches: which interval is hit follows the data.
      const std::uint32_t* base = below.data();
      for (unsigned n = count; n > 1;) {
        const unsigned half = n / 2;
        base = base[half] <= cumulative ? base + half : base;
        n -= half;
      }
      return static_cast<unsigned>(base - below.data());
    }
  };
  void PrepareMasked(Masked& masked);
  // The decoder's choice: the state whose interval holds `cumulative` (less than freqSum), and the frequency of
  // the open symbols before it.
  std::uint32_t FindMasked(const Masked& masked, std::uint32_t cumulative, std::uint32_t& below) const;
  // The encoder's PrepareMasked: the sums without the list, in the same pass the state of `symbol` (0 when the
  // context does not hold it open) and the frequency of the open symbols before it.
  std::uint32_t PrepareMaskedFor(Masked& masked, unsigned symbol, std::uint32_t& below);
  void MaskedHit(const Masked& masked, std::uint32_t state);
  void MaskedEscape(const Masked& masked);

  // After a symbol has been coded: moves to its successor context, growing the model on the way.
  void Advance();

 private:
  static constexpr std::uint32_t kStateSize = 6;
  static constexpr unsigned kMaxFreq = 124;
  static constexpr unsigned kIntervalBits = 7, kPeriodBits = 7;
  static constexpr unsigned kSeeRows = 25, kSeeColumns = 16;
  static constexpr unsigned kScanFrom = 16;  // symbols in a masked context worth a vector scan

  // A context: u16 symbol count, u16 frequency sum, u32 symbol list, u32 suffix; a binary context keeps its
  // one symbol record in place of the sum and the list.
  unsigned NumStats(std::uint32_t ctx) const { return mem_.U16(ctx); }
  void SetNumStats(std::uint32_t ctx, unsigned n) { mem_.SetU16(ctx, static_cast<std::uint16_t>(n)); }
  unsigned Summ(std::uint32_t ctx) const { return mem_.U16(ctx + 2); }
  void SetSumm(std::uint32_t ctx, unsigned v) { mem_.SetU16(ctx + 2, static_cast<std::uint16_t>(v)); }
  std::uint32_t Stats(std::uint32_t ctx) const { return mem_.U32(ctx + 4); }
  void SetStats(std::uint32_t ctx, std::uint32_t v) { mem_.SetU32(ctx + 4, v); }
  std::uint32_t Suffix(std::uint32_t ctx) const { return mem_.U32(ctx + 8); }
  void SetSuffix(std::uint32_t ctx, std::uint32_t v) { mem_.SetU32(ctx + 8, v); }
  static std::uint32_t OneState(std::uint32_t ctx) { return ctx + 2; }

  // A symbol record: symbol, frequency, u32 successor (a context, or a position in the text area).
  void SetSymbol(std::uint32_t s, unsigned v) { mem_.SetByte(s, static_cast<std::uint8_t>(v)); }
  void SetFreq(std::uint32_t s, unsigned v) { mem_.SetByte(s + 1, static_cast<std::uint8_t>(v)); }
  std::uint32_t Successor(std::uint32_t s) const { return mem_.U32(s + 2); }
  void SetSuccessor(std::uint32_t s, std::uint32_t v) { mem_.SetU32(s + 2, v); }
  void CopyState(std::uint32_t to, std::uint32_t from);
  void SwapStates(std::uint32_t a, std::uint32_t b);
  // The record of `symbol` in a context that holds it.
  std::uint32_t FindState(std::uint32_t ctx, unsigned symbol) const;

  // 0xFF for a symbol still open, 0 for one masked, so that a frequency is kept or dropped by an AND.
  void PrepareEscape(Masked& masked);
  void NewMask() { charMask_.fill(0xFF); }
  bool IsMasked(unsigned symbol) const { return charMask_[symbol] == 0; }
  void Mask(unsigned symbol) { charMask_[symbol] = 0; }

  void Rescale();
  std::uint32_t CreateSuccessors(bool skip);
  void UpdateModel();
  bool AddSymbolToContexts(std::uint32_t successor);

  PpmdSubAllocator mem_;
  unsigned maxOrder_;
  std::uint32_t minContext_ = 0, maxContext_ = 0, foundState_ = 0;
  int orderFall_ = 0, runLength_ = 0, initRL_ = 0;
  unsigned initEsc_ = 0, prevSuccess_ = 0, hiBitsFlag_ = 0, numMasked_ = 0;
  std::array<std::uint8_t, 256> charMask_{};
  std::array<std::array<std::uint16_t, 64>, 128> binSumm_{};
  std::array<std::array<See, kSeeColumns>, kSeeRows> see_{};
  See dummySee_;
};

}  // namespace suite
