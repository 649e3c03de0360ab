// Bundora started in the sample package as a user starts it: choose a patient, then the File commands open the
// case pages and the repertorisation table one at a time in the workspace.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QTreeWidget>
#include <fstream>

#include "controls/CustomListBox.h"
#include "controls/MyScroll.h"

#include "bundora/shell/ui/BundoraApp.h"
#include "bundora/shell/ui/CCrFollow.h"
#include "bundora/shell/ui/CPackedDrugListDlg.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "bundora/shell/ui/MainFrame.h"
#include "bundora/shell/ui/tests/SamplePackageFixture.h"
#include "suite/repertorisation/RemedyTableCatalog.h"
#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

namespace fs = std::filesystem;

TEST_F(StartedInSamplePackage, CasePagesOpenOneAtATimeOverTheChosenPatient) {
  Start([](QDialog&) { return int(QDialog::Rejected); });
  auto command = [&](const char* name) {
    QAction* action = app.MainFrame()->findChild<QAction*>(name);
    EXPECT_TRUE(action && action->isEnabled()) << name;
    if (action) action->trigger();
    return qobject_cast<bundora::CCrFollow*>(app.Workspace().Views().Find(bundora::kBundoraCaseView));
  };
  QPointer<bundora::CCrFollow> caseRecord = command("fullCaseRecord");
  ASSERT_TRUE(caseRecord);
  EXPECT_EQ(caseRecord->windowTitle(), "Full Case Record -- Mrs. Lena Fairholm");
  bundora::CCrFollow* followups = command("followup");
  ASSERT_TRUE(followups);
  EXPECT_FALSE(caseRecord);  // closed before the next page opened
  EXPECT_EQ(followups->windowTitle(), "Patient Followup -- Mrs. Lena Fairholm");
  EXPECT_EQ(app.Workspace().Area()->subWindowList().size(), 1);
  EXPECT_TRUE(prompts.Requests().empty());

  app.CloseAllViews();
  EXPECT_TRUE(app.Workspace().Area()->subWindowList().isEmpty());
  EXPECT_EQ(app.Workspace().Views().Find(bundora::kBundoraCaseView), nullptr);
}

// The package folder renamed while the viewer runs, another package put under its name: no page shows that
// package under the viewer's patient; the patient is let go.
TEST_F(StartedInSamplePackage, AFolderRenamedUnderTheViewerLetsThePatientGo) {
  Start([](QDialog&) { return int(QDialog::Rejected); });
  const fs::path folder = app.Package().folder;
  fs::rename(folder, folder.parent_path() / "Moved");
  fs::create_directory(folder);
  std::ofstream(folder / "PatDet.txt") << "Dr. Other\r\n1:Mr. Other Practice:40/00:01/01/2020";
  for (const char* name : {"followup", "fullCaseRecord"}) {
    SCOPED_TRACE(name);
    QAction* action = app.MainFrame()->findChild<QAction*>(name);
    if (action && action->isEnabled()) action->trigger();
    EXPECT_EQ(app.Workspace().Views().Find(bundora::kBundoraCaseView), nullptr);
    EXPECT_FALSE(app.Package().HasPatient());
  }
  ASSERT_FALSE(prompts.Texts().empty());
  EXPECT_EQ(prompts.Texts().front(), bundora::kPackageFolderMoved);
  app.OnSelectPatient();  // the other package's list is not offered either
  EXPECT_EQ(prompts.Texts().back(), bundora::kPackageFolderMoved);
  EXPECT_FALSE(app.Package().HasPatient());
}

TEST_F(StartedInSamplePackage, RepTableRepertorisesTheLoadedVisitAsTheMainProgramDoes) {
  suite::CRepView* view = StartOnRepTable();
  ASSERT_NE(view, nullptr);
  const suite::RecordedCase& visit = app.Package().session.Case();
  ASSERT_GT(visit.RecordedCount(), 0u);

  // The main program's engine over the same symptoms, its remedy names from the data root's own tables.
  suite::CRemedyTable rootTable(platform::FileLocator::UnderDataRoot(tmp / "root"));
  suite::RemedyTableCatalog rootCatalog(rootTable);
  suite::RepWorkingLists lists;
  suite::RepEngine engine(visit, lists, rootCatalog);
  engine.Start();
  const auto& shown = view->Engine().Sorted();
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(shown.size(), engine.Sorted().size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(shown[i]->name.empty());
    EXPECT_EQ(shown[i]->name, engine.Sorted()[i]->name);
    EXPECT_EQ(shown[i]->score, engine.Sorted()[i]->score);
    EXPECT_EQ(shown[i]->count, engine.Sorted()[i]->count);
  }
  EXPECT_EQ(view->ControlText(suite::CRepView::kPatientLine),
            "  Of Mrs. Lena Fairholm        Reg. No. : 1       Rep. Date : " +
                QString::fromStdString(app.Package().visitDate));
  EXPECT_FALSE(app.Package().visitDate.empty());

  platform::SaveGalleryShot(*view, "bundora_repertorisation", 1000, 620);

  // Drug List: typing the last remedy's name brings its column into sight.
  const std::string last = shown.back()->name;
  modal.Queue([&](QDialog& d) {
    auto& dialog = dynamic_cast<bundora::CPackedDrugListDlg&>(d);
    EXPECT_EQ(dialog.List()->count(), int(shown.size()));
    dialog.OnChangeFind(QString::fromStdString(last));
    return int(QDialog::Accepted);
  });
  view->OnRemedyCommand(view->Options().remedyIds.drugList);
  EXPECT_EQ(modal.Runs(), 3);
  EXPECT_EQ(view->Scroll(suite::CRepView::kRemedyScroll).Pos(), int(shown.size()) - 1);

  // Symptom List: a symptom deleted there leaves the table.
  const int symptoms = view->SymptomCount();
  modal.Queue([](QDialog& d) {
    auto& dialog = dynamic_cast<bundora::CPackedSymptomsDlg&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Symptom List");
    dialog.Symptoms()->setCurrentRow(0);
    dialog.OnDelete();
    return int(QDialog::Accepted);
  });
  view->OnSymptomList();
  EXPECT_EQ(view->SymptomCount(), symptoms - 1);

  // F5 opens the table anew; closing the views keeps the loaded visit.
  QAction* f5 = app.MainFrame()->findChild<QAction*>("repertorisation");
  ASSERT_TRUE(f5 && f5->isEnabled());
  f5->trigger();
  EXPECT_EQ(app.Workspace().Area()->subWindowList().size(), 1);
  app.CloseAllViews();
  EXPECT_GT(app.Package().session.Case().RecordedCount(), 0u);
  EXPECT_TRUE(prompts.Requests().empty());
}
