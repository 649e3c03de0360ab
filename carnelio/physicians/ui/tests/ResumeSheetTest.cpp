// The resume sheet over a data root of its own: a new resume from the physician's row, Apply and reload, the
// edits that Apply and Get Resume take, the lists' buttons and boxes, and damaged or unwritable files.
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <fstream>

#include "carnelio/physicians/ResumeFile.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CResumePage1.h"
#include "carnelio/physicians/ui/CResumePage2.h"
#include "carnelio/physicians/ui/CResumePage3.h"
#include "carnelio/physicians/ui/CResumePage4.h"
#include "carnelio/physicians/ui/CResumeSheet.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "controls/FormatRichEdit.h"
#include "platform/base/BinaryIO.h"

using carnelio::CResumeSheet;

namespace {

// Runs the resume sheet against a physician row, a small template and the physician's resume file,
// checking what moves between them. With no file the pages start from the row; otherwise they are
// read from the file. Edits wait in the fields until a list button, a switch of list, SaveResume
// or OnOK commits them, and OnOK also saves before it fills the template into a new editor. Tests
// that look for a change to the Apply state therefore save or reload first, so that it starts
// disabled.
constexpr const char* kResumeTemplate =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}"
    "\\pard [PHYNAME]\\par"
    "\\pard <CADD>Clinic\\par"
    "\\pard <CADD1>[CADD1]\\par"
    "\\pard </CADD1><CADD2>[CADD2]\\par"
    "\\pard </CADD2></CADD><PE>Experience\\par"
    "\\pard <PESTART>\\par"
    "\\pard </PE><SEMCONF>Seminars\\par"
    "\\pard <SEMCONFSTART>\\par"
    "\\pard </SEMCONF>End\\par}";

