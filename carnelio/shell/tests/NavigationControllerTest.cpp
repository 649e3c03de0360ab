// The navigation tree's rules over fake views: the tree selects like the real one (a selection made while
// routing is routed again at once), the forms say whether they are modified and whether their save works.
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/NavigationTree.h"
#include "platform/base/Prompt.h"

namespace carnelio {
using namespace suite;
namespace {

using platform::PromptAnswer;
using platform::PromptIcon;

struct FakeForm : CCaseRecordForm {
  bool modified = false;
  bool saveWorks = true;
  int saves = 0, drops = 0;
  std::vector<std::string> shown, stored;
  // The current patient at each save, as a real form would write under him.
  const CarnelioContext* context = nullptr;
  std::vector<std::string> savedFor;
  std::function<void()> duringSave;  // what the save does beside its answer

  bool IsModified() const override { return modified; }
  bool SaveChanges() override {
    ++saves;
    if (context) savedFor.push_back(context->m_strPatRegNo);
    if (duringSave) duringSave();
    if (saveWorks) modified = false;
    return saveWorks;
  }
  void DropChanges() override {
    ++drops;
    modified = false;
  }
  void ShowSection(const std::string& section) override { shown.push_back(section); }
  void StoreSection(const std::string& section) override { stored.push_back(section); }
};

class FakeHost : public NavigationHost {
 public:
  NavigationController* controller = nullptr;
  int selected = 0;
  std::vector<int> selections;  // every item the tree moved to, in order
  std::set<int> expanded;
  std::vector<int> views;
  std::map<int, FakeForm> forms;  // by view number; a view without a form is not built
  std::map<int, NavDialogResult> dialogAnswers;
  std::vector<int> dialogs;
  bool hasFollowUp = false;
  std::map<std::string, suite::PatientRecord> patients;
  int quickReps = 0;
  std::vector<int> waits;

  int SelectedItem() const override { return selected; }
  void SelectItem(int item) override {
    if (item == selected) return;
    const int left = selected;
    selected = item;
    selections.push_back(item);
    controller->OnSelChanging(left);
    controller->OnSelChanged(item);
  }
  void SetExpanded(int item, bool on) override {
    if (on)
      expanded.insert(item);
    else
      expanded.erase(item);
  }
  bool IsExpanded(int item) const override { return expanded.count(item) != 0; }
  void ShowView(int view) override { views.push_back(view); }
  void FocusControl(int, int) override {}
  CNavigationForm* Form(int view) override { return forms.count(view) ? &forms[view] : nullptr; }
  CCaseRecordForm* CaseRecord() override {
    return forms.count(view::kCaseRecord) ? &forms[view::kCaseRecord] : nullptr;
  }
  std::function<void(int item)> duringDialog;  // what the dialog does beside its answer

  NavDialogResult RunDialog(int item) override {
    dialogs.push_back(item);
    if (duringDialog) duringDialog(item);
    // The first prescription writes the patient's first visit.
    if (item == nav::kFirstPrescription && dialogAnswers[item].accepted) hasFollowUp = true;
    return dialogAnswers[item];
  }
  bool PatientHasFollowUp() override { return hasFollowUp; }
  std::optional<suite::PatientRecord> FindPatient(const std::string& regNo) override {
    auto it = patients.find(regNo);
    return it == patients.end() ? std::nullopt : std::optional(it->second);
  }
  void QuickRep() override { ++quickReps; }
  void Wait(int ms) override { waits.push_back(ms); }
};

class Navigation : public ::testing::Test {
 protected:
  Navigation() : controller_(context_, host_) {
    host_.controller = &controller_;
    context_.m_strActivePhysicianId = "1";
    for (int v = 1; v <= view::kCount; ++v) host_.forms[v];
  }
  void WithPatient() { context_.m_strPatRegNo = "12"; }
  // Starts on `item`, then forgets what getting there did.
  void StartOn(int item) {
    host_.SelectItem(item);
    Forget();
  }
  void Forget() {
    host_.selections.clear();
    host_.views.clear();
    host_.dialogs.clear();
    prompts_.Clear();
  }

