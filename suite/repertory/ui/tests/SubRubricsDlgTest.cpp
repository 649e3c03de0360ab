// The Sub-rubrics dialog on the sample books with a host that records what the dialog hands over.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>

#include "suite/repertory/BookCodes.h"
#include "suite/repertory/ui/CSubRubricsDlg.h"
#include "suite/repertory/ui/tests/SampleIndex.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

using namespace suite;

namespace {

// Keeps what the dialog hands over in public members that tests read back directly.
// RecordedCount() and HasRecordedOrDeletedSymptoms() both derive from `recorded`, so a single
// accepted RecordSubRubric() is enough to change how Rep and Symp. List behave.
class FakeSubRubricsHost : public SubRubricsHost {
 public:
  std::filesystem::path DataRoot() override { return sampleindex::Root(); }
  int RecordedCount() override { return int(recorded.size()); }
  bool HasRecordedOrDeletedSymptoms() override { return !recorded.empty(); }
  bool RecordSubRubric(const BookRubric& rubric) override {
    recorded.push_back(rubric);
    return true;
  }
  bool CanShowRemedyList() override { return true; }
  void ShowRemedyList(const BookSelection& selection) override { remedyLists.push_back(selection); }
  void Repertorise() override { ++repertorisations; }
  void ShowSymptomList() override { ++symptomLists; }
  void Help(unsigned long topic) override { helpTopics.push_back(topic); }

  std::vector<BookRubric> recorded;
  std::vector<BookSelection> remedyLists;
  int repertorisations = 0;
  int symptomLists = 0;
  std::vector<unsigned long> helpTopics;
};

// The 2 is the rubric's level and must agree with the number that starts the rubric line. Tests
// that need another rubric copy this request and change both together.
const SubRubricsRequest kAnger{"Haverell:Mind", "Repdata\\HAVERELL\\hvmind.new", 0, 2, "2 ANGER:"};

// Reads the rows from top to bottom, so comparing the result checks their order and number as well
// as their text.
std::vector<std::string> Lines(CSubRubricsDlg& dlg) {
  auto* list = dlg.findChild<QListWidget*>("subRubricList");
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(platform::FromQString(list->item(i)->text()));
  return lines;
}

}  // namespace

