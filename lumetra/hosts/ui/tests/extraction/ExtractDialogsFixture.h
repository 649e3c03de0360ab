/*
 * Takes a test from the command that starts a conversion, through the chapter picker, to the open
 * extraction dialog. OpenDialog makes that trip, Select and ConvertCompleteAndCompare then fill in
 * the dialog and start the run, and the remaining helpers turn lists, results and files into plain
 * text for comparison. The base fixture must be set up first, because the dialogs are registered
 * on its application and hosts.
 */
#pragma once
// The comparison views' fixture with the chapter picker and the extraction dialogs registered as the program
// registers them.
#include <fstream>
#include <sstream>

#include "controls/BlinkEdit.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/hosts/ui/LumetraExtractDialogs.h"
#include "lumetra/hosts/ui/tests/extraction/CompareUiFixture.h"
#include "suite/repertory/ui/RepListView.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"

namespace lumetra::cmptest {
using namespace suite;

class ExtractDialogsTest : public CompareUiTest {
 protected:
  void SetUp() override {
    CompareUiTest::SetUp();
    chapters = RegisterChapterViews(*app);
    dialogs = RegisterExtractDialogs(*app, *chapters, *host, *matMed);
    SetViewFactories(*app, {.compare = host.get(), .matMed = matMed.get(), .chapters = chapters.get()});
  }
  void TearDown() override {
    // Undoes SetUp in reverse: views, then the dialogs, then the chapter host they were registered
    // with, and at last the base fixture with the application.
    app->Workspace().CloseAllViews();
    dialogs.reset();
    chapters.reset();
    CompareUiTest::TearDown();
  }

  // F2 (or F3), the Mind chapter of Haverell picked, Open: the dialog as the picker shows it.
  CRepToMatMedDlg* OpenDialog(bool group, int chapters = 1) {
    // The parameter hides the member of the same name here: it is the number of picker rows to
    // click, counted from the top.
    app->Workspace().Targets().Execute(group ? kGroupSymptomsTarget : kConvertRepToMatMedTarget, 0);
    auto* picker = dynamic_cast<RepListView*>(app->Workspace().Views().Find(kRepListView));
    if (!picker) return nullptr;
    for (int row = 0; row < chapters; ++row) picker->ClickItem(row);
    picker->Open();
    // Lets pending events run before the dialog is looked up. A null result means that the picker
    // was not found.
    QCoreApplication::processEvents();
    return dialogs->Dialog(group);
  }

  static void Select(CRepToMatMedDlg& dialog, const std::vector<std::string>& remedies) {
    for (const std::string& remedy : remedies) {
      dialog.Edit(CRepToMatMedDlg::kAbbreviation)->setText(QString::fromStdString(remedy));
      // Adds whatever the edit field holds at that moment, so the text has to be set anew before
      // each call.
      dialog.OnAdd();
    }
  }

  // Nux-v and Staph, Complete and Compare, the first two marks, Convert.
  static void ConvertCompleteAndCompare(CRepToMatMedDlg& dialog) {
    Select(dialog, {"Nux-v", "Staph"});
    dialog.Check(CRepToMatMedDlg::kComplete)->setChecked(true);
    dialog.Check(CRepToMatMedDlg::kCompare)->setChecked(true);
    // A click also emits the clicked signal, which setChecked doesn't do.
    dialog.Check(CRepToMatMedDlg::kFirstMark)->click();
    dialog.Check(CRepToMatMedDlg::kFirstMark + 1)->click();
    dialog.OnConvert();
  }

  static std::vector<std::string> Items(const QListWidget& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
    return items;
  }

  // Joins a row's path with the text of its first slot. Grades of further remedies don't appear,
  // so results that differ just there compare as equal.
  static std::vector<std::string> Rows(const CRepExtractor& result) {
    std::vector<std::string> rows;
    for (int row = 0; row < result.RowCount(); ++row)
      rows.push_back(ComparePathText(result, row) + " " + result.CellText(row, 0));
    return rows;
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::unique_ptr<LumetraChapterViewsHost> chapters;
  std::unique_ptr<LumetraExtractDialogs> dialogs;
};

}  // namespace lumetra::cmptest
