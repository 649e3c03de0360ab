#include "suite/archive/PpmdModel.h"

#include <algorithm>

#include <bit>
#include "suite/archive/PpmdMaskedScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace suite {

namespace {

// The SEE row for a number of unmasked symbols: 0, 1, 2, then rows of growing width.
constexpr std::array<std::uint8_t, 256> MakeNs2Index() {
  std::array<std::uint8_t, 256> index{};
  unsigned i = 0;
  for (; i < 3; ++i) index[i] = static_cast<std::uint8_t>(i);
  for (unsigned m = i, k = 1, step = 1; i < 256; ++i) {
    index[i] = static_cast<std::uint8_t>(m);
    if (--k == 0) {
      k = ++step;
      ++m;
    }
  }
  return index;
}

// The binary-probability column for the suffix's symbol count: 1, 2, 3..11, 12 and more.
constexpr std::array<std::uint8_t, 256> MakeNs2BinIndex() {
  std::array<std::uint8_t, 256> index{};
  for (unsigned i = 0; i < 256; ++i) index[i] = static_cast<std::uint8_t>(i == 0 ? 0 : i == 1 ? 2 : i < 11 ? 4 : 6);
  return index;
}

constexpr std::array<std::uint8_t, 256> kNs2Index = MakeNs2Index();
constexpr std::array<std::uint8_t, 256> kNs2BinIndex = MakeNs2BinIndex();
constexpr std::array<std::uint8_t, 16> kExpEscape = {25, 14, 9, 7, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2};
constexpr std::array<std::uint16_t, 8> kInitBinEsc = {0x3CDD, 0x1F3F, 0x59BF, 0x48F3, 0x64A1, 0x5ABC, 0x6632, 0x6051};

// Symbols from 0x40 up count as "high" in the context classes of binary and SEE contexts.
unsigned HighBitsFlag(unsigned symbol) { return symbol >= 0x40 ? 8 : 0; }

struct StateValue {
  std::uint8_t symbol, freq;
  std::uint32_t successor;
};

}  // namespace

unsigned PpmdModel::See::Mean() {
  unsigned mean = summ >> shift;
  summ = static_cast<std::uint16_t>(summ - mean);
  return mean + (mean == 0);
}

void PpmdModel::See::Update() {
  if (shift < kPeriodBits && --count == 0) {
    summ = static_cast<std::uint16_t>(summ * 2);
    count = static_cast<std::uint8_t>(3 << shift++);
  }
}

PpmdModel::PpmdModel(unsigned maxOrder, std::uint32_t memorySize) : mem_(memorySize), maxOrder_(maxOrder) {
  dummySee_.shift = kPeriodBits;
  Restart();
}

void PpmdModel::Restart() {
  mem_.Reset();
  charMask_.fill(0xFF);
  orderFall_ = static_cast<int>(maxOrder_);
  runLength_ = initRL_ = -static_cast<int>(std::min(maxOrder_, 12u)) - 1;
  prevSuccess_ = 0;

  minContext_ = maxContext_ = mem_.AllocContext();
  SetSuffix(minContext_, 0);
  SetNumStats(minContext_, 256);
  SetSumm(minContext_, 256 + 1);
  foundState_ = mem_.AllocUnits(PpmdSubAllocator::IndexOf(256 / 2));
  SetStats(minContext_, foundState_);
  for (unsigned i = 0; i < 256; ++i) {
    std::uint32_t s = foundState_ + i * kStateSize;
    SetSymbol(s, i);
    SetFreq(s, 1);
    SetSuccessor(s, 0);
  }
  for (unsigned i = 0; i < binSumm_.size(); ++i)
    for (unsigned k = 0; k < 64; ++k)
      binSumm_[i][k] = static_cast<std::uint16_t>(kBinScale - kInitBinEsc[k % 8] / (i + 2));
  for (unsigned i = 0; i < kSeeRows; ++i)
    for (See& see : see_[i]) {
      see.shift = kPeriodBits - 4;
      see.summ = static_cast<std::uint16_t>((5 * i + 10) << see.shift);
      see.count = 4;
    }
}

