/*
 * Each test gets its own session, data root and clipboards, so nothing carries over from one to
 * the next. A test fills the case with Record, may tie it to a file with OpenPatientCase, and then
 * constructs a dialog on `context` or on Case(). Lines reads what a dialog shows and CaseTexts
 * what the case holds, so a test can tell a change on the screen from one written to the case.
 */
#pragma once
// A case session on a small data root ("datfile\symptype.dat" and a "Patdata" folder) for the tests of the
// recorded-symptom dialogs, with the scripted prompter and modal runner.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "suite/cases/CaseStore.h"
#include "suite/patients/ui/SymptomListContext.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"

namespace symptomtest {

inline suite::RecordedSymptom Symptom(const std::string& text, char kind = suite::kClassParticular,
                                        int type = suite::kNoSymptomType, int miasm = suite::kNoMiasm,
                                        std::vector<suite::RemedyEntry> remedies = {{2, 3}}) {
  suite::RecordedSymptom s;
  s.text = text;
  s.kind = kind;
  s.book = 1;
  s.symptomType = type;
  s.miasm = miasm;
  s.SetRemedies(std::move(remedies));
  return s;
}

inline QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

// An empty pointer becomes "<null>", so a hole in the case shows up in a comparison instead of
// crashing the test.
inline std::vector<std::string> CaseTexts(const suite::RecordedCase& rc) {
  std::vector<std::string> texts;
  for (const suite::SymptomPtr& s : rc.recorded) texts.push_back(s ? s->text : "<null>");
  return texts;
}

class SymptomDialogTest : public ::testing::Test {
 protected:
  SymptomDialogTest() {
    std::filesystem::create_directories(root.Path() / "datfile");
    std::filesystem::create_directories(root.Path() / "Patdata");
    std::string types;
    for (int i = 0; i < 26; ++i) types += "Type " + std::to_string(i) + "\r\n";
    types += "No Type\r\n";
    platform::AtomicWriteFile(root.Path() / "datfile" / "symptype.dat", types);
    context.dataRoot = root.Path();
    session.Hooks().prompt = [](const platform::PromptRequest& r) { return platform::Prompt(r); };
    session.Hooks().holdPatient = suite::WithoutPatientDatabase;  // no patient database here
    context.clipboards = &clipboards;
    // The date is fixed in both forms, text and numbers, and the two must agree; results then do
    // not depend on the clock.
    session.m_szToday = "14/03/2025";
    Case().today = {14, 3, 2025};
  }

  suite::RecordedCase& Case() { return session.Case(); }
  void Record(const std::vector<suite::RecordedSymptom>& symptoms) {
    // The old count is the index of the new symptom: with four recorded, the next is stored at 4
    // and the count becomes 5. A second call therefore appends.
    for (const suite::RecordedSymptom& s : symptoms) Case().StoreSymptom(Case().symptomCount++, s);
  }
  // Makes the case a patient's, with its case file in the data root.
  std::filesystem::path OpenPatientCase() {
    session.Patient().physicianId = "7";
    session.OpenPatient(suite::PatientInfo{"Mr", "Ann", "", "Lee", "1001", "7", "2/1/2025"},
                        suite::CaseFilePath(root.Path(), "1001"));
    return Case().CasePath();
  }
  static void Click(QWidget& dialog, const char* button) { dialog.findChild<QPushButton*>(button)->click(); }

  // Members are built in this order and destroyed in reverse. `context` is built from `session`
  // and points to `clipboards`, so both have to stay above it.
  platform::TempDir root;
  suite::CaseSession session;
  suite::SymptomClipboards clipboards;
  suite::SymptomListContext context{session};
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner runner;
};

}  // namespace symptomtest
