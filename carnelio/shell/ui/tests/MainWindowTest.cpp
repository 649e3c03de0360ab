// Carnelio's main window through its real start-up and registrations: the tree, the split, the commands that
// wait for their targets, the patient handed over at start, Quick Rep, the launches and the previous patients.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/patients/CDiagSet.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/MainFrameLayout.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CChoosePatientDlg.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CLeftPaneView.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/ui/PatientFields.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "controls/ListCtrlEx.h"
#include "platform/base/BinaryIO.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;
using namespace suite;

namespace {

// A patient form that can be told to be modified and whether its save works.
class FakePatientForm : public QWidget, public CNavigationForm {
 public:
  // The defaults describe a form with nothing to save whose save would succeed; a test changes one
  // or both to steer the frame.
  bool modified = false, saveWorks = true;
  bool IsModified() const override { return modified; }
  // The assignment sits inside the condition: with saveWorks true, modified is cleared and the
  // negated false yields true. With saveWorks false the && stops early, so modified keeps its
  // value and the form still counts as changed after a failed save.
  bool SaveChanges() override { return saveWorks && !(modified = false); }
  void DropChanges() override { modified = false; }
};

}  // namespace

// Starts the program with no patient handed over and reads the finished window: items, selection,
// split, pane width and menu texts. The expectations on item states and tree width come from the
// program's own rule functions, so what is tested is that the window applies them.
TEST_F(CarnelioMainWindow, ShowsTheTreeWithWhatIsBuiltEnabledAndSplitsAfterTheScreen) {
  auto app = Start();
  CMainFrame& frame = *app->MainFrame();
  QTreeWidget& tree = *frame.LeftPane().Tree();
  EXPECT_EQ(tree.topLevelItemCount(), 3);
  // Items are numbered from 1 and kItemCount is itself a valid number, hence the <= in the loop.
  for (int n = 1; n <= nav::kItemCount; ++n) {
    SCOPED_TRACE(NavItem(n).text);
    QTreeWidgetItem* item = Item(*app, n);
    EXPECT_EQ(item->text(0), NavItem(n).text);
    // The bold items are given by plain number, so inserting or renumbering tree items means
    // changing this list too.
    EXPECT_EQ(item->font(0).bold(), n == 1 || n == 5 || n == 23 || n == 28 || n == 29);
    // Only the items that open branches, Quick Rep and what is built so far can be chosen.
    EXPECT_EQ(bool(item->flags() & Qt::ItemIsEnabled), ItemAvailable(app->Workspace().Targets(), n));
  }
  // No patient is current at this point, yet Quick Rep can be chosen; its own command deals with
  // the missing patient.
  EXPECT_TRUE(Item(*app, nav::kQuickRep)->flags() & Qt::ItemIsEnabled);
  EXPECT_TRUE(Item(*app, nav::kPatientInfo)->isExpanded());
  EXPECT_TRUE(Item(*app, nav::kMgmtSummary)->isExpanded());
  EXPECT_EQ(Selected(*app), nav::kPatientDetails);
  EXPECT_EQ(frame.RightPane().ShownView(), view::kPatientDetails);
  EXPECT_EQ(frame.MessageText(), "Ready");

  // The tree's width follows the frame's.
  const int screen = frame.screen()->geometry().width();
  // Two sizes are tried, so a width set once at start and left alone would fail. The expected
  // value is worked out from the splitter's width, not the frame's, together with the width of the
  // screen the test happens to run on.
  for (QSize size : {QSize(800, 600), QSize(1000, 700)}) {
    frame.resize(size);
    EXPECT_EQ(frame.Splitter().sizes().front(), LeftPaneWidth(frame.Splitter().width(), screen)) << size.width();
  }

  // The pane is as wide as the view it shows, not as its widest view: a narrow view scrolls nowhere.
  CRightPaneFrame& pane = frame.RightPane();
  QWidget& stack = *pane.findChild<QScrollArea*>()->widget();
  // The patient form comes up twice, before and after the follow-up view, so the pane's minimum
  // has to follow the shown view in both directions and may not keep the larger value once
  // reached.
  for (int view : {view::kPatientDetails, view::kFollowUp, view::kPatientDetails}) {
    pane.SwitchView(view);
    EXPECT_EQ(stack.minimumSizeHint().width(), pane.View(view)->minimumSizeHint().width()) << view;
  }

  // The first popup opens with the previous patients; the menu texts carry their keys.
  QMenu* first = frame.menuBar()->actions().front()->menu();
  EXPECT_EQ(first->title(), "&Patient Info");
  EXPECT_EQ(first->actions().front()->text(), kPreviousPatientsPopup);
  // Command() updates all command states before it hands out the action, so each call here sees
  // the state of that moment.
  EXPECT_EQ(Command(*app, cmd::kFirstSection)->shortcut(), QKeySequence("Ctrl+Shift+A"));
  EXPECT_EQ(Command(*app, cmd::kLastSection)->shortcut(), QKeySequence("Ctrl+Shift+N"));
  EXPECT_EQ(Command(*app, cmd::kQuickRep)->statusTip(), "Open \"Quick Rep\" for Reperterisation");
  EXPECT_EQ(Command(*app, cmd::kBackupRestore)->statusTip(), "Backup & Restore of the Patient Data");
  EXPECT_EQ(Command(*app, cmd::kAutoBackup)->statusTip(), "Customise Auto Backup Window");
  app->ExitInstance();
}

