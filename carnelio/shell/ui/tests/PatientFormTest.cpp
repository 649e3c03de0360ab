// The patient details form in the running program: new and stored patients saved, the current patient and the
// previous patients' popup kept in step, the checks that keep what was typed, the modified flag and the tree's
// save question.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "suite/patients/PatientDetailsRules.h"
#include "suite/patients/ui/PatientFields.h"

using namespace carnelio;
using platform::PromptAnswer;

class PatientForm : public CarnelioMainWindow {
 protected:
  static CEditCtrlView& Form(CCarnelioApp& app) {
    return *static_cast<CEditCtrlView*>(app.MainFrame()->RightPane().View(view::kPatientDetails));
  }
  static QLineEdit* Edit(CCarnelioApp& app, const char* name) { return Form(app).Fields().Edit(name); }
  // Types into an edit as a user would.
  static void TypeInto(CCarnelioApp& app, const char* name, const char* text) {
    QLineEdit* edit = Edit(app, name);
    edit->setText(text);
    emit edit->textEdited(text);
  }
  static QString RegNoShown(CCarnelioApp& app) { return Form(app).findChild<QLabel*>("regLabel")->text(); }
  std::optional<suite::PatientRecord> Row(long regNo) {
    return suite::CNewDAOPatientSet(Db()).SelectFirst(suite::PatientFilter::ByRegNo(regNo));
  }
};

// "200" typed into the age over its "00/00" shows 20/00 with one digit of the months typed: the form says why it
// cannot take it and saves no patient aged 20; the months' second digit typed, it saves.
TEST_F(PatientForm, AnAgeTypedWithOneDigitOfTheMonthsIsRefusedWithTheReason) {
  auto app = Start();
  app->MainFrame()->show();
  CEditCtrlView& form = Form(*app);
  TypeInto(*app, "firstName", "Ada");
  TypeInto(*app, "lastName", "Quill");
  QLineEdit* age = form.findChild<QLineEdit*>("ageEdit");
  ASSERT_EQ(age->text(), "00/00");
  age->setFocus();
  QTest::keyClick(age, Qt::Key_Home);
  QTest::keyClicks(age, "200");
  EXPECT_EQ(age->text(), "20/00");
  QTest::mouseClick(form.findChild<QPushButton*>("saveButton"), Qt::LeftButton);
  ASSERT_FALSE(prompts_.Texts().empty());
  for (const std::string& text : prompts_.Texts()) EXPECT_EQ(text, suite::kHalfMonths);
  EXPECT_FALSE(Row(15));
  EXPECT_EQ(age->text(), "20/00");
  EXPECT_TRUE(form.IsModified());

  prompts_.Clear();
  age->setFocus();
  age->setCursorPosition(4);
  QTest::keyClicks(age, "5");
  QTest::mouseClick(form.findChild<QPushButton*>("saveButton"), Qt::LeftButton);
  EXPECT_TRUE(prompts_.Texts().empty());
  ASSERT_TRUE(Row(15));
  EXPECT_FLOAT_EQ(Row(15)->age, 20.05f);
  app->ExitInstance();
}

