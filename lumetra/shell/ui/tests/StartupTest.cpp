// The program's start-up and end on the sample data root, through the scripted prompter and modal runner.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "suite/dataroot/PatientHandOver.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/records/BackupFiles.h"
#include "suite/records/RecordDeletion.h"
#include "suite/records/tests/KilledAt.h"
#include "suite/remedies/RemedyPropertyStore.h"
#include "suite/repertory/RepSrCls.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileLock.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/SingleInstance.h"
#include "tools/sampledata/SampleData.h"

namespace lumetra {
using namespace suite;
namespace {

constexpr const char* kSamplePassword = "sample42";
constexpr const char* kSamplePhysician = "Dr. Anselm K. Darrow";

platform::ModalHandler TypePassword(const char* password) {
  return [password](QDialog& d) {
    d.findChild<QLineEdit*>("passwordEdit")->setText(password);
    d.findChild<QPushButton*>("okButton")->click();
    return d.result();
  };
}

// Chooses the physician of `row` in the Select Physician dialog.
platform::ModalHandler SelectPhysician(int row) {
  return [row](QDialog& d) {
    d.findChild<QTableWidget*>("physicianList")->selectRow(row);
    d.findChild<QPushButton*>("selectButton")->click();
    return d.result();
  };
}

// Passes every prompt on to the scripted prompter after checking that no one holds the remedy property files:
// a message box shown under their lock would hold another program's save until the user answers. `onPrompt`
// runs at each prompt, as another program might while the box is up.
class PropertyLockCheckingPrompter : public platform::Prompter {
 public:
  PropertyLockCheckingPrompter(platform::ScriptedPrompter& scripted, std::filesystem::path lockedFolder)
      : scripted_(scripted), lockedFolder_(std::move(lockedFolder)) {
    platform::SetPrompter(this);
  }
  ~PropertyLockCheckingPrompter() override { platform::SetPrompter(&scripted_); }
  platform::PromptAnswer Ask(const platform::PromptRequest& request) override {
    const bool free = platform::FolderLock(lockedFolder_, platform::FolderLock::Mode::ExclusiveIfFree).Held();
    EXPECT_TRUE(free) << "\"" << request.text << "\" is shown while the remedy property files are locked";
    if (free && onPrompt) onPrompt();
    return scripted_.Ask(request);
  }
  std::function<void()> onPrompt;

 private:
  platform::ScriptedPrompter& scripted_;
  std::filesystem::path lockedFolder_;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LUMETRA_CONFIG_DIR", config.Path().c_str(), 1);
    sampledata::BuildSampleDataRoot(data.Path() / "root", config / "LumetraD.ini");
    platform::ClearDataPathCache();
  }
  void TearDown() override {
    apps.clear();
    ::unsetenv("LUMETRA_CONFIG_DIR");
  }
  CLumetraApp& NewApp() {
    apps.push_back(std::make_unique<CLumetraApp>());
    SetViewFactories(*apps.back(), {});
    apps.back()->SetProgramLauncher([this](const std::string& program) {
      launched.push_back(program);
      return false;
    });
    return *apps.back();
  }
  platform::db::Database Db() {
    return platform::db::OpenPatientDatabase(data.Path() / "root", platform::db::OpenMode::ExistingOnly);
  }
  std::string Setting(const char* section, const char* key) { return ini.GetString(section, key); }
  // Physician 2, Mira Osterberg, beside the sample physician.
  void AddSecondPhysician(const char* password) {
    platform::db::Database db = Db();
    PhysicianRecord second;
    second.iddr = 2;
    second.title = "Dr.";
    second.fname = "Mira";
    second.lname = "Osterberg";
    CPhySetDao(db).AddNew(second);
    SetPhysicianPassword(db, 2, password);
  }
  void ExpectTheMissingFolderNamed(const std::filesystem::path& folder) {
    CLumetraApp& app = NewApp();
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"The folder \"" + folder.string() +
                                                         "\" named by [PathForData] path in LumetraD.ini does not exist."});
    EXPECT_FALSE(app.MainFrame());
    EXPECT_NE(app.ExitInstance(), 0);
  }
  std::filesystem::path Root() const { return data.Path() / "root"; }
  RemedyPropertyFiles PropertyFiles() const { return PropertyFilesOf(Root(), Root() / "matmed"); }
  // What the patient records program writes before it starts the program for quick repertorisation.
  void HandOver(const char* regno, const char* name) {
    ini.WriteString("Current Pat", "Regno", regno);
    ini.WriteString("Current Pat", "Name", name);
    ini.WriteString("Current Pat", "QuickRep", "TRUE");
  }

  platform::TempDir config;
  platform::TempDir data;
  platform::ProfileFile ini{config / "LumetraD.ini"};
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
  std::vector<std::string> launched;
  std::vector<std::unique_ptr<CLumetraApp>> apps;
};

