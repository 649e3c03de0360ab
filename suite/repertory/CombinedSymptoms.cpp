/*
 * Merges the remedies of several rubrics into one combined symptom and stores it as the first
 * record of the Combsym chapter. A selection holds rubric texts and their remedy bytes in two
 * parallel lists; MergeRemedies turns the bytes into graded remedies, and CombinedRemedyBytes
 * encodes them again for the record. StoreCombinedSymptom rewrites the chapter first and then
 * appends the sources to the reference file, putting the chapter back when that append fails.
 * ParseReferences reads those lines back into a selection.
 */
#include "suite/repertory/CombinedSymptoms.h"

#include <algorithm>
#include <map>
#include <optional>

#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/AppendedLines.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr char kCannotOpenChapter[] = "Error opening new in Getfromfile file ";
constexpr char kFollowedBySublevel[] = "Can't insert, symptom followed by sublevel";
constexpr char kSublevelError[] = "Can't insert, symptom sublevel error";
constexpr char kBadRemedies[] = "Error in Remedies";
constexpr char kCannotWriteIni[] = "Error Writing to ini file";
constexpr char kCannotOpenReference[] = "Error reading Reference.txt file";

bool AbbreviationLess(const CombinedRemedy& a, const CombinedRemedy& b) {
  return platform::AsciiLowerCopy(a.abbreviation) < platform::AsciiLowerCopy(b.abbreviation);
}

// Every record in file order, read whole, from offset 2 along the next offsets.
std::vector<RubricRecord> ReadWholeChapter(const ChapterReader& reader) {
  std::vector<RubricRecord> records;
  std::uint32_t at = kFirstRecordOffset;
  // The count bounds the walk, so next offsets that form a loop cannot keep it running.
  for (std::size_t i = 0; i < reader.RecordCount(); ++i) {
    records.push_back(reader.ReadRecordAt(at, RecordCopy::Whole));
    if (records.back().next == at) break;
    at = records.back().next;
  }
  return records;
}

void AppendReferenceLines(const std::filesystem::path& path, const std::string& lines) {
  // A failed append becomes the exception type that StoreCombinedSymptom catches to restore the
  // chapter.
  if (!platform::AppendLines(path, lines)) throw CombineStoreError(kCannotOpenReference);
}

}  // namespace

// Returns an empty string when the rubric was added, otherwise the message for the user. A text
// already queued is reported before its bytes are looked at.
std::string CombineSelection::Choose(const std::string& text, const std::string& bytes) {
  if (std::find(texts.begin(), texts.end(), text) != texts.end()) return kAlreadyQueuedForCombine;
  if (bytes.empty()) return kNoRemedyToCombine;
  Add(text, bytes);
  return {};
}

bool CombineSelection::Remove(const std::string& text) {
  const auto at = std::find(texts.begin(), texts.end(), text);
  if (at == texts.end()) return false;
  // The position must be taken from `at` before the text is erased, since that erase invalidates
  // the iterator. Both lists lose the same index and stay in step.
  remedyBytes.erase(remedyBytes.begin() + (at - texts.begin()));
  texts.erase(at);
  return true;
}

std::vector<CombinedRemedy> MergeRemedies(const std::vector<std::string>& remedyLists, const CRemedyTable& table,
                                          RemedySort sort) {
  std::map<int, CombinedRemedy> byNumber;
  for (const std::string& list : remedyLists) {
    for (const RemedyEntry& entry : DecodeRemedyEntries(list)) {
      auto [it, added] = byNumber.try_emplace(entry.remedy);
      CombinedRemedy& r = it->second;
      if (added) {
        r.number = entry.remedy;
        table.GetAbbreviation(entry.remedy, r.abbreviation);
      }
      // The highest grade wins and grades are not summed: grades 1 and 3 from two lists give grade
      // 3 with a count of 2. The count rises per entry, so a remedy listed twice in one rubric
      // counts twice.
      r.grade = std::max(r.grade, entry.grade);
      ++r.rubricCount;
    }
  }
  std::vector<CombinedRemedy> merged;
  merged.reserve(byNumber.size());
  // The map yields ascending remedy numbers, and the stable sort keeps that order for remedies
  // that compare equal.
  for (auto& [number, remedy] : byNumber) merged.push_back(std::move(remedy));
  SortRemedies(merged, sort);
  return merged;
}

void SortRemedies(std::vector<CombinedRemedy>& remedies, RemedySort sort) {
  if (sort == RemedySort::Remedy) {
    std::stable_sort(remedies.begin(), remedies.end(), AbbreviationLess);
    return;
  }
  std::stable_sort(remedies.begin(), remedies.end(), [](const CombinedRemedy& a, const CombinedRemedy& b) {
    // Grade outweighs frequency: grade 3 in one rubric comes before grade 2 in five. The
    // abbreviation settles what is left.
    if (a.grade != b.grade) return a.grade > b.grade;
    if (a.rubricCount != b.rubricCount) return a.rubricCount > b.rubricCount;
    return AbbreviationLess(a, b);
  });
}

std::string CombinedRemedyBytes(const std::vector<CombinedRemedy>& remedies) {
  std::string bytes;
  for (const CombinedRemedy& r : remedies) AppendRemedyEntry(bytes, {r.grade, r.number});
  return bytes;
}

std::string CombinedName(const std::string& typed) { return "[CO] " + typed; }
// For a typed "fear" the name is "[CO] fear" and the record text "2 [CO] fear: ", with the level
// digit in front.
std::string CombinedRecordText(const std::string& combinedName) { return "2 " + combinedName + ": "; }