  platform::ScriptedPrompter prompts_;
  CarnelioContext context_;
  FakeHost host_;
  NavigationController controller_;
};

TEST_F(Navigation, ItemsThatNeedAPatientRefuseWithoutOneAndGoBack) {
  for (int item :
       {nav::kCaseRecord, nav::kFirstSection, nav::kFullCaseRecord, nav::kDiagnosis, nav::kFirstPrescription,
        nav::kMgmtSummary, nav::kDiagnosisHistory, nav::kFollowup, nav::kPrescriptionPrint, nav::kQuickRep}) {
    SCOPED_TRACE(NavItem(item).text);
    StartOn(nav::kPatientDetails);
    host_.SelectItem(item);
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kNoPatientMessage});
    EXPECT_EQ(prompts_.Requests()[0].icon, PromptIcon::Warning);
    EXPECT_EQ(host_.selected, nav::kPatientDetails);
    EXPECT_TRUE(host_.dialogs.empty());
    EXPECT_EQ(host_.views, std::vector<int>{view::kPatientDetails}) << "only the form left is shown again";
    EXPECT_EQ(host_.quickReps, 0);
  }
  // Items that need none go their way.
  StartOn(nav::kPatientDetails);
  host_.SelectItem(nav::kPhysicianDetails);
  EXPECT_TRUE(prompts_.Texts().empty());
  EXPECT_EQ(host_.views, std::vector<int>{view::kPhysician});
}

TEST_F(Navigation, LeavingAModifiedFormAsksAndAFailedSaveComesBack) {
  struct Case {
    int item;
    const char* question;
    PromptAnswer answer;
    bool saveWorks;
    int endsOn;  // the item selected at the end
  } cases[] = {
      {nav::kPatientDetails, kPatientModified, PromptAnswer::Yes, true, nav::kPhysicianDetails},
      {nav::kPatientDetails, kPatientModified, PromptAnswer::Yes, false, nav::kPatientDetails},
      {nav::kPatientDetails, kPatientModified, PromptAnswer::No, true, nav::kPhysicianDetails},
      {nav::kFollowup, kFollowUpModified, PromptAnswer::Yes, false, nav::kFollowup},
      {nav::kFollowup, kFollowUpModified, PromptAnswer::No, true, nav::kPhysicianDetails},
      {nav::kPhysicianDetails, kPhysicianModified, PromptAnswer::Yes, false, nav::kPhysicianDetails},
      {nav::kPhysicianDetails, kPhysicianModified, PromptAnswer::No, true, nav::kPatientDetails},
  };
  WithPatient();
  host_.hasFollowUp = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NavItem(c.item).text) + (c.answer == PromptAnswer::Yes ? " yes" : " no") +
                 (c.saveWorks ? "" : " failing"));
    StartOn(c.item);
    FakeForm& form = host_.forms[NavItem(c.item).view];
    form = FakeForm{};
    form.modified = true;
    form.saveWorks = c.saveWorks;
    context_.SetPhysicianFormMode(false);
    prompts_.Queue(c.answer);
    const int target = c.item == nav::kPhysicianDetails ? nav::kPatientDetails : nav::kPhysicianDetails;
    host_.SelectItem(target);
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{c.question});
    EXPECT_EQ(host_.selected, c.endsOn);
    EXPECT_EQ(form.saves, c.answer == PromptAnswer::Yes ? 1 : 0);
    EXPECT_EQ(form.drops, c.answer == PromptAnswer::No ? 1 : 0);
    // The failed save shows its form again; the physician form dropped shows the active physician.
    EXPECT_EQ(host_.views.back(), NavItem(c.endsOn).view);
    EXPECT_EQ(context_.m_bShowActivePhysician == 1, c.item == nav::kPhysicianDetails && c.answer == PromptAnswer::No);
    // The next change goes through as usual.
    form.modified = false;
    host_.SelectItem(nav::kPatientInfo);
    EXPECT_EQ(host_.selected, nav::kPatientDetails);
  }
}

