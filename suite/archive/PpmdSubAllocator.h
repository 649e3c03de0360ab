#pragma once
// The memory of the compression model: one block addressed by 32-bit offsets, whatever the machine's pointer
// size. The bottom of the block is the text area, which holds the raw history bytes; above it lie 12-byte
// units, handed out in 38 size classes (1, 2, 3, 4, 6, 8, 10, 12, 15, 18, 21, 24, then steps of 4 up to 128
// units), each class with its own free list. Contexts come from the top of the free gap between the two
// areas, symbol lists from its bottom. Where blocks are placed decides when the model runs out of memory and
// restarts, so every size and offset here is part of the stream format.
#include <array>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <memory>

namespace suite {

class PpmdSubAllocator {
 public:
  static constexpr std::uint32_t kUnitSize = 12;
  static constexpr unsigned kNumIndexes = 38;
  // Bytes past the end of the block that may be read (never used): room for reading a list a few records at a
  // time.
  static constexpr std::uint32_t kReadSlack = 64;

  // How the model memory is taken from the system. Filled: every page at once, so the coder meets no page fault
  // of its own (the programs). OnFirstTouch: each page when it is first touched, so a model sized for megabytes
  // that codes a few kilobytes pays only for those (tests that pack thousands of small packages ask for it).
  enum class Memory { Filled, OnFirstTouch };
  // For the whole process, from the next model made; Filled unless a test asks otherwise.
  static void SetMemory(Memory memory);

  // Reserves `size` bytes of model memory; throws std::bad_alloc.
  explicit PpmdSubAllocator(std::uint32_t size);

  // Empties the block: free lists cleared, the text area at the bottom, the gap spanning the units area.
  void Reset();

  // Offset 0 is never a block or a text position, so it serves as the null reference.
  std::uint8_t Byte(std::uint32_t ref) const { return heap_[ref]; }
  const std::uint8_t* Data() const { return heap_.get(); }
  void SetByte(std::uint32_t ref, std::uint8_t v) { heap_[ref] = v; }
  std::uint16_t U16(std::uint32_t ref) const {
    std::uint16_t v;
    std::memcpy(&v, &heap_[ref], 2);
    return v;
  }
  void SetU16(std::uint32_t ref, std::uint16_t v) { std::memcpy(&heap_[ref], &v, 2); }
  std::uint32_t U32(std::uint32_t ref) const {
    std::uint32_t v;
    std::memcpy(&v, &heap_[ref], 4);
    return v;
  }
  void SetU32(std::uint32_t ref, std::uint32_t v) { std::memcpy(&heap_[ref], &v, 4); }
  void CopyBytes(std::uint32_t to, std::uint32_t from, std::uint32_t n) { std::memmove(&heap_[to], &heap_[from], n); }
  void CopyUnits(std::uint32_t to, std::uint32_t from, unsigned units) { CopyBytes(to, from, units * kUnitSize); }

  static unsigned IndexOf(unsigned units) { return kUnits2Index[units - 1]; }
  static unsigned UnitsOf(unsigned index) { return kIndex2Units[index]; }

  // Each returns 0 when memory has run out.
  std::uint32_t AllocContext();
  std::uint32_t AllocUnits(unsigned index);
  // Moves a block of `oldUnits` to the class of one unit more when that is a different class.
  std::uint32_t ExpandUnits(std::uint32_t block, unsigned oldUnits);
  std::uint32_t ShrinkUnits(std::uint32_t block, unsigned oldUnits, unsigned newUnits);
  void FreeUnits(std::uint32_t block, unsigned units) { InsertNode(block, IndexOf(units)); }

  // The text area: the model appends each byte it has seen and points into it as long as a context has not
  // been built for a position.
  std::uint32_t TextPos() const { return text_; }
  std::uint32_t TextStart() const { return kHeapStart; }
  void AppendText(std::uint8_t symbol) { heap_[text_++] = symbol; }
  void UnappendText() { --text_; }
  bool TextFull() const { return text_ >= unitsStart_; }

 private:
  static constexpr std::uint32_t kHeapStart = 4;
  static const std::array<std::uint8_t, kNumIndexes> kIndex2Units;
  static const std::array<std::uint8_t, 128> kUnits2Index;

  void InsertNode(std::uint32_t block, unsigned index);
  std::uint32_t RemoveNode(unsigned index);
  void SplitBlock(std::uint32_t block, unsigned oldIndex, unsigned newIndex);
  // Inserts a block of any number of units into the free lists, cut into blocks of the class sizes.
  void InsertRun(std::uint32_t block, unsigned units);
  std::uint32_t AllocUnitsRare(unsigned index);
  void GlueFreeBlocks();

  // Zeroed pages from the system, taken as SetMemory says.
  struct Unmap {
    std::size_t bytes;
    void operator()(std::uint8_t* block) const;
  };
  static std::size_t HeapBytes(std::uint32_t size);
  std::unique_ptr<std::uint8_t[], Unmap> heap_;
  std::uint32_t size_;
  std::array<std::uint32_t, kNumIndexes> freeList_{};
  std::uint32_t text_ = 0, unitsStart_ = 0, loUnit_ = 0, hiUnit_ = 0;
  unsigned glueCount_ = 0;
};

}  // namespace suite
