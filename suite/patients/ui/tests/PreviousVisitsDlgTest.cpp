/*
 * Checks the two dialogs that work with earlier visits: CPrevRecordedSymptomsDlg, which shows,
 * prints, exports and forwards the current patient's visits, and CSymptomForwardingDlg, which
 * copies symptoms from the physician's patients into the open case. Case files are written as raw
 * bytes beforehand, a patient is made current with the visit list loaded, and the dialog is then
 * worked through its widgets. The tests also compare the files' bytes afterwards, since earlier
 * visits must stay exactly as they were.
 */
#include <gtest/gtest.h>

#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <fstream>

#include "suite/cases/CaseStore.h"
#include "suite/cases/tests/RsyBytes.h"
#include "suite/patients/CurrentPatient.h"
#include "suite/patients/ui/CPrevRecordedSymptomsDlg.h"
#include "suite/patients/ui/CSymptomForwardingDlg.h"
#include "suite/patients/ui/tests/PatientDialogFixture.h"
#include "platform/base/BinaryIO.h"
#include "platform/gui/testmain/PrintTestSupport.h"

using namespace suite;
using namespace rsytest;

namespace {

// Patient 4: visits of 01/02/2003 (two symptoms, the first listing remedy 5 twice) and 05/03/2003 (none).
const std::string kPatient4 = kHeader +
                              Block(1, 2, 2003,
                                    Record('M', 2, Remedy('3', 5) + Remedy('3', 5), 2, "[Mervale ][Mind]ANXIETY") +
                                        Record('F', 3, Remedy('1', 7), 3, "[Grisen ][Head]PAIN, morning")) +
                              Block(5, 3, 2003, "");
// Patient 6: one visit.
const std::string kPatient6 =
    kHeader + Block(9, 9, 2009, Record('G', 2, Remedy('2', 9), 2, "[Mervale ][Generals]COLD"));

}  // namespace

class PreviousVisitsDlgTest : public PatientDialogTest {
 protected:
  // Patients 4 and 6 belong to physician 1, the active one, and have case files. Patient 8 belongs
  // to physician 2 and must not turn up in the forwarding list. Number 9, used further down, has
  // neither a row nor a file here.
  PreviousVisitsDlgTest() {
    Write("4.rsy", kPatient4);
    Write("6.rsy", kPatient6);
    AddPatient(4, 1, "Mrs.", "Lena", "", "Fairholm");
    AddPatient(6, 1, "Mr.", "Tobin", "J", "Castell");
    AddPatient(8, 2, "Mr.", "Other", "", "Doctor");
  }
  // Binary mode keeps the bytes as given, and the temporary stream closes the file before the call
  // returns.
  void Write(const char* name, const std::string& bytes) {
    std::ofstream(Root() / "Patdata" / name, std::ios::binary) << bytes;
  }
  std::string Read(const char* name) {
    const platform::Bytes b = platform::ReadFileBytes(Root() / "Patdata" / name);
    return std::string(b.begin(), b.end());
  }
  // Makes `regno` the current patient with its visit list read, as selecting the patient does.
  void OpenPatient(const char* regno) {
    session_.Patient().physicianId = "1";
    MakePatientCurrent(session_, PatientInfo{"Mrs.", "Lena", "", "Fairholm", regno, "1", ""}, Root());
    ShowResult(session_.Hooks(), LoadVisitList(session_.Case()));
  }
  // Supplies made-up abbreviations such as Rem5, so the expected drug lines need no remedy table.
  PatientDialogContext PrevContext() {
    PatientDialogContext c = Context();
    c.abbreviation = [](int remedy) { return "Rem" + std::to_string(remedy); };
    return c;
  }
  static std::vector<std::string> Lines(QListWidget* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }
};

