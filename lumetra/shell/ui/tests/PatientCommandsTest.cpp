#include <QLineEdit>
#include <QTreeWidget>
#include <fstream>

#include "lumetra/cases/tests/RsyBytes.h"
#include "lumetra/patients/CNewDAOPatientSet.h"
#include "lumetra/patients/ui/CPatientDetailsDlg.h"
#include "lumetra/patients/ui/CPrevRecordedSymptomsDlg.h"
#include "lumetra/shell/ui/CommandIds.h"
#include "lumetra/shell/ui/tests/ShellTestSupport.h"
#include "platform/base/Prompt.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/ModalRunner.h"

using namespace lumetra;
using namespace lumetra::testing;

namespace {

class PatientCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::create_directories(root.Path() / "Patdata");
    platform::db::Database db = platform::db::OpenPatientDatabase(root.Path(), platform::db::OpenMode::CreateIfMissing);
    PatientRecord r;
    r.regNo = 4;
    r.iddr = 1;
    r.title = "Mrs.";
    r.fname = "Lena";
    r.lname = "Fairholm";
    CNewDAOPatientSet(db).AddNew(r);
    using namespace rsytest;
    std::ofstream(root.Path() / "Patdata" / "4.rsy", std::ios::binary)
        << kHeader + Block(1, 2, 2003, Record('M', 2, Remedy('3', 5), 2, "[Mervale ][Mind]ANXIETY"));
    app->Session().SetVisitDateToday(CaseDate{14, 12, 2026});
    app->Session().Patient().physicianId = "1";
  }
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

}  // namespace

TEST_F(PatientCommandsTest, SelectPatientThenPreviousRecordedSymptomsTakesAnEarlierVisitIntoTheCase) {
  RecordedCase& rc = app->Session().Case();
  rc.speedCase = false;
  runner.Queue([](QDialog& d) {
    d.findChild<QTreeWidget*>("patientList")->topLevelItem(0)->setSelected(true);
    d.accept();
    return d.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kSelectPatient));
  EXPECT_EQ(app->Session().Patient().regno, "4");
  EXPECT_TRUE(rc.patientOpen);
  EXPECT_EQ(frame->PreviousRegnos(), (std::vector<std::string>{"4"}));
  EXPECT_EQ(rc.visitDates, (std::vector<std::string>{"01/02/2003"}));

  runner.Queue([](QDialog& d) {
    static_cast<CPrevRecordedSymptomsDlg&>(d).OnSymRec();
    return d.result();
  });
  frame->Commands().UpdateAll();
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kPreviousRecordedSymptoms));
  EXPECT_EQ(runner.Runs(), 2);
  ASSERT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(rc.recorded[0]->text, "[Mervale ][Mind]ANXIETY");
}

TEST_F(PatientCommandsTest, NewPatientFromAnEmptySpeedCaseCreatesTheNextPatient) {
  runner.Queue([](QDialog& d) {
    auto& dlg = static_cast<CPatientDetailsDlg&>(d);
    EXPECT_TRUE(dlg.IsNewPatient());
    dlg.findChild<QLineEdit*>("firstNameEdit")->setText("Ada");
    dlg.findChild<QLineEdit*>("lastNameEdit")->setText("Quill");
    dlg.OnSave();
    return dlg.result();
  });
  ASSERT_TRUE(frame->ExecuteCommand(cmd::kNewPatient));
  EXPECT_EQ(app->Session().Patient().regno, "5");
  EXPECT_TRUE(app->Session().Case().patientOpen);
  EXPECT_FALSE(app->Session().Case().speedCase);
  EXPECT_EQ(frame->PreviousRegnos(), (std::vector<std::string>{"5"}));
}