TEST_F(StartupTest, OnePhysicianWithPasswordReachesTheMainFrameWithEveryTableLoaded) {
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});  // the sample root has every file
  ASSERT_EQ(runner.ClassNames(), std::vector<QString>{"suite::CSelectPasswordDlg"});
  ASSERT_TRUE(app.MainFrame());
  EXPECT_TRUE(app.MainFrame()->isVisible());
  EXPECT_EQ(app.MainFrame()->objectName(), "Kestrom Lumetra 8.0 Class");
  EXPECT_FALSE(app.m_bOtherInstance);
  EXPECT_EQ(app.Session().m_strPhysician, kSamplePhysician);
  EXPECT_EQ(app.Session().Patient().physicianId, "1");
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "1");
  EXPECT_EQ(Setting("Active Physician", "Name"), kSamplePhysician);
  EXPECT_TRUE(app.Session().Case().SpeedCase());
  EXPECT_EQ(app.Session().m_szToday.size(), 10u);

  EXPECT_GT(app.Tables().m_pRemedyTable->RecordCount(), 100);
  EXPECT_FALSE(app.Tables().m_mapRepFileDesc.empty());
  EXPECT_FALSE(app.Tables().m_arrCrossRefDesc.empty());
  EXPECT_EQ(app.Tables().m_matMedTables.books.size(), 5u);
  EXPECT_FALSE(app.Tables().m_matMedTables.topics.empty());
  EXPECT_EQ(app.Tables().m_mapFullProp.size(), std::size_t(app.Tables().m_pRemedyTable->RecordCount()));
  // The catalogue lists the books of every kind; the five materia medica books among them.
  EXPECT_EQ(std::count_if(app.Tables().m_mapRemedyFullNames.begin(), app.Tables().m_mapRemedyFullNames.end(),
                          [](const suite::RemedyFullName& entry) { return entry.fields[3] == "Materia Medica"; }),
            5);
  EXPECT_FALSE(app.Tables().m_mapAmericanWords.empty());
  EXPECT_EQ(app.Tables().m_arrBookLineCells.size() + app.Tables().m_arrBookRemedyCells.size(), 42u);
  EXPECT_EQ(app.Tables().m_arrCompareNameCells.size() + app.Tables().m_arrCompareGridCells.size(), 68u);
  ASSERT_TRUE(app.Tables().m_pRepSearch);
  EXPECT_TRUE(app.Tables().m_pRepSearch->HasIndex());

  std::string name = "ACON";
  EXPECT_TRUE(app.Tables().HasKeynotes(name));
  EXPECT_EQ(name, "Acon");
  EXPECT_GT(app.Tables().m_nKeynoteLength, 0u);
  EXPECT_TRUE(app.Tables().HasRemedyPicture("Acon"));
  EXPECT_TRUE(app.Tables().GetDrugRelations("Acon"));
  EXPECT_EQ(app.Tables().m_strDrugRelation.rfind("RN Acon.\r\n", 0), 0u);
  app.WinHelp(211, 15);
  EXPECT_EQ(prompter.Texts(),
            std::vector<std::string>{"Help is not installed: the help file LumetraHelp.chm was not found."});

  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "0");
  EXPECT_EQ(Setting("Active Physician", "Name"), "LUMETRA");
  EXPECT_EQ(Setting("LumetraSearch", "FromFolvane"), "FALSE");
}

