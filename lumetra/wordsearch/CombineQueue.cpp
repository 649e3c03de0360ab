/*
 * Keeps two parallel lists, with a rubric's text and remedy bytes at the same index, by making
 * both refusal checks before either push.
 */
#include "lumetra/wordsearch/CombineQueue.h"

#include <algorithm>

namespace lumetra {

std::string CombineQueue::Add(const std::string& text, const std::string& remedyBytes) {
  if (std::find(m_texts.begin(), m_texts.end(), text) != m_texts.end()) return kAlreadyQueuedForCombine;
  if (remedyBytes.empty()) return kNoRemedyToCombine;
  m_texts.push_back(text);
  m_remedies.push_back(remedyBytes);
  return {};
}

void CombineQueue::Clear() {
  m_texts.clear();
  m_remedies.clear();
}

}  // namespace lumetra