// Writes no resume file, so a sheet opened first in a test is a new resume unless the test puts
// something at ResumeFile() beforehand.
class ResumeSheetTest : public CarnelioTest {
 protected:
  ResumeSheetTest() {
    context_.m_szDataRoot = Root().string();
    context_.m_strActivePhysicianId = "3";
    // Messages about the resume file quote this name, while page 1 takes "Dora Dunn" from the
    // physician's row; the two differ, so a check can tell which source was used.
    context_.m_strActivePhysicianName = "Dr. Dora Dunn";
    suite::PhysicianRecord p;
    p.iddr = 3;
    p.fname = "Dora";
    p.lname = "Dunn";
    p.add2 = "3 Mill Lane\r\nHarwick";
    p.telOff = "0455 2";
    p.email = "dora@dunn.example";
    suite::CPhySetDao(Db()).AddNew(p);
    std::filesystem::create_directories(Root() / "reports");
    std::ofstream(Root() / "reports" / "phyresum.tpl", std::ios::binary) << kResumeTemplate;
  }
  // The file is named after the active physician's id, so the 3 here must match the context and
  // the row above.
  std::filesystem::path ResumeFile() { return Root() / "Patdata" / "Reports" / "3.res"; }
  template <class T>
  T* Find(QWidget& in, const char* name) {
    T* found = in.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Qt emits textEdited for a user's typing but not for setText, so the signal is sent by hand;
  // without it, handlers connected to textEdited would not run and the text would not count as
  // typed.
  void Type(QWidget& page, const char* edit, const QString& text) {
    auto* field = Find<QLineEdit>(page, edit);
    field->setText(text);
    emit field->textEdited(text);
  }
  void Click(QWidget& page, const char* button) { Find<QPushButton>(page, button)->click(); }
  QString Text(QWidget& page, const char* edit) { return Find<QLineEdit>(page, edit)->text(); }
};

TEST_F(ResumeSheetTest, ANewResumeStartsFromThePhysicianAndApplyKeepsWhatIsTyped) {
  {
    CResumeSheet sheet(CResumeSheet::kCaption, context_, Db(), {});
    EXPECT_EQ(sheet.windowTitle(), "Physician's Resume");
    EXPECT_EQ(sheet.Pages().count(), 4);
    EXPECT_TRUE(sheet.IsApplyEnabled()) << "no resume file yet";
    auto& page1 = sheet.Page1();
    // The row has no middle name, and the parts are joined with a single space.
    EXPECT_EQ(Text(page1, "physicianName"), "Dora Dunn");
    EXPECT_EQ(Find<QPlainTextEdit>(page1, "clinic")->toPlainText(), "3 Mill Lane\nHarwick");
    EXPECT_EQ(Text(page1, "clinicTel"), "0455 2");
    EXPECT_TRUE(Find<QCheckBox>(page1, "hospitalInclude")->isChecked());

    // Typed on the blank slots, stored by no button of their own.
    auto& page2 = sheet.Page2();
    Type(page2, "duration", "1995-2000");
    Type(page2, "organisation", "Harwick Hospital");
    Type(page2, "achievement", "ran the ward");
    Type(page2, "seminarTitle", "Case taking");
    auto& page3 = sheet.Page3();
    Type(page3, "accreditation", "Board certificate");
    Find<QCheckBox>(sheet.Page4(), "awardInclude")->click();
    // Commits the entries still standing in the fields of pages 2 and 3 before writing, as the
    // counts of 1 after reloading show.
    sheet.SaveResume();
    EXPECT_FALSE(sheet.IsApplyEnabled());
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});
  }
  const std::string bytes = platform::ReadFileText(ResumeFile());
  // The unit separator 0x1F closes each entry, and the count is the same however little is filled
  // in: blank slots are written too. A change to the number of slots or fields changes this figure
  // and the layout of the file.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x1F'), 1917);

  CResumeSheet again(CResumeSheet::kCaption, context_, Db(), {});
  EXPECT_FALSE(again.IsApplyEnabled());
  const carnelio::ResumePage2Data& page2 = again.Page2().Data();
  // Stops the test here if nothing was loaded, as the next line reads slot 0.
  ASSERT_EQ(page2.experience[carnelio::kProfessional].part.Count(), 1);
  const carnelio::ExperienceRecord& job = page2.experience[carnelio::kProfessional].part.Slots()[0];
  EXPECT_EQ(job.Organisation, "Harwick Hospital");
  EXPECT_EQ(job.Achievements.Count(), 1);
  EXPECT_EQ(page2.seminars.part.Count(), 1);
  EXPECT_EQ(Text(again.Page2(), "organisation"), "Harwick Hospital");
  EXPECT_EQ(Text(again.Page2(), "achievement"), "ran the ward");
  EXPECT_EQ(Text(again.Page3(), "accreditation"), "Board certificate");
  EXPECT_FALSE(Find<QCheckBox>(again.Page4(), "awardInclude")->isChecked());
  // The unticked box is restored together with its effect: the field it governs is disabled
  // straight after loading.
  EXPECT_FALSE(Find<QLineEdit>(again.Page4(), "award")->isEnabled());
}

TEST_F(ResumeSheetTest, GetResumeTakesThePageOneEditAndFillsTheTemplate) {
  { CResumeSheet(CResumeSheet::kCaption, context_, Db(), {}).SaveResume(); }
  CResumeSheet sheet(CResumeSheet::kCaption, context_, Db(), {});
  // Apply must start disabled, or the check after the typing below would prove nothing. That is
  // why a resume was saved by a separate sheet first.
  ASSERT_FALSE(sheet.IsApplyEnabled());
  // Typing into page 1 is a change to save, and Get Resume shows what was typed.
  Find<QPlainTextEdit>(sheet.Page1(), "clinic")->setPlainText("Darrow Clinic\n3 Mill Lane\nHarwick");
  EXPECT_TRUE(sheet.IsApplyEnabled());
  auto& page2 = sheet.Page2();
  Type(page2, "duration", "2001-2009");
  Type(page2, "organisation", "Saltby Clinic");
  Type(page2, "place", "Saltby");
  Type(page2, "designation", "Physician");
  Type(page2, "achievement", "first");
  // Stores "first" and moves on to a blank line. "second" gets no button press and is committed by
  // OnOK, yet both appear in the report.
  Click(page2, "lineFwd");
  Type(page2, "achievement", "second");
  sheet.OnOK();
  ASSERT_EQ(sheet.Editors().size(), 1u);
  carnelio::CReportEditorDlg& editor = *sheet.Editor();
  EXPECT_EQ(editor.windowTitle(), "Physician's Resume");
  EXPECT_TRUE(editor.IsResumeMode());
  // As a Qt child of the sheet, the editor is deleted with it, so the reference must not be used
  // after the sheet is gone.
  EXPECT_EQ(editor.parent(), &sheet);
  // Two address lines fit the template; the seminars' empty list is left out with its block.
  EXPECT_EQ(editor.RichEdit().toPlainText(),
            "Dora Dunn\nClinic\nDarrow Clinic\n3 Mill Lane\nExperience\n\n\t2001-2009\tSaltby Clinic\tSaltby\n"
            "\tPhysician\nfirst\nsecond\n\nEnd");
  EXPECT_FALSE(sheet.IsApplyEnabled()) << "unsaved changes are saved first";
  // Line breaks are stored as "\r\n" in the file though the edit box uses "\n". The third address
  // line is saved too, even if the template has no place for it.
  EXPECT_NE(platform::ReadFileText(ResumeFile()).find("Darrow Clinic\r\n3 Mill Lane"), std::string::npos);

  sheet.OnOK();  // a further editor beside the first
  EXPECT_EQ(sheet.Editors().size(), 2u);
  // Editor() gives the newest editor, while Editors() keeps them in the order they were opened.
  EXPECT_EQ(sheet.Editor(), sheet.Editors()[1]);
}