// A save refused because the patient was deleted elsewhere lets him go (as the program's saves do): the tree
// gives his views up for the patient form at once, asks nothing more, and no item is routed in a circle.
TEST_F(Navigation, APatientLetGoBehindAFormOrDialogEndsOnThePatientForm) {
  const auto letGo = [this] {
    context_.m_strPatRegNo.clear();
    controller_.OnPatientLetGo();
  };
  struct Case {
    const char* what;
    int startOn;
    int modifiedView;  // the form that is saved while leaving, 0 for none
    int next;          // the item chosen
    bool letGoInDialog;
  } cases[] = {
      {"more info over the follow-up", nav::kFollowup, 0, nav::kMoreInfo, true},
      {"diagnosis over the history", nav::kDiagnosisHistory, 0, nav::kDiagnosis, true},
      {"first prescription over the follow-up", nav::kFollowup, 0, nav::kFirstPrescription, true},
      {"more info, patient gone unnoticed", nav::kFollowup, 0, nav::kMoreInfo, false},
      {"leaving the follow-up", nav::kFollowup, view::kFollowUp, nav::kDiagnosisHistory, false},
      {"leaving the patient form", nav::kPatientDetails, view::kPatientDetails, nav::kFollowup, false},
      {"leaving a case record section", nav::kFirstSection, view::kCaseRecord, nav::kDiagnosisHistory, false},
  };
  host_.hasFollowUp = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WithPatient();
    for (auto& [view, form] : host_.forms) form = FakeForm{};
    StartOn(c.startOn);
    const bool inDialog = c.modifiedView == 0;
    host_.duringDialog = [&](int) {
      if (!inDialog) return;
      if (c.letGoInDialog)
        letGo();
      else
        context_.m_strPatRegNo.clear();  // the dialog forgot him without telling the tree
    };
    if (!inDialog) {
      FakeForm& form = host_.forms[c.modifiedView];
      form.modified = true;
      form.saveWorks = false;
      form.duringSave = letGo;
    }
    host_.SelectItem(c.next);
    EXPECT_EQ(host_.selected, nav::kPatientDetails);
    EXPECT_EQ(host_.views.back(), view::kPatientDetails);
    EXPECT_LE(prompts_.Texts().size(), 1u) << testing::PrintToString(prompts_.Texts());
    for (const std::string& text : prompts_.Texts()) EXPECT_NE(text, kNoPatientMessage);
    // A form holding typed changes for him is not asked about: it was dropped.
    prompts_.Clear();
    host_.SelectItem(nav::kPhysicianDetails);
    EXPECT_TRUE(prompts_.Texts().empty()) << testing::PrintToString(prompts_.Texts());
    EXPECT_FALSE(host_.forms[view::kFollowUp].modified);
    // Every item needing a patient now refuses once and stays where it was.
    host_.SelectItem(nav::kFollowup);
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kNoPatientMessage});
    EXPECT_EQ(host_.selected, nav::kPhysicianDetails);
    host_.duringDialog = nullptr;
  }
}

