#pragma once
// The sub-rubrics of one rubric of a chapter, as the word search hands the rubric over: its line is the level,
// a blank, then the path with ":" (or ";") after each level's text ("3 ANGER:violent:"). The rubric is found
// by matching the path level by level in file order; every record after it that is deeper than the rubric
// belongs to it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/RubricRecord.h"

namespace suite {

// The path of a rubric line: ";" read as ":", the text from the first blank on split at every ":", each part
// trimmed and without a trailing "#". The text after the last ":" is not part of the path.
std::vector<std::string> RubricPathComponents(std::string_view rubricLine);

// The records below the rubric whose path is `components` and whose level is `rubricLevel`, in file order:
// the components are matched one level at a time from level 2, then every deeper record is taken up to the
// next record of the rubric's level or above. Empty when the rubric is not found or has no sub-rubrics.
std::vector<RubricRecord> FindSubRubrics(const std::vector<RubricRecord>& chapterInOrder,
                                         const std::vector<std::string>& components, int rubricLevel);

// The list text of a sub-rubric: its stored text without a trailing ":", then " (" remedy count ")".
std::string SubRubricListText(const RubricRecord& record);

// The book and chapter of a label "Haverell:Mind" as a symptom text begins: "[Haverell ] [Mind]".
std::string BookChapterCaption(std::string_view label);

// The full symptom text of a sub-rubric: the caption, then the texts of its level-2 ancestor down to itself,
// each without its level number and indentation. Throws what ChapterReader::ReadAncestors throws.
std::string SubRubricSymptomText(const ChapterReader& reader, const RubricRecord& record, std::string_view caption);

// The chapter file named by `relative` on the data root ("Repdata\HAVERELL\hvmind.new"), when every part of it
// is a plain file name; nothing otherwise.
std::optional<std::filesystem::path> ChapterFileOnRoot(const std::filesystem::path& root, std::string_view relative);

}  // namespace suite
