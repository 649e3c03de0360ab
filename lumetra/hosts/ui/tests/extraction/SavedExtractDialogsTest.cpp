// Saving a comparison view's result, running it again from the saved-extract lists, and naming user
// repertories, on the sample root.
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "controls/FileExistsDlg.h"
#include "suite/extraction/ui/FavoriteExtractDlg.h"
#include "suite/extraction/ui/SaveExtractDlg.h"
#include "lumetra/hosts/ui/tests/extraction/ExtractDialogsFixture.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/BinaryIO.h"

namespace lumetra::cmptest {
using namespace suite;
namespace {

// The list of saved extracts on the sample root; a test that adds to it writes the old text back.
std::filesystem::path SaveFile() { return SampleDir() / "root" / "repdata" / "SaveExtract.txt"; }

// Types `name` into the naming dialog and presses OK; the dialog's result.
platform::ModalHandler TypeName(const std::string& name) {
  // The name is captured by value, because the handler runs after this function has returned. If
  // the dialog refuses the name, accept() leaves the result at 0, and the run ends as if
  // cancelled.
  return [name](QDialog& dialog) {
    auto& naming = dynamic_cast<CSaveExtractDlg&>(dialog);
    naming.NameEdit()->setText(QString::fromStdString(name));
    naming.accept();
    return naming.result();
  };
}

// Chooses the saved extract named `name` in the list and presses OK.
platform::ModalHandler ChooseExtract(const std::string& name, std::vector<std::string>* headers = nullptr) {
  // The headers are copied out while the dialog is there to be asked; the caller's vector must
  // live until the handler has run. If no entry has the name, no item is made current here.
  return [name, headers](QDialog& dialog) {
    auto& list = dynamic_cast<CFavoriteExtractDlg&>(dialog);
    if (headers)
      for (int c = 0; c < list.List()->columnCount(); ++c)
        headers->push_back(list.List()->headerItem()->text(c).toStdString());
    for (int i = 0; i < list.List()->topLevelItemCount(); ++i)
      if (list.List()->topLevelItem(i)->text(0).toStdString() == name)
        list.List()->setCurrentItem(list.List()->topLevelItem(i));
    list.accept();
    return list.result();
  };
}

// The rows of the first view are the measure: the extract is saved, run again from the list by its
// name, and must give the same rows in the same order.
TEST_F(ExtractDialogsTest, ASavedCompareRunsAgainWithTheSameRows) {
  const std::string before = ReadText(SaveFile());
  CRepToMatMedDlg* dialog = OpenDialog(false);
  ASSERT_NE(dialog, nullptr);
  Select(*dialog, {"Nux-v", "Staph"});
  dialog->Check(CRepToMatMedDlg::kCompare)->setChecked(true);
  dialog->OnConvert();
  std::vector<CCompareView*> views = Views();
  ASSERT_EQ(views.size(), 1u);
  // The rows are taken as text before anything is saved. They are asserted not to be empty, since
  // two empty results would also be equal.
  const std::vector<std::string> rows = Rows(*views[0]->Result());
  ASSERT_FALSE(rows.empty());

  modal.Queue(TypeName("Anger remedies"));  // taken among the Convert extracts
  views[0]->Button(kCompareSaveId)->click();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{std::string(kExtractNameTaken)});
  prompter.Clear();
  // Each press of Save runs the naming dialog once, so each needs its own handler, queued
  // beforehand.
  modal.Queue(TypeName("Test"));
  views[0]->Button(kCompareSaveId)->click();
  // One line is added: the name, the chapter file, the chapter title, two numbers and the remedies
  // joined by "$". Since the rest must equal the old text, this also shows that the refused name
  // wrote nothing.
  EXPECT_EQ(ReadText(SaveFile()), before + "Test:Haverell\\hvmind.new:HAVERELL->Mind:1:0:Nux-v$Staph\n");
  EXPECT_EQ(prompter.Texts(),
            std::vector<std::string>{"Results successfully saved under Favorite Convert Rep To MM.\nUse "
                                     "'Extract->Favorite Convert Rep To MM' to access saved results."});

