/*
 * Turns a remedy range or a screen print into numbered pages, and judges the range texts a user
 * typed. PlanRepPrint checks nothing itself, so typed texts have to pass CheckPrintRange first.
 * One helper cuts both axes into pieces, which are then crossed with the remedies outermost.
 * Positions stay 0-based until their texts are made.
 */
#include "suite/repertorisation/RepPrintPlan.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace suite {

namespace {

// Pieces of `count` items, at most `size` each: the first index and length of every piece.
std::vector<std::pair<int, int>> Pieces(int first, int count, int size) {
  std::vector<std::pair<int, int>> pieces;
  // The last piece takes the remainder: 21 symptoms at 20 a page give (0, 20) and (20, 1). A count
  // of zero or less gives no piece.
  for (int done = 0; done < count; done += size) pieces.emplace_back(first + done, std::min(size, count - done));
  return pieces;
}

std::string RangeText(const char* what, int first, int count) {
  return std::string(what) + " " + std::to_string(first + 1) + " to " + std::to_string(first + count);
}

// from_chars takes a minus but no plus, so one leading plus is dropped first. The whole text must
// be used up: "12a", "12 " and a number too large for int all give nullopt.
std::optional<int> SignedInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

RepPrintPlan PlanRepPrint(const RepPrintRange& range, int symptoms, int remedies) {
  RepPrintPlan plan;
  plan.totalSymptoms = "Total Symptoms :  " + std::to_string(symptoms);
  plan.totalRemedies = "Total Remedies :  " + std::to_string(remedies);
  const auto remedyPages = range.screenPrint ? Pieces(range.scrollPosition, kPrintColumns, kPrintColumns)
                                             : Pieces(range.from - 1, range.to - range.from + 1, kPrintColumns);
  const auto symptomPages = Pieces(0, symptoms, kPrintRows);
  // Needed before the loop because every page text carries it: 16 remedies by 21 symptoms make 2 x
  // 2 = 4 pages.
  const int total = int(remedyPages.size() * symptomPages.size());
  for (const auto& [firstRemedy, columns] : remedyPages)
    for (const auto& [firstSymptom, rows] : symptomPages) {
      RepPrintPage page;
      page.number = int(plan.pages.size()) + 1;
      page.firstRemedy = firstRemedy;
      page.remedyColumns = columns;
      page.firstSymptom = firstSymptom;
      page.symptomRows = rows;
      page.symptomRange = RangeText("Symptoms", firstSymptom, rows);
      page.remedyRange = range.screenPrint ? "Screen Print" : RangeText("Remedies", firstRemedy, columns);
      page.pageText = "page " + std::to_string(page.number) + " of " + std::to_string(total);
      plan.pages.push_back(std::move(page));
    }
  return plan;
}

std::optional<RangeRefusal> CheckPrintRange(std::string_view fromText, std::string_view toText, int total) {
  using R = RangeRefusal;
  const char* kRange = "Please enter proper range.";
  const char* kNumeric = "Please Enter Numeric Values Only";
  // TO is read before FROM, so when both boxes are bad the user hears about TO.
  if (toText.empty()) return R{kRange, R::To, false};
  const std::optional<int> to = SignedInteger(toText);
  if (!to) return R{kNumeric, R::To};
  if (fromText.empty()) return R{kRange, R::From, false};
  const std::optional<int> from = SignedInteger(fromText);
  if (!from) return R{kNumeric, R::From};
  if (*to < 0) return R{"TO REMEDY number can not be negative .", R::To};
  if (*from <= 0) return R{"FROM REMEDY number can not be negative .", R::From};
  if (*to > total) return R{"Selected range of Remedies is \nmore than the total no. of Remedies", R::To};
  // TO = 0 passes the sign check above and is refused here, since FROM is at least 1 by now.
  if (*from > *to) return R{"FROM REMEDY must be less than \nor equal to TO REMEDY.", R::From};
  return std::nullopt;
}

}  // namespace suite