TEST(SubRubricsDlg, ListsEveryDescendantAndShowsTheFullText) {
  platform::ScriptedPrompter prompter;
  FakeSubRubricsHost host;
  SubRubricsRequest semicolons = kAnger;
  // Lower case and a semicolon in place of the colon must still find the same rubric.
  semicolons.rubricLine = "2 anger;";
  for (const SubRubricsRequest& request : {kAnger, semicolons}) {
    CSubRubricsDlg dlg(host, request);
    // Each row starts with its level, and deeper rows follow their parent: "4 trifles, at" belongs
    // to "3 violent", while "3 contradiction, from" starts a new branch. The last brackets hold
    // the number of remedies, so "night (midnight) (2)" has two.
    EXPECT_EQ(Lines(dlg),
              (std::vector<std::string>{"3 violent (7)", "4 night (midnight) (2)", "4 trifles, at (4)",
                                        "3 contradiction, from (7)", "4 suppressed anger, ailments from (5)",
                                        "5 with indignation (3)", "6 after insult (2)", "3 morning (3)"}))
        << request.rubricLine;
    // Nothing has been selected yet, so a new dialog starts on its first row.
    EXPECT_EQ(dlg.SymptomText(), "[Haverell ] [Mind]ANGER:violent:");
    dlg.SelectEntry(6);
    // Row 6 is at level 6. Its text is built from the nearest row above at each lower level: 5
    // "with indignation", 4 "suppressed anger, ailments from", 3 "contradiction, from", then the
    // rubric itself. The "violent" branch is left out, and so are the remedy counts.
    EXPECT_EQ(dlg.SymptomText(),
              "[Haverell ] [Mind]ANGER:contradiction, from:suppressed anger, ailments from:with indignation:after "
              "insult:");
    EXPECT_EQ(dlg.findChild<QPlainTextEdit*>("symptomText")->toPlainText().toStdString(), dlg.SymptomText());
    if (request.rubricLine == kAnger.rubricLine) platform::SaveGalleryShot(dlg, "SubRubricsDlg", 760, 420);
  }
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST(SubRubricsDlg, RubricWithoutSubRubricsOrUnreadableChapterOpensNothing) {
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  FakeSubRubricsHost host;
  SubRubricsRequest none = kAnger;
  none.rubricLine = "3 ANGER:morning:";
  none.rubricLevel = 3;
  // The caller gets Accepted although no window was run.
  EXPECT_EQ(RunSubRubrics(host, none), QDialog::Accepted);
  SubRubricsRequest outside = kAnger;
  // The first ".." cancels Repdata and the second climbs above the data root, so no chapter can be
  // opened from this path.
  outside.chapterPath = "Repdata\\..\\..\\hvmind.new";
  RunSubRubrics(host, outside);
  EXPECT_EQ(runner.Runs(), 0);
  // One message comes from the rubric without sub-rubrics and two from the unreadable chapter: the
  // open error, captioned with the path as requested, then the same "not found" text.
  ASSERT_EQ(prompter.Requests().size(), 3u);
  EXPECT_EQ(prompter.Texts()[0], "Sub Rubrics Not Found");
  EXPECT_EQ(prompter.Requests()[1].text, "Error opening File");
  EXPECT_EQ(prompter.Requests()[1].caption, outside.chapterPath);
  EXPECT_EQ(prompter.Texts()[2], "Sub Rubrics Not Found");
}

TEST(SubRubricsDlg, RecordRemedyListRepAndSymptomList) {
  platform::ScriptedPrompter prompter;
  FakeSubRubricsHost host;
  {
    CSubRubricsDlg dlg(host, kAnger);
    // An empty case: Rep and Symp. List refuse and the dialog stays open.
    dlg.OnRep();
    dlg.OnSymptomList();
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"No Symptom recorded, Please record symptoms first",
                                                          "Symptoms are not Recorded"}));
    EXPECT_EQ(dlg.result(), 0);
    // Neither counter ever goes down, so a sum of zero proves that neither action reached the
    // host.
    EXPECT_EQ(host.repertorisations + host.symptomLists, 0);

    // Row 1 is "4 night (midnight) (2)", which gives the level 4 and the two remedy entries
    // expected below.
    dlg.SelectEntry(1);
    dlg.OnRecord();
    ASSERT_EQ(host.recorded.size(), 1u);
    // This reference holds only while nothing more is added to `recorded`. The remedy list goes
    // into a vector of its own.
    const BookRubric& r = host.recorded[0];
    EXPECT_EQ(r.compSymp, "[Haverell ] [Mind]ANGER:violent:night (midnight):");
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.bookCode, kDefaultRepertoryCode);
    EXPECT_EQ(r.fileNumber, 0);
    EXPECT_EQ(r.remedyBytes.size(), 2 * kRemedyEntrySize);
    dlg.OnRemedyList();
    ASSERT_EQ(host.remedyLists.size(), 1u);
    EXPECT_EQ(host.remedyLists[0].remedyBytes, r.remedyBytes);

    dlg.OnRep();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(host.repertorisations, 1);
  }
  // A second dialog on the same host: the rubric recorded through the first one is what lets Symp.
  // List go ahead here.
  CSubRubricsDlg dlg(host, kAnger);
  dlg.OnSymptomList();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(host.symptomLists, 1);
}

TEST(SubRubricsDlg, ARubricOfAnotherBookKeepsItsBooksCode) {
  platform::ScriptedPrompter prompter;
  FakeSubRubricsHost host;
  // The first main rubric of MERVALE's Mind chapter that has sub-rubrics.
  CSubRubricsDlg probe(host, {"Mervale:Mind", "Repdata\\MERVALE\\MIND.new", 6, 2, "2 ANGER:"});
  // OnRecord() below relies on the entry selected at the start, so the list must have one.
  ASSERT_FALSE(probe.Empty());
  probe.OnRecord();
  ASSERT_EQ(host.recorded.size(), 1u);
  EXPECT_EQ(host.recorded[0].bookCode, BookCodeFromFolder("MERVALE"));
  // Guards the check above, which would also pass if the folder's code were simply the default
  // one.
  EXPECT_NE(host.recorded[0].bookCode, kDefaultRepertoryCode);
  // rfind() from position 0 can match only at the start, which makes this a prefix test. The rest
  // of the text depends on which sub-rubric comes first.
  EXPECT_EQ(host.recorded[0].compSymp.rfind("[Mervale ] [Mind]ANGER:", 0), 0u);
  EXPECT_TRUE(prompter.Texts().empty());
}
