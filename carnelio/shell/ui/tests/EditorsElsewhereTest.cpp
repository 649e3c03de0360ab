// Two Carnelio windows (or Carnelio and Lumetra's patient dialog) on one data root, with the editors that change a
// list or a row of their own: media files, passwords, a new physician, More Information, the diagnosis of a
// visit and its list, Modify Patient, and leaving the program with typed text. None writes back what its window
// read over what the other saved meanwhile, unasked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "carnelio/clinical/ui/CFollowUp.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/shell/CMoreInfoRS.h"
#include "suite/records/RecordDeletion.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CMediaFilesDlg.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/EditBase.h"
#include "platform/gui/ModalRunner.h"
#include "suite/cases/CaseSession.h"
#include "suite/cases/CaseStore.h"
#include "suite/patients/CDiagSet.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/PatientFields.h"

using namespace carnelio;
using namespace suite;
using platform::PromptAnswer;

namespace {

class EditorsElsewhere : public CarnelioMainWindow {
 protected:
  bool Said(const std::string& text) const {
    for (const std::string& t : prompts_.Texts())
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  std::string Said() const { return testing::PrintToString(prompts_.Texts()); }
  bool AskedAboutAChange() const { return Said(platform::kChangedMeanwhile); }
  std::string Column(const char* table, const char* column, const char* key, long id) {
    auto st = Db().Prepare(std::string("SELECT \"") + column + "\" FROM \"" + table + "\" WHERE \"" + key +
                           "\" = " + std::to_string(id));
    return st.Step() ? st.ColumnText(0) : "(no row)";
  }
  std::string MoreInfo(const char* column) { return Column("MOREINFO", column, "REG_NO", 12); }
  int Count(const std::string& sql) {
    auto st = Db().Prepare(sql);
    return st.Step() ? int(st.ColumnInt(0)) : -1;
  }
  static void TypeInto(QLineEdit* edit, const char* text) {
    edit->setText(text);
    emit edit->textEdited(text);
  }
  // The next file dialog picks `file`.
  void Pick(const std::filesystem::path& file) {
    modal_.Queue([file](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
      return int(QDialog::Accepted);
    });
  }
  std::filesystem::path Media(const char* name) { return Root() / "Patdata" / "Media" / name; }
  // A picture outside the data root, as the user picks one.
  std::filesystem::path Picture(const char* name) {
    std::filesystem::create_directories(picked_.Path());
    std::ofstream(picked_.Path() / name, std::ios::binary) << "\xFF\xD8\xFF" << name;
    return picked_.Path() / name;
  }

  platform::ScriptedModalRunner modal_;
  platform::TempDir picked_;
};

QString Items(const QComboBox& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  return items.join(":");
}

}  // namespace

// Both windows show patient 12's media lists; each Add and Del changes one name of the list as stored then, and a
// file leaves the media folder only with the last name that lists it.
TEST_F(EditorsElsewhere, MediaAddAndDelChangeOneNameOfTheStoredList) {
  auto a = Start();
  auto b = Start();
  CMediaFilesDlg inA(a->Context(), *a->Db(), 12, {});
  CMediaFilesDlg inB(b->Context(), *b->Db(), 12, {});  // opened before A's add
  Pick(Picture("xa.jpg"));
  inA.OnAdd(CMediaFilesDlg::kImage);
  Pick(Picture("xb.jpg"));
  inB.OnAdd(CMediaFilesDlg::kImage);
  EXPECT_EQ(MoreInfo("IMAGE"), "xa.jpg:xb.jpg") << Said();
  EXPECT_EQ(Items(inB.List(CMediaFilesDlg::kImage)), "xa.jpg:xb.jpg") << "B shows the list as stored";
  EXPECT_TRUE(std::filesystem::exists(Media("xa.jpg")));
  EXPECT_TRUE(std::filesystem::exists(Media("xb.jpg")));

  // A still shows xa.jpg alone: its Del takes xa.jpg out and leaves B's xb.jpg listed and in the folder.
  ASSERT_EQ(Items(inA.List(CMediaFilesDlg::kImage)), "xa.jpg");
  prompts_.Queue(PromptAnswer::Yes);
  inA.OnDelete(CMediaFilesDlg::kImage);
  EXPECT_EQ(MoreInfo("IMAGE"), "xb.jpg");
  EXPECT_FALSE(std::filesystem::exists(Media("xa.jpg")));
  EXPECT_TRUE(std::filesystem::exists(Media("xb.jpg")));
  // B deletes xa.jpg too (its list is older): nothing more goes.
  inB.List(CMediaFilesDlg::kImage).setCurrentIndex(0);
  prompts_.Queue(PromptAnswer::Yes);
  inB.OnDelete(CMediaFilesDlg::kImage);
  EXPECT_EQ(MoreInfo("IMAGE"), "xb.jpg");
  EXPECT_EQ(Items(inB.List(CMediaFilesDlg::kImage)), "xb.jpg");
  EXPECT_TRUE(std::filesystem::exists(Media("xb.jpg")));

  // Five names stored by the other window: the sixth is refused and its copy removed.
  Db().Exec("UPDATE MOREINFO SET IMAGE = '1.jpg:2.jpg:3.jpg:4.jpg:5.jpg' WHERE REG_NO = 12");
  prompts_.Clear();
  Pick(Picture("xc.jpg"));
  inA.OnAdd(CMediaFilesDlg::kImage);
  EXPECT_TRUE(Said("Limited to store only 5 files")) << Said();
  EXPECT_EQ(MoreInfo("IMAGE"), "1.jpg:2.jpg:3.jpg:4.jpg:5.jpg");
  EXPECT_FALSE(std::filesystem::exists(Media("xc.jpg"))) << "no file is left listed by nobody";
  b->ExitInstance();
  a->ExitInstance();
}

// B adds physician 4 and says Yes to setting his password; A deletes him meanwhile. The password is refused and
// said so, and B lets him go. A physician given that number later starts with his own empty row only, also when
// an older file left a row of the number.
TEST_F(EditorsElsewhere, APasswordIsNotSetForAPhysicianDeletedMeanwhile) {
  auto b = Start();
  b->Context().SetPhysicianFormMode(false);
  auto& view = Show<CPhysicianView>(*b, view::kPhysician);
  auto addPhysician4 = [&] {
    TypeInto(view.Fields().Edit("IDDR"), "4");
    TypeInto(view.Fields().Edit("FNAME"), "Corwen");
    TypeInto(view.Fields().Edit("LNAME"), "Hale");
  };
  addPhysician4();
  modal_.Queue([&](QDialog& password) {
    EXPECT_EQ(DeletePhysician(Db(), Root(), 4), "");  // window A
    Type(password, "passwordEdit", "hale4");
    Type(password, "retypeEdit", "hale4");
    Press(password, "okButton");
    return password.result();
  });
  prompts_.Queue(PromptAnswer::Yes);  // set a password now
  EXPECT_TRUE(view.ValidateAndSave());
  EXPECT_TRUE(Said(suite::kPhysicianDeletedNothingKept)) << Said();
  EXPECT_FALSE(Said("Password Added Successfully.")) << Said();
  EXPECT_EQ(Count("SELECT count(*) FROM PHYSIPWD WHERE IDDR = 4"), 0);
  EXPECT_EQ(b->Context().m_strActivePhysicianId, "") << "he is let go";

  // A row an older file left for number 4 does not become the new physician's.
  suite::CPwdDaoSet(Db()).AddNew(4, suite::HashPassword("old"));
  b->Context().SetPhysicianFormMode(false);
  view.OnShow();
  addPhysician4();
  prompts_.Queue(PromptAnswer::No);
  EXPECT_TRUE(view.ValidateAndSave());
  EXPECT_EQ(Count("SELECT count(*) FROM PHYSIPWD WHERE IDDR = 4"), 1);
  EXPECT_EQ(suite::CheckPhysicianPassword(Db(), 4, "old"), suite::PasswordCheck::Wrong);
  EXPECT_EQ(suite::CheckPhysicianPassword(Db(), 4, ""), suite::PasswordCheck::Accepted);
  // Deleting him removes every row of his number.
  suite::CPwdDaoSet(Db()).AddNew(4, suite::HashPassword("second"));
  EXPECT_EQ(DeletePhysician(Db(), Root(), 4), "");
  EXPECT_EQ(Count("SELECT count(*) FROM PHYSIPWD WHERE IDDR = 4"), 0);
  b->ExitInstance();
}

// A adds physician 4 and goes on editing him; B saves his fax meanwhile. A's next save asks.
TEST_F(EditorsElsewhere, PhysicianDetailsTakeTheirBaseWhenTheyAddTheRow) {
  auto a = Start();
  a->Context().SetPhysicianFormMode(false);
  auto& inA = Show<CPhysicianView>(*a, view::kPhysician);
  TypeInto(inA.Fields().Edit("IDDR"), "4");
  TypeInto(inA.Fields().Edit("FNAME"), "Corwen");
  TypeInto(inA.Fields().Edit("LNAME"), "Hale");
  prompts_.Queue(PromptAnswer::No);  // no password now
  ASSERT_TRUE(inA.ValidateAndSave());

  auto b = Start();
  b->Context().m_strActivePhysicianId = "4";
  auto& inB = Show<CPhysicianView>(*b, view::kPhysician);
  TypeInto(inB.Fields().Edit("FAX"), "0207");
  ASSERT_TRUE(inB.ValidateAndSave());

  prompts_.Clear();
  TypeInto(inA.Fields().Edit("MOBILE"), "0770");
  prompts_.Queue(PromptAnswer::No);  // keep theirs
  EXPECT_FALSE(inA.ValidateAndSave());
  EXPECT_TRUE(AskedAboutAChange()) << Said();
  EXPECT_TRUE(Said("Fax: 0207")) << Said();
  EXPECT_TRUE(Said("This physician's details were changed")) << Said();
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(4)->fax, "0207");
  EXPECT_EQ(suite::CPhySetDao(Db()).SelectById(4)->mobile, "");
  EXPECT_EQ(inA.Fields().Edit("FAX")->text(), "0207") << "A shows theirs";
  b->ExitInstance();
  a->ExitInstance();
}

