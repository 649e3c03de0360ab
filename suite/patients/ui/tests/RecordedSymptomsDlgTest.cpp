/*
 * Exercises the list of recorded symptoms, CRecordedSymptomsDlg, and its undelete dialog, from
 * opening through deleting, retyping, export and print to the hand-over to other views. Record()
 * fills the case that both dialogs edit in place, so the tests compare the widgets with Case()
 * after a click. Answers to messages and steps for nested dialogs are queued before the click that
 * opens them. A deletion changes the case at once, while the class and type lists are rebuilt when
 * the dialog closes.
 */
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "suite/patients/ui/CRecordedSymptomsDlg.h"
#include "suite/patients/ui/CUndeleteSymptomDlg.h"
#include "suite/patients/ui/SymptomListRunner.h"
#include "suite/patients/ui/tests/SymptomDialogFixture.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/testmain/PrintTestSupport.h"

using namespace suite;
using namespace symptomtest;
using platform::PromptAnswer;

namespace {

QListWidget& SymptomList(QDialog& d) { return *d.findChild<QListWidget*>("symptomList"); }
QListWidget& RemedyList(QDialog& d) { return *d.findChild<QListWidget*>("remedyList"); }
bool Enabled(QDialog& d, const char* button) { return d.findChild<QPushButton*>(button)->isEnabled(); }

}  // namespace

class RecordedSymptomsDlgTest : public SymptomDialogTest {};

TEST_F(RecordedSymptomsDlgTest, OpensWithTheCaseItsRemediesAndTheHeading) {
  // Remedy 3 is listed twice: one line, with the later grade.
  Record({Symptom("[MERVALE ] [Mind] ANXIETY", kClassMind, 2, 1, {{1, 3}, {2, 4}, {3, 3}}),
          Symptom("plain text without tags")});
  CRecordedSymptomsDlg speed(context, 0);
  EXPECT_EQ(Lines(SymptomList(speed)), (QStringList{"1. [MV] [Mind] ANXIETY", "2. [MV] plain text without tags"}));
  EXPECT_EQ(speed.findChild<QLineEdit*>("recordedCounter")->text(), "Recorded Symptoms (2)");
  // The counters take each entry, so remedy 3 counts twice and both say 3, while the list merges
  // it into one line and has 2.
  EXPECT_EQ(speed.findChild<QLineEdit*>("remedyCounter")->text(), "No.of Remedies (3)  ");
  EXPECT_EQ(speed.findChild<QGroupBox*>("remedyGroup")->title(), "Remedy List [3]");
  EXPECT_EQ(RemedyList(speed).count(), 2);
  EXPECT_EQ(RemedyList(speed).item(0)->text().left(3), "3: ");
  EXPECT_EQ(speed.findChild<QComboBox*>("symptomType")->currentIndex(), 2);
  EXPECT_EQ(speed.findChild<QComboBox*>("miasm")->currentText(), "Sycotic");
  EXPECT_EQ(speed.findChild<QLabel*>("patientName")->text(), "Speed Case");
  EXPECT_EQ(speed.findChild<QLabel*>("firstVisit")->text(), "14/03/2025");
  EXPECT_FALSE(Enabled(speed, "undeleteButton"));
  EXPECT_TRUE(Enabled(speed, "deleteButton"));
  EXPECT_FALSE(Enabled(speed, "allRepButton"));  // no word-search view to hand over to

  OpenPatientCase();
  // Position 9 lies past the two symptoms, so nothing is selected and the remedy list is empty. A
  // negative position is treated differently: it becomes 0.
  CRecordedSymptomsDlg beyond(context, 9);
  EXPECT_EQ(beyond.findChild<QLabel*>("patientName")->text(), "Mr  Ann    Lee");
  EXPECT_EQ(beyond.findChild<QLabel*>("firstVisit")->text(), "2/1/2025");
  EXPECT_TRUE(SymptomList(beyond).selectedItems().isEmpty());
  EXPECT_EQ(RemedyList(beyond).count(), 0);
  EXPECT_EQ(beyond.findChild<QGroupBox*>("remedyGroup")->title(), "Remedy List (0)");
  EXPECT_EQ(CRecordedSymptomsDlg(context, -4).SelectedPosition(), 0);
}