TEST_F(Navigation, TheCaseRecordAsksOnlyWhenTheSelectionLeavesItsSections) {
  WithPatient();
  FakeForm& record = host_.forms[view::kCaseRecord];
  StartOn(nav::kPatientDetails);
  host_.SelectItem(nav::kFirstSection);  // Complaints
  EXPECT_EQ(host_.views, std::vector<int>{view::kCaseRecord});
  EXPECT_EQ(context_.m_strSection, "COMPLAINTS");
  record.modified = true;
  host_.SelectItem(nav::kFirstSection + 1);  // Appearance: the section before is kept, nothing asked
  EXPECT_TRUE(prompts_.Texts().empty());
  EXPECT_EQ(record.stored, std::vector<std::string>{"COMPLAINTS"});
  EXPECT_EQ(record.shown, (std::vector<std::string>{"COMPLAINTS", "APPEARANCE"}));
  EXPECT_EQ(host_.views, std::vector<int>{view::kCaseRecord}) << "section to section keeps the view";
  for (auto [answer, saves, drops] : {std::tuple{PromptAnswer::No, 0, 1}, std::tuple{PromptAnswer::Yes, 1, 1}}) {
    record.modified = true;
    prompts_.Clear();
    prompts_.Queue(answer);
    host_.SelectItem(nav::kCaseRecord);  // the "Case Record" item itself is not a section
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kCaseRecordModified});
    EXPECT_EQ(record.saves, saves);
    EXPECT_EQ(record.drops, drops);
    host_.SelectItem(nav::kLastSection);
  }
  EXPECT_EQ(record.stored, (std::vector<std::string>{"COMPLAINTS", "APPEARANCE", "NOTESOBS"}));
}

TEST_F(Navigation, AFailedCaseRecordSaveGoesBackToItsSectionWithTheText) {
  WithPatient();
  FakeForm& record = host_.forms[view::kCaseRecord];
  StartOn(nav::kFirstSection);
  record.modified = true;
  record.saveWorks = false;
  prompts_.Queue(PromptAnswer::Yes);
  host_.SelectItem(nav::kPatientDetails);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kCaseRecordModified});
  EXPECT_EQ(host_.selected, nav::kFirstSection);
  EXPECT_TRUE(record.modified);
  EXPECT_EQ(record.drops, 0);
  EXPECT_TRUE(host_.views.empty()) << "the record stays as it is shown, never replaced or shown anew";
  EXPECT_EQ(record.shown, std::vector<std::string>{"COMPLAINTS"});
  // Once the save works the selection goes on.
  record.saveWorks = true;
  prompts_.Queue(PromptAnswer::Yes);
  host_.SelectItem(nav::kPatientDetails);
  EXPECT_EQ(host_.selected, nav::kPatientDetails);
  EXPECT_FALSE(record.modified);
}

TEST_F(Navigation, DialogItemsRunTheirDialogAndSelectWhatTheirAnswerSays) {
  WithPatient();
  host_.hasFollowUp = true;
  const NavDialogResult ok{true, ""}, cancel{false, ""};
  struct Case {
    int item;
    NavDialogResult answer;
    int endsOn;
  } cases[] = {
      {nav::kMoreInfo, ok, nav::kFollowup},  // the last routed item
      {nav::kFullCaseRecord, ok, nav::kFollowup},
      {nav::kDiagnosis, ok, nav::kFollowup},  // the item left
      {nav::kPrescriptionPrint, ok, nav::kFollowup},
      {nav::kPatientInstruction, ok, nav::kPatientDetails},
      {nav::kPatientInstruction, cancel, nav::kFollowup},
      {nav::kSelectPhysician, ok, nav::kPhysicianDetails},
      {nav::kSelectPhysician, cancel, nav::kFollowup},
      {nav::kSelectPatient, {true, "OPEN"}, nav::kPatientDetails},
      {nav::kSelectPatient, {true, "FOLLOW"}, nav::kFollowup},
      {nav::kSelectPatient, {true, "DIAG"}, nav::kPatientDetails},  // after the diagnosis, the patient chosen
      {nav::kSelectPatient, cancel, nav::kFollowup},
      {nav::kFirstPrescription, ok, nav::kFollowup},
      {nav::kFirstPrescription, cancel, nav::kFollowup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NavItem(c.item).text) + " " + c.answer.action + (c.answer.accepted ? " ok" : " cancel"));
    StartOn(nav::kFollowup);
    host_.dialogAnswers = {{c.item, c.answer}};
    host_.SelectItem(c.item);
    EXPECT_EQ(host_.dialogs.front(), c.item);
    EXPECT_EQ(host_.selected, c.endsOn);
    EXPECT_EQ(controller_.LastRoutedItem(), c.endsOn);
  }
  // Quick Rep hands over and goes back.
  StartOn(nav::kFollowup);
  host_.SelectItem(nav::kQuickRep);
  EXPECT_EQ(host_.quickReps, 1);
  EXPECT_EQ(host_.selected, nav::kFollowup);
}