TEST_F(ResumeSheetTest, ListButtonsAndBoxes) {
  CResumeSheet sheet(CResumeSheet::kCaption, context_, Db(), {});
  sheet.SaveResume();
  auto& page2 = sheet.Page2();
  Type(page2, "duration", "1990");
  Type(page2, "organisation", "Oxley");
  // Stores record 0 (1990, Oxley) and shows a blank slot, where 1995 is then typed without being
  // stored.
  Click(page2, "experienceFwd");
  Type(page2, "duration", "1995");
  // The radio of the list already shown keeps what is typed.
  Find<QRadioButton>(page2, "professionalRadio")->click();
  EXPECT_EQ(Text(page2, "duration"), "1995");
  // Another list: the typed record is stored, the labels follow, and coming back shows record 0.
  auto* organisation = Find<QLabel>(page2, "organisationLabel");
  // The wording before the first switch differs from the one set on coming back, "Company or
  // Hospital :", so both are expected as they stand.
  EXPECT_EQ(organisation->text(), "**Company / Hospital :");
  Find<QRadioButton>(page2, "educationRadio")->click();
  EXPECT_EQ(organisation->text(), "University / Institute :");
  EXPECT_EQ(Text(page2, "duration"), "");
  // The sheet is never shown in this test, so isVisible() would be false for every box;
  // isVisibleTo tells whether the box would appear once its page does.
  EXPECT_TRUE(Find<QCheckBox>(page2, "educationInclude")->isVisibleTo(&page2));
  EXPECT_FALSE(Find<QCheckBox>(page2, "professionalInclude")->isVisibleTo(&page2));
  Find<QRadioButton>(page2, "professionalRadio")->click();
  EXPECT_EQ(organisation->text(), "Company or Hospital :");
  EXPECT_EQ(Text(page2, "duration"), "1990");
  // Record 0 was stored by the forward button and 1995 by the switch to the education list.
  EXPECT_EQ(page2.Data().experience[carnelio::kProfessional].part.Count(), 2);

  // Delete removes a stored record: a change.
  sheet.SaveResume();
  Click(page2, "experienceDelete");
  // Record 0 was on show, so 1990 is removed and 1995 moves up into its place.
  EXPECT_EQ(Text(page2, "duration"), "1995");
  EXPECT_TRUE(sheet.IsApplyEnabled());

  // Page 4's boxes are part of the resume; page 3's item boxes leave Insert enabled.
  sheet.SaveResume();
  Find<QCheckBox>(sheet.Page4(), "interestInclude")->click();
  EXPECT_TRUE(sheet.IsApplyEnabled());
  EXPECT_FALSE(Find<QPushButton>(sheet.Page4(), "interestInsert")->isEnabled());
  Find<QCheckBox>(sheet.Page3(), "presentationInclude")->click();
  EXPECT_FALSE(Find<QPushButton>(sheet.Page3(), "presentationFwd")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(sheet.Page3(), "presentationInsert")->isEnabled());

  // A full list says so once when it is committed and keeps the typed entry.
  auto& page3 = sheet.Page3();
  // Twenty presses fill slots 0 to 19 without a message, leaving a blank entry on show. The text
  // typed next would be the twenty-first and meets the limit only when SaveResume commits it.
  for (int i = 0; i < 20; ++i) {
    Type(page3, "patent", QString("Patent %1").arg(i));
    Click(page3, "patentFwd");
  }
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});
  Type(page3, "patent", "one more");
  sheet.SaveResume();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Only 20 items can be inserted."});
  EXPECT_EQ(Text(page3, "patent"), "one more");
  EXPECT_EQ(page3.Data().patents.part.Count(), 20);
}

