/*
 * Checks the questions asked before a case is left: saving a speed case, closing, ending the
 * program when a save fails, and loading earlier visits. The fixture puts one symptom into the
 * case of a CaseSession and supplies hooks that count their calls; prompts go to ScriptedPrompter,
 * which answers from a queue and keeps the requests. The tables of prompts call SetUp again for
 * each row, put the session and the files back to a starting state, refill the queue, run the flow
 * and compare the case, the disk, the counters and the requests.
 */
#include <gtest/gtest.h>

#include "suite/cases/CaseSession.h"
#include "suite/cases/CaseStore.h"
#include "suite/cases/KeptVisit.h"
#include "suite/cases/tests/RsyBytes.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

using namespace suite;
using namespace rsytest;
namespace fs = std::filesystem;
using platform::PromptAnswer;

namespace {

const char* const kSave = "Do you want to save Speed Case?";
const char* const kRemove = "This action will remove all your recorded Symptoms.\n Do you want to continue?";

class CasePromptsTest : public ::testing::Test {
 protected:
  // Also called by hand at the start of table rows, since a flow can empty the case: storing at
  // position 0 and setting symptomCount to 1 brings back the single symptom the rows count on.
  void SetUp() override {
    fs::create_directories(tmp / "Patdata");
    rc.today = {14, 3, 2025};
    RecordedSymptom s;
    s.kind = 'M';
    s.book = 1;
    s.SetRemedyBytes(Remedy('2', 3));
    s.level = 2;
    s.text = "2 Anger";
    rc.StoreSymptom(0, s);
    rc.symptomCount = 1;

    // On OK the flow saves to the path set here right afterwards; a cancelled dialog leaves the
    // path alone and the case stays a speed case.
    hooks.runNewPatientDialog = [this] {
      ++dialogRuns;
      if (dialogOk) rc.SetCasePath(NewPatientFile());  // as the dialog does on OK
      return dialogOk;
    };
    hooks.prompt = [](const platform::PromptRequest& request) { return platform::Prompt(request); };
    hooks.closeRepertorisationViews = [this] { ++viewsClosed; };
    hooks.clearSymptomLists = [this] { ++symptomListsCleared; };
    hooks.holdPatient = WithoutPatientDatabase;
  }
  fs::path NewPatientFile() const { return tmp / "Patdata" / "1003.rsy"; }

  platform::TempDir tmp;
  platform::ScriptedPrompter prompter;
  // The premises are the session's: its commands set them, the flows on its case change them.
  CaseSession session;
  // A reference into session, which must be declared first because members are initialized in
  // declaration order. Changes through rc and through the session's commands meet in the same
  // case.
  RecordedCase& rc = session.Case();
  CaseHooks hooks;
  bool dialogOk = false;
  int dialogRuns = 0, viewsClosed = 0, symptomListsCleared = 0;
};

}  // namespace

