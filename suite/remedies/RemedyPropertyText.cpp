/*
 * Composes the readable text of one property record and finds the spans to mark in it. The kingdom
 * field decides which lines appear, and an unlisted kingdom gives an empty text. The marks are
 * found by searching the finished text for the labels and names, so they must be computed from the
 * very string that is displayed, and again whenever it changes.
 */
#include "suite/remedies/RemedyPropertyText.h"

#include <algorithm>
#include <cctype>

namespace suite {

namespace {

constexpr const char* kBlanks = "     ";

// These must be spelled as in the Line() calls of RemedyPropertyText. The marks are found by
// searching for them, so a label changed in one place alone would silently lose its mark.
const char* const kLabels[] = {"Remedy",     "Full Name",     "Kingdom",  "Basic Properties",
                               "Class Type", "Specific Type", "Elements", "Common Group"};

std::string ValueOf(const FullPropEntry& record, PropertyField field) {
  const std::string& value = record.fields[field];
  return value == "$" ? std::string() : value;
}

std::string Line(const char* separator, const char* label, const std::string& value, const char* colon = " :") {
  return std::string(separator) + " " + label + colon + kBlanks + value;
}

// "(a)(b)" becomes "(a) (b) ", with a blank after the last parenthesis too.
std::string SpaceAfterParentheses(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == ')') out += ' ';
  }
  return out;
}

// The cast is needed because std::isalnum is undefined for negative values, which a plain char
// above 127 can have.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// The index doubles as the ListKingdom value. Unlike DerivePropertyTicks this matches case, so a
// record saying "plant" ticks the Plant box but gives -1 here and therefore an empty text.
int ListKingdomIndex(std::string_view kingdom) {
  for (std::size_t k = 0; k < kListKingdomNames.size(); ++k)
    if (kingdom == kListKingdomNames[k]) return int(k);
  return -1;
}

const char* KingdomPictureFile(ListKingdom kingdom) {
  static const char* const files[] = {"plantRemlist.dat", "animalRemlist.dat", "mineralRemlist.dat",
                                      "generalRemList.dat"};
  return files[static_cast<int>(kingdom)];
}

std::string RemedyPropertyText(const FullPropEntry& record) {
  const int kingdom = ListKingdomIndex(record.fields[kPropKingdom]);
  if (kingdom < 0) return {};
  const auto& f = record.fields;
  std::string text = Line("\n", "Remedy", f[kPropAbbreviation]) + Line("\n\n", "Full Name", f[kPropFullName]);
  if (kingdom == int(ListKingdom::General)) {
    text += Line("\n\n", "Basic Properties", ValueOf(record, kPropBasicProperties)) +
            Line("\n\n", "Class Type", ValueOf(record, kPropClassType)) +
            Line("\n\n", "Specific Type", ValueOf(record, kPropSpecificType), " : ");
  } else {
    text += Line("\n\n", "Kingdom", f[kPropKingdom]) +
            Line("\n\n", "Basic Properties", ValueOf(record, kPropBasicProperties));
    if (kingdom == int(ListKingdom::Mineral))
      text += Line("\n\n", "Elements", SpaceAfterParentheses(ValueOf(record, kPropElements))) +
              Line("\n\n", "Common Group", ValueOf(record, kPropCommonGroup));
    else
      text += Line("\n\n", "Class Type", ValueOf(record, kPropClassType)) +
              Line("\n\n", "Specific Type", ValueOf(record, kPropSpecificType));
  }
  // ValueOf blanks just those fields that are exactly "$"; this removes the sign from within
  // longer values and from the fields added without ValueOf.
  text.erase(std::remove(text.begin(), text.end(), '$'), text.end());
  return text;
}

std::size_t FindWholeWord(std::string_view text, std::string_view word) {
  // An empty word would be found at once, and front() and back() below are undefined on an empty
  // view.
  if (word.empty()) return std::string_view::npos;
  // A hit inside a longer word is passed over and the search resumes one character on: "Ars" in
  // "Arsenicum Ars" is rejected at 0 and found at 10.
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    // A neighbouring letter matters only where the word itself has a word character at that edge,
    // so a word ending in "." may be followed directly by a letter.
    const bool startsWord = at == 0 || !IsWordChar(text[at - 1]) || !IsWordChar(word.front());
    const bool endsWord = end == text.size() || !IsWordChar(text[end]) || !IsWordChar(word.back());
    if (startsWord && endsWord) return at;
  }
  return std::string_view::npos;
}

std::vector<PropertyTextMark> PropertyTextMarks(std::string_view text, std::string_view abbreviation,
                                                std::string_view fullName) {
  std::vector<PropertyTextMark> marks;
  auto mark = [&](std::string_view word, bool label) {
    const std::size_t at = FindWholeWord(text, word);
    if (at != std::string_view::npos) marks.push_back({at, word.size(), label});
  };
  // Labels that the record's kingdom leaves out are not found and add no mark. The marks come in
  // search order, not by position: the abbreviation follows the labels in the list although it
  // stands near the top of the text.
  for (const char* label : kLabels) mark(label, true);
  mark(abbreviation, false);
  mark(fullName, false);
  return marks;
}

}  // namespace suite
