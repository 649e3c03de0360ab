/*
 * Drives CPatientDetailsDlg against a test database and case session, and checks the row, the
 * session and the messages that a save leaves behind. The session is put into its new-patient or
 * open-patient state first, because the dialog takes its New or Modify mode from it. Tests then
 * fill widgets found by object name, click saveButton and read the result code, the stored row and
 * the prompter's texts. Expected ages and date limits are worked out from the fixture's fixed
 * today, so changing that date changes them too.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>

#include "suite/cases/CaseStore.h"
#include "suite/cases/RsyFormat.h"
#include "suite/patients/PatientDetailsRules.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/PatientDialogs.h"
#include "suite/patients/ui/tests/PatientDialogFixture.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/EditBase.h"

using namespace suite;
using platform::db::DateTime;

namespace {

const char* kSavedWith = "Patient saved with ";

}  // namespace

class PatientDetailsDlgTest : public PatientDialogTest {
 protected:
  void StartNewPatient() {
    session_.BeginNewPatient();
  }
  // Fills the required fields as a user would.
  static void FillNames(CPatientDetailsDlg& dlg, const char* first, const char* last) {
    Child(dlg, "firstNameEdit")->setText(first);
    Child(dlg, "lastNameEdit")->setText(last);
  }
  // Calls the dialog's handler itself, so the gender rule has run by the time this returns. The
  // handler can rewrite genderEdit, so a test that wants its own gender types it after this call.
  static void ChooseTitle(CPatientDetailsDlg& dlg, const char* title) {
    auto* combo = Child<QComboBox>(dlg, "titleCombo");
    combo->setCurrentIndex(combo->findText(title));
    dlg.OnTitleChanged();
  }
  // Patient 4 of physician 1, as Modify finds him.
  static PatientRecord Lena() {
    PatientRecord r;
    r.regNo = 4;
    r.iddr = 1;
    r.title = "Dr.";
    r.fname = "Lena";
    r.lname = "Fairholm";
    r.sex = "F";
    return r;
  }
  // rfind with start position 0 can match only at the beginning of a text, so this is a
  // starts-with test. No match means the row got the number shown in the dialog.
  std::vector<std::string> SavedWithMessages() {
    std::vector<std::string> found;
    for (const std::string& t : prompter_.Texts())
      if (t.rfind(kSavedWith, 0) == 0) found.push_back(t);
    return found;
  }
};

TEST_F(PatientDetailsDlgTest, EmptyTableGivesNumberOneAndTheNewPatientBecomesCurrent) {
  StartNewPatient();
  CPatientDetailsDlg dlg(Context());
  EXPECT_TRUE(dlg.IsNewPatient());
  EXPECT_EQ(dlg.windowTitle(), "New Patient");
  EXPECT_EQ(Child<QLabel>(dlg, "regLabel")->text(), "1");
  EXPECT_EQ(Child<QLabel>(dlg, "idLabel")->text(), "1");
  EXPECT_EQ(Child<QComboBox>(dlg, "titleCombo")->currentText(), "Mr.");
  EXPECT_EQ(Child(dlg, "genderEdit")->text(), "M");
  EXPECT_FALSE(Child<QPushButton>(dlg, "saveButton")->isEnabled());

  FillNames(dlg, "  Ada ", "Quill  ");
  Child(dlg, "middleNameEdit")->setText("B ");
  Child(dlg, "emailEdit")->setText("ada@example.org");
  // Setting the date also fills the age: from 10 January 2017 to 14 December 2026 is 9 full years
  // and 11 full months, shown as 09/11.
  Child<QDateEdit>(dlg, "birthDatePicker")->setDate(QDate(2017, 1, 10));
  EXPECT_EQ(Child(dlg, "ageEdit")->text(), "09/11");
  Click(dlg, "saveButton");

  ASSERT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(SavedWithMessages().empty());
  std::optional<PatientRecord> row = Patient(1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->iddr, 1);
  EXPECT_EQ(row->title, "Mr.");
  EXPECT_EQ(row->fname, "  Ada ");  // the columns take the texts as they stand
  EXPECT_EQ(row->sex, "M");
  EXPECT_EQ(row->birthDate, DateTime::Date(2017, 1, 10));
  EXPECT_EQ(row->fstVsDate, DateTime::Date(2026, 12, 14));
  // The column packs the age into one number with the months as hundredths, so 09/11 becomes 9.11.
  // The Modify test reads 5.03 back as 05/03.
  EXPECT_FLOAT_EQ(row->age, 9.11f);
  EXPECT_EQ(row->marStatus, "Single");
  EXPECT_EQ(row->email, "ada@example.org");
  EXPECT_EQ(row->lang, "English");

  // The session's copy differs from the row: first and last name are trimmed, while the middle
  // name keeps its trailing blank.
  const PatientInfo& p = session_.Patient();
  EXPECT_EQ(p.regno, "1");
  EXPECT_EQ(p.firstName, "Ada");
  EXPECT_EQ(p.middleName, "B ");
  EXPECT_EQ(p.lastName, "Quill");
  EXPECT_TRUE(session_.Case().PatientOpen());
  EXPECT_FALSE(session_.Case().CreatingPatient());
  EXPECT_EQ(previousAdded_, (std::vector<std::string>{"1"}));
  EXPECT_EQ(session_.Case().CasePath(), Root() / "Patdata" / "1.rsy");
}

TEST_F(PatientDetailsDlgTest, NumberIsTheNextAfterEveryPhysiciansPatientsAndStaysFreeWhenAnotherProgramTakesIt) {
  // The physicians share one run of numbers: 1 to 5 belong to physician 1 and 6 to 8 to physician
  // 2, so the next is 9. Counting only the active physician's rows would give 6, which is taken.
  for (long n = 1; n <= 5; ++n) AddPatient(n, 1, "Mr.", "A", "", "B");
  for (long n = 6; n <= 8; ++n) AddPatient(n, 2, "Mr.", "C", "", "D");
  StartNewPatient();
  CPatientDetailsDlg dlg(Context());
  EXPECT_EQ(Child<QLabel>(dlg, "regLabel")->text(), "9");

  // Another program adds patient 9 through its own connection while the dialog is open.
  {
    platform::db::Database other = platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::ExistingOnly);
    PatientRecord r;
    r.regNo = 9;
    r.iddr = 2;
    r.fname = "Other";
    CNewDAOPatientSet(other).AddNew(r);
  }
  FillNames(dlg, "Ada", "Quill");
  Click(dlg, "saveButton");
  ASSERT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(SavedWithMessages(), (std::vector<std::string>{"Patient saved with 10 ID"}));
  EXPECT_EQ(Patient(9)->fname, "Other");  // never overwritten
  EXPECT_EQ(Patient(10)->fname, "Ada");
  // The session and the case file must follow the number really stored; with 9, this patient's
  // visits would go to the other patient's file.
  EXPECT_EQ(session_.Patient().regno, "10");
  EXPECT_EQ(session_.Case().CasePath(), Root() / "Patdata" / "10.rsy");
}

// Each table row is one save attempt, with the expected message or the gender that gets stored.
// Miss turns the X into F, Mrs. with M is refused as a contradiction, Dr. does not settle the
// gender and so needs M or F, and without a title the letter is stored as it stands.
TEST_F(PatientDetailsDlgTest, RequiredFieldsAndTheTitleDecideWhetherAndWithWhichGenderTheRowIsSaved) {
  const char* kFirst = "Please enter 'First Name' of the Patient.";
  const char* kCorrect = "Please enter correct 'Gender'.\n\n'M' for Male\n'F' for Female";
  struct Case {
    const char* first;
    const char* title;  // "" leaves no title selected
    const char* gender;
    const char* message;  // nullptr: saved
    const char* stored;
  } cases[] = {
      {"   ", "Mr.", "M", kFirst, nullptr},  // blanks only count as empty
      {"Ada", "Dr.", "X", kCorrect, nullptr},
      {"Ada", "Miss", "X", nullptr, "F"},
      {"Ada", "", "X", nullptr, "X"},
      {"Ada", "Mrs.", "M",
       "'Title' & 'Gender' mismatch.\nPlease enter correct 'Gender' or select the right 'Title'.\n\n'M' for Male\n'F' "
       "for Female",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " " + c.gender);
    StartNewPatient();
    prompter_.Clear();
    // The number a new row would take. It must be unchanged after a refused save, which shows that
    // no row was added.
    const long before = CNewDAOPatientSet(Db()).NextRegNo();
    CPatientDetailsDlg dlg(Context());
    FillNames(dlg, c.first, "Quill");
    if (*c.title)
      ChooseTitle(dlg, c.title);
    else
      Child<QComboBox>(dlg, "titleCombo")->setCurrentIndex(-1);
    Child(dlg, "genderEdit")->setText(c.gender);
    Click(dlg, "saveButton");
    if (c.message) {
      EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>{c.message}));
      EXPECT_NE(dlg.result(), QDialog::Accepted);
      EXPECT_EQ(CNewDAOPatientSet(Db()).NextRegNo(), before);
    } else {
      ASSERT_EQ(dlg.result(), QDialog::Accepted);
      EXPECT_EQ(Patient(before)->sex, c.stored);
    }
  }
  // "Dr." with a letter other than M or F empties the gender field.
  StartNewPatient();
  CPatientDetailsDlg dlg(Context());
  FillNames(dlg, "Ada", "Quill");
  ChooseTitle(dlg, "Dr.");
  EXPECT_EQ(Child(dlg, "genderEdit")->text(), "");
  Child(dlg, "genderEdit")->setText("x");
  Click(dlg, "saveButton");
  EXPECT_EQ(Child(dlg, "genderEdit")->text(), "");
}

TEST_F(PatientDetailsDlgTest, NothingIsSavedWithoutAnActivePhysicianAndAnEmailNeedsAnAt) {
  StartNewPatient();
  CPatientDetailsDlg dlg(Context());
  auto* email = Child(dlg, "emailEdit");
  email->setText("ada.example.org");
  dlg.OnEmailFocusLost();
  email->setText("ada@example.org");
  dlg.OnEmailFocusLost();
  EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>{"Invalid Email ID."}));

  // The physician is taken away after the dialog was built, so the check has to happen at the
  // save. Row 1 is the one the save would have added.
  session_.Patient().physicianId.clear();
  FillNames(dlg, "Ada", "Quill");
  Click(dlg, "saveButton");
  EXPECT_EQ(prompter_.Texts().back(), "Unable to add Patient record since no Physician is Active.");
  EXPECT_FALSE(Patient(1));
}

TEST_F(PatientDetailsDlgTest, ModifyShowsTheStoredRowAndReportsARowDeletedMeanwhile) {
  PatientRecord r = Lena();
  r.age = 5.03f;
  r.marStatus = "Married";
  r.birthDate = DateTime::Date(2021, 9, 3);
  r.fstVsDate = DateTime::Date(2024, 2, 1);
  CNewDAOPatientSet(Db()).AddNew(r);
  // Only the number is filled in, so the title, age and marital status expected below must come
  // from the stored row.
  session_.OpenPatient(PatientInfo{"", "", "", "", "4", "", ""}, {});

  CPatientDetailsDlg dlg(Context());
  EXPECT_FALSE(dlg.IsNewPatient());
  EXPECT_EQ(dlg.windowTitle(), "Modify Patient");
  EXPECT_EQ(Child<QComboBox>(dlg, "titleCombo")->currentText(), "Dr.");
  EXPECT_EQ(Child(dlg, "ageEdit")->text(), "05/03");
  EXPECT_EQ(Child<QComboBox>(dlg, "maritalCombo")->currentText(), "Married");
  EXPECT_EQ(Child<QLabel>(dlg, "regLabel")->text(), "4");

  Child(dlg, "cityEdit")->setText("Harwick");
  Click(dlg, "saveButton");
  ASSERT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(Patient(4)->city, "Harwick");
  // The first visit keeps its stored date instead of becoming today, and the callback for added
  // patients stays silent on a change.
  EXPECT_EQ(Patient(4)->fstVsDate, DateTime::Date(2024, 2, 1));
  EXPECT_TRUE(previousAdded_.empty());

  // Built while the row still exists, so the loss is met only at the save, which must keep the
  // dialog open and give the reason.
  CPatientDetailsDlg again(Context());
  Db().Exec("DELETE FROM PBNEW");
  Child(again, "cityEdit")->setText("Elsewhere");
  Click(again, "saveButton");
  EXPECT_NE(again.result(), QDialog::Accepted);
  ASSERT_FALSE(prompter_.Texts().empty());
  EXPECT_NE(prompter_.Texts().back().find("no longer in the patient database"), std::string::npos);
}

// A save whose commit fails (a full disk at the last step) keeps the dialog open with what was typed, and the next
// save, once the database takes writes again, writes it without asking whether another window changed the patient:
// nothing but this dialog's own failed save touched him.
TEST_F(PatientDetailsDlgTest, ASaveWhoseCommitFailedIsNotTakenForAChangeMadeMeanwhile) {
  PatientRecord r = Lena();
  r.city = "Oldtown";
  CNewDAOPatientSet(Db()).AddNew(r);
  session_.OpenPatient(PatientInfo{"", "", "", "", "4", "", ""}, {});
  CPatientDetailsDlg dlg(Context());
  Child(dlg, "cityEdit")->setText("Harwick");
  // A commit hook that returns a non-zero value makes SQLite turn the commit into a rollback, so
  // the row stays as it was. The hook comes off right after the click; left in place, it would
  // make the second save fail too.
  sqlite3_commit_hook(Db().Handle(), [](void*) { return 1; }, nullptr);
  Click(dlg, "saveButton");
  sqlite3_commit_hook(Db().Handle(), nullptr, nullptr);
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(prompter_.Texts().empty()) << "the failure is said";
  EXPECT_EQ(Child(dlg, "cityEdit")->text(), "Harwick");
  EXPECT_EQ(Patient(4)->city, "Oldtown");

  prompter_.Clear();
  Click(dlg, "saveButton");
  for (const std::string& text : prompter_.Texts())
    EXPECT_EQ(text.find(platform::kChangedMeanwhile), std::string::npos) << text;
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(Patient(4)->city, "Harwick");
}

TEST_F(PatientDetailsDlgTest, AgeAndBirthDateFollowEachOtherAndFutureDatesGoBackToToday) {
  StartNewPatient();
  CPatientDetailsDlg dlg(Context());
  auto* age = Child(dlg, "ageEdit");
  auto* birth = Child<QDateEdit>(dlg, "birthDatePicker");
  // 35 years and 6 months back from 14 December 2026 is 14 June 1991.
  age->setText("35/06");
  dlg.OnAgeFocusLost();
  EXPECT_EQ(birth->date(), QDate(1991, 6, 14));
  EXPECT_EQ(age->text(), "35/06");  // the date set from the age does not change the age again

  age->setText("05/13");
  dlg.OnAgeFocusLost();
  EXPECT_EQ(birth->date(), QDate(1991, 6, 14));
  // "200" typed over "00/00" shows 20/00 with one digit of the months typed: refused with the reason, never
  // taken as 20 years.
  prompter_.Clear();
  age->setText("00/00");
  age->setCursorPosition(0);
  QTest::keyClicks(age, "200");
  EXPECT_EQ(age->text(), "20/00");
  dlg.OnAgeFocusLost();
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{suite::kHalfMonths});
  EXPECT_EQ(birth->date(), QDate(1991, 6, 14));

  // Dates after the session's today are set back to it, for the birth date and the visit date
  // alike. A birth date of today gives the age 00/00.
  birth->setDate(QDate(2027, 1, 1));
  EXPECT_EQ(birth->date(), QDate(2026, 12, 14));
  EXPECT_EQ(age->text(), "00/00");
  auto* visit = Child<QDateEdit>(dlg, "visitDatePicker");
  visit->setDate(QDate(2026, 12, 15));
  EXPECT_EQ(visit->date(), QDate(2026, 12, 14));
  EXPECT_TRUE(dlg.IsModified());
}

TEST_F(PatientDetailsDlgTest, BirthDateCanBeTypedWithOrWithoutSeparators) {
  StartNewPatient();
  for (const char* typed : {"05-03-1980", "05031980"}) {
    CPatientDetailsDlg dlg(Context());
    dlg.show();
    auto* birth = Child<QDateEdit>(dlg, "birthDatePicker");
    birth->setFocus();
    // Typing begins in the day section, so 05 is the day and 03 the month in both spellings. From
    // 5 March 1980 to 14 December 2026 is 46 years and 9 months.
    birth->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(birth, typed);
    QTest::keyClick(birth, Qt::Key_Enter);
    EXPECT_EQ(birth->date(), QDate(1980, 3, 5)) << typed;
    EXPECT_EQ(Child(dlg, "ageEdit")->text(), "46/09") << typed;
  }
}

// Runs the whole chain: PromptSaveSpeedCase asks through the prompt hook, the queued Yes leads to
// the new-patient hook, and the queued step fills and saves the dialog that this hook runs.
// Patients 1 to 3 exist, so the case lands in 4.rsy.
TEST_F(PatientDetailsDlgTest, SpeedCaseSavedAsNewPatientWritesItsCaseFileUnderTheNewNumber) {
  for (long n = 1; n <= 3; ++n) AddPatient(n, 1, "Mr.", "A", "", "B");
  RecordedCase& rc = session_.Case();
  RecordedSymptom symptom;
  symptom.text = "[Mervale ][Mind]ANXIETY";
  symptom.kind = kClassMind;
  symptom.book = 2;
  // A RemedyEntry holds the grade first and the remedy number second: this is remedy 12 in grade
  // 3.
  symptom.SetRemedies({RemedyEntry{3, 12}});
  rc.StoreSymptom(0, symptom);
  rc.symptomCount = 1;
  session_.ForgetPatient();
  // The dialog hook below keeps a reference to this context, so it must live until
  // PromptSaveSpeedCase has returned.
  const PatientDialogContext context = Context();
  session_.Hooks().prompt = [](const platform::PromptRequest& r) { return platform::Prompt(r); };
  session_.Hooks().runNewPatientDialog = [&context] { return RunPatientDetailsDialog(context); };
  prompter_.Queue(platform::PromptAnswer::Yes);
  runner_.Queue([](QDialog& d) {
    auto& dlg = static_cast<CPatientDetailsDlg&>(d);
    EXPECT_TRUE(dlg.IsNewPatient());
    FillNames(dlg, "Ada", "Quill");
    Click(dlg, "saveButton");
    return dlg.result();
  });

  EXPECT_EQ(session_.PromptSaveSpeedCase(), true);
  EXPECT_EQ(runner_.Runs(), 1);
  EXPECT_FALSE(rc.SpeedCase());
  const std::filesystem::path file = Root() / "Patdata" / "4.rsy";
  ASSERT_TRUE(std::filesystem::exists(file));
  const platform::Bytes bytes = platform::ReadFileBytes(file);
  // The file must hold more than its two headers. The date is read from the first block, right
  // after the file header.
  ASSERT_GT(bytes.size(), kRsyHeaderSize + kRsyBlockHeaderSize);
  platform::ByteReader in{std::span<const std::uint8_t>(bytes)};
  in.Seek(kRsyHeaderSize);
  EXPECT_EQ(ReadRsyBlockHeader(in).date, (CaseDate{14, 12, 2026}));
}
