#pragma once
// Passes over a context's list of 6-byte symbol records (symbol, frequency, successor) that count only the open
// symbols, ten records (60 bytes) per step: the 256-byte mask (0xFF open, 0 masked) is looked up for every
// byte of a step at once by byte permutes, on processors that have them (HaveMaskedScan).
#include <atomic>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LUMETRA_PPMD_MASKED_SCAN 1
#endif

namespace suite::ppmdscan {

// Cleared, the coder takes the list path even where the processor has the byte permutes, as it does on one that
// has not: the tests run both paths on the same machine. The streams are the same either way.
inline std::atomic<bool>& MaskedScanAllowed() {
  static std::atomic<bool> allowed{true};
  return allowed;
}

inline constexpr unsigned kRecordSize = 6, kStep = 10;

// One bit for byte `offset` of each record of a step.
constexpr std::uint64_t RecordPlaces(unsigned offset) {
  std::uint64_t places = 0;
  for (unsigned k = 0; k < kStep; ++k) places |= std::uint64_t{1} << (k * kRecordSize + offset);
  return places;
}

#if defined(LUMETRA_PPMD_MASKED_SCAN)

inline bool HaveMaskedScan() {
  static const bool have =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return have && MaskedScanAllowed().load(std::memory_order_relaxed);
}

#define LUMETRA_PPMD_SCAN_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

struct MaskTable {
  LUMETRA_PPMD_SCAN_TARGET explicit MaskTable(const std::uint8_t* mask)
      : low0(_mm512_loadu_si512(mask)),
        low1(_mm512_loadu_si512(mask + 64)),
        high0(_mm512_loadu_si512(mask + 128)),
        high1(_mm512_loadu_si512(mask + 192)) {}
  __m512i low0, low1, high0, high1;
};

// The open frequencies of the first `records` (at most kStep) records of a step, as eight partial sums.
LUMETRA_PPMD_SCAN_TARGET inline __m512i StepOpenFreqs(const std::uint8_t* step, unsigned records,
                                                      const MaskTable& table) {
  const __mmask64 bytes = (std::uint64_t{1} << (records * kRecordSize)) - 1;
  const __m512i data = _mm512_maskz_loadu_epi8(bytes, step);
  // Each symbol moved one byte up, onto its frequency, and replaced by its mask byte.
  const __m512i symbols = _mm512_maskz_loadu_epi8(bytes << 1, step - 1);
  const __m512i low = _mm512_permutex2var_epi8(table.low0, symbols, table.low1);
  const __m512i high = _mm512_permutex2var_epi8(table.high0, symbols, table.high1);
  const __m512i open = _mm512_mask_blend_epi8(_mm512_movepi8_mask(symbols), low, high);
  const __mmask64 freqPlaces = RecordPlaces(1);
  const __m512i freqs = _mm512_maskz_mov_epi8(freqPlaces, _mm512_and_si512(data, open));
  return _mm512_sad_epu8(freqs, _mm512_setzero_si512());
}

// The partial sums added up.
LUMETRA_PPMD_SCAN_TARGET inline std::uint32_t Total(__m512i sums) {
  sums = _mm512_add_epi64(sums, _mm512_maskz_shuffle_i64x2(0xFF, sums, sums, 0x4E));  // halves swapped
  sums = _mm512_add_epi64(sums, _mm512_maskz_shuffle_i64x2(0xFF, sums, sums, 0xB1));  // quarters swapped
  sums = _mm512_add_epi64(sums, _mm512_maskz_shuffle_epi32(0xFFFF, sums, _MM_PERM_BADC));
  return static_cast<std::uint32_t>(_mm512_cvtsi512_si32(sums));
}

// The frequencies of the open symbols among the first `count` records summed.
LUMETRA_PPMD_SCAN_TARGET inline std::uint32_t OpenFreqs(const std::uint8_t* list, unsigned count,
                                                        const std::uint8_t* mask) {
  const MaskTable table(mask);
  __m512i sums = _mm512_setzero_si512();
  for (; count >= kStep; count -= kStep, list += kStep * kRecordSize)
    sums = _mm512_add_epi64(sums, StepOpenFreqs(list, kStep, table));
  if (count != 0) sums = _mm512_add_epi64(sums, StepOpenFreqs(list, count, table));
  return Total(sums);
}

// The index of the record holding `symbol` among the first `count`, or `count` when none does.
LUMETRA_PPMD_SCAN_TARGET inline unsigned FindSymbol(const std::uint8_t* list, unsigned count, unsigned symbol) {
  const __m512i wanted = _mm512_set1_epi8(static_cast<char>(symbol));
  constexpr std::uint64_t kSymbolPlaces = RecordPlaces(0);
  for (unsigned i = 0; i < count; i += kStep, list += kStep * kRecordSize) {
    const unsigned records = count - i < kStep ? count - i : kStep;
    const __mmask64 bytes = (std::uint64_t{1} << (records * kRecordSize)) - 1;
    const std::uint64_t found =
        _mm512_mask_cmpeq_epi8_mask(bytes, _mm512_maskz_loadu_epi8(bytes, list), wanted) & kSymbolPlaces;
    if (found != 0) return i + static_cast<unsigned>(__builtin_ctzll(found)) / kRecordSize;
  }
  return count;
}

// The index of the open record whose interval holds `cumulative` (less than the open frequencies' sum), and in
// `below` the frequency of the open records before it.
LUMETRA_PPMD_SCAN_TARGET inline unsigned FindOpenCumulative(const std::uint8_t* list, unsigned count,
                                                            const std::uint8_t* mask, std::uint32_t cumulative,
                                                            std::uint32_t& below) {
  const MaskTable table(mask);
  std::uint32_t low = 0;
  unsigned i = 0;
  for (; i < count; i += kStep, list += kStep * kRecordSize) {
    const unsigned records = count - i < kStep ? count - i : kStep;
    const std::uint32_t sum = Total(StepOpenFreqs(list, records, table));
    if (cumulative < low + sum) break;
    low += sum;
  }
  for (;; ++i, list += kRecordSize) {
    const std::uint32_t freq = list[1] & mask[list[0]];
    if (cumulative < low + freq) break;
    low += freq;
  }
  below = low;
  return i;
}

#undef LUMETRA_PPMD_SCAN_TARGET

#else

inline bool HaveMaskedScan() { return false; }
inline std::uint32_t OpenFreqs(const std::uint8_t*, unsigned, const std::uint8_t*) { return 0; }
inline unsigned FindSymbol(const std::uint8_t*, unsigned count, unsigned) { return count; }
inline unsigned FindOpenCumulative(const std::uint8_t*, unsigned, const std::uint8_t*, std::uint32_t,
                                   std::uint32_t& below) {
  below = 0;
  return 0;
}

#endif

}  // namespace suite::ppmdscan
