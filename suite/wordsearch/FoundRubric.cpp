/*
 * Turns a chapter path and a rubric number into a filled RubricToRecord. The path is split into
 * folder and file name, the chapter is opened and the record read; the chapter's identity then
 * supplies the caption for the text and the file number for the class. Errors from the reading
 * steps pass through to the caller.
 */
#include "suite/wordsearch/FoundRubric.h"

#include <stdexcept>
#include <string>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/SubRubrics.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

RubricToRecord ReadFoundRubric(const std::filesystem::path& dataRoot, std::string_view chapterPath, int rubric,
                               const RepFileDescMap& descriptions) {
  // The first backslash divides the path: "Book\Mind.rep" gives the folder "Book" and the file
  // name "mind.rep". Only the file name is put in lower case.
  const std::size_t cut = chapterPath.find('\\');
  if (cut == std::string_view::npos) throw std::invalid_argument("not a chapter path: " + std::string(chapterPath));
  const std::string fileName = platform::AsciiLowerCopy(chapterPath.substr(cut + 1));
  const ChapterPaths paths =
      ChapterPaths::ForChapter(platform::ResolveDataPath(dataRoot, "repdata"), chapterPath.substr(0, cut), fileName);
  const ChapterReader reader(paths);
  const RubricRecord record = reader.ReadRecord(std::size_t(rubric));
  const ChapterIdentity identity = IdentifyChapter(fileName, DescribeChapter(descriptions, fileName), {});

  RubricToRecord found;
  // The reader is needed again here, because the text also draws on the rubrics above this one.
  found.text = SubRubricSymptomText(reader, record, identity.caption);
  found.remedyBytes = record.remedies;
  found.level = record.level;
  found.book = record.bookCode;
  found.kind = ClassOfFileNumber(identity.fileNumber);
  found.sourceCaption = std::filesystem::path(paths.newFile).replace_extension().string();
  return found;
}

}  // namespace suite