// Walks one command, More Info., through its two conditions: a handler registered for its target
// and a current patient. Either one missing disables it, which is why the test adds them one by
// one and then takes the handler away again.
TEST_F(CarnelioMainWindow, CommandsWaitForTheirTargetsAndForAPatient) {
  auto app = Start();
  platform::CommandTargets& targets = app->Workspace().Targets();
  // Nothing serves More Info. yet: disabled, with or without a patient.
  EXPECT_FALSE(Command(*app, cmd::kMoreInfo)->isEnabled());
  int runs = 0;
  // The handler is registered with this as its owner, and the same owner is passed to Unregister
  // below. It holds runs by reference, so it must not be called once the test body has ended.
  targets.Register(target::kMoreInfoDialog, this, [&runs](int item, NavDialogResult* const& result) {
    EXPECT_EQ(item, nav::kMoreInfo);
    result->accepted = true;
    ++runs;
  });
  EXPECT_FALSE(Command(*app, cmd::kMoreInfo)->isEnabled()) << "no current patient";
  // The registration number alone makes a patient current for the command; title and names stay
  // empty here.
  app->Context().m_strPatRegNo = "12";
  ASSERT_TRUE(Command(*app, cmd::kMoreInfo)->isEnabled());
  Command(*app, cmd::kMoreInfo)->trigger();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Selected(*app), nav::kPatientDetails) << "back to the last item routed";
  // Command() refreshes the menu actions. The tree's items have their own refresh, which is run
  // here before the item's flag is read.
  app->MainFrame()->LeftPane().UpdateItemStates();
  EXPECT_TRUE(Item(*app, nav::kMoreInfo)->flags() & Qt::ItemIsEnabled);
  // Patient 12 is still current, so the command going grey again can only come from the handler
  // being gone.
  targets.Unregister(target::kMoreInfoDialog, this);
  EXPECT_FALSE(Command(*app, cmd::kMoreInfo)->isEnabled());
  // The assembled program binds every key it asks for, and the About box is served.
  for (const char* key : {"MoreInfoDialog", "SelectPatientDialog", "PatientDetailsView", "NewReport", "AppAbout"})
    EXPECT_TRUE(targets.Asked().count(key)) << key;
  EXPECT_TRUE(Command(*app, cmd::kAppAbout)->isEnabled());
  app->ExitInstance();
}

TEST_F(CarnelioMainWindow, PatientInstructionsOpenFromTheTreeAndTheMenuWithoutAPatient) {
  std::filesystem::create_directories(Root() / "patins" / "EngPI");
  std::filesystem::create_directories(Root() / "MetMad");
  platform::AtomicWriteFile(Root() / "patins" / "EngPI" / "pilist.dat", "Flu*Flu.txt~");
  // The literal is split after \x8C because a hex escape takes in every hex digit that follows:
  // written in one piece, the F of FLU would be read as part of the escape.
  platform::AtomicWriteFile(Root() / "patins" / "EngPI" / "Flu.txt",
                            "\x8C"
                            "FLU\n\n");
  auto app = Start();
  platform::ScriptedModalRunner modal;
  QStringList listed;
  // Two runs are queued, the first for the menu command and the second for the tree item. Each
  // notes the first entry of the English list before it closes, so listed shows that both ways
  // open the same filled dialog.
  for (int run = 0; run < 2; ++run)
    modal.Queue([&listed](QDialog& dialog) {
      listed << dialog.findChild<QListWidget*>("englishList")->item(0)->text();
      return int(QDialog::Rejected);
    });
  ASSERT_TRUE(Command(*app, cmd::kPatientInstructions)->isEnabled());
  Command(*app, cmd::kPatientInstructions)->trigger();
  EXPECT_EQ(Selected(*app), nav::kPatientDetails) << "Close goes back to the item left";
  // Making the item current is enough to run its dialog, and the dialog has finished when the call
  // returns, so its results can be checked directly afterwards.
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kPatientInstruction));
  EXPECT_EQ(modal.ClassNames(), (std::vector<QString>(2, "carnelio::CPatientInstructionDlg")));
  EXPECT_EQ(listed, QStringList({"Flu", "Flu"}));
  EXPECT_TRUE(prompts_.Texts().empty());
  app->ExitInstance();
}

