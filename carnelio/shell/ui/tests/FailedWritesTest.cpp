// Writes of the patient database that fail. A save whose commit fails (a full disk at the last step): the form
// keeps what was typed, the status bar no longer tells of an earlier save, nothing is stored, and the next save,
// once the database takes writes again, writes without asking whether another window changed the record: nothing
// but this form's own save touched it. A database that cannot be written is said at the start, naming the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/CResumeSheet.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CMediaFilesDlg.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "suite/patients/ui/PatientFields.h"
#include "platform/base/EditBase.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/ImmutableFile.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;

namespace {

int RefuseCommit(void*) { return 1; }

// Passes each prompt on to the scripted prompter, noting what the status bar shows under it.
struct StatusAtPrompt : platform::Prompter {
  explicit StatusAtPrompt(CCarnelioApp& app) : app(app), next(platform::CurrentPrompter()) {
    platform::SetPrompter(this);
  }
  ~StatusAtPrompt() override { platform::SetPrompter(next); }
  platform::PromptAnswer Ask(const platform::PromptRequest& request) override {
    shown.push_back(app.MainFrame()->MessageText());
    return next->Ask(request);
  }
  CCarnelioApp& app;
  platform::Prompter* next;
  std::vector<QString> shown;
};

class FailedWrites : public CarnelioMainWindow {
 protected:
  static void TypeInto(QLineEdit* edit, const char* text) {
    edit->setText(text);
    emit edit->textEdited(text);
  }
  std::string Column(const char* table, const char* column, const char* key, long id) {
    auto st = Db().Prepare(std::string("SELECT \"") + column + "\" FROM \"" + table + "\" WHERE \"" + key +
                           "\" = " + std::to_string(id));
    return st.Step() ? st.ColumnText(0) : "(no row)";
  }

  // One form's road: a save that works, one whose commit is refused, and one after.
  struct Road {
    std::function<QLineEdit*()> field;
    std::function<bool()> save;
    std::function<std::string()> stored;
  };
  void Walk(CCarnelioApp& app, const Road& road) {
    TypeInto(road.field(), "FIRST1");
    ASSERT_TRUE(road.save());
    const QString saidSaved = app.MainFrame()->MessageText();
    EXPECT_NE(saidSaved, CMainFrame::kIdleText);

    TypeInto(road.field(), "CONF1");
    sqlite3_commit_hook(app.Db()->Handle(), RefuseCommit, nullptr);
    prompts_.Clear();
    {
      StatusAtPrompt status(app);  // the failure's box has no "...Successfully..." under it
      EXPECT_FALSE(road.save());
      EXPECT_EQ(status.shown, std::vector<QString>{CMainFrame::kIdleText});
    }
    sqlite3_commit_hook(app.Db()->Handle(), nullptr, nullptr);
    EXPECT_EQ(prompts_.Texts().size(), 1u) << "the failure is said";
    EXPECT_EQ(road.field()->text(), "CONF1");
    EXPECT_EQ(road.stored(), "FIRST1");
    EXPECT_EQ(app.MainFrame()->MessageText(), CMainFrame::kIdleText);

    prompts_.Clear();
    EXPECT_TRUE(road.save());
    for (const std::string& text : prompts_.Texts())
      EXPECT_EQ(text.find(platform::kChangedMeanwhile), std::string::npos) << text;
    EXPECT_EQ(road.stored(), "CONF1");
    EXPECT_EQ(app.MainFrame()->MessageText(), saidSaved);
  }

  platform::ScriptedModalRunner modal_;
};

}  // namespace

TEST_F(FailedWrites, ThePatientFormKeepsItsBase) {
  auto app = Start();
  OpenPatient12(*app);
  auto& form = Show<CEditCtrlView>(*app, view::kPatientDetails);
  Walk(*app, {[&] { return form.Fields().Edit("city"); }, [&] { return form.SaveChanges(); },
              [&] { return Column("PBNEW", "CITY", "REG_NO", 12); }});
  app->ExitInstance();
}

