// The extraction run with recording hooks: which views open, which messages show, which dialog comes back.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "suite/extraction/ExtractionDriver.h"
#include "suite/extraction/tests/RubricFixture.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace {

using fixture::Rubric;

using namespace suite;

// Remedy 5 (33, 39) in grade 2, remedy 7 (33, 41) in grade 1: every mode used below finds a rubric; the
// one-remedy rubric holds the second selected remedy.
std::vector<RubricRecord> Hits() { return {Rubric(2, "2 Anger", "2!'1!)"), Rubric(3, "3 night", "1!)")}; }

// Runs CExtractionDriver against a temporary repertory folder, with hooks that write down each
// call instead of opening windows. The driver finds chapter files on disk, but their records come
// from the recorder's map, so the files need only exist. Finished results move into the recorder,
// where a test can still inspect them after the run, and messages collect in the scripted
// prompter. Since the hooks point back to the recorder, it has to outlive the driver; the fixture
// holds it as a member and each test creates its driver locally.
struct Recorder {
  std::vector<std::string> loaded;  // file names given to the loader
  std::vector<std::string> views;   // "<id> <title>"
  std::vector<std::unique_ptr<CRepExtractor>> owned;
  std::vector<int> steps;  // the step total first, then every step
  int progressClosed = 0;
  // Set by the tests as the answer to openCompareViews; it does not follow the number of recorded
  // views.
  int openViews = 0;
  std::vector<std::string> dialogs;
  std::map<std::string, std::vector<RubricRecord>> chapters;  // by file name; others load empty

  ExtractionHooks Hooks() {
    ExtractionHooks h;
    h.loadRecords = [this](const std::filesystem::path& path) {
      // The name is noted before the outcome is known, so a chapter that fails to load is listed
      // too. It is the spelling the driver found on disk, not the one in the request.
      loaded.push_back(path.filename().string());
      if (path.filename() == "broken.new")
        return LoadedRecords{{}, platform::PromptRequest{"Error opening file", path.string()}};
      // Indexing the map adds an empty record list for a name it does not hold, so unknown
      // chapters load without an error.
      return LoadedRecords{chapters[path.filename().string()], std::nullopt};
    };
    // The total goes into the same list as the steps, so one comparison checks the count and the
    // order in which they arrive.
    h.beginProgress = [this](int total) { steps.push_back(total); };
    h.progress = [this](int step, const std::string&) { steps.push_back(step); };
    h.endProgress = [this] { ++progressClosed; };
    h.openCompareView = [this](int id, std::unique_ptr<CRepExtractor> result, const ExtractRequest&) {
      // The title has to be read before the next line moves the result away.
      views.push_back(std::to_string(id) + " " + result->Title());
      owned.push_back(std::move(result));
    };
    h.openCompareViews = [this] { return openViews; };
    h.showStartingDialog = [this](bool group) { dialogs.push_back(group ? "Group Symptom" : "Convert"); };
    h.abbreviation = [](int remedy) { return "R" + std::to_string(remedy); };
    return h;
  }
};

class ExtractionDriverTest : public ::testing::Test {
 protected:
  ExtractionDriverTest() {
    // One byte is enough, because the loadRecords hook does not open the file.
    for (const char* name : {"hvmind.new", "hvhead.new", "nohit.new", "broken.new"})
      std::ofstream(Book() / name) << "x";
    recorder.chapters["hvmind.new"] = Hits();
    recorder.chapters["hvhead.new"] = Hits();
    // A rubric without remedy entries, so no mode can keep it.
    recorder.chapters["nohit.new"] = {Rubric(2, "2 Joy", "")};
  }
  // Creates the folder on first use and can be called again freely. Its upper-case name differs
  // from the spelling in some requests, which makes the driver match names without regard to case.
  std::filesystem::path Book() {
    std::filesystem::create_directories(tmp / "repdata" / "HAVERELL");
    return tmp / "repdata" / "HAVERELL";
  }
  static ExtractRequest Request(std::vector<ExtractChapter> chapters, std::vector<int> modes) {
    ExtractRequest r;
    r.chapters = std::move(chapters);
    r.modes = std::move(modes);
    // Remedies 5 and 7 are the ones in Hits, so Compare finds its first rubric there, and mode 7
    // finds the second, which holds one remedy.
    r.selection.remedies = {5, 7};
    return r;
  }