// More Info. in two windows: B, opened before A saved his comments and an IPD date, saves an OPD No.; B is asked and
// shown A's comments and date as the dialog shows dates. What B's user answers is what is stored; a date no one set
// stays empty.
TEST_F(EditorsElsewhere, MoreInfoAsksBeforeWritingOverAnotherWindowsSave) {
  struct Case {
    PromptAnswer answer;
    const char* comments;  // stored afterwards
    const char* opdNo;
    const char* occupation;  // saved by B before A's save, kept by every answer
  };
  const Case cases[] = {{PromptAnswer::Yes, "", "OPD-7", "Carpenter"},
                        {PromptAnswer::No, "Allergic to dust", "", "Carpenter"},
                        {PromptAnswer::Cancel, "Allergic to dust", "", "Carpenter"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    Db().Exec("DELETE FROM MOREINFO");
    auto a = Start();
    auto b = Start();
    OpenPatient12(*a);
    OpenPatient12(*b);
    modal_.Queue([&](QDialog& bDialog) {
      auto& bInfo = dynamic_cast<CMoreInfoDlg&>(bDialog);
      for (const char* date : {"opdDate", "ipdDate"})  // no date yet: shown empty, and saved so
        EXPECT_EQ(bDialog.findChild<QDateEdit*>(date)->text().trimmed(), "") << date;
      TypeInto(bDialog.findChild<QLineEdit*>("occupation"), "Carpenter");
      EXPECT_TRUE(bInfo.OnSave());
      modal_.Queue([&](QDialog& aDialog) {
        aDialog.findChild<QPlainTextEdit*>("comments")->setPlainText("Allergic to dust");
        aDialog.findChild<QDateEdit*>("ipdDate")->setDate(QDate(2024, 2, 5));
        EXPECT_TRUE(dynamic_cast<CMoreInfoDlg&>(aDialog).OnSave());
        return int(QDialog::Rejected);
      });
      EXPECT_TRUE(RunMoreInfoDialog(*a));
      prompts_.Clear();
      TypeInto(bDialog.findChild<QLineEdit*>("opdNo"), "OPD-7");
      prompts_.Queue(c.answer);
      EXPECT_EQ(bInfo.OnSave(), c.answer == PromptAnswer::Yes);
      EXPECT_TRUE(AskedAboutAChange()) << Said();
      EXPECT_TRUE(Said("Comments: Allergic to dust")) << Said();
      EXPECT_TRUE(Said("IPD Date: 05-02-2024")) << "dates as the dialog shows them: " << Said();
      EXPECT_FALSE(Said("OPD Date")) << Said();
      const QString opdShown = bDialog.findChild<QLineEdit*>("opdNo")->text();
      EXPECT_EQ(opdShown, c.answer == PromptAnswer::No ? "" : "OPD-7") << "Keep theirs shows theirs";
      return int(QDialog::Rejected);
    });
    EXPECT_TRUE(RunMoreInfoDialog(*b));
    EXPECT_EQ(MoreInfo("COMMENTS"), c.comments);
    EXPECT_EQ(MoreInfo("OPD_NO"), c.opdNo);
    EXPECT_EQ(MoreInfo("OCCUPATION"), c.occupation);
    const std::optional<MoreInfoRecord> row = CMoreInfoRS(Db()).SelectByRegNo(12);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->opdDate.IsZero());
    EXPECT_EQ(row->ipdDate.IsZero(), c.answer == PromptAnswer::Yes);
    b->ExitInstance();
    a->ExitInstance();
  }
}