void PpmdModel::CopyState(std::uint32_t to, std::uint32_t from) { mem_.CopyBytes(to, from, kStateSize); }

void PpmdModel::SwapStates(std::uint32_t a, std::uint32_t b) {
  std::uint8_t a0 = Symbol(a), a1 = Freq(a);
  std::uint32_t a2 = Successor(a);
  CopyState(a, b);
  SetSymbol(b, a0);
  SetFreq(b, a1);
  SetSuccessor(b, a2);
}

std::uint32_t PpmdModel::FindState(std::uint32_t ctx, unsigned symbol) const {
  std::uint32_t s = Stats(ctx);
#if defined(__SSE2__)
  // Eight records (48 bytes) per step, compared all at once: the symbols are the bytes at multiples of six. The
  // context holds the symbol, so at most the rest of the last step lies past the list (the allocator's slack).
  constexpr std::uint64_t kSymbolBytes = 0x041041041041ull;
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(symbol));
  for (;; s += 8 * kStateSize) {
    const auto* block = reinterpret_cast<const __m128i*>(mem_.Data() + s);
    auto hits = [&](int i) {
      const __m128i bytes = _mm_loadu_si128(block + i);
      return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))));
    };
    const std::uint64_t found = (hits(0) | hits(1) << 16 | hits(2) << 32) & kSymbolBytes;
    if (found != 0) return s + static_cast<std::uint32_t>(std::countr_zero(found));
  }
#else
  while (Symbol(s) != symbol) s += kStateSize;
  return s;
#endif
}

std::uint16_t& PpmdModel::BinaryProbability() {
  std::uint32_t one = OneState(minContext_);
  hiBitsFlag_ = HighBitsFlag(Symbol(foundState_));
  unsigned column = prevSuccess_ + kNs2BinIndex[NumStats(Suffix(minContext_)) - 1] + hiBitsFlag_ +
                    2 * HighBitsFlag(Symbol(one)) + ((runLength_ >> 26) & 0x20);
  return binSumm_[Freq(one) - 1][column];
}

void PpmdModel::BinaryHit(std::uint16_t& probability) {
  probability = static_cast<std::uint16_t>(probability + (1 << kIntervalBits) - ((probability + 32) >> kPeriodBits));
  foundState_ = OneState(minContext_);
  unsigned freq = Freq(foundState_);
  SetFreq(foundState_, freq + (freq < 128));
  prevSuccess_ = 1;
  ++runLength_;
}

void PpmdModel::BinaryEscape(std::uint16_t& probability) {
  probability = static_cast<std::uint16_t>(probability - ((probability + 32) >> kPeriodBits));
  initEsc_ = kExpEscape[probability >> 10];
  NewMask();
  Mask(BinarySymbol());
  numMasked_ = 1;
  prevSuccess_ = 0;
  foundState_ = 0;
}

void PpmdModel::FirstHit(std::uint32_t state) {
  std::uint32_t ctx = minContext_;
  foundState_ = state;
  if (state == Stats(ctx)) {
    prevSuccess_ = 2 * Freq(state) > Summ(ctx);
    runLength_ += static_cast<int>(prevSuccess_);
    SetFreq(state, Freq(state) + 4);
    SetSumm(ctx, Summ(ctx) + 4);
    if (Freq(state) > kMaxFreq) Rescale();
    return;
  }
  prevSuccess_ = 0;
  SetFreq(state, Freq(state) + 4);
  SetSumm(ctx, Summ(ctx) + 4);
  // Keep the list roughly sorted: a symbol that overtakes its neighbour moves up one place.
  if (Freq(state) > Freq(state - kStateSize)) {
    SwapStates(state, state - kStateSize);
    foundState_ = state - kStateSize;
    if (Freq(foundState_) > kMaxFreq) Rescale();
  }
}