TEST_F(FailedWrites, MoreInfoKeepsItsBase) {
  auto app = Start();
  OpenPatient12(*app);
  modal_.Queue([&](QDialog& dialog) {
    auto& info = dynamic_cast<CMoreInfoDlg&>(dialog);
    Walk(*app, {[&] { return dialog.findChild<QLineEdit*>("occupation"); }, [&] { return info.OnSave(); },
                [&] { return Column("MOREINFO", "OCCUPATION", "REG_NO", 12); }});
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(RunMoreInfoDialog(*app));
  EXPECT_EQ(modal_.Runs(), 1);
  app->ExitInstance();
}

TEST_F(FailedWrites, ThePhysicianFormKeepsItsBase) {
  auto app = Start();
  auto& form = Show<CPhysicianView>(*app, view::kPhysician);
  Walk(*app, {[&] { return form.Fields().Edit("CITY"); }, [&] { return form.ValidateAndSave(); },
              [&] { return Column("PHYSIDAT", "CITY", "IDDR", 1); }});
  app->ExitInstance();
}

TEST_F(FailedWrites, AStartOnADatabaseThatCannotBeWrittenNamesTheFile) {
  const std::filesystem::path file = Db().Path();
  if (!platform::SetImmutable(file, true)) GTEST_SKIP() << "no file can be made unwritable here";
  auto app = Start();
  EXPECT_TRUE(platform::SetImmutable(file, false));
  bool named = false;
  for (const std::string& text : prompts_.Texts())
    named = named || text.find("this file of it cannot be written:\n" + file.string() + "\n") != std::string::npos;
  EXPECT_TRUE(named) << testing::PrintToString(prompts_.Texts());
  app->ExitInstance();
}

namespace {

// The files of the patient data folder with their contents, the database's own files left out.
std::map<std::string, std::string> PatientFiles(const std::filesystem::path& patdata) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(patdata)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.starts_with("Patdata.db") || name.ends_with(".lock")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[std::filesystem::relative(entry.path(), patdata).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

}  // namespace

// Every store that writes a file with its row, its commit refused after the file is written: no file is left for
// a row that was not stored, and a file replaced keeps what it held.
TEST_F(FailedWrites, AFileWrittenWithItsRowGoesWhenTheCommitFails) {
  const platform::db::DateTime date = platform::db::DateTime::Date(2024, 3, 5);
  const long report = SaveNewReport(Db(), Root(), {12, 0, date, "PRESCRIPTION", ""}, "{\\rtf1 first\\par}");
  platform::TempDir picked;
  const std::filesystem::path picture = picked.Path() / "xray.jpg";
  std::ofstream(picture, std::ios::binary) << "\xFF\xD8\xFF picture";
  struct Road {
    const char* name;
    std::function<void(CCarnelioApp&)> save;
  };
  const Road roads[] = {
      {"a new report",
       [&](CCarnelioApp& app) {
         EXPECT_ANY_THROW(SaveNewReport(*app.Db(), Root(), {12, 0, date, "BILLING", ""}, "{\\rtf1 new\\par}"));
       }},
      {"a report saved again",
       [&](CCarnelioApp& app) {
         EXPECT_ANY_THROW(RewriteReport(*app.Db(), Root(), *suite::CRepInfoRS(*app.Db()).SelectById(report),
                                        "{\\rtf1 again\\par}"));
       }},
      {"the physician's resume",
       [&](CCarnelioApp& app) {
         CResumeSheet sheet(CResumeSheet::kCaption, app.Context(), *app.Db(), {});
         sheet.SaveResume();
       }},
      {"the case record",
       [&](CCarnelioApp& app) {
         OpenPatient12(app);
         app.Context().m_strSection = "COMPLAINTS";
         auto& view = Show<CListCtrlView>(app, view::kCaseRecord);
         view.findChild<QPlainTextEdit*>("A")->setPlainText("Headache");
         EXPECT_FALSE(view.SaveCaseRecord());
       }},
      {"a media file",
       [&](CCarnelioApp& app) {
         CMediaFilesDlg dialog(app.Context(), *app.Db(), 12, {});
         modal_.Queue([&](QDialog& d) {
           static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(picture.string()));
           return int(QDialog::Accepted);
         });
         dialog.OnAdd(CMediaFilesDlg::kImage);
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    auto app = Start();
    const std::map<std::string, std::string> before = PatientFiles(Root() / "Patdata");
    prompts_.Clear();
    sqlite3_commit_hook(app->Db()->Handle(), RefuseCommit, nullptr);
    road.save(*app);
    sqlite3_commit_hook(app->Db()->Handle(), nullptr, nullptr);
    EXPECT_EQ(PatientFiles(Root() / "Patdata"), before);
    EXPECT_EQ(Rows("REPORTS"), 1);
    app->ExitInstance();
  }
}