  platform::TempDir tmp;
  // It is not handed to the driver, yet it receives the driver's messages, so it must exist before
  // a run starts.
  platform::ScriptedPrompter prompter;
  Recorder recorder;
};

const ExtractChapter kMind{"Haverell\\HVMIND.new", "Haverell->Mind"};
const ExtractChapter kHead{"haverell\\hvhead.new", "Haverell->Head"};
const ExtractChapter kNoHit{"HAVERELL\\nohit.new", "Haverell->Joy"};

}  // namespace

TEST_F(ExtractionDriverTest, OpensOneViewPerChapterAndModeInOrder) {
  CExtractionDriver driver(tmp.Path(), recorder.Hooks());
  // The modes are out of numeric order on purpose: views must follow the request, chapter by
  // chapter and then mode by mode. Mode 7 comes first so that any change it made to the selection
  // would show in the Compare run after it.
  ExtractRequest request = Request({kMind, kHead}, {7, 1, 2});
  ASSERT_TRUE(driver.OpenExtractResult(request));
  EXPECT_TRUE(prompter.Texts().empty());
  EXPECT_EQ(recorder.views, (std::vector<std::string>{
                                "0 Single Remedy Rubrics for  Haverell->Mind",
                                "1 Compare Materia Medica for  Haverell->Mind",
                                "2 Complete Materia Medica for  Haverell->Mind",
                                "3 Single Remedy Rubrics for  Haverell->Head",
                                "4 Compare Materia Medica for  Haverell->Head",
                                "5 Complete Materia Medica for  Haverell->Head",
                            }));
  // A Single Remedy Rubrics run leaves the selection of the modes after it alone.
  EXPECT_EQ(recorder.owned[1]->SlotRemedyNames(), (std::vector<std::string>{"R5", "R7"}));
  EXPECT_EQ(request.selection.remedies, (std::vector<int>{5, 7}));
  // Each chapter is loaded once, although three modes use its records.
  EXPECT_EQ(recorder.loaded, (std::vector<std::string>{"hvmind.new", "hvhead.new"}));
  // Each pair of chapter and mode takes two steps: 2 chapters x 3 modes x 2 = 12.
  EXPECT_EQ(recorder.steps, (std::vector<int>{12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(recorder.progressClosed, 1);
  EXPECT_TRUE(recorder.dialogs.empty());

  // A later run while those views are open (or after some closed) takes new ids.
  recorder.openViews = 2;
  ExtractRequest single = Request({}, {1});
  // With an empty chapter list, the run takes its chapter from here and clears the field
  // afterwards, so the request does not repeat it.
  single.single = kHead;
  ASSERT_TRUE(driver.OpenExtractResult(single));
  // Ids go on from the driver's own counter: six views used 0 to 5, so this one is 6 even though
  // two are reported open.
  EXPECT_EQ(recorder.views.back(), "6 Compare Materia Medica for  Haverell->Head");
  EXPECT_FALSE(single.single);
  EXPECT_EQ(driver.NextResultId(), 7);
}

TEST_F(ExtractionDriverTest, WithoutResultsShowsTheStartingDialogOnlyWhenNothingIsOpen) {
  struct Case {
    const char* name;
    bool group;
    bool direct;
    int openViews;
    const char* message;
    std::vector<std::string> dialogs;
  };
  // The group case also runs mode 1, and the group flag alone changes the wording of the message
  // and the dialog that returns.
  const std::vector<Case> cases = {
      {"convert", false, false, 0, "No Results for Compare Materia Medica in Haverell->Joy", {"Convert"}},
      {"group", true, false, 0, "No Results for Group Symptoms in  Haverell->Joy", {"Group Symptom"}},
      {"direct run", false, true, 0, "No Results for Compare Materia Medica in Haverell->Joy", {}},
      {"earlier views open", false, false, 3, "No Results for Compare Materia Medica in Haverell->Joy", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The prompter and recorder live through the whole loop, so what the previous case left has to
    // go before the next run.
    prompter.Clear();
    recorder.dialogs.clear();
    recorder.openViews = c.openViews;
    CExtractionDriver driver(tmp.Path(), recorder.Hooks());
    ExtractRequest request = Request({kNoHit}, {1});
    request.selection.group = c.group;
    request.selection.groupMinimum = 1;
    request.directRun = c.direct;
    // A run without results still returns true; the message is what tells the user.
    ASSERT_TRUE(driver.OpenExtractResult(request));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(recorder.dialogs, c.dialogs);
    EXPECT_TRUE(recorder.views.empty());
    // A direct run with no open view has its flag cleared: the third case goes in with true and
    // comes out with false.
    EXPECT_EQ(request.directRun, c.direct && c.openViews > 0);
  }
}

TEST_F(ExtractionDriverTest, ReportsChaptersThatCannotBeReadAndRunsTheOthers) {
  CExtractionDriver driver(tmp.Path(), recorder.Hooks());
  ExtractRequest request = Request({{"HAVERELL\\missing.new", "Haverell->Gone"},
                                    {"..\\..\\HAVERELL\\hvmind.new", "outside"},
                                    {"HAVERELL\\broken.new", "Haverell->Broken"},
                                    kMind},
                                   {1});
  ASSERT_TRUE(driver.OpenExtractResult(request));
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"HAVERELL\\missing.new File not found",
                                      "..\\..\\HAVERELL\\hvmind.new File not found", "Error opening file"}));
  // The first two chapters are turned down before the loader is called; the broken one reaches it
  // and fails there.
  EXPECT_EQ(recorder.loaded, (std::vector<std::string>{"broken.new", "hvmind.new"}));
  // Chapters that fail use up no id, so the first view still gets 0.
  EXPECT_EQ(recorder.views, std::vector<std::string>{"0 Compare Materia Medica for  Haverell->Mind"});
  // The total counts all four chapters, 4 x 1 x 2 = 8. The failed ones report no steps, and the
  // last keeps the numbers of its position, 7 and 8.
  EXPECT_EQ(recorder.steps, (std::vector<int>{8, 7, 8}));
}

TEST_F(ExtractionDriverTest, AMissingSelectionIsReportedBeforeTheEmptyResult) {
  CExtractionDriver driver(tmp.Path(), recorder.Hooks());
  ExtractRequest request = Request({kMind}, {5});
  // The selection holds two remedies, so 4 is past its end and the Create run has no remedy to
  // work on.
  request.selection.chosen = 4;
  ASSERT_TRUE(driver.OpenExtractResult(request));
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"Drug not selected", "No Results for Create Materia Medica in Haverell->Mind"}));
  EXPECT_EQ(recorder.dialogs, std::vector<std::string>{"Convert"});
}

TEST(ExtractChapterPath, TakesOnlyPlainNamesBelowTheRepertoryFolder) {
  platform::TempDir tmp;
  std::filesystem::create_directories(tmp / "RepData" / "Haverell");
  std::ofstream(tmp / "RepData" / "Haverell" / "hvmind.new") << "x";
  // The result carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(ExtractChapterPath(tmp.Path(), "HAVERELL\\HVMIND.NEW"), tmp / "RepData" / "Haverell" / "hvmind.new");
  // Empty parts from leading or doubled backslashes are skipped.
  EXPECT_EQ(ExtractChapterPath(tmp.Path(), "\\Haverell\\\\hvmind.new"), tmp / "RepData" / "Haverell" / "hvmind.new");
  // Refused are names with no part left, parent steps, a drive prefix and a control character.
  for (const char* refused : {"", "\\", "..\\hvmind.new", "Haverell\\..\\..\\x.new", "C:\\x.new", "Have\rrell\\x"})
    EXPECT_FALSE(ExtractChapterPath(tmp.Path(), refused)) << refused;
}