TEST_F(ResumeSheetTest, FilesThatCannotBeReadOrWritten) {
  std::filesystem::create_directories(ResumeFile().parent_path());
  // More entries than a resume has: the first 1917 are read, the file stays as it was.
  std::string longFile;
  for (int i = 0; i < 1920; ++i) longFile += (i == 0 ? "Dora D." : "") + std::string("\x1F\r\n");
  // Each entry is its text, 0x1F and a line break; the 1920 written are three too many, and the
  // first holds the physician's name.
  std::ofstream(ResumeFile(), std::ios::binary) << longFile;
  {
    CResumeSheet sheet(CResumeSheet::kCaption, context_, Db(), {});
    ASSERT_EQ(prompts_.Texts().size(), 1u);
    EXPECT_NE(prompts_.Texts()[0].find("damaged"), std::string::npos) << prompts_.Texts()[0];
    EXPECT_EQ(Text(sheet.Page1(), "physicianName"), "Dora D.");
    EXPECT_FALSE(sheet.IsApplyEnabled());
  }
  // Neither opening nor closing the sheet may rewrite a damaged file, so the comparison is made
  // byte for byte after the sheet is destroyed.
  EXPECT_EQ(platform::ReadFileText(ResumeFile()), longFile);

  // A file that cannot be opened.
  std::filesystem::remove(ResumeFile());
  // A directory under the file's name cannot be opened for reading or for writing, so both the
  // load and the later save fail without depending on access rights.
  std::filesystem::create_directory(ResumeFile());
  prompts_.Clear();
  {
    CResumeSheet sheet(CResumeSheet::kCaption, context_, Db(), {});
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Unable to open Resume File of 'Dr. Dora Dunn'"});
    EXPECT_TRUE(sheet.IsApplyEnabled());
    // Unlike a missing file, an unreadable one does not bring in the physician's row: the pages
    // are blank and the boxes unticked.
    EXPECT_EQ(Text(sheet.Page1(), "physicianName"), "");
    EXPECT_FALSE(Find<QCheckBox>(sheet.Page1(), "residenceInclude")->isChecked());
    EXPECT_FALSE(Find<QPlainTextEdit>(sheet.Page1(), "residence")->isEnabled());
    // Written over only when the user says so (No is the default); here it cannot be written either: the resume
    // stays on the pages and Apply stays enabled.
    const std::string question =
        "The Resume File of 'Dr. Dora Dunn' could not be read. Write the resume shown over it?";
    prompts_.Clear();
    // No answer is queued, so the question gets its default, No, and no write is tried: the error
    // message is absent.
    sheet.SaveResume();
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{question});
    EXPECT_TRUE(std::filesystem::is_directory(ResumeFile()));
    prompts_.Clear();
    prompts_.Queue(platform::PromptAnswer::Yes);
    sheet.SaveResume();
    // The outer parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>{question, "Error while saving 'Resume Data' to disk."}));
    EXPECT_TRUE(sheet.IsApplyEnabled());
  }
}

TEST_F(ResumeSheetTest, AnEmailWithoutAtSignIsRefusedWhenLeft) {
  CResumeSheet sheet(CResumeSheet::kCaption, context_, Db(), {});
  auto* email = Find<QLineEdit>(sheet.Page1(), "email");
  // The event is sent directly, as real focus changes need a shown, active window. sendEvent
  // delivers at once and does not take ownership, so one event on the stack serves both times.
  QFocusEvent out(QEvent::FocusOut);
  // An empty address is accepted; the check for the sign applies only to text that was entered.
  email->setText("");
  QApplication::sendEvent(email, &out);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{});
  email->setText("dora.dunn.example");
  QApplication::sendEvent(email, &out);
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Invalid Email ID."});
}

}  // namespace