// The remedy table and the properties are read from one save: a program that saves the properties while
// start-up tells of a damaged file saves after both were read.
TEST_F(StartupTest, APropertySaveWhileStartUpTellsOfAFileLeavesItOneSetOfProperties) {
  std::ofstream(platform::ResolveDataPath(Root(), "datfile\\fulldrug.txt"), std::ios::binary | std::ios::app)
      << "Extra*A remedy drug.dat lacks\r\n";
  std::vector<FullPropEntry> records;
  LoadFullProp(Root() / "matmed", records);
  const PropertyTicks before = DerivePropertyTicks(records.at(0).fields[2], records.at(0).fields[3]);
  PropertyTicks saved = before;
  saved[4] = !saved[4];  // Chilly

  PropertyLockCheckingPrompter checking(prompter, Root() / "matmed");
  checking.onPrompt = [&] {
    if (!prompter.Requests().empty()) return;
    EXPECT_TRUE(SaveRemedyProperties(PropertyFiles(), 0, saved).written);
  };
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Mismatch"});

  const auto& fields = app.Tables().m_mapFullProp.at(0).fields;
  EXPECT_EQ(DerivePropertyTicks(fields[2], fields[3]), before);
  EXPECT_EQ(app.Tables().m_pRemedyTable->GetDrugLValue(0) & 0x7FFFFFFFu, PropertyBits(before));
  EXPECT_EQ(CRemedyTable(Root()).GetDrugLValue(0) & 0x7FFFFFFFu, PropertyBits(saved)) << "the save was done";
}

// Each file of the remedy tables that cannot be read is told in the order start-up reads the tables, once all of
// them are read.
TEST_F(StartupTest, MissingRemedyFilesAreToldInTheirOrder) {
  const std::filesystem::path crossRefs = platform::ResolveDataPath(Root(), "repdata\\crosdesc.txt");
  for (const std::filesystem::path& file : {PropertyFiles().drugL, crossRefs, PropertyFiles().fullProp})
    ASSERT_TRUE(std::filesystem::remove(file)) << file;
  PropertyLockCheckingPrompter checking(prompter, Root() / "matmed");
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"Error opening file", "Error opening file !", "Error Opening FullProp.txt file !"}));
  ASSERT_EQ(prompter.Requests().size(), 3u);
  EXPECT_EQ(prompter.Requests()[0].caption, PropertyFiles().drugL.string());
  EXPECT_EQ(prompter.Requests()[1].caption, crossRefs.string());
  EXPECT_EQ(prompter.Requests()[2].caption, "");
  EXPECT_GT(app.Tables().m_pRemedyTable->RecordCount(), 100);
  EXPECT_TRUE(app.Tables().m_mapFullProp.empty());
}

TEST_F(StartupTest, CancelledPasswordEndsTheProgram) {
  CLumetraApp& app = NewApp();  // no handler: the password dialog is cancelled
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(runner.Runs(), 1);
  EXPECT_FALSE(app.MainFrame());
  EXPECT_EQ(app.ExitInstance(), 0);  // the user's choice, not a failure
  EXPECT_EQ(Setting("Active Physician", "Name"), "LUMETRA");
}

TEST_F(StartupTest, OnePhysicianWithoutPasswordIsNotAsked) {
  {
    platform::db::Database db = Db();
    SetPhysicianPassword(db, 1, "");
  }
  ini.WriteString("Physician Info", "PROMPTPWD", "0");
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(runner.Runs(), 0);
  EXPECT_TRUE(app.MainFrame());
  EXPECT_EQ(app.Session().m_strPhysician, kSamplePhysician);

  // The Previous Patients entries read their patient from the patient database.
  std::optional<PatientInfo> patient = app.FindPatient("1", "2");
  ASSERT_TRUE(patient);
  EXPECT_EQ(patient->lastName, "Castell");
  EXPECT_EQ(patient->firstVisit, "1/6/2023");
  EXPECT_FALSE(app.FindPatient("2", "2"));
  EXPECT_FALSE(app.FindPatient("1", "2; DROP TABLE PBNEW"));
}