void PpmdModel::FirstEscape() {
  hiBitsFlag_ = HighBitsFlag(Symbol(foundState_));
  NewMask();
  std::uint32_t s = Stats(minContext_);
  for (unsigned i = 0; i < NumStats(minContext_); ++i, s += kStateSize) Mask(Symbol(s));
  numMasked_ = NumStats(minContext_);
  prevSuccess_ = 0;
  foundState_ = 0;
}

bool PpmdModel::EscapeToSuffix() {
  do {
    ++orderFall_;
    minContext_ = Suffix(minContext_);
    if (minContext_ == 0) return false;
  } while (NumStats(minContext_) == numMasked_);
  return true;
}

void PpmdModel::PrepareEscape(Masked& masked) {
  std::uint32_t ctx = minContext_;
  unsigned numStats = NumStats(ctx), unmasked = numStats - numMasked_;
  if (numStats != 256) {
    int suffixExtra = static_cast<int>(NumStats(Suffix(ctx))) - static_cast<int>(numStats);
    unsigned column = (static_cast<int>(unmasked) < suffixExtra) + 2 * (Summ(ctx) < 11 * numStats) +
                      4 * (numMasked_ > unmasked) + hiBitsFlag_;
    masked.see = &see_[kNs2Index[unmasked - 1]][column];
    masked.escFreq = masked.see->Mean();
  } else {
    masked.see = &dummySee_;
    masked.escFreq = 1;
  }
}

// The decoder's list stops after the last open symbol: a shorter context holds every symbol of the longer ones,
// so NumStats - numMasked_ of them are open.
void PpmdModel::PrepareMasked(Masked& masked) {
  PrepareEscape(masked);
  const std::uint32_t ctx = minContext_;
  const unsigned numStats = NumStats(ctx), unmasked = numStats - numMasked_;
  masked.scanned = numStats >= kScanFrom && ppmdscan::HaveMaskedScan();
  if (masked.scanned) {
    masked.count = 0;
    masked.freqSum = ppmdscan::OpenFreqs(mem_.Data() + Stats(ctx), numStats, charMask_.data());
    return;
  }
  // Without branches: which symbols are masked follows the data, and random data makes a branch on it a guess.
  // Every state is written at the next free place and kept only by counting it.
  const std::uint32_t first = Stats(ctx);
  const std::uint8_t* state = mem_.Data() + first;
  const std::uint8_t* const end = state + numStats * kStateSize;
  const std::uint8_t* const mask = charMask_.data();
  std::uint32_t* const states = masked.states.data();
  std::uint32_t* const below = masked.below.data();
  unsigned count = 0;
  std::uint32_t freqSum = 0;
  for (std::uint32_t s = first; state != end && count < unmasked; state += kStateSize, s += kStateSize) {
    const unsigned open = mask[state[0]];
    states[count] = s;
    below[count] = freqSum;
    count += open & 1u;
    freqSum += state[1] & open;
  }
  masked.count = count;
  masked.freqSum = freqSum;
}