// Follows one patient from no selection through a saved diagnosis to the history view. The later
// steps rely on the earlier ones: patient 12 stays current after the first dialog, and the saved
// diagnosis is counted again in the history.
TEST_F(CarnelioMainWindow, DiagnosisAndItsHistoryWaitForAPatient) {
  std::filesystem::create_directories(Root() / "datfile");
  platform::AtomicWriteFile(Root() / "datfile" / "diaglst.dat", "Asthma:Cough:");
  // Patient 12 begins with one diagnosis on record, so the one saved below makes two.
  CDiagSet(Db()).AddNew({12, 1, platform::db::DateTime{2024, 2, 9, 9, 0, 0}, "Cough", "", 0}, {1});
  auto app = Start();
  EXPECT_FALSE(Command(*app, cmd::kDiagnosis)->isEnabled());
  EXPECT_FALSE(Command(*app, cmd::kDiagnosisHistory)->isEnabled());

  // Select Patient's Diagnosis: the patient chosen gets the diagnosis dialog, whose save the status bar tells.
  platform::ScriptedModalRunner modal;
  // The handlers are queued in the order in which the dialogs open: first the choice of the
  // patient, then the diagnosis dialog that OnDiagnosis leads to. Swapped, the static_cast below
  // would be applied to the wrong dialog.
  modal.Queue([](QDialog& dialog) {
    auto& choose = static_cast<CChoosePatientDlg&>(dialog);
    choose.Panel().SearchEdit(0)->setText("12");
    choose.OnDiagnosis();
    return dialog.result();
  });
  modal.Queue([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("diagnosis1")->setText("Asthma");
    // A disabled button ignores click(), and text set by code does not emit textEdited as typing
    // does. The button is therefore enabled by hand, so the click is sure to reach the save.
    dialog.findChild<QPushButton*>("saveButton")->setEnabled(true);
    dialog.findChild<QPushButton*>("saveButton")->click();
    return dialog.result();
  });
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kSelectPatient));
  EXPECT_EQ(modal.ClassNames(), (std::vector<QString>{"carnelio::CChoosePatientDlg", "carnelio::CDiagnosisDlg"}));
  EXPECT_EQ(app->MainFrame()->MessageText(), "Diagnosis Data Saved Successfully.");
  // The record put in before the start plus the one just saved: 1 + 1 = 2.
  EXPECT_EQ(CDiagSet(Db()).Select(12).size(), 2u);

  // The menu command and the patient form's button run it too.
  const auto leave = [](QDialog&) { return int(QDialog::Rejected); };
  // The answer has to be queued before the trigger, since the dialog runs inside trigger() and not
  // after it.
  modal.Queue(leave);
  ASSERT_TRUE(Command(*app, cmd::kDiagnosis)->isEnabled());
  Command(*app, cmd::kDiagnosis)->trigger();
  auto* button = app->MainFrame()->RightPane().View(view::kPatientDetails)->findChild<QPushButton*>("diagnosisButton");
  ASSERT_TRUE(button && button->isEnabled());
  modal.Queue(leave);
  button->click();
  // Two runs came from Select Patient, one from the menu and one from the button: 2 + 1 + 1 = 4.
  // The fatal check also protects the indexes 2 and 3 read next.
  ASSERT_EQ(modal.Runs(), 4);
  EXPECT_EQ(modal.ClassNames()[2], "carnelio::CDiagnosisDlg");
  EXPECT_EQ(modal.ClassNames()[3], "carnelio::CDiagnosisDlg");

  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kDiagnosisHistory));
  EXPECT_EQ(app->MainFrame()->RightPane().ShownView(), view::kDiagnosisHistory);
  auto* history = app->MainFrame()->RightPane().View(view::kDiagnosisHistory)->findChild<QTreeWidget*>("historyList");
  ASSERT_NE(history, nullptr);
  // The view is opened after the save, so its two rows show that it reads the new diagnosis along
  // with the older one.
  EXPECT_EQ(history->topLevelItemCount(), 2);
  app->ExitInstance();
}