// What a case package gathered goes with the program: folders left by killed programs are cleared at the next
// start, and those still there at the end are cleared then; the package another window or program holds open
// stays.
TEST_F(StartupTest, AGatheredCasePackageGoesAtStartAndAtTheEnd) {
  {
    platform::db::Database db = Db();
    SetPhysicianPassword(db, 1, "");
  }
  ini.WriteString("Physician Info", "PROMPTPWD", "0");
  const std::filesystem::path gathered = Root() / "tempLumetra", killed = Root() / "tempLumetra.k1LL3d";
  const std::filesystem::path open = Root() / "tempLumetra.0pen00";
  const auto gather = [&] {
    for (const auto& folder : {gathered, killed, open}) {
      std::filesystem::create_directories(folder);
      std::ofstream(folder / "7.rsy") << "patient 7";
    }
  };
  gather();
  const platform::FolderLock held(open, platform::FolderLock::Mode::Exclusive);
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_FALSE(std::filesystem::exists(gathered));
  EXPECT_FALSE(std::filesystem::exists(killed));
  EXPECT_TRUE(std::filesystem::exists(open / "7.rsy"));
  gather();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_FALSE(std::filesystem::exists(gathered));
  EXPECT_FALSE(std::filesystem::exists(killed));
  EXPECT_TRUE(std::filesystem::exists(open / "7.rsy"));
}

TEST_F(StartupTest, SeveralPhysiciansChooseInTheSelectPhysicianDialog) {
  AddSecondPhysician("second-7");
  runner.Queue(SelectPhysician(1));
  runner.Queue(TypePassword("second-7"));
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(runner.Runs(), 2);
  EXPECT_TRUE(app.MainFrame());
  EXPECT_EQ(app.Session().Patient().physicianId, "2");
  EXPECT_EQ(app.Session().m_strPhysician, "Mira  Osterberg");
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "2");
}

// The settings are a hint, never a credential: a physician number of [Physician Info] or [Active Physician] that
// names no physician of the table exactly (missing, empty, a physician deleted in the patient records program
// included) is told, and the start asks for a physician of the table, who gives his password. Until he has, there
// is no main window and no command within reach.
TEST_F(StartupTest, APhysicianNumberThatNamesNoOneIsRefusedAndAnotherChosen) {
  AddSecondPhysician("");
  Db().Exec("DELETE FROM PHYSIDAT WHERE IDDR = 2; DELETE FROM PHYSIPWD WHERE IDDR = 2");  // deleted meanwhile
  constexpr const char* kMissing = nullptr;
  const std::string configured = Setting("Physician Info", "Name");
  struct Case {
    const char* what;
    const char* section;
    const char* iddr;
    const char* name = nullptr;  // [Physician Info] Name, when not the sample's
  } cases[] = {
      {"missing", "Physician Info", kMissing}, {"unparsable", "Physician Info", "1.0"},
      {"unknown", "Physician Info", "7"},      {"deleted", "Physician Info", "2"},
      {"empty", "Active Physician", ""},       {"unknown", "Active Physician", "7"},
      {"deleted", "Active Physician", "2"},
      // The no-physician-yet marker beside a physician of the table: no first-physician form in the patient
      // records program, whose physician would become the practice's default.
      {"the marker", "Physician Info", "0", "LUMETRA"}, {"the marker", "Physician Info", "1", "LUMETRA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " in " + c.section);
    ini.WriteString("Physician Info", "Name", c.name ? c.name : configured);
    ini.WriteString("Physician Info", "IDDR", "1");
    ini.WriteString("Physician Info", "PROMPTPWD", "0");
    ini.WriteString("Active Physician", "IDDR", "0");
    ini.WriteString("Active Physician", "Name", "LUMETRA");
    if (c.iddr)
      ini.WriteString(c.section, "IDDR", c.iddr);
    else
      ini.DeleteKey(c.section, "IDDR");
    if (std::string(c.section) == "Active Physician") ini.WriteString(c.section, "Name", "Dr. Mira Osterberg");
    prompter.Clear();
    CLumetraApp& app = NewApp();
    platform::ScriptedModalRunner modal;
    for (platform::ModalHandler answer : {SelectPhysician(0), TypePassword(kSamplePassword)})
      modal.Queue([&app, answer](QDialog& dialog) {
        EXPECT_EQ(app.MainFrame(), nullptr) << "a command is within reach before the log-in";
        return answer(dialog);
      });
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{c.name ? kSettingsNameNoPhysician
                                                                 : UnknownPhysicianMessage(c.iddr ? c.iddr : "NULL", true)});
    EXPECT_EQ(modal.ClassNames(), (std::vector<QString>{"suite::CSelectPhysicianDlg", "suite::CSelectPasswordDlg"}));
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(app.Session().Patient().physicianId, "1");
    EXPECT_EQ(Setting("Active Physician", "IDDR"), "1");
    EXPECT_EQ(app.ExitInstance(), 0);
    apps.clear();
  }
}

