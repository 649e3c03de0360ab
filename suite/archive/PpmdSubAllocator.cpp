#include "suite/archive/PpmdSubAllocator.h"

#include <sys/mman.h>

#include <atomic>
#include <new>

namespace suite {

namespace {

constexpr std::array<std::uint8_t, PpmdSubAllocator::kNumIndexes> MakeIndex2Units() {
  std::array<std::uint8_t, PpmdSubAllocator::kNumIndexes> units{};
  unsigned k = 0;
  for (unsigned i = 0; i < units.size(); ++i) {
    k += i >= 12 ? 4 : (i >> 2) + 1;
    units[i] = static_cast<std::uint8_t>(k);
  }
  return units;
}

constexpr std::array<std::uint8_t, 128> MakeUnits2Index(const std::array<std::uint8_t, 38>& index2Units) {
  std::array<std::uint8_t, 128> index{};
  unsigned i = 0;
  for (unsigned units = 1; units <= 128; ++units) {
    if (index2Units[i] < units) ++i;
    index[units - 1] = static_cast<std::uint8_t>(i);
  }
  return index;
}

// Free-list nodes: the next free block of the class in the first four bytes. While free blocks are merged, a
// node is a stamp (0xFFFF), its size in units and the links of a doubly linked list.
constexpr std::uint16_t kFreeStamp = 0xFFFF;
constexpr std::uint32_t kNodeUnits = 2, kNodeNext = 4, kNodePrev = 8;

}  // namespace

const std::array<std::uint8_t, PpmdSubAllocator::kNumIndexes> PpmdSubAllocator::kIndex2Units = MakeIndex2Units();
const std::array<std::uint8_t, 128> PpmdSubAllocator::kUnits2Index = MakeUnits2Index(MakeIndex2Units());

namespace {

std::atomic<PpmdSubAllocator::Memory> memoryTaken{PpmdSubAllocator::Memory::Filled};

std::uint8_t* MapZeroed(std::size_t bytes) {
  const int populate = memoryTaken.load() == PpmdSubAllocator::Memory::Filled ? MAP_POPULATE : 0;
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return static_cast<std::uint8_t*>(block);
}

}  // namespace

void PpmdSubAllocator::SetMemory(Memory memory) { memoryTaken.store(memory); }

std::size_t PpmdSubAllocator::HeapBytes(std::uint32_t size) {
  return std::size_t(kHeapStart) + size + kUnitSize + kReadSlack;
}

void PpmdSubAllocator::Unmap::operator()(std::uint8_t* block) const { ::munmap(block, bytes); }

PpmdSubAllocator::PpmdSubAllocator(std::uint32_t size)
    : heap_(MapZeroed(HeapBytes(size)), Unmap{HeapBytes(size)}), size_(size) {
  Reset();
}

void PpmdSubAllocator::Reset() {
  freeList_.fill(0);
  text_ = kHeapStart;
  hiUnit_ = text_ + size_;
  loUnit_ = unitsStart_ = hiUnit_ - size_ / 8 / kUnitSize * 7 * kUnitSize;
  glueCount_ = 0;
}

void PpmdSubAllocator::InsertNode(std::uint32_t block, unsigned index) {
  SetU32(block, freeList_[index]);
  freeList_[index] = block;
}

std::uint32_t PpmdSubAllocator::RemoveNode(unsigned index) {
  std::uint32_t block = freeList_[index];
  freeList_[index] = U32(block);
  return block;
}

void PpmdSubAllocator::SplitBlock(std::uint32_t block, unsigned oldIndex, unsigned newIndex) {
  InsertRun(block + UnitsOf(newIndex) * kUnitSize, UnitsOf(oldIndex) - UnitsOf(newIndex));
}

void PpmdSubAllocator::InsertRun(std::uint32_t block, unsigned units) {
  for (; units > 128; units -= 128, block += 128 * kUnitSize) InsertNode(block, kNumIndexes - 1);
  unsigned index = IndexOf(units);
  if (UnitsOf(index) != units) {
    // No class fits: the largest class below, and the few units above it in a small class of their own.
    unsigned rest = units - UnitsOf(--index);
    InsertNode(block + (units - rest) * kUnitSize, rest - 1);
  }
  InsertNode(block, index);
}

std::uint32_t PpmdSubAllocator::AllocContext() {
  if (hiUnit_ != loUnit_) return hiUnit_ -= kUnitSize;
  if (freeList_[0] != 0) return RemoveNode(0);
  return AllocUnitsRare(0);
}

std::uint32_t PpmdSubAllocator::AllocUnits(unsigned index) {
  if (freeList_[index] != 0) return RemoveNode(index);
  std::uint32_t bytes = UnitsOf(index) * kUnitSize;
  if (bytes <= hiUnit_ - loUnit_) {
    std::uint32_t block = loUnit_;
    loUnit_ += bytes;
    return block;
  }
  return AllocUnitsRare(index);
}

std::uint32_t PpmdSubAllocator::AllocUnitsRare(unsigned index) {
  if (glueCount_ == 0) {
    glueCount_ = 255;
    GlueFreeBlocks();
    if (freeList_[index] != 0) return RemoveNode(index);
  }
  unsigned larger = index;
  do {
    if (++larger == kNumIndexes) {
      --glueCount_;
      std::uint32_t bytes = UnitsOf(index) * kUnitSize;
      return unitsStart_ - text_ > bytes ? (unitsStart_ -= bytes) : 0;
    }
  } while (freeList_[larger] == 0);
  std::uint32_t block = RemoveNode(larger);
  SplitBlock(block, larger, index);
  return block;
}

std::uint32_t PpmdSubAllocator::ExpandUnits(std::uint32_t block, unsigned oldUnits) {
  unsigned oldIndex = IndexOf(oldUnits), newIndex = IndexOf(oldUnits + 1);
  if (oldIndex == newIndex) return block;
  std::uint32_t moved = AllocUnits(newIndex);
  if (moved != 0) {
    CopyUnits(moved, block, oldUnits);
    InsertNode(block, oldIndex);
  }
  return moved;
}

std::uint32_t PpmdSubAllocator::ShrinkUnits(std::uint32_t block, unsigned oldUnits, unsigned newUnits) {
  unsigned oldIndex = IndexOf(oldUnits), newIndex = IndexOf(newUnits);
  if (oldIndex == newIndex) return block;
  if (freeList_[newIndex] != 0) {
    std::uint32_t moved = RemoveNode(newIndex);
    CopyUnits(moved, block, newUnits);
    InsertNode(block, oldIndex);
    return moved;
  }
  SplitBlock(block, oldIndex, newIndex);
  return block;
}

// Merges every run of adjacent free blocks into one and files the runs again. A used block never starts with
// the free stamp (a context starts with its symbol count, a symbol list with a frequency below 255), the
// bottom of the gap is marked, and the unit past the block holds the list head, so a run ends where the next
// block is not free.
void PpmdSubAllocator::GlueFreeBlocks() {
  const std::uint32_t head = kHeapStart + size_;
  SetU16(head, 0);
  SetU32(head + kNodeNext, head);
  SetU32(head + kNodePrev, head);
  if (loUnit_ != hiUnit_) heap_[loUnit_] = 0;

  auto unlink = [this](std::uint32_t node) {
    std::uint32_t next = U32(node + kNodeNext), prev = U32(node + kNodePrev);
    SetU32(prev + kNodeNext, next);
    SetU32(next + kNodePrev, prev);
  };
  // Every free block goes to the front of one list, so the list runs from the last block taken.
  for (unsigned index = 0; index < kNumIndexes; ++index) {
    while (freeList_[index] != 0) {
      std::uint32_t node = RemoveNode(index), first = U32(head + kNodeNext);
      SetU32(node + kNodeNext, first);
      SetU32(node + kNodePrev, head);
      SetU32(first + kNodePrev, node);
      SetU32(head + kNodeNext, node);
      SetU16(node, kFreeStamp);
      SetU16(node + kNodeUnits, UnitsOf(index));
    }
  }
  for (std::uint32_t node = U32(head + kNodeNext); node != head; node = U32(node + kNodeNext)) {
    for (;;) {
      std::uint32_t units = U16(node + kNodeUnits), after = node + units * kUnitSize;
      if (U16(after) != kFreeStamp || units + U16(after + kNodeUnits) >= 0x10000) break;
      unlink(after);
      SetU16(node + kNodeUnits, static_cast<std::uint16_t>(units + U16(after + kNodeUnits)));
    }
  }
  for (std::uint32_t node; (node = U32(head + kNodeNext)) != head;) {
    unlink(node);
    InsertRun(node, U16(node + kNodeUnits));
  }
}

}  // namespace suite