TEST_F(CasePromptsTest, SaveSpeedCasePrompt) {
  // Yes runs the dialog, and cancelling that still returns 1 with the symptoms kept. No leads to a
  // second question: Yes there empties the case, while No keeps it and sets promptCancelled, as
  // Cancel does at the first question. All three return 0, so only promptCancelled tells a removal
  // from a step called off.
  struct Case {
    const char* what;
    std::vector<PromptAnswer> answers;
    bool dialogOk;
    int result;
    bool speedCase, promptCancelled, saved, cleared;
    int dialogRuns, viewsClosed;
  } cases[] = {
      {"Yes, patient created", {PromptAnswer::Yes}, true, 1, false, false, true, false, 1, 1},
      {"Yes, dialog cancelled", {PromptAnswer::Yes}, false, 1, true, false, false, false, 1, 0},
      {"No, then remove", {PromptAnswer::No, PromptAnswer::Yes}, false, 0, true, false, false, true, 0, 1},
      {"No, then keep", {PromptAnswer::No, PromptAnswer::No}, false, 0, true, true, false, false, 0, 0},
      {"Cancel", {PromptAnswer::Cancel}, false, 0, true, true, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // A row that created a patient leaves his path on the case, so each row turns it back into a
    // speed case first.
    session.ForgetPatient();
    rc.promptCancelled = false;
    dialogOk = c.dialogOk;
    dialogRuns = viewsClosed = symptomListsCleared = 0;
    // The first row writes 1003.rsy; left there, it would make the next row, which must not save,
    // look saved.
    fs::remove(NewPatientFile());
    prompter.Clear();
    for (PromptAnswer a : c.answers) prompter.Queue(a);

    EXPECT_EQ(PromptSaveSpeedCase(rc, hooks), c.result) << c.what;
    EXPECT_EQ(rc.SpeedCase(), c.speedCase) << c.what;
    EXPECT_EQ(rc.promptCancelled, c.promptCancelled) << c.what;
    EXPECT_EQ(fs::exists(NewPatientFile()), c.saved) << c.what;
    EXPECT_EQ(rc.RecordedCount() == 0, c.cleared) << c.what;
    EXPECT_EQ(symptomListsCleared, c.cleared ? 1 : 0) << c.what;
    EXPECT_EQ(dialogRuns, c.dialogRuns) << c.what;
    EXPECT_EQ(viewsClosed, c.viewsClosed) << c.what;
    // Asserted because the lines below index into the requests.
    ASSERT_EQ(prompter.Requests().size(), c.answers.size()) << c.what;
    EXPECT_EQ(prompter.Requests()[0].text, kSave);
    EXPECT_EQ(prompter.Requests()[0].buttons, platform::PromptButtons::YesNoCancel);
    if (c.answers.size() == 2) {
      EXPECT_EQ(prompter.Requests()[1].text, kRemove);
      EXPECT_EQ(prompter.Requests()[1].icon, platform::PromptIcon::Information);
      EXPECT_EQ(prompter.Requests()[1].defaultButton, 1) << "No is the default";
    }
  }
}

// The new patient's row is made before his case is written: a case that cannot be written stays his, unsaved, so
// that the next save (a retry) writes it into his file and makes no second patient.
TEST_F(CasePromptsTest, ASpeedCaseThatCannotBeSavedIsTheNewPatientsUnsavedCaseAndCallsOffWhatCameNext) {
  const fs::path file = tmp / "no-such-folder" / "1003.rsy";
  // Replaces the fixture's dialog with one whose path lies in a folder that does not exist: the
  // patient is made, but the write fails.
  hooks.runNewPatientDialog = [&] {
    rc.SetCasePath(file);
    return true;
  };
  session.ForgetPatient();
  prompter.Queue(PromptAnswer::Yes);

  EXPECT_EQ(PromptSaveSpeedCase(rc, hooks), 0);
  EXPECT_FALSE(rc.SpeedCase());
  EXPECT_TRUE(rc.todayChanged);
  EXPECT_EQ(rc.CasePath(), file);
  EXPECT_TRUE(rc.promptCancelled);
  EXPECT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(viewsClosed, 0);
  ASSERT_EQ(prompter.Requests().size(), 2u) << "the question, then why the case was not saved";
  EXPECT_EQ(prompter.Requests()[0].text, kSave);

  // With the folder in place, the case is saved to the path it already has, without another
  // dialog.
  fs::create_directories(file.parent_path());
  EXPECT_TRUE(ShowResult(hooks, SaveHeldCase(rc, hooks)));
  EXPECT_NE(platform::ReadFileText(file).find("2 Anger"), std::string::npos);
}

TEST_F(CasePromptsTest, NothingIsAskedWithoutAnUnsavedSpeedCase) {
  // Two reasons to ask nothing: first a patient is open, so the recorded symptom is no speed case;
  // then there is a speed case, but ClearCase has emptied it.
  session.OpenPatient({}, {});
  EXPECT_EQ(PromptSaveSpeedCase(rc, hooks), 0);
  ClearCase(rc);
  session.ForgetPatient();
  EXPECT_EQ(PromptSaveSpeedCase(rc, hooks), 0);
  EXPECT_TRUE(prompter.Requests().empty());
}

TEST_F(CasePromptsTest, CloseCasePrompt) {
  // Unlike PromptSaveSpeedCase, No to both questions here runs the patient dialog, just as Yes
  // does. Cancelling that dialog after Yes leaves todayChanged false, but after No and No it
  // leaves it true.
  struct Case {
    const char* what;
    std::vector<PromptAnswer> answers;
    bool dialogOk;
    bool speedCase, saved, todayChanged;
    int dialogRuns;
  } cases[] = {
      {"Yes, patient created", {PromptAnswer::Yes}, true, false, true, false, 1},
      {"Yes, dialog cancelled", {PromptAnswer::Yes}, false, true, false, false, 1},
      {"No, then remove", {PromptAnswer::No, PromptAnswer::Yes}, false, true, false, false, 0},
      {"No, keep, patient created", {PromptAnswer::No, PromptAnswer::No}, true, false, true, false, 1},
      {"No, keep, dialog cancelled", {PromptAnswer::No, PromptAnswer::No}, false, true, false, true, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    session.ForgetPatient();
    // Starts false, so the true expected in the last row can come only from the flow.
    rc.todayChanged = false;
    dialogOk = c.dialogOk;
    dialogRuns = 0;
    fs::remove(NewPatientFile());
    prompter.Clear();
    for (PromptAnswer a : c.answers) prompter.Queue(a);

    EXPECT_TRUE(QueryCloseCase(rc, hooks, true));
    EXPECT_EQ(rc.SpeedCase(), c.speedCase) << c.what;
    EXPECT_EQ(fs::exists(NewPatientFile()), c.saved) << c.what;
    EXPECT_EQ(rc.todayChanged, c.todayChanged) << c.what;
    EXPECT_EQ(dialogRuns, c.dialogRuns) << c.what;
    EXPECT_EQ(prompter.Texts().size(), c.answers.size()) << c.what;
    EXPECT_EQ(prompter.Requests()[0].buttons, platform::PromptButtons::YesNo) << c.what;
    EXPECT_EQ(rc.RecordedCount(), 1u) << c.what << ": closing never empties the case";
  }
}

// A patient's case asks nothing at close: today's changes are saved, as before another patient's case.
TEST_F(CasePromptsTest, ClosingAPatientsCaseAsksNothingAndSavesTodaysChanges) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed today" : "unchanged");
    // Each pass has its own file name, so a file found afterwards was written by that pass.
    const fs::path file = tmp / "Patdata" / (changed ? "1002.rsy" : "1001.rsy");
    session.OpenPatient({}, file);
    rc.todayChanged = changed;
    EXPECT_TRUE(QueryCloseCase(rc, hooks, true));
    EXPECT_TRUE(prompter.Requests().empty());
    EXPECT_TRUE(rc.SpeedCase()) << "so the exit does not save the case again";
    EXPECT_FALSE(rc.todayChanged);
    EXPECT_EQ(fs::exists(file), changed);
    if (changed) {
      EXPECT_NE(platform::ReadFileText(file).find("2 Anger"), std::string::npos);
    }
  }
}