TEST_F(PreviousVisitsDlgTest, ForwardCarriesAVisitToTodayAndSymRecSavesItAsTodaysBlock) {
  OpenPatient("4");
  CPrevRecordedSymptomsDlg dlg(PrevContext());
  auto* combo = Child<QComboBox>(dlg, "visitCombo");
  auto* symptoms = Child<QListWidget>(dlg, "symptomList");
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), "01/02/2003");
  EXPECT_EQ(Child<QGroupBox>(dlg, "symptomGroup")->title(), "Recorded Symptoms (2)");
  // A remedy listed twice gives two drug lines.
  EXPECT_EQ(Lines(Child<QListWidget>(dlg, "drugList")), (std::vector<std::string>{"Rem5 (3)", "Rem5 (3)"}));
  EXPECT_EQ(Child<QLabel>(dlg, "drugLabel")->text(), "Drug List (2)");
  auto* forward = Child<QPushButton>(dlg, "forwardButton");
  ASSERT_TRUE(forward->isEnabled());

  // Forwarding adds an entry for today after the two stored visits and selects it. Today's own
  // entry cannot be forwarded again, so the button goes off.
  Click(dlg, "forwardButton");
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentText(), "14/12/2026");
  EXPECT_FALSE(forward->isEnabled());
  EXPECT_EQ(Lines(symptoms).size(), 2u);

  combo->setCurrentIndex(1);  // the empty visit
  EXPECT_EQ(Child<QGroupBox>(dlg, "symptomGroup")->title(), "Recorded Symptoms (0)");
  combo->setCurrentIndex(2);  // today's entry shows the forwarded visit again
  EXPECT_EQ(Lines(symptoms), (std::vector<std::string>{"[Mervale ][Mind]ANXIETY", "[Grisen ][Head]PAIN, morning"}));

  // The two forwarded symptoms become the case's recorded ones and are saved by the same click,
  // and the list of previous symptoms is left empty.
  Click(dlg, "symRecButton");
  ASSERT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.ResultViewKind(), 13);
  const RecordedCase& rc = session_.Case();
  EXPECT_EQ(rc.RecordedCount(), 2u);
  EXPECT_EQ(rc.VisitDateText(), "14/12/2026");
  EXPECT_TRUE(rc.previousSymptoms.empty());
  const std::string file = Read("4.rsy");
  ASSERT_GT(file.size(), kPatient4.size());
  EXPECT_EQ(file.substr(0, kPatient4.size()), kPatient4);  // the earlier blocks byte for byte
  platform::ByteReader in{std::string_view(file)};
  // The new block starts where the old file ended. Four bytes precede its date, which follows as
  // three 16-bit numbers: day 14, month 12, year 2026.
  in.Seek(kPatient4.size() + 4);
  EXPECT_EQ(in.U16(), 14);
  EXPECT_EQ(in.U16(), 12);
  EXPECT_EQ(in.U16(), 2026);
}

TEST_F(PreviousVisitsDlgTest, CloseWithoutChangesLeavesTheFileAndAnEmptyVisitHasNothingToForward) {
  OpenPatient("4");
  CPrevRecordedSymptomsDlg dlg(PrevContext());
  // Entry 1 is the empty visit of 05/03/2003. Both buttons refuse it with the same words, so the
  // message is expected twice and the dialog is not accepted.
  Child<QComboBox>(dlg, "visitCombo")->setCurrentIndex(1);
  Click(dlg, "forwardButton");
  Click(dlg, "repTableButton");
  EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>(2, "No symptoms are recorded for this visit.")));
  EXPECT_NE(dlg.result(), QDialog::Accepted);

  CPrevRecordedSymptomsDlg again(PrevContext());
  Click(again, "closeButton");
  EXPECT_EQ(again.result(), QDialog::Accepted);
  // Closing gives Accepted as well, so the view kind tells it from a hand-over: -1 here against 13
  // after symRecButton.
  EXPECT_EQ(again.ResultViewKind(), -1);
  EXPECT_EQ(Read("4.rsy"), kPatient4);
  EXPECT_EQ(session_.Case().visitDates.size(), 2u);  // the visit list is read again
}

TEST_F(PreviousVisitsDlgTest, PrintAndSaveAsWriteTheShownVisit) {
  OpenPatient("4");
  CPrevRecordedSymptomsDlg dlg(PrevContext());
  const std::filesystem::path pdf = Root() / "visit.pdf";
  // The step must be queued before the click, since the print dialog opens and ends within it. The
  // file dialog further down works the same way.
  runner_.Queue(platform::PrintToPdf(pdf));
  Click(dlg, "printButton");
  EXPECT_EQ(platform::PdfPageCount(pdf), 1);
  // Every part of the heading is on the page, and nothing runs past its printable width.
  const std::vector<platform::PdfWord> words = platform::PdfWords(pdf);
  std::set<std::string> printed;
  for (const platform::PdfWord& w : words) {
    printed.insert(w.text);
    EXPECT_GE(w.xMin, 0) << w.text;
    EXPECT_LE(w.xMax, w.pageWidth) << w.text;
  }
  for (const char* part : {"Patient", "Name:", "Reg_No.:", "4", "Phy.", "Rep_Date:", "Recorded", "Symptoms"})
    EXPECT_TRUE(printed.count(part)) << part << " missing from " << ::testing::PrintToString(printed);

  const std::filesystem::path text = Root() / "Visit Of Lena.TXT";  // kept as chosen
  runner_.Queue([&text](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(text.string()));
    return int(QDialog::Accepted);
  });
  Click(dlg, "saveAsButton");
  ASSERT_TRUE(std::filesystem::exists(text));
  const platform::Bytes b = platform::ReadFileBytes(text);
  // The date is that of the shown visit, not today. The empty middle name still brings its
  // separators, hence four blanks between Lena and Fairholm.
  EXPECT_EQ(std::string(b.begin(), b.end()),
            "       KESTROM LUMETRA 8.0\r\n       ------------------- \r\n"
            "Patient Name :Mrs.  Lena    Fairholm  Date: 01/02/2003\r\n"
            "Physician Name: Anselm K. Darrow\r\n\r\n"
            "[Mervale ][Mind]ANXIETY\r\n[Grisen ][Head]PAIN, morning\r\n");
  EXPECT_EQ(Read("4.rsy"), kPatient4);  // an earlier visit is not saved again
}

