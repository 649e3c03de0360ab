/*
 * Walks the pairs for a dialog that holds one pair in its boxes. Forward and Back write the boxes
 * into the list at the index before moving, so the caller must show each returned pair before the
 * next step, or the old boxes overwrite another pair.
 */
#include "carnelio/clinical/InstructionPairEditor.h"

namespace carnelio {
namespace {

bool IsBlank(const InstructionPair& boxes) { return boxes.subHeading.empty() && boxes.body.empty(); }

}  // namespace

InstructionPair InstructionPairEditor::Current() const { return AtNewPair() ? InstructionPair{} : m_pairs[m_nIndex]; }

InstructionPair InstructionPairEditor::Forward(const InstructionPair& boxes) {
  if (AtNewPair()) {
    if (IsBlank(boxes)) return boxes;
    m_pairs.push_back(boxes);
    m_nIndex = Count();
    return {};
  }
  if (m_nIndex == Count() - 1) {
    if (IsBlank(boxes)) return boxes;
    m_pairs[m_nIndex] = boxes;
    m_nIndex = Count();
    return {};
  }
  m_pairs[m_nIndex++] = boxes;
  return m_pairs[m_nIndex];
}

InstructionPair InstructionPairEditor::Back(const InstructionPair& boxes) {
  if (m_nIndex == 0) return boxes;
  if (AtNewPair()) {
    // The index stays where it was and now names the pair just stored, so the decrement below
    // shows the one before it: from index 2 of 2 pairs, storing makes 3 and shows index 1.
    if (!IsBlank(boxes)) m_pairs.push_back(boxes);
  } else {
    m_pairs[m_nIndex] = boxes;
  }
  return m_pairs[--m_nIndex];
}

InstructionPair InstructionPairEditor::Insert(const InstructionPair& boxes) {
  InstructionPair shown = boxes;
  if (AtNewPair()) shown = Keep(boxes);
  // Still at the new place only when the list is empty and nothing was typed.
  if (AtNewPair()) return shown;
  m_pairs[m_nIndex] = shown;
  m_pairs.insert(m_pairs.begin() + m_nIndex, InstructionPair{});
  return {};
}

InstructionPair InstructionPairEditor::Delete(const InstructionPair& boxes) {
  (void)boxes;
  if (AtNewPair()) return {};
  m_pairs.erase(m_pairs.begin() + m_nIndex);
  // Erasing the last pair leaves the index at the count, so it steps back; with no pairs left it
  // stays 0.
  if (m_nIndex == Count() && m_nIndex > 0) --m_nIndex;
  return Current();
}

}  // namespace carnelio
