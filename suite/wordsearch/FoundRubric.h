#pragma once
// A rubric that Find Symptom found, read back from its chapter as the symptom to record: the text a book view
// records for it (the chapter's caption, then the texts of its level-2 ancestor down to its own), its remedies,
// level, book and class.
#include <filesystem>
#include <string_view>

#include "suite/cases/RecordRubric.h"
#include "suite/dataroot/AppTables.h"

namespace suite {

// `chapterPath` is "<book folder>\<chapter file>" as Find Symptom gives it, `rubric` the rubric's number from 1;
// the chapter descriptions name the chapter in the text and give its class. Throws
// std::invalid_argument for a chapter path that is not two plain names, platform::IoError when the chapter cannot
// be opened, platform::FormatError (or a record-limit error of RubricRecord.h) when it is damaged.
RubricToRecord ReadFoundRubric(const std::filesystem::path& dataRoot, std::string_view chapterPath, int rubric,
                               const RepFileDescMap& descriptions);

}  // namespace suite
