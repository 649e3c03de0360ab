#pragma once
// What a user does with a patient in a Lumetra window on a sample data root, and what another program does to
// him meanwhile, for the tests of the case's roads.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "suite/cases/CaseStore.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/repertory/ui/NewFindSym.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/BinaryIO.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra::roads {
using namespace suite;

// Patient > Select Patient in the window, taking the patient `regno` of physician 1; `whileOpen` runs while the
// list is shown.
inline void SelectPatient(CMainFrame& frame, CLumetraApp& app, platform::ScriptedModalRunner& runner,
                          const QString& regno, const std::function<void()>& whileOpen = {}) {
  app.Session().Patient().physicianId = "1";
  runner.Queue([regno, whileOpen](QDialog& d) {
    auto* list = d.findChild<QTreeView*>("patientList");
    for (int i = 0; i < list->model()->rowCount(); ++i)
      if (list->model()->index(i, 0).data().toString() == regno) SelectListRow(*list, i);
    if (whileOpen) whileOpen();
    d.accept();
    if (d.result() != QDialog::Accepted) d.reject();
    return d.result();
  });
  frame.ExecuteCommand(cmd::kSelectPatient);
}

// Rubric Selection's quick finder records a rubric of the Mind chapter.
inline void Record(CLumetraApp& app, const char* rubric, const char* narrowing) {
  app.Workspace().OpenView(kNewFindSym);
  auto* finder = dynamic_cast<CNewFindSym*>(app.Workspace().Views().Find(kNewFindSym));
  ASSERT_NE(finder, nullptr);
  finder->SearchEdit()->clear();
  QTest::keyClicks(finder->SearchEdit(), rubric);
  QTest::keyClick(finder->SearchEdit(), Qt::Key_Return);
  QTest::keyClicks(finder->SearchEdit(), narrowing);
  finder->Button(kFinderRecordId)->click();
}

// Patient > Symptom Forwarding: every symptom of the patient `fromRegno` is forwarded, then Cancel; nothing is
// saved yet. Returns how many symptoms the case gained.
inline int ForwardAllAndCancel(CMainFrame& frame, CLumetraApp& app, platform::ScriptedModalRunner& runner,
                               const QString& fromRegno) {
  const std::size_t before = app.Session().Case().RecordedCount();
  runner.Queue([fromRegno](QDialog& d) {
    auto* patients = d.findChild<QTreeWidget*>("patientList");
    for (int i = 0; i < patients->topLevelItemCount(); ++i)
      if (patients->topLevelItem(i)->text(1) == fromRegno) patients->setCurrentItem(patients->topLevelItem(i));
    d.findChild<QCheckBox*>("forwardAllCheck")->click();
    d.findChild<QPushButton*>("selectButton")->click();
    d.findChild<QPushButton*>("cancelButton")->click();
    return d.result();
  });
  frame.ExecuteCommand(cmd::kSymptomForwarding);
  return int(app.Session().Case().RecordedCount() - before);
}

// What the patient records program does when it deletes a patient: his row, his case file and its lock.
inline void DeleteInAnotherProgram(const std::filesystem::path& dataRoot, long regNo, bool files = true) {
  platform::db::Database db = platform::db::OpenPatientDatabase(dataRoot, platform::db::OpenMode::ExistingOnly);
  db.Prepare("DELETE FROM \"PBNEW\" WHERE \"REG_NO\" = ?1").BindInt(1, regNo).Run();
  if (!files) return;
  const std::filesystem::path file = CaseFilePath(dataRoot, std::to_string(regNo));
  std::filesystem::remove(file);
  std::filesystem::remove(std::filesystem::path(file.string() + ".lock"));
}

inline bool CaseFileOrLockExists(const std::filesystem::path& dataRoot, const char* regno) {
  const std::filesystem::path file = CaseFilePath(dataRoot, regno);
  return std::filesystem::exists(file) || std::filesystem::exists(file.string() + ".lock");
}

// The texts of today's visit as the patient's case file holds it.
inline std::vector<std::string> TodayInFile(const std::filesystem::path& dataRoot, const char* regno,
                                            const CaseDate& today) {
  RecordedCase rc;
  rc.today = today;
  rc.SetCasePath(CaseFilePath(dataRoot, regno));
  if (!std::filesystem::exists(rc.CasePath())) return {};
  rc.loadTodayDirect = true;
  std::vector<std::string> texts;
  if (!LoadVisitList(rc).ok || !rc.todayVisitExists) return texts;
  for (const SymptomPtr& s : rc.recorded)
    if (s) texts.push_back(s->text);
  return texts;
}

}  // namespace lumetra::roads
