/*
 * Carries out an extraction request: OpenExtractResult goes through the chapters, RunChapter
 * resolves and loads a chapter's file once, and RunMode applies one mode to the loaded records.
 * Results with rows collect in a list, which ShowResults hands to the view hook only after the
 * last chapter is done. One step counter is passed by reference through these calls, and a skipped
 * chapter still advances it, so progress stays in line with the total announced at the start.
 */
#include "suite/extraction/ExtractionDriver.h"

#include <fstream>
#include <new>
#include <utility>

#include "platform/base/DataPath.h"

namespace suite {

namespace {

// Closes the please-wait window however the run ends.
class ProgressWindow {
 public:
  ProgressWindow(const ExtractionHooks& hooks, int steps) : hooks_(hooks) {
    if (hooks_.beginProgress) hooks_.beginProgress(steps);
  }
  ~ProgressWindow() {
    if (hooks_.endProgress) hooks_.endProgress();
  }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

 private:
  const ExtractionHooks& hooks_;
};

bool CanOpen(const std::filesystem::path& path) {
  std::ifstream probe(path, std::ios::binary);
  return probe.is_open();
}

std::string NoResultText(const CRepExtractor& extractor) {
  std::string_view what = extractor.IsGrouped() ? kGroupNoResultText : ModeNoResultText(extractor.Mode());
  return std::string(CExtractionDriver::kNoResults) + std::string(what) + extractor.ChapterTitle();
}

}  // namespace

// Splits the name at either separator and checks each part by itself, so "HAVERELL/hvmind.new"
// becomes "repdata\HAVERELL\hvmind.new" before it is resolved. A name that is empty or holds only
// separators gives nothing, because `named` stays false.
std::optional<std::filesystem::path> ExtractChapterPath(const std::filesystem::path& dataRoot, std::string_view file) {
  std::string relative = "repdata";
  bool named = false;
  while (!file.empty()) {
    std::size_t cut = file.find_first_of("\\/");
    std::string_view part = file.substr(0, cut);
    file = cut == std::string_view::npos ? std::string_view() : file.substr(cut + 1);
    if (part.empty()) continue;  // doubled or leading separators, as installed data has them
    if (!platform::IsPlainFileName(part)) return std::nullopt;
    relative += "\\" + std::string(part);
    named = true;
  }
  if (!named) return std::nullopt;
  return platform::ResolveDataPath(dataRoot, relative);
}

CExtractionDriver::CExtractionDriver(std::filesystem::path dataRoot, ExtractionHooks hooks)
    : dataRoot_(std::move(dataRoot)), hooks_(std::move(hooks)) {}

bool CExtractionDriver::OpenExtractResult(ExtractRequest& request) {
  std::vector<ExtractChapter> chapters = request.single ? std::vector{*request.single} : request.chapters;
  // Two steps per mode and chapter, since RunMode reports once before and once after its scan: 3
  // modes on 2 chapters give 12. With no modes or no chapters the window and the loop are skipped,
  // and ShowResults gets an empty list.
  int steps = 2 * static_cast<int>(request.modes.size()) * static_cast<int>(chapters.size());
  Results results;
  if (steps > 0) {
    try {
      // Declared inside the try block, so unwinding closes the window before the memory prompt
      // appears.
      ProgressWindow window(hooks_, steps);
      int step = 0;
      for (const ExtractChapter& chapter : chapters) RunChapter(chapter, request, step, results);
    } catch (const std::bad_alloc&) {
      platform::Prompt(std::string(kInsufficientMemory));
      return false;
    }
  }
  request.single.reset();
  ShowResults(results, request);
  return true;
}

void CExtractionDriver::RunChapter(const ExtractChapter& chapter, const ExtractRequest& request, int& step,
                                   Results& results) {
  int chapterSteps = 2 * static_cast<int>(request.modes.size());
  std::optional<std::filesystem::path> path = ExtractChapterPath(dataRoot_, chapter.file);
  if (!path || !CanOpen(*path)) {
    platform::Prompt(chapter.file + std::string(kFileNotFound));
    step += chapterSteps;
    return;
  }
  LoadedRecords loaded = hooks_.loadRecords(*path);
  if (loaded.failure) {
    platform::Prompt(*loaded.failure);
    step += chapterSteps;
    return;
  }
  for (int mode : request.modes) {
    std::unique_ptr<CRepExtractor> result = RunMode(mode, chapter, *path, request, loaded.records, step);
    // An extractor whose remedies could not be encoded also arrives here without rows, so its
    // error prompt is followed by the no-results one.
    if (result->RowCount() < 1)
      platform::Prompt(NoResultText(*result));
    else
      results.push_back(std::move(result));
  }
}

std::unique_ptr<CRepExtractor> CExtractionDriver::RunMode(int mode, const ExtractChapter& chapter,
                                                          const std::filesystem::path& path,
                                                          const ExtractRequest& request,
                                                          const std::vector<RubricRecord>& records, int& step) {
  auto extractor = std::make_unique<CRepExtractor>(ExtractModeFromNumber(mode), chapter.title, chapter.file, path,
                                                   request.selection, hooks_.abbreviation);
  if (hooks_.progress) hooks_.progress(++step, extractor->Title());
  if (std::optional<std::string> error = extractor->EncodeRemedies()) platform::Prompt(*error);
  extractor->Run(records);
  if (hooks_.progress) hooks_.progress(++step, extractor->Title());
  return extractor;
}

void CExtractionDriver::ShowResults(Results& results, ExtractRequest& request) {
  if (!results.empty()) {
    for (auto& result : results) hooks_.openCompareView(nextResultId_++, std::move(result), request);
    return;
  }
  // An empty run with a view still open ends here and leaves directRun set. Only with no view open
  // is the flag cleared or, for a run that was not direct, the dialog shown.
  if (hooks_.openCompareViews && hooks_.openCompareViews() > 0) return;
  if (request.directRun) {
    request.directRun = false;
    return;
  }
  if (hooks_.showStartingDialog) hooks_.showStartingDialog(request.selection.group);
}

}  // namespace suite
