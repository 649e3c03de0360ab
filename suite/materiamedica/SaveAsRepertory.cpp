/*
 * Turns the titles of search hits into graded remedy rows and stores them as a new rubric in a
 * repertory chapter. CountHitRemedies tallies the titles and BuildDrugLevelRows grades the
 * tallies; the naming functions convert a query into a full symptom name and read the chapter back
 * out of it. SaveRubric takes rows, name and chapter together, and does all its checks before the
 * single write. It reports a chapter that cannot be read or written as a message in its result.
 */
#include "suite/materiamedica/SaveAsRepertory.h"

#include <algorithm>
#include <optional>
#include <span>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RemedyEntry.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/UserChapters.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::size_t kMaxTitleChars = 99;
constexpr const char* kSameName = "Symptom with Same name exists\nChange the Symptom Name";
constexpr const char* kNoName = "The Symptom has no name: nothing was saved.\nEnter the Symptom Name";

// Whether a rubric's name holds a symptom after its books and chapter ("[MM] [Mind] "), blanks and ':' aside.
bool NamesASymptom(std::string_view name) {
  // Only the part after the last "]" counts, so "[MM] [Mind] :" names no symptom. A name without
  // any "]" is examined whole.
  const std::size_t chapterEnd = name.rfind(']');
  const std::string_view symptom = chapterEnd == std::string_view::npos ? name : name.substr(chapterEnd + 1);
  return symptom.find_first_not_of(" \t:") != std::string_view::npos;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return platform::AsciiLowerCopy(std::string(a)) == platform::AsciiLowerCopy(std::string(b));
}

// The query language's operators, in the order the wording replaces them.
std::string OperatorsToColons(std::string text, QueryOperators operators) {
  // Each operator is matched with a blank on both sides and in this exact letter case, so a
  // lower-case "or" in ordinary wording stays as it is.
  static constexpr std::string_view kMateriaMedica[] = {" Or ",  " And ", " Ln ", " Wd2 ", " Wd4 ",
                                                        " Wd6 ", " Adj ", " Pr ", " Rem ", " St "};
  static constexpr std::string_view kLibrary[] = {" Or ", " Ln ", " Wd2 ", " Wd4 ", " Wd6 ", " Adj ", " Art "};
  using List = std::span<const std::string_view>;
  const List list = operators == QueryOperators::Library ? List(kLibrary) : List(kMateriaMedica);
  for (const std::string_view from : list) {
    // The search resumes two characters on, just past the ": " put in. "fear Or dark" becomes
    // "fear: dark".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 2))
      text.replace(at, from.size(), ": ");
  }
  return text;
}

}  // namespace

std::vector<HitRemedyCount> CountHitRemedies(const std::vector<std::string>& hitTitles) {
  std::vector<HitRemedyCount> remedies;
  for (const std::string& full : hitTitles) {
    // The cut comes before the comparison, so titles that differ only beyond the limit are counted
    // as one remedy.
    const std::string title = full.substr(0, kMaxTitleChars);
    if (title.empty()) continue;
    auto it = std::find_if(remedies.begin(), remedies.end(),
                           [&](const HitRemedyCount& r) { return SameIgnoringCase(r.abbreviation, title); });
    if (it != remedies.end())
      ++it->hits;
    else
      remedies.push_back({title, 1});
  }
  return remedies;
}

std::vector<DrugLevelRow> BuildDrugLevelRows(const std::vector<HitRemedyCount>& remedies, unsigned totalHits,
                                             const DrugMarks& marks, const FullNameOf& fullNameOf) {
  std::vector<DrugLevelRow> rows;
  for (const HitRemedyCount& r : remedies) {
    std::string fullName = fullNameOf(r.abbreviation);
    if (fullName == kNoFullName) continue;
    // A remedy with 3 of 12 hits covers 25 percent. A total of zero gives 0 instead of a division
    // by zero, and remedies left out above do not change the share of the others because the total
    // comes from the caller.
    const double coverage = totalHits ? r.hits * 100.0 / totalHits : 0;
    rows.push_back(
        {r.abbreviation, std::move(fullName), DrugMarkLevel(coverage, marks), r.hits, CoverageText(coverage)});
  }
  return rows;
}