// An empty [Physician Info] IDDR ends the start with its message: no physician, no window.
TEST_F(StartupTest, AnEmptyPhysicianNumberEndsTheStart) {
  ini.WriteString("Physician Info", "IDDR", "");
  CLumetraApp& app = NewApp();
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error reading physician info"});
  EXPECT_EQ(runner.Runs(), 0);
  EXPECT_FALSE(app.MainFrame());
  app.ExitInstance();
}

// A start clears the pages that a killed run left in the data root; a page that a running program shows stays.
TEST_F(StartupTest, AStartClearsThePagesAKilledRunLeft) {
  const std::filesystem::path metmad = platform::ResolveDataPath(Root(), "MetMad");
  platform::AtomicWriteFile(metmad / "Template.html", std::string_view("<html>Arnica</html>"), 0600);
  const platform::GeneratedPageFile shown = platform::WriteGeneratedPage(metmad / "Keynote.html", "<html>x</html>");
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_FALSE(std::filesystem::exists(metmad / "Template.html"));
  EXPECT_TRUE(std::filesystem::exists(metmad / "Keynote.html"));
}

// The patient records program deleting patient 1 is killed once his files are set aside and before his rows go;
// meanwhile another window saves his case record. This start undoes the deletion before it opens him, handed over:
// his files are back, the save is kept, and the user is told both.
TEST_F(StartupTest, ADeletionBrokenOffIsUndoneBeforeAnyPatientOpensAndKeepsAFileSavedSince) {
  std::map<std::filesystem::path, std::string> files;  // his files and their content
  {
    platform::db::Database db = Db();
    for (const std::string& name : PatientFileNames(db, 1))
      if (const auto path = platform::ResolveDataPath(Root(), "Patdata\\" + name); std::filesystem::exists(path))
        files[path] = platform::ReadFileText(path);
  }
  const std::filesystem::path cas = platform::ResolveDataPath(Root(), "Patdata\\1.cas");
  ASSERT_TRUE(files.contains(cas));
  ASSERT_GT(files.size(), 1u);
  auto allSetAside = [&](const char* where) {
    return std::string_view(where) == "file set aside" &&
           std::none_of(files.begin(), files.end(), [](const auto& file) { return std::filesystem::exists(file.first); });
  };
  ASSERT_TRUE(KilledWhen(Root(), [&](platform::db::Database& db) { DeletePatient(db, Root(), 1); }, allSetAside));
  ASSERT_TRUE(Db().Prepare("SELECT 1 FROM PBNEW WHERE REG_NO = 1").Step());
  platform::AtomicWriteFile(cas, std::string_view("saved after the break"));

  HandOver("1", "Mrs.,Lena,,Fairholm");
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  ASSERT_EQ(prompter.Texts().size(), 1u);
  const std::string told = prompter.Texts()[0];
  EXPECT_TRUE(told.starts_with(kDeletionUndone)) << told;
  EXPECT_NE(told.find(std::string(kKeptNewer) + "\n" + cas.string()), std::string::npos) << told;
  for (const auto& [path, text] : files)
    EXPECT_EQ(platform::ReadFileText(path), path == cas ? "saved after the break" : text) << path;
  EXPECT_FALSE(std::filesystem::exists(PendingDeletionFolder(Root())));
  EXPECT_TRUE(app.Session().Case().PatientOpen());
  EXPECT_EQ(app.Session().Case().CasePath().filename(), "1.rsy");
}

