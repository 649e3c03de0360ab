#pragma once
// The rubrics queued for one combined symptom: their texts and remedy bytes, in the order queued.
#include <string>
#include <vector>

namespace lumetra {

inline constexpr const char* kAlreadyQueuedForCombine = "This symptom already recorded for Combine Symptom";
inline constexpr const char* kNoRemedyToCombine = "This symptom does not have any remedy";

class CombineQueue {
 public:
  // Queues the rubric, or returns why not (a text already queued, a rubric without remedies); nothing is queued
  // on a refusal.
  std::string Add(const std::string& text, const std::string& remedyBytes);
  const std::vector<std::string>& Texts() const { return m_texts; }
  const std::vector<std::string>& Remedies() const { return m_remedies; }
  void Clear();

  // The number of recorded symptoms when the first rubric of this combination was queued.
  std::size_t baseCount = 0;

 private:
  std::vector<std::string> m_texts;
  std::vector<std::string> m_remedies;
};

}  // namespace lumetra