// Leaving a changed form asks whether to save. When the answer is yes and the save fails, the move
// is taken back: tree and pane must both stay with the form, or its changes would be out of sight
// while still unsaved.
TEST_F(CarnelioMainWindow, AFailedSaveOfTheFormLeftSelectsItAgain) {
  auto app = Start();
  auto* form = new FakePatientForm;
  // The one object is passed in two roles, as the widget the pane shows and as the CNavigationForm
  // that is asked about its changes.
  app->MainFrame()->RightPane().InstallView(view::kPatientDetails, form, form);
  form->modified = true;
  form->saveWorks = false;
  // Yes leads to SaveChanges, which returns false here and leaves modified true. The prompt must
  // be answered in advance because it is raised within setCurrentItem.
  prompts_.Queue(platform::PromptAnswer::Yes);
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kPhysicianInfo));
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kPatientModified});
  EXPECT_EQ(Selected(*app), nav::kPatientDetails);
  EXPECT_EQ(app->MainFrame()->RightPane().ShownView(), view::kPatientDetails);
  // The Save command follows the installed form's IsModified: enabled while the failed save leaves
  // it true, disabled as soon as it turns false.
  EXPECT_TRUE(Command(*app, cmd::kSavePatient)->isEnabled());
  form->modified = false;
  EXPECT_FALSE(Command(*app, cmd::kSavePatient)->isEnabled());
  app->ExitInstance();
}