TEST_F(Navigation, FollowupWithoutVisitsOffersTheFirstPrescription) {
  WithPatient();
  struct Case {
    int from;  // Select Patient: its dialog chose "FOLLOW"
    PromptAnswer answer;
    bool prescribed;  // the first prescription's dialog was accepted
    std::vector<int> path;  // what the tree moves to after the start
  } cases[] = {
      {nav::kSelectPatient, PromptAnswer::No, false, {nav::kSelectPatient, nav::kFollowup, nav::kPatientDetails}},
      {nav::kDiagnosisHistory, PromptAnswer::No, false, {nav::kFollowup, nav::kDiagnosisHistory}},
      // From the question to the dialog; Cancel while the patient still has no visit ends on the details.
      {nav::kDiagnosisHistory,
       PromptAnswer::Yes,
       false,
       {nav::kFollowup, nav::kFirstPrescription, nav::kPatientDetails}},
      {nav::kDiagnosisHistory,
       PromptAnswer::Yes,
       true,
       {nav::kFollowup, nav::kFirstPrescription, nav::kFollowup}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NavItem(c.from).text) + (c.answer == PromptAnswer::Yes ? " yes" : " no") +
                 (c.prescribed ? " ok" : ""));
    host_.dialogAnswers = {{nav::kSelectPatient, {true, "FOLLOW"}}, {nav::kFirstPrescription, {c.prescribed, ""}}};
    StartOn(c.from == nav::kSelectPatient ? nav::kPatientDetails : c.from);
    host_.waits.clear();
    host_.hasFollowUp = false;
    prompts_.Queue(c.answer);
    host_.SelectItem(c.from == nav::kSelectPatient ? nav::kSelectPatient : nav::kFollowup);
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kNoFollowUp});
    EXPECT_EQ(host_.selections, c.path);
    EXPECT_EQ(host_.waits, c.prescribed ? std::vector<int>{500} : std::vector<int>{});
  }
  // With a visit the follow-up view shows.
  host_.hasFollowUp = true;
  StartOn(nav::kPatientDetails);
  host_.SelectItem(nav::kFollowup);
  EXPECT_EQ(host_.views, std::vector<int>{view::kFollowUp});
  EXPECT_TRUE(prompts_.Texts().empty());
}

TEST_F(Navigation, BranchesExpandAndDiagnosisHistoryWaitsAfterDiagnosis) {
  WithPatient();
  StartOn(nav::kPatientInfo);
  EXPECT_EQ(host_.selected, nav::kPatientDetails);
  EXPECT_EQ(host_.expanded, (std::set<int>{nav::kPatientInfo, nav::kMgmtSummary, nav::kPhysicianInfo}));
  host_.SelectItem(nav::kCaseRecord);
  EXPECT_TRUE(host_.IsExpanded(nav::kCaseRecord));
  host_.SelectItem(nav::kPhysicianInfo);
  EXPECT_EQ(host_.selected, nav::kPhysicianDetails);
  EXPECT_FALSE(host_.IsExpanded(nav::kCaseRecord));
  // Diagnosis chosen from "Diagnosis History" goes back to it a second later.
  host_.SelectItem(nav::kDiagnosisHistory);
  EXPECT_TRUE(host_.waits.empty());
  host_.SelectItem(nav::kDiagnosis);
  EXPECT_EQ(host_.selected, nav::kDiagnosisHistory);
  EXPECT_EQ(host_.waits, std::vector<int>{1000});
}

