// CRepSrCls::SaveAsUserRepertory: the engine's result list as a chapter of its own in "repdata\User".
//
// Each hit is written after its own copy of its ancestors (no remedies), from its main rubric down to its
// parent, so that the saved chapter keeps the rubric tree of the book; the hit's text is followed by
// "-", the book folder, "->", the chapter description and ":". Two hits under one main rubric give that main
// rubric twice. Levels are taken from the number at the start of each text. A hit's text over 3000
// characters is reported ("Error in iSymSize") and cut to 3000; an ancestor's is cut to 3004 without a word.
// The first record of a new chapter has its own offset as previous.
//
// The whole chapter is built in memory by the chapter writer and its four files replaced together only when
// every hit was read, so a failed save leaves the old chapter as it was. Appending (mode 2) keeps the old
// files' bytes and links the old last record to the first new one; the old records are not decoded, so the
// readers' text and remedy caps never shorten them. The old chapter is read and replaced under one lock, taken
// once the hits are read (a hit may come from a user chapter, whose reader takes that folder's lock).
#include <algorithm>

#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RepSrCls.h"
#include "platform/base/DataPath.h"

namespace suite {
namespace {

constexpr const char* kCannotOpen = "Error opening file !";
constexpr const char* kTextTooLong = "Error in iSymSize";
constexpr std::size_t kMaxHitChars = 3000;
constexpr std::size_t kMaxAncestorChars = 3004;
constexpr const char* kSaved =
    "Search results successfully saved as User Repertory.\nUse My Repertory->User Repertory to access saved "
    "Repertory.";

std::uint16_t LevelFor(const RubricRecord& record) {
  int level = LevelOfText(record.text);
  return level >= 2 && level <= 12 ? std::uint16_t(level) : record.level;
}

RubricRecord Added(std::uint16_t level, std::string_view text, std::string_view remedies = {}) {
  RubricRecord record;
  record.level = level;
  record.text = text;
  record.remedies = remedies;
  return record;
}

// The writer that appends to the chapter `image` (mode 2) or starts it afresh.
ChapterWriter WriterFor(bool append, const std::function<ChapterImage()>& image) {
  return append ? ChapterWriter::Continuing(image(), FirstPrevious::Self) : ChapterWriter(FirstPrevious::Self);
}

}  // namespace

bool CRepSrCls::SaveAsUserRepertory(std::string& name, int mode, const std::function<void()>& onStep) {
  name = name.substr(0, name.find('.'));
  progress_ = 0;
  if (!index_) {
    Report(kCannotOpen, name);
    return false;
  }
  const std::filesystem::path userDir = platform::ResolveDataPath(index_->RepdataRoot(), "User");
  if (!platform::IsPlainFileName(name) || mode < 0 || mode > 2) {
    Report(kCannotOpen, (userDir / name).string());
    return false;
  }
  const ChapterPaths paths = ChapterPaths::ForChapter(index_->RepdataRoot(), "User", name);

  const auto appending = [&] {
    std::error_code ec;
    return mode == 2 && std::filesystem::exists(paths.newFile, ec);
  };
  try {  // a chapter that cannot be appended to is told before the hits are read
    WriterFor(appending(), [&] { return ReadChapterImage(paths); });
  } catch (const std::exception&) {
    Report(kCannotOpen, paths.newFile.string());
    return false;
  }

  const HitMessages messages{kCannotOpen, kCannotOpen, kTextTooLong, kTextTooLong};
  const int count = ResultCount();
  std::vector<RubricRecord> added;
  try {
    for (int i = 0; i < count; ++i) {
      if (onStep) onStep();
      Hit hit;
      std::vector<RubricRecord> ancestors;
      if (!ReadHit(i, hit, messages, RecordCopy::Whole)) return false;
      if (hit.record.level > 2 && !ReadHitAncestors(hit, ancestors, messages.tooLong, RecordCopy::Whole)) return false;
      if (hit.record.text.size() > kMaxHitChars) {
        Report(kTextTooLong);
        hit.record.text.resize(kMaxHitChars);
      }
      for (const RubricRecord& a : ancestors)
        added.push_back(Added(LevelFor(a), std::string_view(a.text).substr(0, kMaxAncestorChars)));
      added.push_back(Added(LevelFor(hit.record),
                            hit.record.text + "-" + hit.chapter->Folder + "->" + hit.chapter->Description + ":",
                            hit.record.remedies));
      progress_ = int((std::int64_t(i) + 1) * 100 / count);
    }
    ChapterUpdate chapter(paths);
    ChapterWriter writer = WriterFor(appending(), [&] { return chapter.Image(); });
    for (const RubricRecord& record : added) writer.Add(record);
    chapter.Write(writer.Image());
  } catch (const std::exception&) {
    Report(kCannotOpen, paths.newFile.string());
    return false;
  }
  Report(kSaved);
  return true;
}

}  // namespace suite
