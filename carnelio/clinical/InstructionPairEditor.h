#pragma once
// The sub-heading/body pairs of the Add Patient Instruction dialog: an ordered list walked one pair at a time
// through two boxes. The index runs from 0 to the number of stored pairs; index == count is the place of a
// new pair not yet stored. Every step takes what the boxes hold now and gives what they show next.
#include <vector>

#include "carnelio/clinical/InstructionSheet.h"

namespace carnelio {

class InstructionPairEditor {
 public:
  InstructionPairEditor() = default;
  explicit InstructionPairEditor(std::vector<InstructionPair> pairs) : m_pairs(std::move(pairs)) {}

  // Stores the boxes and moves one on (a new pair only when something was typed).
  InstructionPair Forward(const InstructionPair& boxes);
  // Stores the boxes and moves one back; nothing at the first pair.
  InstructionPair Back(const InstructionPair& boxes);
  // Keeps the boxes, then puts an empty pair before the current stored one and shows it.
  InstructionPair Insert(const InstructionPair& boxes);
  // Removes the current stored pair and shows its neighbour; on a new pair only empties the boxes.
  InstructionPair Delete(const InstructionPair& boxes);
  // Stores what the boxes hold without moving (Save): Forward, then Back.
  InstructionPair Keep(const InstructionPair& boxes) { return Back(Forward(boxes)); }

  // The pair the boxes show first: the first stored pair, or an empty new one.
  InstructionPair Current() const;
  const std::vector<InstructionPair>& Pairs() const { return m_pairs; }
  int Index() const { return m_nIndex; }
  int Count() const { return int(m_pairs.size()); }

 private:
  bool AtNewPair() const { return m_nIndex == Count(); }

  std::vector<InstructionPair> m_pairs;
  int m_nIndex = 0;
};

}  // namespace carnelio