// A MOREINFO row with one damaged date: the dialog shows the good fields and names the damaged one; a Save with
// a valid date mends the row, its media lists kept.
TEST_F(EditorsElsewhere, MoreInfoOfADamagedRowShowsTheGoodFieldsAndMendsIt) {
  Db().Exec(
      "INSERT INTO MOREINFO (REG_NO, OCCUPATION, OPD_DATE, OPD_NO, IPD_DATE, IMAGE) VALUES "
      "(12, 'Weaver', '31-31-2024', 'OPD-3', '2024-02-05 00:00:00', 'loom.jpg')");
  auto a = Start();
  OpenPatient12(*a);
  modal_.Queue([&](QDialog& dialog) {
    EXPECT_TRUE(Said(CMoreInfoDlg::kDamagedValue)) << Said();
    EXPECT_TRUE(Said("MOREINFO row 12")) << Said();
    EXPECT_TRUE(Said("31-31-2024")) << Said();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("occupation")->text(), "Weaver");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("opdNo")->text(), "OPD-3");
    EXPECT_EQ(dialog.findChild<QDateEdit*>("ipdDate")->date(), QDate(2024, 2, 5));
    dialog.findChild<QDateEdit*>("opdDate")->setDate(QDate(2024, 3, 1));
    prompts_.Clear();
    EXPECT_TRUE(dynamic_cast<CMoreInfoDlg&>(dialog).OnSave()) << Said();
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(RunMoreInfoDialog(*a));
  const std::optional<MoreInfoRecord> row = CMoreInfoRS(Db()).SelectByRegNo(12);  // reads whole again
  ASSERT_TRUE(row);
  EXPECT_EQ(row->opdDate, platform::db::DateTime::Date(2024, 3, 1));
  EXPECT_EQ(row->occupation, "Weaver");
  EXPECT_EQ(row->image, "loom.jpg");
  a->ExitInstance();
}