// The encoder's pass masks the symbols it goes through up to the one coded: an escape from the context needs
// every symbol masked, and after a hit the next escape starts from a fresh mask.
std::uint32_t PpmdModel::PrepareMaskedFor(Masked& masked, unsigned symbol, std::uint32_t& below) {
  PrepareEscape(masked);
  const std::uint32_t first = Stats(minContext_);
  const unsigned numStats = NumStats(minContext_);
  const std::uint8_t* const start = mem_.Data() + first;
  masked.count = 0;
  below = 0;
  masked.scanned = numStats >= kScanFrom && ppmdscan::HaveMaskedScan();
  if (masked.scanned) {
    const unsigned at = symbol > 0xFF || IsMasked(symbol) ? numStats : ppmdscan::FindSymbol(start, numStats, symbol);
    const std::uint32_t before = ppmdscan::OpenFreqs(start, at, charMask_.data());
    masked.freqSum = before + ppmdscan::OpenFreqs(start + at * kStateSize, numStats - at, charMask_.data());
    if (at == numStats) return 0;
    below = before;
    return first + at * kStateSize;
  }
  const std::uint8_t* const end = start + numStats * kStateSize;
  std::uint8_t* const mask = charMask_.data();
  std::uint32_t freqSum = 0;
  const std::uint8_t* state = start;
  for (; state != end; state += kStateSize) {
    const unsigned open = mask[state[0]];
    if (state[0] == symbol && open) break;
    freqSum += state[1] & open;
    mask[state[0]] = 0;
  }
  if (state == end) {
    masked.freqSum = freqSum;
    return 0;
  }
  below = freqSum;
  const std::uint32_t found = first + std::uint32_t(state - start);
  for (; state != end; state += kStateSize) freqSum += state[1] & mask[state[0]];
  masked.freqSum = freqSum;
  return found;
}

std::uint32_t PpmdModel::FindMasked(const Masked& masked, std::uint32_t cumulative, std::uint32_t& below) const {
  if (!masked.scanned) {
    const unsigned i = masked.Find(cumulative);
    below = masked.below[i];
    return masked.states[i];
  }
  const std::uint32_t first = Stats(minContext_);
  const unsigned i =
      ppmdscan::FindOpenCumulative(mem_.Data() + first, NumStats(minContext_), charMask_.data(), cumulative, below);
  return first + i * kStateSize;
}

void PpmdModel::MaskedHit(const Masked& masked, std::uint32_t state) {
  masked.see->Update();
  foundState_ = state;
  SetFreq(state, Freq(state) + 4);
  SetSumm(minContext_, Summ(minContext_) + 4);
  if (Freq(state) > kMaxFreq) Rescale();
  runLength_ = initRL_;
}

void PpmdModel::MaskedEscape(const Masked& masked) {
  masked.see->summ = static_cast<std::uint16_t>(masked.see->summ + masked.Total());
  // Every symbol of the context is masked now: the open ones listed here, the rest before (PrepareMaskedFor
  // lists none, as it masked them all). A scanned context has no list: all its symbols are masked.
  if (masked.scanned) {
    const std::uint32_t first = Stats(minContext_);
    for (unsigned i = 0; i < NumStats(minContext_); ++i) Mask(Symbol(first + i * kStateSize));
  }
  for (unsigned i = 0; i < masked.count; ++i) Mask(Symbol(masked.states[i]));
  numMasked_ = NumStats(minContext_);
}

void PpmdModel::Advance() {
  std::uint32_t successor = Successor(foundState_);
  // Most often the next context: its first bytes are fetched while the model is updated.
  __builtin_prefetch(mem_.Data() + successor);
  if (orderFall_ == 0 && successor > mem_.TextPos())
    minContext_ = maxContext_ = successor;
  else
    UpdateModel();
}

