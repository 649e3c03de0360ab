/*
 * Gives each test a fresh data root, settings file, prompter and context, so that no test sees
 * another's rows or settings. The constructor makes the folders first, then the empty data files,
 * and opens the database last. Type and Press then drive dialogs by object name, sending the
 * signals that a user's typing or click would send.
 */
#pragma once
// A data root with an empty patient database and a settings file of its own, in a temporary folder.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "carnelio/shell/CarnelioContext.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/CPwdDaoSet.h"
#include "suite/patients/PhysicianPassword.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/db/PatientDatabase.h"

class CarnelioTest : public ::testing::Test {
 protected:
  CarnelioTest() : settings_(dir_ / "cfg" / "LumetraD.ini") {
    std::filesystem::create_directories(dir_ / "root" / "Patdata");
    std::filesystem::create_directories(dir_ / "cfg");
    // The drug data and evaluation list every start reads, here without any remedy.
    for (const char* file :
         {"datfile/drug.dat", "datfile/drugl.dat", "datfile/fulldrug.txt", "datfile/drgrel.sym", "datfile/drgrel.ndx",
          "datfile/drgrel.dat", "datfile/keynote.idx", "iipresc/EvalFiles.dat"}) {
      std::filesystem::create_directories((Root() / file).parent_path());
      // The unnamed stream creates an empty file and closes it at once.
      std::ofstream(Root() / file);
    }
    ::setenv("LUMETRA_CONFIG_DIR", (dir_ / "cfg").c_str(), 1);
    db_.emplace(platform::db::OpenPatientDatabase(Root(), platform::db::OpenMode::CreateIfMissing));
    settings_.WriteString("PathForData", "path", Root().string() + "\\");
  }
  // The variable belongs to the whole process, so leaving it set would point later tests at a
  // folder that is gone.
  ~CarnelioTest() override { ::unsetenv("LUMETRA_CONFIG_DIR"); }

  std::filesystem::path Root() const { return dir_ / "root"; }
  platform::db::Database& Db() { return *db_; }
  platform::ProfileFile& Settings() { return settings_; }
  std::string Setting(const char* section, const char* key) { return settings_.GetString(section, key); }

  void AddPhysician(long iddr, const char* first = "Anselm", const char* last = "Darrow") {
    suite::PhysicianRecord r;
    r.iddr = iddr;
    r.fname = first;
    r.lname = last;
    suite::CPhySetDao(Db()).AddNew(r);
  }
  void SetPassword(long iddr, const char* password) { suite::SetPhysicianPassword(Db(), iddr, password); }
  int Rows(const char* table) {
    auto st = Db().Prepare(std::string("SELECT count(*) FROM ") + table);
    // A count query gives a row even for an empty table, so -1 stands apart from a true count of
    // 0.
    return st.Step() ? int(st.ColumnInt(0)) : -1;
  }

  platform::ScriptedPrompter prompts_;
  carnelio::CarnelioContext context_;

 private:
  // Declared before settings_, whose path is built from it, and before db_, so the database is
  // destroyed before the folder.
  platform::TempDir dir_;
  platform::ProfileFile settings_;
  std::optional<platform::db::Database> db_;
};

// Typing into a dialog's edits and pressing its buttons, as a user would.
inline void Type(QDialog& dialog, const char* edit, const QString& text) {
  auto* field = dialog.findChild<QLineEdit*>(edit);
  ASSERT_NE(field, nullptr) << edit;
  field->setText(text);
  // setText alone does not emit textEdited, and editingFinished comes only from the keyboard or a
  // loss of focus, so both are sent by hand.
  emit field->textEdited(text);
  emit field->editingFinished();
}
inline void Press(QDialog& dialog, const char* button) {
  auto* pressed = dialog.findChild<QPushButton*>(button);
  ASSERT_NE(pressed, nullptr) << button;
  // click() does nothing on a disabled button, so a press also depends on the dialog having
  // enabled it.
  pressed->click();
}