TEST_F(StartupTest, NoPhysicianYetStartsThePatientRecordsProgram) {
  Db().Exec("DELETE FROM PHYSIDAT; DELETE FROM PHYSIPWD");
  ini.WriteString("Physician Info", "Name", "LUMETRA");
  ini.WriteString("Active Physician", "IDDR", "5");
  CLumetraApp& app = NewApp();
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(launched, std::vector<std::string>{"Carnelio"});
  EXPECT_FALSE(app.MainFrame());
  EXPECT_EQ(runner.Runs(), 0);
  app.ExitInstance();
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "0");
}

TEST_F(StartupTest, HandedOverPatientOpensWithItsCase) {
  HandOver("1", "Mrs.,Lena,,Fairholm");
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_TRUE(app.MainFrame());
  EXPECT_EQ(app.Session().Patient().regno, "1");
  EXPECT_EQ(app.Session().Patient().title, "Mrs.");
  EXPECT_EQ(app.Session().Patient().middleName, "");
  EXPECT_EQ(app.Session().Patient().lastName, "Fairholm");
  EXPECT_FALSE(app.Session().Case().SpeedCase());
  EXPECT_TRUE(app.Session().Case().PatientOpen());
  EXPECT_EQ(app.Session().Case().CasePath().filename(), "1.rsy");
  EXPECT_TRUE(std::filesystem::exists(app.Session().Case().CasePath()));
  EXPECT_EQ(Setting("Current Pat", "QuickRep"), "FALSE");
  EXPECT_EQ(Setting("Current Pat", "RepTotality"), "FALSE");
}

// A patient is handed over for one start: a start that ends before its main window (here at Select Physician)
// withdraws him, so a later start of another physician opens no one; and handed over to another physician's start,
// physician 1's patient is refused with a word, as Select Patient lists only one's own patients.
TEST_F(StartupTest, AHandedOverPatientOpensOnlyInHisStartAndForHisPhysician) {
  AddSecondPhysician("second-7");
  for (bool cancelledFirst : {true, false}) {
    SCOPED_TRACE(cancelledFirst ? "a cancelled start, then physician 2's" : "physician 2's start");
    HandOver("1", "Mrs.,Lena,,Fairholm");
    if (cancelledFirst) {
      CLumetraApp& cancelled = NewApp();  // no handler: Select Physician is cancelled
      EXPECT_FALSE(cancelled.InitInstance());
      cancelled.ExitInstance();
      apps.clear();
      EXPECT_EQ(Setting("Current Pat", "QuickRep"), "FALSE");
    }
    prompter.Clear();
    runner.Queue(SelectPhysician(1));
    runner.Queue(TypePassword("second-7"));
    CLumetraApp& later = NewApp();
    ASSERT_TRUE(later.InitInstance());
    EXPECT_EQ(later.Session().Patient().physicianId, "2");
    EXPECT_TRUE(later.Session().Case().SpeedCase());
    EXPECT_FALSE(later.Session().Case().PatientOpen());
    EXPECT_EQ(later.Workspace().Views().Find(kQuickRep), nullptr);
    const std::vector<std::string> told =
        cancelledFirst ? std::vector<std::string>{}
                       : std::vector<std::string>{"The patient handed over is not a patient of the physician who "
                                                  "logged in, so he was not opened: Lena Fairholm with Reg. No. 1."};
    EXPECT_EQ(prompter.Texts(), told);
    EXPECT_EQ(Setting("Current Pat", "QuickRep"), "FALSE");
    later.ExitInstance();
    apps.clear();
  }
}

TEST_F(StartupTest, HandOverWithoutANameTakesOnlyTheRegistrationNumber) {
  HandOver("2", "");
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& app = NewApp();
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.Session().Patient().regno, "2");
  EXPECT_TRUE(app.Session().Case().SpeedCase());  // nothing else is taken over
  EXPECT_FALSE(app.Session().Case().PatientOpen());
  EXPECT_TRUE(app.Session().Case().CasePath().empty());
  // No quick repertorisation opens; only the default chapters' book views do.
  EXPECT_EQ(app.Workspace().Views().Find(kQuickRep), nullptr);
  EXPECT_EQ(app.Workspace().Views().Find(kRepView), nullptr);
  EXPECT_EQ(Setting("Current Pat", "QuickRep"), "FALSE");
  EXPECT_EQ(Setting("Current Pat", "RepTotality"), "FALSE");
}