// Halves every frequency of the current context (keeping it sorted), drops symbols that fall to zero and
// shrinks the list to match.
void PpmdModel::Rescale() {
  std::uint32_t ctx = minContext_, stats = Stats(ctx), s = foundState_;
  auto load = [this](std::uint32_t at) { return StateValue{Symbol(at), Freq(at), Successor(at)}; };
  auto store = [this](std::uint32_t at, const StateValue& v) {
    SetSymbol(at, v.symbol);
    SetFreq(at, v.freq);
    SetSuccessor(at, v.successor);
  };
  StateValue found = load(s);
  for (; s != stats; s -= kStateSize) CopyState(s, s - kStateSize);
  store(stats, found);

  unsigned numStats = NumStats(ctx);
  int escFreq = static_cast<int>(Summ(ctx)) - Freq(stats);
  unsigned adder = orderFall_ != 0;
  SetFreq(stats, (Freq(stats) + 4 + adder) >> 1);
  unsigned sumFreq = Freq(stats);
  for (unsigned i = 1; i < numStats; ++i) {
    s += kStateSize;
    escFreq -= Freq(s);
    SetFreq(s, (Freq(s) + adder) >> 1);
    sumFreq += Freq(s);
    if (Freq(s) > Freq(s - kStateSize)) {
      StateValue moving = load(s);
      std::uint32_t at = s;
      do {
        CopyState(at, at - kStateSize);
        at -= kStateSize;
      } while (at != stats && moving.freq > Freq(at - kStateSize));
      store(at, moving);
    }
  }

  if (Freq(s) == 0) {
    unsigned zeros = 0;
    do {
      ++zeros;
      s -= kStateSize;
    } while (Freq(s) == 0);
    escFreq += static_cast<int>(zeros);
    unsigned remaining = numStats - zeros;
    SetNumStats(ctx, remaining);
    if (remaining == 1) {
      StateValue only = load(stats);
      do {
        only.freq = static_cast<std::uint8_t>(only.freq - (only.freq >> 1));
        escFreq >>= 1;
      } while (escFreq > 1);
      mem_.FreeUnits(stats, (numStats + 1) >> 1);
      foundState_ = OneState(ctx);
      store(foundState_, only);
      return;
    }
    unsigned oldUnits = (numStats + 1) >> 1, newUnits = (remaining + 1) >> 1;
    if (oldUnits != newUnits) SetStats(ctx, mem_.ShrinkUnits(stats, oldUnits, newUnits));
  }
  SetSumm(ctx, sumFreq + static_cast<unsigned>(escFreq - (escFreq >> 1)));
  foundState_ = Stats(ctx);
}

// Builds the contexts one order longer than those on the path from the current context down to the first
// suffix whose record of the found symbol already leads to a context. Each new context starts as a binary
// context holding the byte that followed in the text, with a frequency inherited from the shorter context.
std::uint32_t PpmdModel::CreateSuccessors(bool skip) {
  std::uint32_t ctx = minContext_, upBranch = Successor(foundState_);
  unsigned symbol = Symbol(foundState_);
  std::array<std::uint32_t, kMaxOrder> pending;
  unsigned count = 0;
  if (!skip) pending[count++] = foundState_;
  while (Suffix(ctx) != 0) {
    ctx = Suffix(ctx);
    std::uint32_t s = NumStats(ctx) != 1 ? FindState(ctx, symbol) : OneState(ctx);
    if (Successor(s) != upBranch) {
      ctx = Successor(s);
      if (count == 0) return ctx;
      break;
    }
    pending[count++] = s;
  }

  unsigned upSymbol = mem_.Byte(upBranch), upFreq;
  if (NumStats(ctx) == 1) {
    upFreq = Freq(OneState(ctx));
  } else {
    unsigned cf = Freq(FindState(ctx, upSymbol)) - 1;
    unsigned s0 = Summ(ctx) - NumStats(ctx) - cf;
    upFreq = 1 + ((2 * cf <= s0) ? (5 * cf > s0) : ((2 * cf + 3 * s0 - 1) / (2 * s0)));
  }
  do {
    std::uint32_t child = mem_.AllocContext();
    if (child == 0) return 0;
    SetNumStats(child, 1);
    std::uint32_t one = OneState(child);
    SetSymbol(one, upSymbol);
    SetFreq(one, upFreq);
    SetSuccessor(one, upBranch + 1);
    SetSuffix(child, ctx);
    SetSuccessor(pending[--count], child);
    ctx = child;
  } while (count != 0);
  return ctx;
}

