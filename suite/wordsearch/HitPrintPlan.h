#pragma once
// What printing a search hit puts on paper, in the printer font's units: x in widest-character widths, y in
// line heights. The title on page 1, the repertory, chapter and symptom (in pieces of 70 characters), the
// remedy count, then the remedies six to a row; a page ends after line 55 with its number.
#include <string>
#include <vector>

#include "suite/wordsearch/SearchHit.h"

namespace suite {

inline constexpr const char* kPrintTitle = "Kestrom Lumetra 8.0";
inline constexpr std::size_t kSymptomPieceChars = 70;

enum class HitPrintStyle { Title, Body, Remedy };

struct HitPrintItem {
  int page = 0;  // from 0
  int x = 0;
  int line = 0;
  std::string text;
  HitPrintStyle style = HitPrintStyle::Body;
  int grade = 0;  // of a remedy
};

std::vector<HitPrintItem> HitPrintPlan(const std::string& repertory, const std::string& chapter,
                                       const std::string& symptom, const std::vector<HitRemedy>& remedies);

inline int PrintedPages(const std::vector<HitPrintItem>& plan) { return plan.empty() ? 0 : plan.back().page + 1; }

}  // namespace suite