TEST_F(PatientForm, ANewPatientTakesTheNextFreeNumberAndBecomesCurrent) {
  auto app = Start();
  CEditCtrlView& form = Form(*app);
  EXPECT_EQ(RegNoShown(*app), "15");
  EXPECT_EQ(form.Fields().Title()->currentText(), "Mr.");
  EXPECT_EQ(Edit(*app, "gender")->text(), "M");
  EXPECT_FALSE(form.IsModified());
  // Another program takes 15 meanwhile: the form's patient gets 16 and nobody is overwritten.
  AddPatient(15, 3, "Mrs.", "Other", "", "Program");
  TypeInto(*app, "firstName", "Ada ");
  TypeInto(*app, "lastName", "Quill");
  TypeInto(*app, "email", "ada@example.org");
  EXPECT_TRUE(form.IsModified());
  EXPECT_TRUE(form.findChild<QPushButton*>("saveButton")->isEnabled());
  form.WritePatient();
  EXPECT_TRUE(prompts_.Texts().empty());
  EXPECT_EQ(Row(15)->fname, "Other");
  ASSERT_TRUE(Row(16));
  EXPECT_EQ(Row(16)->fname, "Ada");
  EXPECT_EQ(Row(16)->iddr, 1);
  EXPECT_EQ(Row(16)->lang, "English");
  EXPECT_EQ(RegNoShown(*app), "16");
  const CarnelioContext& c = app->Context();
  EXPECT_EQ(c.m_strPatRegNo, "16");
  EXPECT_EQ(c.m_strPatFirstName, "Ada");
  EXPECT_EQ(c.m_bPatientOpen, 1);
  EXPECT_EQ(c.m_bPatientUnsaved, 0);
  EXPECT_FALSE(form.IsModified());
  EXPECT_EQ(app->MainFrame()->MessageText(), kPatientAdded);
  QMenu* popup = app->MainFrame()->PreviousPatientsPopup();
  ASSERT_EQ(popup->actions().size(), 1);
  EXPECT_EQ(popup->actions()[0]->text(), "16 : Mr. Ada Quill");

  // Changed and saved again: the same row, its first visit and font kept, the popup entry renamed.
  suite::PatientRecord stored = *Row(16);
  stored.font = "Times";
  stored.fstVsDate = platform::db::DateTime::Date(2020, 2, 2);
  suite::CNewDAOPatientSet(Db()).Update(stored);
  TypeInto(*app, "firstName", "Adela");
  form.WritePatient();
  EXPECT_EQ(Row(16)->fname, "Adela");
  EXPECT_EQ(Row(16)->font, "Times");
  EXPECT_EQ(Row(16)->fstVsDate, platform::db::DateTime::Date(2020, 2, 2));
  EXPECT_EQ(app->MainFrame()->MessageText(), kPatientModifiedMessage);
  ASSERT_EQ(popup->actions().size(), 1);
  EXPECT_EQ(popup->actions()[0]->text(), "16 : Mr. Adela Quill");
  EXPECT_EQ(suite::CNewDAOPatientSet(Db()).Select().size(), 5u);
  app->ExitInstance();
}

TEST_F(PatientForm, ChecksTellWhatIsMissingAndKeepWhatWasTyped) {
  auto app = Start();
  CEditCtrlView& form = Form(*app);
  struct Case {
    const char *first, *last, *gender, *title;
    bool button;  // the Save button; else the save the tree and the menu ask for
    const char* message;
  } cases[] = {
      {"", "Quill", "M", "Mr.", true, "Please enter 'First Name' of the Patient."},
      {"Ada", "", "M", "Mr.", true, "Please enter 'Last Name' of the Patient."},
      {"Ada", "Quill", "", "Mr.", true, "Please enter 'Gender' of the Patient.\n\n'M' for Male\n'F' for Female"},
      {"Ada", "Quill", "", "Mr.", false, "Please enter 'Gender' of the Patient."},
      {"Ada", "Quill", "F", "Mr.", true,
       "'Title' & 'Gender' mismatch.\nPlease enter correct 'Gender' or select the right 'Title'.\n\n'M' for Male\n'F' "
       "for Female"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TypeInto(*app, "firstName", c.first);
    TypeInto(*app, "lastName", c.last);
    TypeInto(*app, "gender", c.gender);
    form.Fields().Title()->setCurrentText(c.title);
    prompts_.Clear();
    if (c.button)
      form.WritePatient();
    else
      EXPECT_FALSE(form.SavePatient());
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Edit(*app, "firstName")->text(), c.first);
    EXPECT_EQ(Edit(*app, "lastName")->text(), c.last);
    EXPECT_TRUE(form.IsModified());
  }
  EXPECT_FALSE(Row(15));
  prompts_.Clear();
  TypeInto(*app, "email", "ada.example.org");
  form.Fields().OnEmailFocusLost();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Invalid Email ID."});
  EXPECT_EQ(Edit(*app, "email")->text(), "ada.example.org");
  app->ExitInstance();
}