TEST_F(RecordedSymptomsDlgTest, DeleteAsksThenMovesTheSymptomAndEmptiesTheClipboards) {
  Record({Symptom("A"), Symptom("B"), Symptom("C", kClassMind), Symptom("D"), Symptom("E")});
  // The first entry is a separate record with the text c, the second shares the case's own pointer
  // to C. One of the two is left after the delete.
  clipboards[1] = {std::make_shared<RecordedSymptom>(Symptom("c")), Case().recorded[2]};
  CRecordedSymptomsDlg dlg(context, 2);

  // No leaves the case untouched. The question quotes the line as shown, with its number counted
  // from 1, so position 2 reads as 3.
  prompter.Queue(PromptAnswer::No);
  Click(dlg, "deleteButton");
  EXPECT_EQ(Case().RecordedCount(), 5u);
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Do you want to Delete '3. [MV] C' from Recorded Symptom List?");
  EXPECT_EQ(prompter.Requests()[0].buttons, platform::PromptButtons::YesNo);
  EXPECT_EQ(prompter.Requests()[0].defaultButton, 1);

  prompter.Queue(PromptAnswer::Yes);
  Click(dlg, "deleteButton");
  EXPECT_EQ(CaseTexts(Case()), (std::vector<std::string>{"A", "B", "D", "E"}));
  // The repertorisation's copy, which Symptom Covered and the comparison read, no longer counts it either.
  std::vector<std::string> repertorised;
  for (const SymptomPtr& s : Case().repSymptoms) repertorised.push_back(s->text);
  EXPECT_EQ(repertorised, (std::vector<std::string>{"A", "B", "D", "E"}));
  EXPECT_EQ(Case().deletedTexts, (std::vector<std::string>{"C"}));
  EXPECT_EQ(clipboards[1].size(), 1u);
  EXPECT_EQ(Lines(SymptomList(dlg)).front(), "1. [MV] A");
  EXPECT_EQ(SymptomList(dlg).currentRow(), 0);
  EXPECT_TRUE(Enabled(dlg, "undeleteButton"));

  // The closing step rebuilds the class lists from the case.
  EXPECT_EQ(Case().mind.size(), 1u);
  // C was the only mind symptom, yet the mind list still holds it until the dialog closes. Closing
  // empties that list and leaves the other four under particular.
  Click(dlg, "closeButton");
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(Case().mind.empty());
  EXPECT_EQ(Case().particular.size(), 4u);
  EXPECT_EQ(Case().symptomTypes.size(), 4u);
}

TEST_F(RecordedSymptomsDlgTest, DeletingTheOnlySymptomLeavesAnEmptyList) {
  Record({Symptom("Only")});
  const std::filesystem::path file = OpenPatientCase();
  CRecordedSymptomsDlg dlg(context, 0);
  prompter.Queue(PromptAnswer::Yes);
  Click(dlg, "deleteButton");
  EXPECT_EQ(SymptomList(dlg).count(), 0);
  EXPECT_FALSE(Enabled(dlg, "deleteButton"));
  EXPECT_TRUE(Enabled(dlg, "undeleteButton"));
  EXPECT_EQ(RemedyList(dlg).count(), 0);
  // OpenPatientCase gives a path without writing the file, and deleting the only symptom does not
  // write it either.
  EXPECT_FALSE(std::filesystem::exists(file));
  Click(dlg, "okButton");
  EXPECT_TRUE(std::filesystem::exists(file));  // a case with deleted symptoms is saved on closing
}