// With a settings file that may only be read, the patient handed over is opened all the same, and the hand-over
// that could not be cleared is said once; a start with nothing handed over says nothing.
TEST_F(CarnelioMainWindow, AHandOverThatCannotBeClearedStillOpensItsPatient) {
  const std::filesystem::path settings = Settings().Path();
  for (const char* value : {"12", "New"}) {
    SCOPED_TRACE(value);
    Settings().WriteString("Appointments", "RegNo", value);
    // Physician 1 is the one the fixture gives patient 12, so no password is asked for on the way
    // to opening him.
    Settings().WriteString("Active Physician", "IDDR", "1");
    Settings().WriteString("Active Physician", "Name", "Dr. Anselm Darrow");
    // Without further options permissions() replaces the whole set, so owner_read alone takes the
    // right to write away. It comes after the WriteString calls, which need that right.
    std::filesystem::permissions(settings, std::filesystem::perms::owner_read);
    prompts_.Clear();
    auto app = Start();
    // Writing is allowed again directly after the start, before any check, so that the next round
    // can store its own values.
    std::filesystem::permissions(settings, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    const bool handedOver = std::string(value) == "12";
    EXPECT_EQ(app->Context().m_strPatRegNo, handedOver ? "12" : "");
    // The stored value is unchanged in both rounds: 12 because it could not be cleared, New
    // because there was nothing to clear.
    EXPECT_EQ(Setting("Appointments", "RegNo"), value);
    // Messages are counted by a part of their text, so other prompts do not disturb the count. The
    // bool from the comparison adds 1 for each match.
    int told = 0;
    for (const std::string& text : prompts_.Texts())
      told += text.find("The setting could not be kept") != std::string::npos;
    EXPECT_EQ(told, handedOver ? 1 : 0) << testing::PrintToString(prompts_.Texts());
    if (handedOver) {
      EXPECT_NE(prompts_.Texts()[0].find("stays handed over"), std::string::npos);
    }
    app->ExitInstance();
  }
}

// Runs a full start and exit for each case and compares what is left in the settings, in the
// context and on screen. A patient is opened only if the number is a known one and his physician
// can be made active; otherwise the program starts as if nothing had been handed over.
TEST_F(CarnelioMainWindow, APatientHandedOverAtStartOpensOnTheFollowUp) {
  struct Case {
    const char* value;      // [Appointments] RegNo, nullptr: no key
    const char* password;   // typed when asked, nullptr: not asked
    const char* patient;    // the current patient afterwards
    const char* physician;  // [Active Physician] IDDR afterwards
  } cases[] = {
      {"New", nullptr, "", "0"},   {nullptr, nullptr, "", "0"}, {"", nullptr, "", "0"},
      {"12x", nullptr, "", "0"},   {"99", nullptr, "", "0"},  // nobody's number
      {"12", nullptr, "12", "1"},                             // the active physician's own patient
      {"14", nullptr, "14", "3"},                             // a physician without a password
      {"13", "oster7", "13", "2"},                            // another physician's, with his password
      {"13", "wrong", "", "0"},                               // ... and without it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(no key)");
    // Reset to 0 in each round, so a 0 afterwards shows that the start made no physician active,
    // and a physician from the round before cannot pass for this round's result.
    Settings().WriteString("Active Physician", "IDDR", "0");
    if (c.value)
      Settings().WriteString("Appointments", "RegNo", c.value);
    else
      Settings().DeleteKey("Appointments", "RegNo");
    // The runner is set up before Start() because the password is asked for during InitInstance.
    // Where no password is expected nothing is queued, and the count of runs below must be 0.
    platform::ScriptedModalRunner modal;
    if (c.password)
      modal.Queue([&c](QDialog& login) {
        EXPECT_EQ(login.findChild<QLineEdit*>("idEdit")->text(), "2");
        Type(login, "passwordEdit", c.password);
        Press(login, "okButton");
        return login.result();
      });
    prompts_.Clear();
    auto app = Start();
    EXPECT_EQ(modal.Runs(), c.password ? 1 : 0);
    // The key is set to New whether or not the patient could be opened: 12x and 99 are cleared
    // just as 12 is, so a bad number is not tried again at the next start. NULL is what Setting
    // gives for a key that is not there.
    EXPECT_EQ(Setting("Appointments", "RegNo"), c.value ? "New" : "NULL") << "no key is written where none was";
    EXPECT_EQ(app->Context().m_strPatRegNo, c.patient);
    const bool opened = std::string(c.patient) != "";
    EXPECT_EQ(Setting("Active Physician", "IDDR"), c.physician);
    // Setting and context differ when nothing is opened: the setting keeps its 0, while the
    // context holds 1, the physician stored under Physician Info by the fixture.
    EXPECT_EQ(app->Context().m_strActivePhysicianId, opened ? c.physician : "1");
    QWidget* followUp = app->MainFrame()->RightPane().View(view::kFollowUp);
    ASSERT_NE(followUp, nullptr);
    // The label is compared in the failed cases too, where it has to be empty, so no number may be
    // shown for a patient who was refused.
    EXPECT_EQ(followUp->findChild<QLabel*>("regNo")->text().toStdString(), c.patient)
        << "the follow-up view has loaded the patient";
    EXPECT_EQ(app->MainFrame()->RightPane().ShownView(), opened ? view::kFollowUp : view::kPatientDetails);
    EXPECT_EQ(Selected(*app), opened ? nav::kFollowup : nav::kPatientDetails);
    if (std::string(c.patient) == "13") {
      EXPECT_EQ(app->Context().m_strActivePhysicianName, " Pellam Oster");
      // The fixture stores the age as 43.03; it is shown with a slash in place of the point and
      // with both digits kept, so not as 43/3.
      EXPECT_EQ(app->Context().m_strPatAge, "43/03");
    }
    app->ExitInstance();
  }
}

TEST_F(CarnelioMainWindow, QuickRepHandsThePatientToTheMainProgramAndComesBack) {
  auto app = Start();
  // Without a patient the command says so and hands nothing over.
  Command(*app, cmd::kQuickRep)->setEnabled(true);
  Command(*app, cmd::kQuickRep)->trigger();
  EXPECT_TRUE(launched_.empty());
  CarnelioContext& c = app->Context();
  c.m_strPatRegNo = "12";
  c.m_strPatTitle = "Mr.";
  c.m_strPatFirstName = "Tobin";
  c.m_strPatMiddleName = "";
  c.m_strPatLastName = "Castell";
  // The first trigger, made without a patient, may have left messages; they are dropped so that
  // the next check concerns this run alone.
  prompts_.Clear();
  Command(*app, cmd::kQuickRep)->trigger();
  EXPECT_TRUE(prompts_.Texts().empty());
  EXPECT_EQ(launched_, std::vector<std::string>{"Lumetra"});
  EXPECT_EQ(Setting("Current Pat", "Regno"), "12");
  // Title, first, middle and last name are joined by commas, and an empty part keeps its place:
  // without a middle name two commas stand side by side, so there are four fields in any case.
  EXPECT_EQ(Setting("Current Pat", "Name"), "Mr.,Tobin,,Castell");
  EXPECT_EQ(Setting("Current Pat", "QuickRep"), "TRUE");
  EXPECT_EQ(Selected(*app), nav::kPatientDetails);
  // The launches of the family's programs.
  Command(*app, cmd::kLaunchFolvane)->trigger();
  Command(*app, cmd::kLaunchLumetra)->trigger();
  // The list of launches grows over the whole test, so its first entry is still the one from Quick
  // Rep.
  EXPECT_EQ(launched_, (std::vector<std::string>{"Lumetra", "Folvane", "Lumetra"}));
  app->ExitInstance();
}

TEST_F(CarnelioMainWindow, PreviousPatientsReopenAndStartAgainForANewPhysician) {
  auto app = Start();
  CMainFrame& frame = *app->MainFrame();
  CarnelioContext& c = app->Context();
  // RecordPreviousPatient takes no arguments and works from the context, so the context has to be
  // filled first.
  auto open = [&](const char* regNo, const char* title, const char* first, const char* last) {
    c.m_strPatRegNo = regNo;
    c.m_strPatTitle = title;
    c.m_strPatFirstName = first;
    c.m_strPatMiddleName = "";
    c.m_strPatLastName = last;
    frame.RecordPreviousPatient();
  };
  open("12", "Mr.", "Tobin", "Castell");
  open("14", "Master", "Ravi", "Menon");
  // Patient 12 comes a second time, with another first name. He must not get a second entry: his
  // old one goes, and the new one stands in front with the new name, which leaves two entries with
  // 12 before 14.
  open("12", "Mr.", "Toby", "Castell");
  QMenu* popup = frame.PreviousPatientsPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->actions().size(), 2);
  EXPECT_EQ(popup->actions()[0]->text(), "12 : Mr. Toby Castell");
  EXPECT_EQ(popup->actions()[1]->text(), "14 : Master Ravi Menon");
  // Entry 0 reopens the active physician's patient 12 from the database; 14 is not his.
  c.m_strPatRegNo.clear();
  popup->actions()[0]->trigger();
  EXPECT_EQ(c.m_strPatRegNo, "12");
  // The menu entry says Toby, but the record says Tobin with the middle name J. Getting these
  // shows that the entry supplies just the number and that the rest is read from the database.
  EXPECT_EQ(c.m_strPatFirstName, "Tobin");
  EXPECT_EQ(c.m_strPatMiddleName, "J");
  EXPECT_EQ(Selected(*app), nav::kPatientDetails);
  // Patient 14 belongs to physician 3 while physician 1 is active, so the entry opens nobody and
  // patient 12 stays current.
  popup->actions()[1]->trigger();
  EXPECT_EQ(c.m_strPatRegNo, "12");
  // After the reset the popup is asked for anew instead of using the earlier pointer, so the
  // checks hold even if the frame has built another menu. The last one makes sure that the menu
  // bar shows that same popup, still in first place.
  frame.ResetPreviousPatients();
  ASSERT_NE(frame.PreviousPatientsPopup(), nullptr);
  EXPECT_TRUE(frame.PreviousPatientsPopup()->actions().isEmpty());
  EXPECT_EQ(frame.menuBar()->actions().front()->menu()->actions().front()->menu(), frame.PreviousPatientsPopup());
  app->ExitInstance();
}