TEST_F(PatientForm, WithoutAnActivePhysicianNothingCountsAsAChange) {
  auto app = Start();
  // The active physician was deleted by another program and no other chosen.
  app->Context().m_strActivePhysicianId.clear();
  app->Context().m_strActivePhysicianName.clear();
  CEditCtrlView& form = Form(*app);
  TypeInto(*app, "firstName", "Ada");
  form.Fields().Title()->setCurrentIndex(3);
  form.Fields().OnTitleChanged();
  form.findChild<QDateEdit*>("birthDatePicker")->setDate(QDate(1990, 1, 1));
  EXPECT_FALSE(form.IsModified());
  EXPECT_FALSE(form.findChild<QPushButton*>("saveButton")->isEnabled());
  form.WritePatient();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kNoPhysicianToAdd});
  app->ExitInstance();
}

TEST_F(PatientForm, TheTreeAndTheMenuShowAndSaveTheCurrentPatient) {
  auto app = Start();
  CEditCtrlView& form = Form(*app);
  // A previous patient reopened through the tree loads into the form, unmodified.
  app->Context().m_strPatRegNo = "12";
  app->Context().m_strPatFirstName = "Tobin";
  app->MainFrame()->RecordPreviousPatient();
  app->MainFrame()->PreviousPatientsPopup()->actions()[0]->trigger();
  EXPECT_EQ(Edit(*app, "firstName")->text(), "Tobin");
  EXPECT_EQ(Edit(*app, "middleName")->text(), "J");
  EXPECT_EQ(RegNoShown(*app), "12");
  EXPECT_FALSE(form.IsModified());
  EXPECT_FALSE(Command(*app, cmd::kSavePatient)->isEnabled());
  // Changed, then left through the tree: the question, and Yes saves through the form.
  TypeInto(*app, "lastName", "Castello");
  EXPECT_TRUE(Command(*app, cmd::kSavePatient)->isEnabled());
  prompts_.Queue(PromptAnswer::Yes);
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kPhysicianInfo));
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kPatientModified});
  EXPECT_EQ(Row(12)->lname, "Castello");
  EXPECT_EQ(app->Context().m_strPatLastName, "Castello");
  // New Patient from the menu: back on the form, empty, with the next number.
  Command(*app, cmd::kNewPatient)->trigger();
  EXPECT_EQ(Selected(*app), nav::kPatientDetails);
  EXPECT_EQ(RegNoShown(*app), "15");
  EXPECT_EQ(Edit(*app, "firstName")->text(), "");
  EXPECT_TRUE(app->Context().m_strPatRegNo.empty());
  // The buttons that reach later windows wait for them; Delete waits for a patient shown.
  for (const char* button : {"moreInfoButton", "deleteButton", "diagnosisButton", "previewButton"})
    EXPECT_FALSE(form.findChild<QPushButton*>(button)->isEnabled()) << button;
  EXPECT_TRUE(form.findChild<QPushButton*>("selectButton")->isEnabled());
  app->ExitInstance();
}

TEST_F(PatientForm, TheFieldsStandInTheirFourGroups) {
  auto app = Start();
  QStringList titles;
  for (const QGroupBox* box : Form(*app).Fields().findChildren<QGroupBox*>()) titles << box->title();
  EXPECT_EQ(titles, QStringList({"Personal", "Address", "Telephone", "Other Contacts"}));
  const std::pair<const char*, const char*> places[] = {{"firstName", "Personal"},  {"gender", "Personal"},
                                                        {"city", "Address"},        {"officeZip", "Address"},
                                                        {"resPhone", "Telephone"},  {"offPhone", "Telephone"},
                                                        {"fax", "Other Contacts"}, {"email", "Other Contacts"}};
  for (auto [edit, group] : places) {
    auto* box = qobject_cast<QGroupBox*>(Edit(*app, edit)->parentWidget());
    ASSERT_NE(box, nullptr) << edit;
    EXPECT_EQ(box->title(), group) << edit;
  }
  app->ExitInstance();
}