// The end of the program is a step like another: a save that fails keeps the program open unless the user lets
// the symptoms go; where nobody can be asked they are kept beside the settings, and the next opening of the
// patient offers them.
TEST_F(CasePromptsTest, TheEndWithACaseThatCannotBeSavedAsksOrKeepsTheSymptoms) {
  // The variable set below sends kept symptoms into the temporary folder, where KeptVisitPath
  // looks for them under 1001, the case file's name without its extension.
  const fs::path config = tmp / "config";
  ::setenv("LUMETRA_CONFIG_DIR", config.c_str(), 1);
  const fs::path file = tmp / "not-yet" / "1001.rsy";
  // The save fails in each row because the file's folder is missing. The first row keeps the
  // program open, the second ends it and gives the symptoms up, the third ends it and leaves them
  // in a kept file.
  struct Case {
    const char* what;
    bool canAsk;
    PromptAnswer answer;
    bool ends, kept;
  } cases[] = {
      {"asked, No", true, PromptAnswer::No, false, false},
      {"asked, Yes", true, PromptAnswer::Yes, true, false},
      {"nobody to ask", false, PromptAnswer::Cancel, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    fs::remove_all(file.parent_path());
    fs::remove_all(config);
    // session.QueryCloseCase takes no hooks argument, so the session needs its own prompt and
    // patient hooks.
    session.Hooks().prompt = hooks.prompt;
    session.Hooks().holdPatient = WithoutPatientDatabase;
    session.OpenPatient({}, file);
    rc.todayChanged = true;
    prompter.Clear();
    // Ok answers the message about the failed save. The row's own answer is queued only where the
    // user can be asked, so the Cancel of the last row goes unused.
    prompter.Queue(PromptAnswer::Ok);
    if (c.canAsk) prompter.Queue(c.answer);

    EXPECT_EQ(session.QueryCloseCase(c.canAsk), c.ends);
    ASSERT_FALSE(prompter.Texts().empty());
    EXPECT_EQ(prompter.Texts()[0].rfind("The recorded symptoms could not be saved.", 0), 0u) << "why, first";
    if (c.canAsk) {
      ASSERT_EQ(prompter.Requests().size(), 2u);
      EXPECT_EQ(prompter.Requests()[1].text, kEndAndLoseSymptoms);
      EXPECT_EQ(prompter.Requests()[1].defaultButton, 1) << "No is the default";
    }
    EXPECT_EQ(rc.todayChanged, !c.ends) << "a program that stays keeps the change for the next save";
    EXPECT_EQ(rc.RecordedCount(), 1u);
    EXPECT_EQ(fs::exists(KeptVisitPath(config, "1001")), c.kept);
    if (!c.kept) continue;

    // The next opening of the patient offers them: Yes saves them into his case.
    fs::create_directories(file.parent_path());
    // Plays the restarted program: this session has recorded nothing, so the symptom that reaches
    // the file must come from the kept one.
    CaseSession next;
    next.Hooks().prompt = hooks.prompt;
    next.Hooks().holdPatient = WithoutPatientDatabase;
    next.Case().today = rc.today;
    prompter.Clear();
    prompter.Queue(PromptAnswer::Yes);
    next.OpenPatient({}, file);
    ASSERT_EQ(prompter.Texts().size(), 1u);
    EXPECT_NE(prompter.Texts()[0].find("14/03/2025"), std::string::npos) << prompter.Texts()[0];
    EXPECT_NE(platform::ReadFileText(file).find("2 Anger"), std::string::npos);
    EXPECT_FALSE(fs::exists(KeptVisitPath(config, "1001")));
  }
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

TEST_F(CasePromptsTest, PreviousSymptomsFlow) {
  const fs::path file = tmp / "Patdata" / "1001.rsy";
  platform::AtomicWriteFile(file, kHeader + Block(1, 3, 2025, Record('F', 1, Remedy('1', 1), 2, "2 Eye")), 0600);
  // The dialog hook captures this by reference, so each row decides what the next dialog returns:
  // a view, -1 for OK without one, or empty for a cancel.
  std::optional<int> dialogResult;
  int dialogShown = 0;
  std::vector<int> opened;
  hooks.runPreviousVisitsDialog = [&] {
    ++dialogShown;
    return dialogResult;
  };
  hooks.openView = [&](int kind) { opened.push_back(kind); };

  // The result is 0 only when a view was opened. loadTodayDirect follows OK instead, so -1 sets it
  // too, and the open views are closed once even when the dialog is cancelled.
  struct Case {
    const char* what;
    std::optional<int> dialogResult;
    int result;
    bool loadTodayDirect;
    std::vector<int> opened;
  } cases[] = {
      {"a view chosen", 3, 0, true, {3}},
      {"OK without a view", -1, 1, true, {}},
      {"cancelled", std::nullopt, 1, false, {}},
  };
  for (const Case& c : cases) {
    rc.SetCasePath(file);
    rc.loadTodayDirect = false;
    dialogResult = c.dialogResult;
    opened.clear();
    viewsClosed = 0;
    EXPECT_EQ(LoadPreviousSymptoms(rc, hooks), c.result) << c.what;
    EXPECT_EQ(rc.loadTodayDirect, c.loadTodayDirect) << c.what;
    EXPECT_EQ(opened, c.opened) << c.what;
    EXPECT_EQ(viewsClosed, 1) << c.what;
    EXPECT_TRUE(rc.visitLoaded) << c.what;
  }
  EXPECT_EQ(dialogShown, 3);

  // A header alone lists no visits, so dialogShown stays at the 3 of the table rows.
  platform::AtomicWriteFile(file, kHeader, 0600);
  EXPECT_EQ(LoadPreviousSymptoms(rc, hooks), 1);
  EXPECT_EQ(dialogShown, 3) << "no visits, no dialog";
  // visitLoaded was true after the rows above and must fall back to false when the file is not
  // there.
  rc.SetCasePath(tmp / "Patdata" / "missing.rsy");
  EXPECT_EQ(LoadPreviousSymptoms(rc, hooks), 1);
  EXPECT_FALSE(rc.visitLoaded);
}