  std::vector<std::string> headers;
  // The list is run through the same target the menu command uses, so the path from the command to
  // the new view is tested too.
  modal.Queue(ChooseExtract("Test", &headers));
  app->Workspace().Targets().Execute(kFavoriteExtractTarget, cmd::kFavoriteConvertRepToMM);
  EXPECT_EQ(headers, (std::vector<std::string>{"Name", "Chapter", "Remedies", "Option"}));
  views = Views();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(Rows(*views[1]->Result()), rows);
  // 127 has the seven low bits set, which is the mask this rerun carries.
  EXPECT_EQ(views[1]->Result()->Selection().gradeMask, 127u);
  EXPECT_EQ(views[1]->Origin().m_nExtractOrigin, 1);
  // Puts the old list back, because other tests expect the extracts of the sample as they are.
  platform::AtomicWriteFile(SaveFile(), before);
}

TEST_F(ExtractDialogsTest, SavedListsOfEachKind) {
  std::vector<std::string> names;
  std::vector<std::string> headers;
  // Everything is read inside the handler, the one place where the test can reach the dialog. The
  // results go out through the captured vectors and are compared afterwards.
  modal.Queue([&](QDialog& dialog) {
    auto& list = dynamic_cast<CFavoriteExtractDlg&>(dialog);
    EXPECT_EQ(list.windowTitle().toStdString(), kFavoriteGroupTitle);
    for (int c = 0; c < list.List()->columnCount(); ++c)
      headers.push_back(list.List()->headerItem()->text(c).toStdString());
    for (int i = 0; i < list.List()->topLevelItemCount(); ++i)
      names.push_back(list.List()->topLevelItem(i)->text(0).toStdString() + "|" +
                      list.List()->topLevelItem(i)->text(2).toStdString());
    list.accept();  // nothing chosen: the list stays open
    EXPECT_EQ(list.result(), 0);
    // The refused OK left the result at 0, so the handler ends the run itself, and no view may
    // open.
    return QDialog::Rejected;
  });
  app->Workspace().Targets().Execute(kFavoriteExtractTarget, cmd::kFavoriteGroupSymptom);
  EXPECT_EQ(headers, (std::vector<std::string>{"Name", "Chapter", "Remedies"}));
  // Each string joins columns 0 and 2 with "|". The remedies in column 2 are separated by a blank
  // and a comma, in that order.
  EXPECT_EQ(names, (std::vector<std::string>{"Anger remedies|Nux-v ,Staph ,Ign",
                                             "Five in groups|Nux-v ,Staph ,Ign ,Ars ,Sep"}));
  EXPECT_TRUE(Views().empty());

  std::vector<std::string> options;
  modal.Queue([&](QDialog& dialog) {
    auto& list = dynamic_cast<CFavoriteExtractDlg&>(dialog);
    // Column 3 is the option, which the Convert list has and the Group Symptom list, with its
    // three columns, has not.
    for (int i = 0; i < list.List()->topLevelItemCount(); ++i)
      options.push_back(list.List()->topLevelItem(i)->text(3).toStdString());
    return QDialog::Rejected;
  });
  app->Workspace().Targets().Execute(kFavoriteExtractTarget, cmd::kFavoriteConvertRepToMM);
  EXPECT_EQ(options, (std::vector<std::string>{"Compare MM", "Complete MM", "PQRS Rubrics"}));

  // A saved PQRS extract keeps only its remedy and runs with it as the chosen one.
  modal.Queue(ChooseExtract("Arsenicum PQRS"));
  app->Workspace().Targets().Execute(kFavoriteExtractTarget, cmd::kFavoriteConvertRepToMM);
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_EQ(Views()[0]->Result()->Mode(), ExtractMode::SpecificPqrs);
  EXPECT_EQ(Views()[0]->Result()->SlotRemedyNames(), std::vector<std::string>{"Ars"});

  // A grouped extract runs grouped with its minimum.
  modal.Queue(ChooseExtract("Five in groups"));
  app->Workspace().Targets().Execute(kFavoriteExtractTarget, cmd::kFavoriteGroupSymptom);
  // The PQRS view is still open, so the grouped one is second. Its origin is 2, for the Group
  // Symptom list.
  ASSERT_EQ(Views().size(), 2u);
  EXPECT_TRUE(Views()[1]->Result()->IsGrouped());
  EXPECT_EQ(Views()[1]->Result()->Selection().groupMinimum, 2);
  EXPECT_EQ(Views()[1]->Origin().m_nExtractOrigin, 2);
}

TEST_F(ExtractDialogsTest, NamingAUserRepertory) {
  const std::filesystem::path userList = SampleDir() / "root" / "repdata" / "User" / "User.txt";
  const std::string before = ReadText(userList);
  std::vector<std::pair<std::string, int>> saves;
  // Takes the place of the code that writes a repertory: it records the name and mode and leaves a
  // small file under that name. The Append half below depends on that file.
  auto save = [&](std::string name, int mode) {
    saves.emplace_back(name, mode);
    platform::AtomicWriteFile(SampleDir() / "root" / "repdata" / "User" / (name + ".new"), "x");
  };
  // Taken, empty, and a name that is no file name are refused; MyRep is new.
  modal.Queue([](QDialog& dialog) {
    auto& naming = dynamic_cast<CSaveExtractDlg&>(dialog);
    EXPECT_EQ(naming.windowTitle().toStdString(), "Save As Repertory");
    EXPECT_EQ(naming.Label()->text().toStdString(), "Repertory Name");
    // One dialog gets all four names in turn, since a refused OK keeps it open. The first three
    // give one message each and never reach the save callback.
    for (const char* name : {"Fears", "", "a/b", "MyRep"}) {
      naming.NameEdit()->setText(name);
      naming.accept();
    }
    return naming.result();
  });
  app->Workspace().Targets().Execute(kUserRepertoryNameTarget, 0,
                                     UserRepertoryNaming{[&](std::string name, int mode) { save(name, mode); }});
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"Chapter with same name already exists", "Please enter Chapter Name.",
                                      "This name cannot be used as a file name. Please enter another name."}));
  // The file name is the typed name in lower case with an "r" in front, so "MyRep" becomes
  // "rmyrep". Mode 1 is a new repertory, and 2, below, is Append.
  EXPECT_EQ(saves, (std::vector<std::pair<std::string, int>>{{"rmyrep", 1}}));
  // A list line holds the shown name, an asterisk and the file name, and ends with a carriage
  // return and a line feed.
  EXPECT_EQ(ReadText(userList), before + "MyRep*rmyrep.new\r\n");

  // The file of a name not listed exists: Append.
  prompter.Clear();
  // Puts back the list but not the repertory folder: MyRep is unlisted again while rmyrep.new
  // still exists, which is just the case that asks about the file.
  platform::AtomicWriteFile(userList, before);
  modal.Queue(TypeName("MyRep"));
  // The handlers are used in the order they were queued: first the naming dialog, then the
  // question about the existing file.
  modal.Queue([](QDialog&) { return controls::CFileExistsDlg::kAppend; });
  app->Workspace().Targets().Execute(kUserRepertoryNameTarget, 0,
                                     UserRepertoryNaming{[&](std::string name, int mode) { save(name, mode); }});
  EXPECT_EQ(saves.back(), (std::pair<std::string, int>{"rmyrep", 2}));
  EXPECT_EQ(ReadText(userList), before) << "an existing repertory is not listed again";
  // Without this the file would stay in the sample, and MyRep would no longer count as new there.
  std::filesystem::remove(SampleDir() / "root" / "repdata" / "User" / "rmyrep.new");
}

}  // namespace
}  // namespace lumetra::cmptest
