/*
 * Gives the patient dialog tests their common ground: a session, a scripted prompter and a
 * scripted runner for nested dialogs, on top of the database of PatientDbTest. A test sets the
 * session's state, builds a dialog from Context(), works its widgets by object name and reads rows
 * back with Patient().
 */
#pragma once
// A patient database built by the test, a case session whose today is 14 December 2026 and physician 1
// active, and the context the patient dialogs take.
#include <QLineEdit>
#include <QPushButton>

#include "suite/cases/CaseSession.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/tests/PatientDbFixture.h"
#include "suite/patients/ui/PatientDialogContext.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

class PatientDialogTest : public PatientDbTest {
 protected:
  PatientDialogTest() {
    session_.SetVisitDateToday(suite::CaseDate{14, 12, 2026});
    session_.Patient().physicianId = "1";
    session_.Hooks().holdPatient = suite::WithoutPatientDatabase;  // the dialogs' own checks are what is tested
    session_.m_strPhysician = "Anselm K. Darrow";
    Db().Exec("INSERT INTO PHYSIDAT (IDDR, FNAME) VALUES (1, 'Anselm')");  // new patients are added under him
  }

  suite::PatientDialogContext Context() {
    // The callback notes the number of the patient who is current when it runs, not when the
    // context is made.
    return {session_, Db(), Root(), [this] { previousAdded_.push_back(session_.Patient().regno); }, {}};
  }

  void AddPatient(long regNo, long iddr, std::string title, std::string first, std::string middle, std::string last,
                  platform::db::DateTime visit = platform::db::DateTime::Date(2020, 1, 1)) {
    suite::PatientRecord r;
    r.regNo = regNo;
    r.iddr = iddr;
    r.title = std::move(title);
    r.fname = std::move(first);
    r.mname = std::move(middle);
    r.lname = std::move(last);
    r.fstVsDate = visit;
    suite::CNewDAOPatientSet(Db()).AddNew(r);
  }

  // Empty when no row has the number, so a test can also prove that nothing was saved.
  std::optional<suite::PatientRecord> Patient(long regNo) {
    return suite::CNewDAOPatientSet(Db()).SelectFirst(suite::PatientFilter::ByRegNo(regNo));
  }

  // EXPECT_NE is used because the ASSERT macros need a function that returns void; the name is
  // printed on failure.
  template <typename W = QLineEdit>
  static W* Child(QWidget& w, const char* name) {
    W* child = w.findChild<W*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static void Click(QWidget& w, const char* name) { Child<QPushButton>(w, name)->click(); }

  suite::CaseSession session_;
  std::vector<std::string> previousAdded_;
  platform::ScriptedPrompter prompter_;
  platform::ScriptedModalRunner runner_;
};