void PpmdModel::UpdateModel() {
  const unsigned symbol = Symbol(foundState_), freq = Freq(foundState_);
  std::uint32_t foundSuccessor = Successor(foundState_);

  // The symbol also becomes more likely in the next shorter context.
  if (freq < kMaxFreq / 4 && Suffix(minContext_) != 0) {
    std::uint32_t ctx = Suffix(minContext_);
    if (NumStats(ctx) == 1) {
      std::uint32_t s = OneState(ctx);
      if (Freq(s) < 32) SetFreq(s, Freq(s) + 1);
    } else {
      std::uint32_t s = Stats(ctx);
      if (Symbol(s) != symbol) {
        s = FindState(ctx, symbol);
        if (Freq(s) >= Freq(s - kStateSize)) {
          SwapStates(s, s - kStateSize);
          s -= kStateSize;
        }
      }
      if (Freq(s) < kMaxFreq - 9) {
        SetFreq(s, Freq(s) + 2);
        SetSumm(ctx, Summ(ctx) + 2);
      }
    }
  }

  if (orderFall_ == 0) {
    minContext_ = maxContext_ = CreateSuccessors(true);
    if (minContext_ == 0) return Restart();
    SetSuccessor(foundState_, minContext_);
    return;
  }

  mem_.AppendText(static_cast<std::uint8_t>(symbol));
  std::uint32_t successor = mem_.TextPos();
  if (mem_.TextFull()) return Restart();

  if (foundSuccessor != 0) {
    if (foundSuccessor <= mem_.TextPos()) {
      foundSuccessor = CreateSuccessors(false);
      if (foundSuccessor == 0) return Restart();
    }
    if (--orderFall_ == 0) {
      successor = foundSuccessor;
      if (maxContext_ != minContext_) mem_.UnappendText();
    }
  } else {
    SetSuccessor(foundState_, successor);
    foundSuccessor = minContext_;
  }

  if (!AddSymbolToContexts(successor)) return Restart();
  maxContext_ = minContext_ = foundSuccessor;
}

// Adds the found symbol to every context that was escaped from, with a frequency estimated from how it fared
// in the context where it was found.
bool PpmdModel::AddSymbolToContexts(std::uint32_t successor) {
  const unsigned symbol = Symbol(foundState_), freq = Freq(foundState_);
  const unsigned ns = NumStats(minContext_);
  const unsigned s0 = Summ(minContext_) - ns - (freq - 1);
  for (std::uint32_t ctx = maxContext_; ctx != minContext_; ctx = Suffix(ctx)) {
    unsigned ns1 = NumStats(ctx);
    if (ns1 != 1) {
      if ((ns1 & 1) == 0) {
        std::uint32_t stats = mem_.ExpandUnits(Stats(ctx), ns1 >> 1);
        if (stats == 0) return false;
        SetStats(ctx, stats);
      }
      unsigned summ = Summ(ctx);
      SetSumm(ctx, summ + (2 * ns1 < ns) + 2 * ((4 * ns1 <= ns) & (summ <= 8 * ns1)));
    } else {
      std::uint32_t stats = mem_.AllocUnits(0);
      if (stats == 0) return false;
      CopyState(stats, OneState(ctx));
      SetStats(ctx, stats);
      unsigned f = Freq(stats);
      SetFreq(stats, f < kMaxFreq / 4 - 1 ? f * 2 : kMaxFreq - 4);
      SetSumm(ctx, Freq(stats) + initEsc_ + (ns > 3));
    }
    unsigned summ = Summ(ctx);
    unsigned cf = 2 * freq * (summ + 6), sf = s0 + summ;
    if (cf < 6 * sf) {
      cf = 1 + (cf > sf) + (cf >= 4 * sf);
      SetSumm(ctx, summ + 3);
    } else {
      cf = 4 + (cf >= 9 * sf) + (cf >= 12 * sf) + (cf >= 15 * sf);
      SetSumm(ctx, summ + cf);
    }
    std::uint32_t s = Stats(ctx) + ns1 * kStateSize;
    SetSuccessor(s, successor);
    SetSymbol(s, symbol);
    SetFreq(s, cf);
    SetNumStats(ctx, ns1 + 1);
  }
  return true;
}

}  // namespace suite