// Diagnosis of today in two windows: the later save is asked about the earlier. Diagnoses added to the list in
// two windows are both kept, and one the other window added is not added twice.
TEST_F(EditorsElsewhere, DiagnosisAndItsListKeepWhatTheOtherWindowSaved) {
  std::filesystem::create_directories(Root() / "datfile");
  platform::AtomicWriteFile(Root() / "datfile" / "diaglst.dat", "Asthma:Cough:Fever:");
  auto a = Start();
  auto b = Start();
  OpenPatient12(*a);
  OpenPatient12(*b);
  auto pick = [](CDiagnosisDlg& dialog, const char* name) {
    auto& list = *dialog.findChild<QListWidget*>("diagnosisList");
    list.setCurrentItem(list.findItems(name, Qt::MatchExactly).value(0));
    dialog.OnListDoubleClicked();
  };
  auto addToList = [this](CDiagnosisDlg& dialog, const char* name) {
    modal_.Queue([name](QDialog& add) {
      Type(add, "newDiagnosisEdit", name);
      Press(add, "saveButton");
      return add.result();
    });
    dialog.OnAddDiagnosis();
  };
  CDiagnosisDlg inB(b->Context(), *b->Db(), {}, {});
  modal_.Queue([&](QDialog&) {
    CDiagnosisDlg inA(a->Context(), *a->Db(), {}, {});
    modal_.Queue([&](QDialog&) {
      addToList(inA, "Migraine");
      pick(inA, "Asthma");
      inA.OnSave();
      return inA.result();
    });
    EXPECT_EQ(inA.DoModal(), int(QDialog::Accepted));

    prompts_.Clear();
    addToList(inB, "migraine");  // not on B's list as read, but in the file now
    EXPECT_TRUE(Said("Diagnosis already in list")) << Said();
    addToList(inB, "Eczema");  // B's list is older: A's Migraine stays in the file
    pick(inB, "Cough");
    prompts_.Clear();
    prompts_.Queue(PromptAnswer::No);  // keep theirs
    inB.OnSave();
    EXPECT_TRUE(AskedAboutAChange()) << Said();
    EXPECT_TRUE(Said("Diagnosis: Asthma")) << Said();
    EXPECT_EQ(inB.findChild<QLineEdit*>("diagnosis1")->text(), "Asthma") << "B shows theirs";
    return int(QDialog::Rejected);
  });
  inB.DoModal();
  const std::vector<suite::DiagnosisRecord> rows =
      suite::CDiagSet(Db()).Select(12, std::nullopt, suite::DiagnosisSort::VisitDate);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].diag1, "Asthma");
  EXPECT_EQ(platform::ReadFileText(Root() / "datfile" / "diaglst.dat"), "Asthma:Cough:Fever:Migraine:Eczema:");
  b->ExitInstance();
  a->ExitInstance();
}