// The physician form from the tree, Select Physician from the menu: another physician made active after his password
// shows on the form, and New Physician empties it.
TEST_F(CarnelioMainWindow, SelectPhysicianMakesAnotherActiveAndTheFormShowsHim) {
  auto app = Start();
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kPhysicianDetails));
  ASSERT_EQ(app->MainFrame()->RightPane().ShownView(), view::kPhysician);
  // The pointer is kept for the whole test: the same form has to change its contents from Darrow
  // to Oster and then to empty, without being opened again.
  auto* form = app->MainFrame()->findChild<carnelio::CPhysicianView*>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Fields().Text("LNAME"), "Darrow");

  platform::ScriptedModalRunner modal;
  std::vector<std::string> listed;
  modal.Queue([&](QDialog& dialog) {
    // A dynamic_cast to a reference throws if a different dialog is opened, so the handler cannot
    // go on with the wrong type.
    auto& choose = dynamic_cast<carnelio::CChoosePhysicianDlg&>(dialog);
    for (int row = 0; row < choose.Panel().RowCount(); ++row)
      listed.push_back(choose.Panel().Text(row, 0).toStdString());
    choose.MakeActive();  // row 0: physician 2
    return dialog.result();
  });
  // Physician 2 is the one with a password in the fixture, so a second dialog follows the choice
  // and needs its own handler.
  modal.Queue([](QDialog& password) {
    Type(password, "passwordEdit", "oster7");
    Press(password, "okButton");
    return password.result();
  });
  ASSERT_TRUE(Command(*app, cmd::kSelectPhysician)->isEnabled());
  Command(*app, cmd::kSelectPhysician)->trigger();
  // Physician 1 is active at this point and is not offered; the other two are listed by number.
  EXPECT_EQ(listed, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "2");
  EXPECT_EQ(Selected(*app), nav::kPhysicianDetails);
  EXPECT_EQ(form->Fields().Text("LNAME"), "Oster");

  Command(*app, cmd::kNewPhysician)->trigger();
  EXPECT_EQ(form->Fields().Text("IDDR"), "");
  EXPECT_EQ(form->Fields().Text("LNAME"), "");
  app->ExitInstance();
}

