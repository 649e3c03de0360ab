/*
 * Finds the dictionary entry of a word and turns its item lines into related words, filtered by
 * class. RelatedWordsOf does the look-up and hands the entry's offsets to ReadRelatedWords, which
 * parses line by line. The two functions at the end build on it for callers with different needs:
 * one returns the raw lines and throws on failure, the other returns plain words and carries a
 * look-up failure inside its result.
 */
#include "suite/wordsearch/RelatedWords.h"

#include <algorithm>

#include "suite/dataroot/ReportedError.h"
#include "suite/wordsearch/CrossRefFile.h"
#include "platform/base/Text.h"

namespace suite {

RelatedWord ParseRelatedLine(std::string_view line) {
  RelatedWord out;
  const bool vital = line.find('!') != std::string_view::npos, essential = line.find('~') != std::string_view::npos;
  // Without a mark the default class, Rest, stays. "!~Ache*" gives classes 1 | 2 = 3, one star and
  // the word "Ache".
  if (vital || essential) out.classes = (vital ? kVitalWords : 0u) | (essential ? kEssentialWords : 0u);
  out.stars = line.find("**") != std::string_view::npos ? 2 : line.find('*') != std::string_view::npos ? 1 : 0;
  std::string word;
  for (char c : line)
    if (c != '!' && c != '~' && c != '*') word += c;
  out.word = platform::Trim(word);
  return out;
}

// Unlike ParseRelatedLine, this removes "!" and "~" only at the front and in that order: "!~Ache*"
// becomes "Ache", but "~!Ache" becomes "!Ache".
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
    // One shared bit is enough, so a word that is both Vital and Essential passes a mask for
    // either. Lines made up of marks alone are dropped.
    if ((word.classes & mask) != 0 && !word.word.empty()) out.push_back(std::move(word));
  }
  return out;
}

RelatedWordsResult RelatedWordsOf(const std::filesystem::path& dataRoot, std::string_view word, unsigned mask) {
  CCrossRefFile lookup(word);
  RelatedWordsResult result;
  if (lookup.Lookup(dataRoot, kRelatedWordSet) == 0) return result;
  // front() is valid here: a count above 0 means that at least one entry was stored, since Lookup
  // starts with empty lists.
  result.entry = lookup.Entries().front();
  // Lookup keeps no set open, so it is opened again; the entry's offsets hold only for the set
  // they came from.
  DictionarySet set(dataRoot, kRelatedWordSet);
  result.words = ReadRelatedWords(set, *result.entry, mask);
  return result;
}

std::optional<std::vector<std::string>> RelatedEntryLines(const std::filesystem::path& dataRoot,
                                                          const std::string& word) {
  try {
    const RelatedWordsResult found = RelatedWordsOf(dataRoot, word, kAllRelatedWords);
    // A word without an entry gives nothing, whereas an entry without item lines gives an empty
    // list.
    if (!found.entry) return std::nullopt;
    const DictionarySet set(dataRoot, kRelatedWordSet);
    return set.ItemLines(found.entry->begin, found.entry->end).lines;
  } catch (const LookupError&) {
  } catch (const DictionaryFileError&) {
  }
  // Reached only from the two empty handlers above, as each path through the try block returns.
  // The message names the ".xrf" path whichever file of the set failed.
  const auto path = DictionarySet::FilePath(dataRoot, kRelatedWordSet, ".xrf");
  throw ReportedError(platform::PromptRequest{"Error opening File", path.string()});
}

MmRelatedWords VitalRelatedWords(const std::filesystem::path& dataRoot, const std::string& word) {
  MmRelatedWords related;
  try {
    // Words with no star or one star are kept; two stars mean that neither index has the word, so
    // searching for it would find nothing.
    for (RelatedWord& r : RelatedWordsOf(dataRoot, word, kVitalWords).words)
      if (r.stars < 2) related.words.push_back(std::move(r.word));
  } catch (const LookupError& e) {
    related.error = EngineMessage{e.text, e.caption};
  }
  return related;
}

}  // namespace suite
