#pragma once
// Carnelio started on a patient database with three physicians (the second with a password) and a patient of
// each; the launches of sibling programs are recorded instead of run.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/ui/CLeftPaneView.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "suite/patients/CFollowRec.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/PatientDetailsRules.h"

class CarnelioMainWindow : public CarnelioTest {
 protected:
  // A test that never logs in as the second physician may spare his password's hash (slow by design).
  explicit CarnelioMainWindow(bool secondHasPassword = true) {
    AddPhysician(1, "Anselm", "Darrow");
    AddPhysician(2, "Pellam", "Oster");
    if (secondHasPassword) SetPassword(2, "oster7");
    AddPhysician(3, "Ysolde", "Marrin");
    AddPatient(12, 1, "Mr.", "Tobin", "J", "Castell");
    AddPatient(13, 2, "Miss", "Oona", "", "Kettering");
    AddPatient(14, 3, "Master", "Ravi", "", "Menon");
    Settings().WriteString("Physician Info", "IDDR", "1");
    Settings().WriteString("Physician Info", "Name", "Dr. Anselm Darrow");
    Settings().WriteString("Physician Info", "PROMPTPWD", "0");
  }
  void AddPatient(long regNo, long iddr, const char* title, const char* first, const char* middle, const char* last) {
    suite::PatientRecord r;
    r.regNo = regNo;
    r.iddr = iddr;
    r.title = title;
    r.fname = first;
    r.mname = middle;
    r.lname = last;
    r.sex = suite::GenderForTitle(title);
    r.age = 43.03f;
    suite::CNewDAOPatientSet(Db()).AddNew(r);
  }
  // A follow-up visit of the patient on 9 January 2024.
  void AddVisit(long regNo) {
    suite::FollowUpVisit visit;
    visit.regNo = regNo;
    visit.visitDate = platform::db::DateTime::Date(2024, 1, 9);
    visit.comp = "Cough";
    visit.prescn = "Nux-v";
    suite::CFollowRec(Db()).AddNew(visit);
  }
  // Starts the program; the launches are recorded instead of run.
  std::unique_ptr<carnelio::CCarnelioApp> Start() {
    auto app = std::make_unique<carnelio::CCarnelioApp>();
    app->SetProgramLauncher([this](const std::string& program) {
      launched_.push_back(program);
      return true;
    });
    EXPECT_TRUE(app->InitInstance());
    return app;
  }
  // Patient 12, Tobin Castell, is the current patient, as Select Patient leaves him.
  static void OpenPatient12(carnelio::CCarnelioApp& app) {
    carnelio::CarnelioContext& c = app.Context();
    c.m_strPatRegNo = "12";
    c.m_strPatTitle = "Mr.";
    c.m_strPatFirstName = "Tobin";
    c.m_strPatLastName = "Castell";
    carnelio::SetPatientOpen(c, true);
  }
  // Shows the right pane's view `view`, as its tree item does.
  template <class View>
  static View& Show(carnelio::CCarnelioApp& app, int view) {
    app.MainFrame()->RightPane().SwitchView(view);
    return *dynamic_cast<View*>(app.MainFrame()->RightPane().View(view));
  }
  static QTreeWidgetItem* Item(carnelio::CCarnelioApp& app, int n) { return app.MainFrame()->LeftPane().Item(n); }
  static int Selected(carnelio::CCarnelioApp& app) {
    QTreeWidgetItem* current = app.MainFrame()->LeftPane().Tree()->currentItem();
    return current ? current->data(0, Qt::UserRole).toInt() : 0;
  }
  // Clicks tree item `n` where it is drawn, as a user does.
  static void ClickItem(carnelio::CCarnelioApp& app, int n) {
    QTreeWidget* tree = app.MainFrame()->LeftPane().Tree();
    const QRect rect = tree->visualItemRect(Item(app, n));
    ASSERT_FALSE(rect.isEmpty()) << n;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
  }
  static QAction* Command(carnelio::CCarnelioApp& app, int id) {
    app.MainFrame()->Commands().UpdateAll();
    return app.MainFrame()->Commands().Action(id);
  }

  std::vector<std::string> launched_;
};