// Lumetra's Modify Patient, opened before Carnelio saved a city, saves a mobile number: asked, shown the city.
TEST_F(EditorsElsewhere, ModifyPatientInTheOtherProgramAsksBeforeWritingOverASave) {
  suite::CaseSession session;
  session.Patient().physicianId = "1";
  session.OpenPatient(suite::PatientInfo{"", "", "", "", "12", "1", ""}, {});
  session.Hooks().holdPatient = suite::WithoutPatientDatabase;
  suite::CPatientDetailsDlg modify(suite::PatientDialogContext{session, Db(), Root()});
  ASSERT_FALSE(modify.IsNewPatient());

  auto a = Start();
  OpenPatient12(*a);
  auto& form = Show<CEditCtrlView>(*a, view::kPatientDetails);
  TypeInto(form.Fields().Edit("city"), "Lisbon");
  ASSERT_TRUE(form.SaveChanges());

  modify.findChild<QLineEdit*>("mobileEdit")->setText("555");
  prompts_.Clear();
  prompts_.Queue(PromptAnswer::Yes);  // his over theirs
  modify.findChild<QPushButton*>("saveButton")->click();
  EXPECT_TRUE(AskedAboutAChange()) << Said();
  EXPECT_TRUE(Said("City: Lisbon")) << Said();
  EXPECT_EQ(modify.result(), int(QDialog::Accepted));
  EXPECT_EQ(Column("PBNEW", "MOBILE", "REG_NO", 12), "555");
  EXPECT_EQ(Column("PBNEW", "CITY", "REG_NO", 12), "") << "the user chose his";
  a->ExitInstance();
}

// Exit with typed, unsaved text asks the question leaving its tree item asks; a save that is refused keeps the
// program open, with the text.
TEST_F(EditorsElsewhere, ExitAsksAboutTypedTextFirst) {
  AddVisit(12);
  struct Case {
    const char* form;
    PromptAnswer answer;
    bool closes;
  };
  const Case cases[] = {{"patient", PromptAnswer::Yes, true},
                        {"patient", PromptAnswer::No, true},
                        {"follow-up", PromptAnswer::Yes, false},  // no prescription: the save is refused
                        {"follow-up", PromptAnswer::No, true}};
  for (const Case& c : cases) {
    const std::string form = c.form;
    SCOPED_TRACE(form + " " + std::to_string(int(c.answer)));
    Db().Exec("UPDATE PBNEW SET CITY = '' WHERE REG_NO = 12");
    auto a = Start();
    OpenPatient12(*a);
    a->MainFrame()->show();
    QPlainTextEdit* complaints = nullptr;
    if (form == "follow-up") {
      complaints = Show<CFollowUp>(*a, view::kFollowUp).findChild<QPlainTextEdit*>("complaints");
      complaints->setPlainText("Better");
    } else {
      TypeInto(Show<CEditCtrlView>(*a, view::kPatientDetails).Fields().Edit("city"), "Lisbon");
    }
    prompts_.Clear();
    prompts_.Queue(c.answer);
    a->MainFrame()->Commands().Action(cmd::kAppExit)->trigger();
    ASSERT_FALSE(prompts_.Texts().empty());
    EXPECT_EQ(prompts_.Texts().front(), form == "follow-up" ? kFollowUpModified : kPatientModified);
    EXPECT_EQ(a->MainFrame()->isVisible(), !c.closes);
    if (form == "patient") {
      EXPECT_EQ(Column("PBNEW", "CITY", "REG_NO", 12), c.answer == PromptAnswer::Yes ? "Lisbon" : "");
    }
    if (!c.closes) {
      EXPECT_EQ(complaints->toPlainText(), "Better") << "what was typed stays";
    }
    a->ExitInstance();
  }
}