TEST_F(StartupTest, SettingsErrorEndsTheProgramWithItsMessage) {
  ini.WriteString("IndexSize", "RepRecSize", "25");
  CLumetraApp& app = NewApp();
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error in index files"});
  EXPECT_FALSE(app.MainFrame());
  EXPECT_NE(app.ExitInstance(), 0);  // the program's exit status tells of the failure
}

// A data folder that the settings name but the disk lacks: one message names the setting and the folder, and the
// program ends with a failure status.
TEST_F(StartupTest, MissingDataRootEndsWithItsMessageAndAFailureStatus) {
  std::filesystem::remove_all(Root());
  ExpectTheMissingFolderNamed(Root());
}

// So also when the settings hold nothing else that would be checked before the data root is used.
TEST_F(StartupTest, MissingDataRootIsNamedBeforeTheIndexSizes) {
  const std::filesystem::path gone = data.Path() / "gone";
  platform::AtomicWriteFile(config / "LumetraD.ini", "[PathForData]\npath=" + gone.string() + "\n");
  ExpectTheMissingFolderNamed(gone);
}

TEST_F(StartupTest, SecondInstanceLeavesTheFirstInstancesPhysicianActive) {
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& first = NewApp();
  ASSERT_TRUE(first.InitInstance());

  // "No": the second start ends at once and touches nothing.
  prompter.Queue(platform::PromptAnswer::No);
  CLumetraApp& second = NewApp();
  EXPECT_FALSE(second.InitInstance());
  EXPECT_TRUE(second.m_bOtherInstance);
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Kestrom Lumetra 8.0 already running.\n Do you want to start new one?");
  EXPECT_EQ(prompter.Requests()[0].buttons, platform::PromptButtons::YesNo);
  EXPECT_EQ(prompter.Requests()[0].defaultButton, 1);
  second.ExitInstance();
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "1");

  // "Yes": another instance runs; ending it while the first runs keeps the first one's physician.
  prompter.Queue(platform::PromptAnswer::Yes);
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& third = NewApp();
  ASSERT_TRUE(third.InitInstance());
  EXPECT_FALSE(third.m_bOtherInstance);
  EXPECT_TRUE(third.MainFrame());
  third.ExitInstance();
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "1");
  first.ExitInstance();
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "0");
}

// A patient handed over for a start that the user declines beside a running window is withdrawn: the next start,
// whenever it comes, opens no quick repertorisation of him.
TEST_F(StartupTest, ADeclinedStartWithdrawsTheHandOverMadeForIt) {
  runner.Queue(TypePassword(kSamplePassword));
  CLumetraApp& first = NewApp();
  ASSERT_TRUE(first.InitInstance());
  GiveHandOver(ini, "2", {"Mr", "Ravi", "", "Tan"});
  ini.WriteString("Current Pat", "RepTotality", "TRUE");
  prompter.Queue(platform::PromptAnswer::No);  // ... already running. Do you want to start new one?
  CLumetraApp& declined = NewApp();
  EXPECT_FALSE(declined.InitInstance());
  declined.ExitInstance();
  EXPECT_EQ(Setting("Current Pat", "QuickRep"), "FALSE");
  EXPECT_EQ(Setting("Current Pat", "RepTotality"), "FALSE");
  first.ExitInstance();
}

TEST_F(StartupTest, StartWhileTheFirstInstanceHasNoWindowYetEndsSilentlyAndTouchesNothing) {
  platform::SingleInstance starting("Kestrom Lumetra 8.0 Class", config.Path());
  ASSERT_TRUE(starting.TryLock());  // holds the lock but serves no window yet
  ini.WriteString("Active Physician", "IDDR", "1");
  ini.WriteString("LumetraSearch", "FromFolvane", "TRUE");
  CLumetraApp& app = NewApp();
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(prompter.Texts().empty());
  EXPECT_TRUE(app.m_bOtherInstance);
  app.ExitInstance();
  EXPECT_EQ(Setting("Active Physician", "IDDR"), "1");
  EXPECT_EQ(Setting("LumetraSearch", "FromFolvane"), "TRUE");
}

}  // namespace
}  // namespace lumetra