std::string WordingOfQuery(std::string query, QueryOperators operators) {
  return OperatorsToColons(std::move(query), operators);
}

std::string FullSymptomName(std::string_view chapter, std::string_view wording) {
  return "[MM] [" + std::string(chapter.empty() ? std::string_view("Mind") : chapter) + "] " + std::string(wording);
}

std::string SavedSymptomName(std::string query, QueryOperators operators) {
  while (!query.empty() && query.back() == ':') query.pop_back();
  // A name that already has its brackets keeps its operators untouched. The bare query "fear Or
  // dark:" has lost its colon by now and becomes "[MM] [Mind] fear: dark".
  if (query.find(']', 1) == std::string::npos) query = FullSymptomName("Mind", OperatorsToColons(query, operators));
  return query;
}

std::string ChapterOfSymptomName(std::string_view name) {
  std::size_t open = name.rfind('[');
  if (open == std::string_view::npos) return {};
  std::string_view rest = name.substr(open + 1);
  // If no "]" follows the last "[", the search yields npos and everything after the bracket is
  // returned.
  return std::string(rest.substr(0, rest.rfind(']')));
}

std::optional<std::vector<std::string>> ReadMatMedChapterNames(const std::filesystem::path& dataRoot) {
  try {
    return ParseChapterNames(platform::ReadFileText(platform::ResolveDataPath(dataRoot, "repdata\\CompFile.txt")));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

SaveRubricResult SaveRubric(const SaveRubricRequest& request, const CRemedyTable& remedies) {
  // The chapter becomes part of a file path below, so anything but a plain file name is refused
  // before a path is built from it.
  if (!platform::IsPlainFileName(request.chapter)) return {false, "Error opening new in Getfromfile file "};
  if (!NamesASymptom(request.name)) return {false, kNoName};
  // One lock of the chapter from the read to the write, so that a rubric saved by another program in between is
  // not lost.
  std::optional<ChapterUpdate> chapter;
  ChapterImage image;
  // This is the form in which the rubric is stored, so the duplicate check below compares like
  // with like: "[MM] [Mind] fear" becomes "2 [MM] [Mind] fear:".
  const std::string text = "2 " + request.name + ":";
  try {
    // Opening the chapter can throw, so it happens inside the try block, while the optional itself
    // is declared outside to keep the chapter open until the write at the end.
    chapter.emplace(
        ChapterPaths::ForChapter(platform::ResolveDataPath(request.dataRoot, "Repdata"), "MatSym", request.chapter));
    for (const RubricRecord& rubric : chapter->Reader().ReadAllInOrder())
      if (SameIgnoringCase(rubric.text, text)) return {false, kSameName};
    image = chapter->Image();
  } catch (const std::exception&) {
    return {false, "Error opening new in Getfromfile file "};
  }
  std::string entries;
  // All rows are encoded before anything is written, so one unknown abbreviation leaves the
  // chapter as it was. The index returned with the message is zero-based.
  for (std::size_t i = 0; i < request.rows.size(); ++i) {
    int number = 0;
    std::string abbreviation = request.rows[i].abbreviation;
    if (abbreviation.empty() || !remedies.FindByAbbreviation(number, abbreviation))
      return {false, "Drug '" + request.rows[i].abbreviation + "' is not in the remedy table\nDelete it from the List",
              int(i)};
    AppendRemedyEntry(entries, {request.rows[i].level, number});
  }
  try {
    // The writer starts from the image read above, so what is written holds the earlier rubrics
    // together with the new one.
    ChapterWriter writer = ChapterWriter::Continuing(image);
    writer.Add(2, text, entries);
    chapter->Write(writer.Image());
  } catch (const std::exception&) {
    return {false, "Error opening file : temp.new"};
  }
  return {true, {}};
}

}  // namespace suite