TEST_F(Navigation, ReopeningAPatientRoutesThePatientFormAnew) {
  suite::PatientRecord row;
  row.regNo = 7;
  row.title = "Miss";
  row.fname = "Oona";
  row.lname = "Kettering";
  row.age = 5.03f;
  host_.patients = {{"7", row}};
  StartOn(nav::kPatientDetails);
  controller_.OpenPatient("8");
  EXPECT_TRUE(host_.selections.empty());
  EXPECT_TRUE(context_.m_strPatRegNo.empty());
  controller_.OpenPatient("7");
  EXPECT_EQ(host_.selections, (std::vector<int>{nav::kPhysicianDetails, nav::kPatientDetails}));
  EXPECT_EQ(context_.m_strPatRegNo, "7");
  EXPECT_EQ(context_.m_strPatFirstName, "Oona");
  EXPECT_EQ(context_.m_strPatAge, "05/03");
  EXPECT_EQ(context_.m_bPatientOpen, 1);
  EXPECT_EQ(context_.m_bPatientUnsaved, 0);
  // From elsewhere it goes straight to the form; a modified form whose save fails keeps the patient.
  StartOn(nav::kDiagnosisHistory);
  controller_.OpenPatient("7");
  EXPECT_EQ(host_.selections, std::vector<int>{nav::kPatientDetails});
  host_.forms[view::kPatientDetails].modified = true;
  host_.forms[view::kPatientDetails].saveWorks = false;
  prompts_.Queue(PromptAnswer::Yes);
  host_.patients["7"].fname = "Other";
  Forget();
  controller_.OpenPatient("7");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kPatientModified});
  EXPECT_TRUE(host_.selections.empty());
  EXPECT_EQ(context_.m_strPatFirstName, "Oona");
}

TEST_F(Navigation, ReopeningAPatientSavesTheFormLeftUnderThePatientItHolds) {
  suite::PatientRecord row;
  row.regNo = 7;
  row.fname = "Oona";
  host_.patients = {{"7", row}};
  host_.hasFollowUp = true;
  struct Case {
    int item;
    const char* question;
    bool saveWorks;
  } cases[] = {
      {nav::kFollowup, kFollowUpModified, true},
      {nav::kFollowup, kFollowUpModified, false},
      {nav::kFirstSection, kCaseRecordModified, true},
      {nav::kFirstSection, kCaseRecordModified, false},
      {nav::kPatientDetails, kPatientModified, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NavItem(c.item).text) + (c.saveWorks ? "" : " failing"));
    WithPatient();
    StartOn(c.item);
    FakeForm& form = host_.forms[NavItem(c.item).view];
    form = FakeForm{};
    form.context = &context_;
    form.modified = true;
    form.saveWorks = c.saveWorks;
    prompts_.Queue(PromptAnswer::Yes);
    controller_.OpenPatient("7");
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{c.question});
    EXPECT_EQ(form.savedFor, std::vector<std::string>{"12"}) << "saved under the patient it holds";
    // A failed save keeps the patient and his form.
    EXPECT_EQ(context_.m_strPatRegNo, c.saveWorks ? "7" : "12");
    EXPECT_EQ(host_.selected, c.saveWorks ? nav::kPatientDetails : c.item);
    EXPECT_EQ(form.modified, !c.saveWorks);
    form.modified = false;  // the next case starts elsewhere
  }
}

TEST_F(Navigation, ThePatientDeletedInSelectPatientLeavesHisViewsForTheEmptyForm) {
  WithPatient();
  host_.hasFollowUp = true;
  host_.dialogAnswers = {{nav::kSelectPatient, {false, ""}}};
  host_.duringDialog = [this](int) { context_.m_strPatRegNo.clear(); };
  StartOn(nav::kFollowup);
  host_.SelectItem(nav::kSelectPatient);
  EXPECT_TRUE(prompts_.Texts().empty()) << "no refusal, and the dialog does not open again";
  EXPECT_EQ(host_.dialogs, std::vector<int>{nav::kSelectPatient});
  EXPECT_EQ(host_.selected, nav::kPatientDetails);
}