ChapterPaths CombinedChapterPaths(const std::filesystem::path& repdataRoot) {
  return ChapterPaths::FromBase(platform::ResolveDataPath(repdataRoot, "Combsym\\Combsym"));
}

std::filesystem::path ReferenceFilePath(const std::filesystem::path& repdataRoot) {
  return platform::ResolveDataPath(repdataRoot, "Combsym\\Reference.txt");
}

bool CombinedRecordExists(const ChapterPaths& chapter, std::string_view recordText) {
  bool found = false;
  ChapterReader(chapter).WalkInOrder([&](const RubricRecord& r) {
    // Overwritten for each record, but the walk stops at the first match, so a true value survives
    // to the end.
    found = platform::EqualsNoCase(r.text, recordText);
    return !found;
  });
  return found;
}

// An empty result means the insertion is allowed. `position` is the index the new record would
// take, so the record now there would follow it.
std::string CheckInsertion(const std::vector<RubricRecord>& records, std::size_t position, int level,
                           std::string_view remedyBytes) {
  // A following record one level deeper would become a child of the new one: inserting level 2
  // before a level-3 record is refused.
  if (position < records.size() && records[position].level == level + 1) return kFollowedBySublevel;
  // A record may go at most one level deeper than the one before it: level 4 after level 2 is
  // refused, level 3 is allowed. Going back up by any number of levels passes, as the difference
  // is then negative.
  if (position > 0 && position <= records.size() && level - records[position - 1].level > 1) return kSublevelError;
  if (remedyBytes.size() % kRemedyEntrySize != 0) return kBadRemedies;
  return {};
}

std::vector<std::string> StoreCombinedSymptom(const CombineStore& store, const std::string& recordText,
                                              const std::string& remedyBytes, const CombineSelection& sources) {
  // Optional so that the lock can be released before the function ends; it spans the read, the
  // replacement and a possible restore.
  std::optional<ChapterUpdate> chapter;
  std::vector<RubricRecord> records;
  ChapterImage before;
  try {
    chapter.emplace(CombinedChapterPaths(store.repdataRoot));
    records = ReadWholeChapter(chapter->Reader());
    // Kept for the restore, and taken under the same lock as the records.
    before = chapter->Image();
  } catch (const std::exception&) {
    throw CombineStoreError(kCannotOpenChapter);
  }
  if (std::string refusal = CheckInsertion(records, 0, 2, remedyBytes); !refusal.empty())
    throw CombineStoreError(refusal);

  ChapterWriter writer;
  try {
    writer.Add(2, recordText, remedyBytes);
    // The new record shifts all the old ones, so they are added again and the writer works out
    // their links and offsets anew.
    for (const RubricRecord& r : records) writer.Add(r);
    store.replace(*chapter, writer.Image());
  } catch (const std::exception& e) {
    throw CombineStoreError(e.what());
  }
  try {
    AppendReferenceLines(ReferenceFilePath(store.repdataRoot), ReferenceLines(recordText, sources));
  } catch (const CombineStoreError&) {
    // A symptom without its references cannot be shown as combined: the chapter goes back as it was.
    try {
      store.replace(*chapter, before);
    } catch (const std::exception&) {
    }
    // Rethrows the reference file error, also when the restore itself failed.
    throw;
  }
  chapter.reset();

  std::vector<std::string> warnings;
  // The symptom and its references are stored by now, so a settings failure is returned as a
  // warning and not thrown.
  try {
    platform::ProfileFile settings(store.settingsFile);
    settings.WriteString("EditRep", "EditOn", "0");
    settings.WriteString("EditRep", "EditFile", "");
  } catch (const platform::IoError&) {
    warnings.push_back(kCannotWriteIni);
  }
  return warnings;
}

std::string ReferenceLines(const std::string& recordText, const CombineSelection& sources) {
  std::string lines;
  for (std::size_t i = 0; i < sources.Count(); ++i)
    lines += recordText + "$" + sources.texts[i] + "$" + sources.remedyBytes[i] + "\r\n";
  return lines;
}

namespace {

// Where the two '$' of a reference line are; nullopt when it has fewer.
std::optional<std::pair<std::size_t, std::size_t>> ReferenceSeparators(std::string_view line) {
  const std::size_t first = line.find('$');
  // Without a first '$' the second is set to npos too, so the one test below covers both cases.
  const std::size_t second = first == std::string_view::npos ? first : line.find('$', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  return std::pair(first, second);
}

}  // namespace

CombineSelection ParseReferences(std::string_view content, std::string_view name) {
  CombineSelection found;
  content = platform::WholeLines(content, [](std::string_view line) { return ReferenceSeparators(line).has_value(); });
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    // A last line without a line feed empties the content, which ends the loop.
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto separators = ReferenceSeparators(line);
    if (!separators) continue;
    const auto [first, second] = *separators;
    // The prefix "2 " and trailing spaces are dropped, but the colon stays: "2 [CO] fear: " is
    // compared as "[CO] fear:", so `name` must carry the colon as well.
    std::string_view symptom = line.substr(0, first);
    if (symptom.starts_with("2 ")) symptom.remove_prefix(2);
    while (!symptom.empty() && symptom.back() == ' ') symptom.remove_suffix(1);
    if (symptom != name) continue;
    // The remedy bytes run from the second '$' to the end of the line, so a further '$' among them
    // does no harm.
    found.Add(std::string(line.substr(first + 1, second - first - 1)), std::string(line.substr(second + 1)));
  }
  return found;
}

}  // namespace suite