// Items that run a dialog and then select another item: clicked with the mouse, the highlight ends on the item
// selected after the dialog, not on the item clicked.
TEST_F(CarnelioMainWindow, TheHighlightFollowsThePaneAfterAClickedDialogItem) {
  std::filesystem::create_directories(Root() / "patins" / "EngPI");
  std::filesystem::create_directories(Root() / "metmad");
  platform::AtomicWriteFile(Root() / "patins" / "EngPI" / "pilist.dat", "Flu*Flu.txt~");
  platform::AtomicWriteFile(Root() / "patins" / "EngPI" / "Flu.txt", "FLU\n");
  auto app = Start();
  CarnelioContext& c = app->Context();
  c.m_strPatRegNo = "12";
  c.m_strPatTitle = "Mr.";
  c.m_strPatFirstName = "Tobin";
  c.m_strPatLastName = "Castell";
  carnelio::SetPatientOpen(c, true);
  // The window is shown because the clicks below need items that are laid out and drawn; the check
  // for an empty rectangle guards this.
  app->MainFrame()->show();
  QTreeWidget* tree = app->MainFrame()->LeftPane().Tree();
  platform::ScriptedModalRunner modal;
  struct Case {
    int item;
    int result;  // of the dialog; -1: none runs
  } cases[] = {{nav::kSelectPatient, QDialog::Rejected}, {nav::kPatientInstruction, QDialog::Rejected}, {nav::kQuickRep, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    // Each case starts from Patient Details, the item to which the highlight has to return.
    tree->setCurrentItem(Item(*app, nav::kPatientDetails));
    // The runner is shared by all three cases, so the runs are compared with the count before the
    // click. Quick Rep, with result -1, must add none.
    const int runs = modal.Runs();
    if (k.result >= 0) modal.Queue([&k](QDialog&) { return k.result; });
    const QRect rect = tree->visualItemRect(Item(*app, k.item));
    ASSERT_FALSE(rect.isEmpty());
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
    // to the tree. Unlike setCurrentItem, a click also brings in the tree's own selecting on a
    // mouse press, which could put the highlight back on the clicked item.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(modal.Runs(), runs + (k.result >= 0 ? 1 : 0));
    EXPECT_EQ(Selected(*app), nav::kPatientDetails);
    // Qt keeps the current item and the selected items apart, so both are checked: one could be
    // right while the other still marks the item clicked.
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{Item(*app, nav::kPatientDetails)});
  }
  app->ExitInstance();
}

// Clicked with the Case Record branch open, Followup and Diagnosis History close the branch and keep the
// highlight; the current patient deleted in Select Patient then leaves them for the empty patient form, and Select
// Patient opens again.
TEST_F(CarnelioMainWindow, ItemsClickedWithTheCaseRecordOpenKeepTheHighlightAndADeletedPatientLeavesThem) {
  AddVisit(12);
  for (int item : {nav::kFollowup, nav::kDiagnosisHistory}) {
    SCOPED_TRACE(item);
    // Each round starts a fresh program on the same database. This is why the patient deleted
    // during a round is put back at its end.
    auto app = Start();
    CarnelioContext& c = app->Context();
    c.m_strPatRegNo = "12";
    c.m_strPatFirstName = "Tobin";
    c.m_strPatLastName = "Castell";
    carnelio::SetPatientOpen(c, true);
    app->MainFrame()->show();
    QTreeWidget* tree = app->MainFrame()->LeftPane().Tree();
    ClickItem(*app, nav::kCaseRecord);
    // The section can be clicked only once its branch is open, so the order of these two clicks
    // matters. A failed ASSERT inside ClickItem leaves just that helper, so the selection is
    // checked here before the test goes on.
    ClickItem(*app, nav::kFirstSection);
    ASSERT_EQ(Selected(*app), nav::kFirstSection);
    ClickItem(*app, item);
    EXPECT_FALSE(Item(*app, nav::kCaseRecord)->isExpanded());
    ASSERT_EQ(Selected(*app), item);
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{Item(*app, item)});
    EXPECT_EQ(app->MainFrame()->RightPane().ShownView(), NavItem(item).view);

    platform::ScriptedModalRunner modal;
    modal.Queue([this](QDialog& dialog) {
      auto& choose = static_cast<CChoosePatientDlg&>(dialog);
      choose.Panel().SearchEdit(0)->setText("12");
      // The question whether to delete is raised inside OnDelete, so the answer has to be waiting
      // before the call.
      prompts_.Queue(platform::PromptAnswer::Yes);
      choose.OnDelete();
      choose.reject();
      return dialog.result();
    });
    ClickItem(*app, nav::kSelectPatient);
    EXPECT_EQ(modal.Runs(), 1);
    // The dialog was left with reject, yet the patient is gone from the context: the deletion
    // counts at once and does not depend on how the dialog is closed.
    EXPECT_TRUE(c.m_strPatRegNo.empty());
    EXPECT_EQ(Selected(*app), nav::kPatientDetails);
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{Item(*app, nav::kPatientDetails)});
    ASSERT_EQ(app->MainFrame()->RightPane().ShownView(), view::kPatientDetails);
    auto* form = dynamic_cast<CEditCtrlView*>(app->MainFrame()->RightPane().View(view::kPatientDetails));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Fields().Edit("firstName")->text().isEmpty());

    modal.Queue([](QDialog&) { return int(QDialog::Rejected); });
    // With no patient current any more, Select Patient must still open when clicked. This makes
    // the second run of this round's runner.
    ClickItem(*app, nav::kSelectPatient);
    EXPECT_EQ(modal.Runs(), 2);
    EXPECT_EQ(Selected(*app), nav::kPatientDetails);
    for (const std::string& text : prompts_.Texts())
      EXPECT_EQ(text.find("could not be completed"), std::string::npos) << text;
    app->ExitInstance();
    AddPatient(12, 1, "Mr.", "Tobin", "J", "Castell");  // the next round deletes him again
    AddVisit(12);
  }
}

