// The Sub-rubrics dialog as the program serves it: through its target, recording into the current case with
// the dialog's refusals, the class by chapter position and the book code of the chapter's book.
#include <gtest/gtest.h>

#include "BookViewSample.h"
#include "suite/repertory/BookCodes.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "lumetra/shell/ui/LumetraRepertoryDialogs.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;
namespace {

BookSelection Rubric(std::string title, std::string chapterPath, int fileNumber, std::string line) {
  BookSelection s;
  s.documentTitle = std::move(title);
  s.chapterPath = std::move(chapterPath);
  s.fileNumber = fileNumber;
  s.rubricText = std::move(line);
  return s;
}

// Queues a run of the dialog that records its entry `row` (twice when `twice`) and closes.
void QueueRecord(platform::ScriptedModalRunner& runner, int row, bool twice = false) {
  runner.Queue([=](QDialog& d) {
    auto& dlg = dynamic_cast<CSubRubricsDlg&>(d);
    dlg.SelectEntry(row);
    dlg.OnRecord();
    if (twice) dlg.OnRecord();
    dlg.accept();
    return dlg.result();
  });
}

TEST(SubRubricsInProgram, RecordsThroughTheTargetWithClassAndBookCode) {
  booktest::BookViewSample s;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  platform::CommandTargets& targets = s.app.Workspace().Targets();
  EXPECT_FALSE(targets.Has(kSubRubricsTarget));
  auto dialogs = RegisterRepertoryDialogs(s.app);
  ASSERT_TRUE(targets.Has(kSubRubricsTarget));

  struct Case {
    BookSelection rubric;
    char kind;
    int book;
  } cases[] = {
      {Rubric("Haverell->Mind", "Repdata\\HAVERELL\\hvmind.new", 0, "2 ANGER:"), kClassMind, kDefaultRepertoryCode},
      {Rubric("Haverell->Mind", "Repdata\\HAVERELL\\hvmind.new", 15, "2 FEAR:"), kClassGeneral, kDefaultRepertoryCode},
      {Rubric("Mervale->Mind", "Repdata\\MERVALE\\MIND.new", 6, "2 ANGER:"), kClassParticular,
       BookCodeFromFolder("Mervale")},
  };
  for (const Case& c : cases) {
    QueueRecord(runner, 0, /*twice=*/true);
    ASSERT_TRUE(targets.Execute(kSubRubricsTarget, 0, c.rubric));
    const RecordedCase& rc = s.app.Session().Case();
    ASSERT_GT(rc.RecordedCount(), 0u);
    const SymptomPtr& last = rc.recorded.back();
    EXPECT_EQ(last->kind, c.kind) << c.rubric.rubricText;
    EXPECT_EQ(last->book, c.book) << c.rubric.rubricText;
  }
  EXPECT_EQ(s.app.Session().Case().RecordedCount(), 3u);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>(3, "Symptom already recorded"));
}

}  // namespace
}  // namespace lumetra