TEST_F(RecordedSymptomsDlgTest, ATypeChangeSavesAPatientsCaseButNotASpeedCase) {
  Record({Symptom("A"), Symptom("B")});
  // A change of type gives the symptom the case's symptomCount as its index, which is why 5 is
  // expected below.
  Case().symptomCount = 5;
  {
    CRecordedSymptomsDlg speed(context, 1);
    speed.findChild<QComboBox*>("symptomType")->setCurrentIndex(4);
    EXPECT_EQ(Case().recorded[1]->symptomType, 4);
    EXPECT_EQ(Case().recorded[1]->symptomIndex, 5);
  }
  const std::filesystem::path file = OpenPatientCase();
  // Neither the speed case's change nor opening the patient's case has written the file, so the
  // one found at the end comes from the miasm change. Setting the miasm leaves the type unset.
  EXPECT_FALSE(std::filesystem::exists(file));
  CRecordedSymptomsDlg dlg(context, 0);
  dlg.findChild<QComboBox*>("miasm")->setCurrentIndex(3);
  EXPECT_EQ(Case().recorded[0]->miasm, 3);
  EXPECT_EQ(Case().recorded[0]->symptomType, kNoSymptomType);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(RecordedSymptomsDlgTest, UndeleteRestoresOneOrAllAndEscapeKeepsThem) {
  Record({Symptom("X"), Symptom("A"), Symptom("B"), Symptom("C")});
  // Position 1 is deleted three times because the list closes up after each: A goes, then B stands
  // there, then C. X stays.
  for (int i = 0; i < 3; ++i) DeleteRecordedSymptom(Case(), 1, nullptr);
  {
    CUndeleteSymptomDlg dlg(Case());
    EXPECT_EQ(Lines(*dlg.findChild<QListWidget*>("deletedList")), (QStringList{"A", "B", "C"}));
    // Row 1 is B. It returns at the end of the case, not at its old place, and A and C stay
    // deleted.
    dlg.findChild<QListWidget*>("deletedList")->setCurrentRow(1);
    Click(dlg, "undeleteButton");
    EXPECT_EQ(Case().deletedTexts, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(CaseTexts(Case()).back(), "B");
    EXPECT_EQ(dlg.findChild<QLineEdit*>("deletedCounter")->text(), "Deleted Symptoms (2)");
    dlg.reject();  // Escape: what was restored stays
  }
  EXPECT_EQ(CaseTexts(Case()), (std::vector<std::string>{"X", "B"}));

  CUndeleteSymptomDlg all(Case());
  // The rest comes back in the order it was deleted, so X and B are followed by A and C.
  Click(all, "undeleteAllButton");
  EXPECT_EQ(all.result(), QDialog::Accepted);
  EXPECT_EQ(CaseTexts(Case()), (std::vector<std::string>{"X", "B", "A", "C"}));
  EXPECT_FALSE(Case().HasDeleted());

  DeleteRecordedSymptom(Case(), 0, nullptr);
  CUndeleteSymptomDlg last(Case());
  // No row is chosen here, so the dialog must open with one selected. With nothing left to
  // restore, both buttons go off.
  Click(last, "undeleteButton");
  EXPECT_FALSE(last.findChild<QPushButton*>("undeleteButton")->isEnabled());
  EXPECT_FALSE(last.findChild<QPushButton*>("undeleteAllButton")->isEnabled());
}

TEST_F(RecordedSymptomsDlgTest, UndeleteFromTheListRefreshesItWithTheTypesKept) {
  Record({Symptom("A", kClassParticular, 4), Symptom("B", kClassParticular, 7)});
  CRecordedSymptomsDlg dlg(context, 0);
  prompter.Queue(PromptAnswer::Yes);
  Click(dlg, "deleteButton");
  // Runs inside the Undelete click below: the nested dialog restores everything and its result
  // code goes back to the list.
  runner.Queue([](QDialog& d) {
    d.findChild<QPushButton*>("undeleteAllButton")->click();
    return d.result();
  });
  Click(dlg, "undeleteButton");
  EXPECT_EQ(Lines(SymptomList(dlg)), (QStringList{"1. [MV] B", "2. [MV] A"}));
  Click(dlg, "okButton");
  // A was restored behind B, and each type moved with its symptom: B keeps 7 and A keeps 4.
  ASSERT_EQ(Case().symptomTypes.size(), 2u);
  EXPECT_EQ(Case().symptomTypes[0].type, 7);
  EXPECT_EQ(Case().symptomTypes[1].type, 4);
}

TEST_F(RecordedSymptomsDlgTest, SaveAsWritesTheTextFileAtTheChosenPath) {
  Record({Symptom("[MERVALE ] [Mind] ANXIETY"), Symptom("[HAVERELL ] [Head] PAIN")});
  OpenPatientCase();
  Case().today = {1, 2, 2025};  // the date of the visit the case holds
  session.m_strPhysician = "Dr. Torvenhal";
  const std::filesystem::path path = root / "Exports" / "My List.TXT";
  std::filesystem::create_directories(path.parent_path());
  runner.Queue([path](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(path.string()));
    return int(QDialog::Accepted);
  });
  CRecordedSymptomsDlg dlg(context, 0);
  Click(dlg, "saveAsButton");
  const auto bytes = platform::ReadFileText(path);
  // The file carries the full tags and no line numbers, unlike the list on screen, which shortens
  // [MERVALE ] to [MV].
  EXPECT_EQ(bytes,
            "       KESTROM LUMETRA 8.0\r\n"
            "       ------------------- \r\n"
            "Patient Name :Mr  Ann    Lee  Date: 01/02/2025\r\n"
            "Physician Name: Dr. Torvenhal\r\n"
            "\r\n"
            "[MERVALE ] [Mind] ANXIETY\r\n"
            "[HAVERELL ] [Head] PAIN\r\n");
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(RecordedSymptomsDlgTest, PrintsATwoPageCaseAndACancelIsSilent) {
  std::vector<RecordedSymptom> symptoms;
  for (int i = 0; i < 100; ++i) symptoms.push_back(Symptom("[MERVALE ] [Mind] SYMPTOM " + std::to_string(i)));
  Record(symptoms);
  CRecordedSymptomsDlg dlg(context, 0);
  const std::filesystem::path pdf = root / "list.pdf";
  runner.Queue(platform::PrintToPdf(pdf));
  Click(dlg, "printButton");
  EXPECT_EQ(platform::PdfPageCount(pdf), 2);

  // Cancelling the print dialog is the user's choice and not an error, so no message may appear.
  runner.Queue([](QDialog& d) {
    d.reject();
    return int(QDialog::Rejected);
  });
  Click(dlg, "printButton");
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(RecordedSymptomsDlgTest, HandOversWaitForTheirTargets) {
  Record({Symptom("[MERVALE ] [Mind] ANXIETY")});
  platform::CommandTargets targets;
  // The context keeps a pointer to targets, and the handlers refer to the two vectors, so all
  // three must outlive the dialogs that use them.
  context.targets = &targets;
  std::vector<int> ran;
  std::vector<std::string> searched;
  targets.Register(kAllRepertoriesSearchTarget, this, [&](int id, const BookSelection& symptom) {
    ran.push_back(id);
    searched.push_back(symptom.rubricText);
  });
  targets.Register(kMiasmGraphTarget, this, [&](int id) { ran.push_back(id); });

  {
    // The graph has a target, but the symptom has no miasm, so a message appears and nothing is
    // handed over. No target is registered for the statistics, and that button is disabled.
    CRecordedSymptomsDlg dlg(context, 0);
    Click(dlg, "graphButton");  // no miasm chosen: the dialog stays
    EXPECT_EQ(prompter.Texts().back(),
              "It will show Miasmatic Graph of Recorded Symptoms.\nTo view Graph first select Miasm for Recorded "
              "Symptoms");
    EXPECT_FALSE(dlg.findChild<QPushButton*>("statisticsButton")->isEnabled());
  }
  runner.Queue([](QDialog& d) {
    d.findChild<QPushButton*>("allRepButton")->click();
    return d.result();
  });
  RunRecordedSymptomsList(context, 0);
  // There is one id only, so the earlier graph click ran nothing. The query is the line as shown,
  // with its number and short tag.
  EXPECT_EQ(ran, (std::vector<int>{kAllRepButton}));
  EXPECT_EQ(context.allRepQuery, "1. [MV] [Mind] ANXIETY");
  EXPECT_EQ(searched, (std::vector<std::string>{"1. [MV] [Mind] ANXIETY"}));
}

// F1 in the list and in the two dialogs it opens asks for each one's help topic.
TEST_F(RecordedSymptomsDlgTest, F1AsksForEachDialogsTopic) {
  std::vector<unsigned long> topics;
  context.showHelp = [&](unsigned long topic) { topics.push_back(topic); };
  Record({Symptom("A"), Symptom("B")});
  CRecordedSymptomsDlg dlg(context, 0);
  QTest::keyClick(&dlg, Qt::Key_F1);
  const auto pressF1 = [](QDialog& d) {
    QTest::keyClick(&d, Qt::Key_F1);
    return int(QDialog::Rejected);
  };
  runner.Queue(pressF1);
  Click(dlg, "moreOptionsButton");
  // Undelete is off while nothing is deleted, so a symptom has to go first.
  prompter.Queue(PromptAnswer::Yes);
  Click(dlg, "deleteButton");
  runner.Queue(pressF1);
  Click(dlg, "undeleteButton");
  EXPECT_EQ(runner.ClassNames(),
            (std::vector<QString>{"suite::CRecSymptomOptionsDlg", "suite::CUndeleteSymptomDlg"}));
  // The topics stand in the order asked: 120 for the list, 461 for the options dialog, 118 for the
  // undelete dialog.
  EXPECT_EQ(topics, (std::vector<unsigned long>{120, 461, 118}));
}
