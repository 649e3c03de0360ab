#pragma once
// The combined-symptom repertory: several rubrics joined into one symptom whose remedy list is the union of
// theirs, each remedy with its highest grade. A combined symptom is kept as a level-2 record "2 [CO] name: " at
// the head of the one-chapter book "repdata\Combsym\Combsym"; "Reference.txt" beside it remembers the rubrics
// each one was made from, one line per rubric:
//   record text "$" rubric text "$" rubric remedy bytes CR LF
// The remedy bytes may hold "$" themselves, so a line is split at its first two "$" only.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/ChapterPaths.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RubricRecord.h"

namespace suite {

class CRemedyTable;

inline constexpr const char* kAlreadyQueuedForCombine = "This symptom already recorded for Combine Symptom";
inline constexpr const char* kNoRemedyToCombine = "This symptom does not have any remedy";

// The rubrics chosen for combining, in the order they were added.
struct CombineSelection {
  std::vector<std::string> texts;
  std::vector<std::string> remedyBytes;  // each rubric's RemedyEntry bytes

  void Add(std::string text, std::string bytes) {
    texts.push_back(std::move(text));
    remedyBytes.push_back(std::move(bytes));
  }
  // Adds a rubric the user chose, or returns why not (its text is chosen already, it has no remedies); nothing
  // is added on a refusal.
  std::string Choose(const std::string& text, const std::string& bytes);
  // Removes the first rubric with this text; false when there is none.
  bool Remove(const std::string& text);
  void Clear() {
    texts.clear();
    remedyBytes.clear();
  }
  std::size_t Count() const { return texts.size(); }
};

enum class RemedySort { DrugMark, Remedy };

// One remedy of the shown rubrics.
struct CombinedRemedy {
  std::string abbreviation;
  int number = 0;
  int grade = 0;        // the highest grade any of the rubrics gives it
  int rubricCount = 0;  // how many of the rubrics list it
};

// The remedies of `remedyLists` merged by remedy number, sorted as `sort` says: by grade descending, rubric
// count descending, then abbreviation without regard to case; or by abbreviation alone.
std::vector<CombinedRemedy> MergeRemedies(const std::vector<std::string>& remedyLists, const CRemedyTable& table,
                                          RemedySort sort);
void SortRemedies(std::vector<CombinedRemedy>& remedies, RemedySort sort);

// The remedy entries of a merged list in its order, each with its highest grade.
std::string CombinedRemedyBytes(const std::vector<CombinedRemedy>& remedies);

// "[CO] " + name; the record text of a combined symptom is "2 " + CombinedName(name) + ": ".
std::string CombinedName(const std::string& typed);
std::string CombinedRecordText(const std::string& combinedName);

// The chapter and the reference file under the repdata root.
ChapterPaths CombinedChapterPaths(const std::filesystem::path& repdataRoot);
std::filesystem::path ReferenceFilePath(const std::filesystem::path& repdataRoot);

// Whether the chapter holds a record with this text, compared without regard to case. Throws
// platform::IoError when the chapter cannot be opened.
bool CombinedRecordExists(const ChapterPaths& chapter, std::string_view recordText);

// A refused or failed store; the text is the message to show.
class CombineStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The refusal of inserting a level-`level` record with `remedyBytes` before records[position]; empty when the
// levels fit.
std::string CheckInsertion(const std::vector<RubricRecord>& records, std::size_t position, int level,
                           std::string_view remedyBytes);

// Replaces the chapter's four files together under the update's lock; ChapterUpdate::Write in the program, a
// failing stand-in in tests.
using ChapterReplacer = std::function<void(ChapterUpdate&, const ChapterImage&)>;

struct CombineStore {
  std::filesystem::path repdataRoot;
  std::filesystem::path settingsFile;  // "LumetraD.ini": [EditRep] is reset after the rewrite
  ChapterReplacer replace = [](ChapterUpdate& chapter, const ChapterImage& image) { chapter.Write(image); };
};

// Stores a combined symptom at the head of the chapter, then appends the selection's lines to
// "Reference.txt". The chapter is replaced only as a whole and the reference lines are written only after it
// was; any failure throws CombineStoreError with the message and leaves both files as they were. Returns the
// messages of steps that failed without undoing the store (the settings file). One lock of the chapter covers
// its read, its replacement and the undo, so that a store of another program in between is not lost.
std::vector<std::string> StoreCombinedSymptom(const CombineStore& store, const std::string& recordText,
                                              const std::string& remedyBytes, const CombineSelection& sources);

// The lines "Reference.txt" gets for a stored combined symptom.
std::string ReferenceLines(const std::string& recordText, const CombineSelection& sources);

// The source rubrics of the combined symptom `name` (its text without the level prefix, trailing blanks
// trimmed) in "Reference.txt" content.
CombineSelection ParseReferences(std::string_view content, std::string_view name);

}  // namespace suite
