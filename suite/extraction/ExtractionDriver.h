#pragma once
// The extraction run of the application: one CRepExtractor per chosen chapter and mode, in chapter order and,
// within a chapter, in mode order; every result that found rows goes to a comparison view of its own. When the
// run finds nothing and no comparison view is open, the dialog that started it is shown again (none for a run
// started directly, from a book view or the materia medica dialogs).
//
// The driver works through the hooks below, so the application wires it to its views, dialogs and record loader.
// Messages go through the prompt service.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/extraction/CompareGrid.h"
#include "suite/extraction/RepExtractor.h"
#include "suite/repertory/RubricRecord.h"
#include "platform/base/Prompt.h"

namespace suite {

// A chapter to extract: its file below the data root's "repdata" folder ("HAVERELL\\hvmind.new") and its title
// ("Haverell->Mind").
struct ExtractChapter {
  std::string file;
  std::string title;
};

// What the extraction dialogs and other callers set before a run.
struct ExtractRequest {
  std::vector<ExtractChapter> chapters;
  std::optional<ExtractChapter> single;  // when set, the only chapter of the run; cleared by a completed run
  std::vector<int> modes;                // ExtractMode numbers, run in this order
  ExtractSelection selection;
  bool directRun = false;  // started without a dialog to return to; cleared by a run that shows nothing
  // What each comparison view of the run is opened with beside its result: the chosen remedies' names and the
  // dialog the run came from.
  std::vector<std::string> remedyNames;
  CompareOrigin origin;
};

// A chapter's rubric records in chapter order, or the message of a failed load.
struct LoadedRecords {
  std::vector<RubricRecord> records;
  std::optional<platform::PromptRequest> failure;
};

struct ExtractionHooks {
  // Reads a chapter file's records.
  std::function<LoadedRecords(const std::filesystem::path& chapterFile)> loadRecords;
  // The please-wait window: shown with its number of steps, moved to a step with the running title, closed.
  std::function<void(int steps)> beginProgress;
  std::function<void(int step, const std::string& text)> progress;
  std::function<void()> endProgress;
  // Opens a comparison view on `result` (numbered `resultId`) of the run `request`.
  std::function<void(int resultId, std::unique_ptr<CRepExtractor> result, const ExtractRequest& request)>
      openCompareView;
  // The number of comparison views open now.
  std::function<int()> openCompareViews;
  // Shows the Group Symptom dialog (group true) or the Convert Repertory To Materia Medica dialog again.
  std::function<void(bool group)> showStartingDialog;
  RemedyAbbreviation abbreviation;
};

class CExtractionDriver {
 public:
  static constexpr std::string_view kNoResults = "No Results for ";
  static constexpr std::string_view kFileNotFound = " File not found";
  static constexpr std::string_view kInsufficientMemory = "Insufficient memory";

  CExtractionDriver(std::filesystem::path dataRoot, ExtractionHooks hooks);

  // Runs every chapter and mode of `request`. Returns false only when memory ran out, which ends the run at
  // once and leaves the request's flags as they were.
  bool OpenExtractResult(ExtractRequest& request);

  // The id the next result gets. Ids only grow, so a new result never takes the id of a view still open.
  int NextResultId() const { return nextResultId_; }

 private:
  using Results = std::vector<std::unique_ptr<CRepExtractor>>;

  void RunChapter(const ExtractChapter& chapter, const ExtractRequest& request, int& step, Results& results);
  std::unique_ptr<CRepExtractor> RunMode(int mode, const ExtractChapter& chapter, const std::filesystem::path& path,
                                         const ExtractRequest& request, const std::vector<RubricRecord>& records,
                                         int& step);
  void ShowResults(Results& results, ExtractRequest& request);

  std::filesystem::path dataRoot_;
  ExtractionHooks hooks_;
  int nextResultId_ = 0;
};

// The file on disk of a chapter named "<folder>\<file>" below `dataRoot`'s "repdata" folder; nothing when a part
// of the name is not a plain file name (such names come from saved extracts and settings).
std::optional<std::filesystem::path> ExtractChapterPath(const std::filesystem::path& dataRoot, std::string_view file);

}  // namespace suite
