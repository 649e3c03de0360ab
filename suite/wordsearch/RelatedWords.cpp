#include "suite/wordsearch/RelatedWords.h"

#include <algorithm>

#include "suite/wordsearch/CrossRefFile.h"
#include "platform/base/Text.h"

namespace suite {

RelatedWord ParseRelatedLine(std::string_view line) {
  RelatedWord out;
  const bool vital = line.find('!') != std::string_view::npos, essential = line.find('~') != std::string_view::npos;
  if (vital || essential) out.classes = (vital ? kVitalWords : 0u) | (essential ? kEssentialWords : 0u);
  out.stars = line.find("**") != std::string_view::npos ? 2 : line.find('*') != std::string_view::npos ? 1 : 0;
  std::string word;
  for (char c : line)
    if (c != '!' && c != '~' && c != '*') word += c;
  out.word = platform::Trim(word);
  return out;
}

std::string StripWordMarks(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && line.front() == '!') line.remove_prefix(1);
  while (!line.empty() && line.front() == '~') line.remove_prefix(1);
  std::string out;
  std::copy_if(line.begin(), line.end(), std::back_inserter(out), [](char c) { return c != '*'; });
  return out;
}

std::vector<RelatedWord> ReadRelatedWords(const DictionarySet& set, const CWordEntry& entry, unsigned mask) {
  std::vector<RelatedWord> out;
  for (const auto& line : set.ItemLines(entry.begin, entry.end).lines) {
    RelatedWord word = ParseRelatedLine(line);
    if ((word.classes & mask) != 0 && !word.word.empty()) out.push_back(std::move(word));
  }
  return out;
}

RelatedWordsResult RelatedWordsOf(const std::filesystem::path& dataRoot, std::string_view word, unsigned mask) {
  CCrossRefFile lookup(word);
  RelatedWordsResult result;
  if (lookup.Lookup(dataRoot, kRelatedWordSet) == 0) return result;
  result.entry = lookup.Entries().front();
  DictionarySet set(dataRoot, kRelatedWordSet);
  result.words = ReadRelatedWords(set, *result.entry, mask);
  return result;
}

}  // namespace suite