namespace {

// Every visible label, button and field of `form` shows its whole text and lies inside the form.
void ExpectWhollyShown(QWidget& form) {
  for (QWidget* w : form.findChildren<QWidget*>()) {
    // isVisibleTo asks whether the widget would show if the form did, so parts hidden on purpose
    // are left out whatever the state of the windows around the form.
    if (!w->isVisibleTo(&form) || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                    qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w)))
      continue;
    if (qobject_cast<QAbstractScrollArea*>(w->parentWidget())) continue;  // a list's own parts
    // A nested widget's position is relative to its own parent, so it is mapped to the form before
    // its edge is compared with the form's width.
    const QRect placed(w->mapTo(&form, QPoint(0, 0)), w->size());
    EXPECT_LE(placed.right(), form.width()) << w->objectName().toStdString() << " " << w->metaObject()->className();
    // A label with word wrap may break its text over several lines, so its width says nothing
    // about cut text; only labels on a single line are measured.
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
      EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
    }
  }
}

}  // namespace

// On a 1024 x 768 screen the follow-up view shows all of its list's columns, its fields and its buttons.
TEST_F(CarnelioMainWindow, TheFollowUpViewFitsASmallScreen) {
  // Written directly as SQL so that the potency, repetition and evaluation columns are filled as
  // well, which AddVisit leaves alone.
  Db().Exec(
      "INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP, PRESCN, POTENCY, REPETITION, EVALN) VALUES"
      " (12, '2024-03-01 00:00:00', 'cough', 'Bell', '30', 'TDS', 'Better')");
  auto app = Start();
  // The size applies to the whole frame, so the view has to manage with what the tree and the
  // splitter leave of the 1024 pixels.
  app->MainFrame()->resize(1024, 768);
  app->MainFrame()->show();
  CarnelioContext& c = app->Context();
  c.m_strPatRegNo = "12";
  carnelio::SetPatientOpen(c, true);
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kFollowup));
  ASSERT_EQ(app->MainFrame()->RightPane().ShownView(), view::kFollowUp);
  QWidget* view = app->MainFrame()->RightPane().View(view::kFollowUp);
  // Layout and resize events may still be waiting after the view is switched; they are handled
  // here so that the widths measured next are the final ones.
  QApplication::processEvents();
  ExpectWhollyShown(*view);
  auto* list = view->findChild<QTableWidget*>("followUpList");
  ASSERT_NE(list, nullptr);
  int columns = 0;
  // The loop's c is a column number and hides the context of the same name. Hidden columns are
  // left out of the sum, since they take no room.
  for (int c = 0; c < list->columnCount(); ++c)
    if (!list->isColumnHidden(c)) columns += list->columnWidth(c);
  // The viewport is the list's inner area without frame, headers or scroll bars, so a sum within
  // its width means that all the shown columns fit without scrolling sideways.
  EXPECT_LE(columns, list->viewport()->width()) << "the Evaluation Code column is cut";
  app->ExitInstance();
}