// Symptom Forwarding's patient list shows the good rows and names a damaged one.
TEST_F(PreviousVisitsDlgTest, ForwardingListsTheGoodPatientsAndNamesADamagedRow) {
  OpenPatient("9");
  // Written with plain SQL, since the record's visit date is a DateTime and could not carry this
  // text. Of physician 1's two rows, 6 remains.
  Db().Exec("UPDATE PBNEW SET FSTVSDATE = 'no date' WHERE REG_NO = 4");
  CSymptomForwardingDlg dlg(Context());
  EXPECT_EQ(Child<QTreeWidget>(dlg, "patientList")->topLevelItemCount(), 1);
  ASSERT_EQ(prompter_.Texts().size(), 1u);
  EXPECT_NE(prompter_.Texts()[0].find("PBNEW row 4"), std::string::npos) << prompter_.Texts()[0];
}

TEST_F(PreviousVisitsDlgTest, ForwardingCopiesSymptomsOfAnyPatientSkippingRecordedAndDeletedTexts) {
  OpenPatient("9");  // the current patient, no case file yet
  RecordedCase& rc = session_.Case();
  RecordedSymptom recorded;
  // Differs from patient 4's symptom only in upper and lower case, so the test also proves that
  // texts are compared without regard to case.
  recorded.text = "[mervale ][mind]anxiety";
  recorded.SetRemedies({RemedyEntry{1, 3}});
  rc.StoreSymptom(0, recorded);
  RecordedSymptom deleted;
  deleted.text = "[Mervale ][Generals]COLD";
  // A deleted symptom is held twice, as a record and as its text, so both lists are filled here.
  rc.deleted.push_back(std::make_shared<const RecordedSymptom>(deleted));
  rc.deletedTexts.push_back(deleted.text);
  rc.symptomCount = 1;
  session_.Hooks().prompt = [](const platform::PromptRequest& r) { return platform::Prompt(r); };

  CSymptomForwardingDlg dlg(Context());
  auto* patients = Child<QTreeWidget>(dlg, "patientList");
  ASSERT_EQ(patients->topLevelItemCount(), 2);  // physician 1's patients only
  EXPECT_EQ(patients->topLevelItem(0)->text(0), "Lena  Fairholm");
  auto* symptoms = Child<QListWidget>(dlg, "symptomList");
  // After the text come the number of remedy entries and the visit's date. Remedy 5 is listed
  // twice for ANXIETY and both entries count, hence (2).
  EXPECT_EQ(Lines(symptoms), (std::vector<std::string>{"[Mervale ][Mind]ANXIETY  (2)  (01/02/2003)",
                                                       "[Grisen ][Head]PAIN, morning  (1)  (01/02/2003)"}));
  EXPECT_EQ(Child(dlg, "counterEdit")->text(), "Reg No. : 4    Total Recorded Symptoms (2)");
  EXPECT_FALSE(Child<QPushButton>(dlg, "openButton")->isEnabled());

  // Nothing is selected yet, so the click only asks for a selection.
  Click(dlg, "selectButton");
  EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>{"Select the Symptoms to forward"}));
  Child<QCheckBox>(dlg, "forwardAllCheck")->setChecked(true);
  Click(dlg, "selectButton");
  // One symptom was recorded before; of patient 4's two, ANXIETY is skipped and PAIN is added,
  // which makes 2.
  EXPECT_EQ(rc.RecordedCount(), 2u);  // ANXIETY was recorded already
  patients->setCurrentItem(patients->topLevelItem(1));
  EXPECT_EQ(Lines(symptoms), (std::vector<std::string>{"[Mervale ][Generals]COLD  (1)  (09/09/2009)"}));
  Child<QCheckBox>(dlg, "forwardAllCheck")->setChecked(true);
  Click(dlg, "selectButton");
  EXPECT_EQ(rc.RecordedCount(), 2u);  // COLD was deleted from the case
  EXPECT_EQ(Child<QLabel>(dlg, "forwardedLabel")->text(), "Forwarded/Recorded Symptoms : 2");

  Click(dlg, "repertoriseButton");
  EXPECT_EQ(dlg.GetOutcome(), CSymptomForwardingDlg::kRepertorise);
  EXPECT_TRUE(rc.previousSymptoms.empty());
  // The current patient had no case file at the start and has one now, while the files of the
  // patients copied from are unchanged.
  EXPECT_TRUE(std::filesystem::exists(Root() / "Patdata" / "9.rsy"));
  EXPECT_EQ(Read("4.rsy"), kPatient4);
  EXPECT_EQ(Read("6.rsy"), kPatient6);

  // Records handed over outlive the lists they came from.
  ClearCase(rc);
  EXPECT_TRUE(rc.recorded.empty());
}