// The tree losing its current item routes nothing: the selection goes back to the item left, whose view is still
// shown, and Select Patient afterwards comes back to the form as before.
TEST_F(Navigation, ATreeWithoutACurrentItemGoesBackToTheItemLeft) {
  WithPatient();
  host_.hasFollowUp = true;
  StartOn(nav::kFollowup);
  host_.SelectItem(nav::kNone);
  EXPECT_EQ(host_.selections, (std::vector<int>{nav::kNone, nav::kFollowup}));
  EXPECT_TRUE(host_.views.empty());
  EXPECT_EQ(controller_.LastRoutedItem(), nav::kFollowup);

  host_.dialogAnswers = {{nav::kSelectPatient, {false, ""}}};
  host_.duringDialog = [this](int) { context_.m_strPatRegNo.clear(); };
  host_.SelectItem(nav::kSelectPatient);
  EXPECT_EQ(host_.selected, nav::kPatientDetails);
  EXPECT_TRUE(prompts_.Texts().empty());
}

TEST_F(Navigation, MenuCommandsTakeTheTreesRoad) {
  StartOn(nav::kPatientDetails);
  // Without a patient: the section commands say so (Appearance with the question icon), the rest are disabled.
  for (int id : {cmd::kFirstSection, cmd::kFirstSection + 1, cmd::kQuickRep}) {
    prompts_.Clear();
    EXPECT_TRUE(controller_.OnCommand(id));
    ASSERT_EQ(prompts_.Texts(), std::vector<std::string>{kNoPatientMessage});
    EXPECT_EQ(prompts_.Requests()[0].icon, id == cmd::kFirstSection + 1 ? PromptIcon::Question : PromptIcon::Warning);
  }
  for (int id : {cmd::kDiagnosis, cmd::kFollowup, cmd::kMoreInfo, cmd::kNewReport, cmd::kOpenReport})
    EXPECT_FALSE(controller_.CommandEnabled(id)) << id;
  EXPECT_FALSE(controller_.CheckPatientForReport());
  EXPECT_FALSE(controller_.CommandEnabled(cmd::kSavePatient));
  host_.forms[view::kPatientDetails].modified = true;
  EXPECT_TRUE(controller_.CommandEnabled(cmd::kSavePatient));
  EXPECT_TRUE(controller_.OnCommand(cmd::kSavePatient));
  EXPECT_EQ(host_.forms[view::kPatientDetails].saves, 1);

  WithPatient();
  EXPECT_TRUE(controller_.CommandEnabled(cmd::kDiagnosis));
  Forget();
  EXPECT_TRUE(controller_.OnCommand(cmd::kLastSection));
  EXPECT_EQ(host_.selected, nav::kLastSection);
  EXPECT_EQ(context_.m_strSection, "NOTESOBS");
  EXPECT_FALSE(controller_.OnCommand(cmd::kAppAbout));

  // New Patient routes the patient form anew, empty.
  StartOn(nav::kPatientDetails);
  carnelio::SetPatientOpen(context_, true);
  EXPECT_TRUE(controller_.OnCommand(cmd::kNewPatient));
  EXPECT_EQ(host_.selections, (std::vector<int>{nav::kPhysicianDetails, nav::kPatientDetails}));
  EXPECT_EQ(context_.m_bPatientOpen, 0);
  EXPECT_EQ(context_.m_bPatientUnsaved, 1);

  // Select Patient needs an active physician.
  context_.m_strActivePhysicianId.clear();
  prompts_.Clear();
  controller_.OnCommand(cmd::kSelectPatient);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kNoPhysicianMessage});
  // Nor are the whole database's backup and restore offered without one.
  for (int id : {cmd::kPhysicianResume, cmd::kBackupRestore, cmd::kAutoBackup})
    EXPECT_FALSE(controller_.CommandEnabled(id)) << id;
  context_.m_strActivePhysicianId = "1";
  for (int id : {cmd::kPhysicianResume, cmd::kBackupRestore, cmd::kAutoBackup})
    EXPECT_TRUE(controller_.CommandEnabled(id)) << id;
}

}  // namespace
}  // namespace carnelio
