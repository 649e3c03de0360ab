/*
 * Drives CKeyNotesDlg through its page modes and checks what each leaves behind: the window title,
 * the HTML page on disk and the state of the mode buttons. The keynote, property, relation and
 * picture modes share one page file, so a check of its text must follow directly on the step that
 * wrote it. The last test comes in through the workspace's shared target instead, with the
 * scripted modal runner acting as the user. Answers for a modal dialog have to be queued before
 * the call that opens it.
 */
#include <QPushButton>

#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Text.h"
#include "platform/gui/testmain/PrintTestSupport.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

class KeyNotesDlgTest : public MatMedUiTest {
 protected:
  // Reads the file anew at each call, so the result belongs to whichever dialog or mode wrote the
  // page last.
  std::string Page() const { return platform::ReadFileText(SampleDir() / "root" / "MetMad" / "Keynote.html"); }
  // Enabled states of Keynotes, Drug Property, Drug Relation and Picture.
  static std::string Buttons(CKeyNotesDlg& d) {
    std::string s;
    for (QPushButton* b : {&d.KeynotesButton(), &d.PropertyButton(), &d.RelationButton(), &d.PictureButton()})
      s += b->isEnabled() ? '1' : '0';
    return s;
  }
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
};

TEST_F(KeyNotesDlgTest, EachRemedyPageAndItsButtons) {
  CKeyNotesDlg dialog(*host, CKeyNotesDlg::kKeynotes, "Acon");
  EXPECT_EQ(dialog.windowTitle(), "Keynotes");
  EXPECT_NE(Page().find("Great fear and restlessness"), std::string::npos);
  // The button of the mode on show is the disabled one, so the 0 moves one place to the right with
  // each click below: 0111, 1011, 1101, 1110.
  EXPECT_EQ(Buttons(dialog), "0111");
  EXPECT_FALSE(dialog.Browser().GetDocument().IsEmpty());

  dialog.PropertyButton().click();
  EXPECT_EQ(dialog.CurrentMode(), CKeyNotesDlg::kProperties);
  EXPECT_EQ(dialog.windowTitle(), "Drug Properties");
  EXPECT_NE(Page().find("Acon : Aconitum napellus"), std::string::npos);
  EXPECT_EQ(Buttons(dialog), "1011");

  dialog.RelationButton().click();
  EXPECT_EQ(dialog.windowTitle(), "Drug Relations");
  EXPECT_NE(Page().find("Complements"), std::string::npos);
  EXPECT_EQ(dialog.Remedy(), "Acon");
  EXPECT_EQ(Buttons(dialog), "1101");

  dialog.PictureButton().click();
  EXPECT_EQ(dialog.windowTitle(), "Picture of Acon");
  EXPECT_NE(Page().find("<img src = Remedy\\Acon.jpg>"), std::string::npos);
  EXPECT_EQ(Buttons(dialog), "1110");
  // The test never shows the dialog, so isVisible() would be false for any button; isHidden()
  // tells an explicitly hidden one apart.
  EXPECT_TRUE(dialog.PrintButton().isHidden());
}

TEST_F(KeyNotesDlgTest, PicturesOfConAndPropertiesWithoutARecord) {
  CKeyNotesDlg picture(*host, CKeyNotesDlg::kPicture, "Con");
  EXPECT_NE(Page().find("Remedy\\conium.jpg"), std::string::npos);
  ASSERT_FALSE(picture.Browser().Frames().empty());
  EXPECT_FALSE(picture.PictureButton().isEnabled());

  // A remedy without a property record still gets the title of the mode, but its document stays
  // empty.
  CKeyNotesDlg none(*host, CKeyNotesDlg::kProperties, "Nothing", 99999);
  EXPECT_EQ(none.windowTitle(), "Drug Properties");
  EXPECT_TRUE(none.Browser().GetDocument().IsEmpty());
}

TEST_F(KeyNotesDlgTest, ThePreviewShowsOnlyPrintAndClose) {
  // The preview shows a page that already exists, so the file must be written before the dialog is
  // built. The third argument is then the title, not a remedy.
  platform::AtomicWriteFile(SampleDir() / "root" / "MetMad" / "SendPriew.html",
                            "<html><body><p>Mind - fear - death</p></body></html>");
  CKeyNotesDlg preview(*host, CKeyNotesDlg::kPreview, "Print Full Symptom");
  EXPECT_EQ(preview.windowTitle(), "Print Full Symptom");
  for (QPushButton* b :
       {&preview.KeynotesButton(), &preview.PropertyButton(), &preview.RelationButton(), &preview.PictureButton()})
    EXPECT_TRUE(b->isHidden());
  EXPECT_FALSE(preview.PrintButton().isHidden());
  const std::filesystem::path pdf = SampleDir() / "preview.pdf";
  modal.Queue(platform::PrintToPdf(pdf));
  preview.PrintButton().click();
  EXPECT_EQ(platform::PdfPageCount(pdf), 1);
}

TEST_F(KeyNotesDlgTest, TheSharedTargetOpensThePageARemedyHas) {
  struct {
    int command;
    const char* remedy;
    bool opens;
    const char* title;
  } cases[] = {{2099, "ACON", true, "Keynotes"},
               {2099, "Bell", true, "Keynotes"},
               {9923, "Acon", true, "Drug Properties"},
               {9921, "Acon", true, "Drug Relations"},
               {2099, "Nothing", false, nullptr},
               {9921, "Nothing", false, nullptr}};
  for (const auto& c : cases) {
    QString title;
    std::string remedy;
    // A step is queued only where a dialog is expected, and it copies title and remedy out while
    // the dialog is still running.
    if (c.opens)
      modal.Queue([&](QDialog& dialog) {
        title = dialog.windowTitle();
        remedy = static_cast<CKeyNotesDlg&>(dialog).Remedy();
        return int(QDialog::Rejected);
      });
    int runs = modal.Runs();
    BookSelection selection;
    selection.remedy = c.remedy;
    // Execute returns true for an unknown remedy as well: the command counts as handled although
    // no dialog opens. Only the run count tells the two apart.
    EXPECT_TRUE(app->Workspace().Targets().Execute(kKeyNotesTarget, c.command, selection));
    // The runner counts over all cases, so the difference to the count taken before the call is
    // compared.
    EXPECT_EQ(modal.Runs() - runs, c.opens ? 1 : 0) << c.command << c.remedy;
    if (c.opens) {
      EXPECT_EQ(title, c.title);
      // Case is ignored because "ACON" may come back in another spelling, such as "Acon".
      EXPECT_TRUE(platform::EqualsNoCase(remedy, c.remedy)) << remedy << " for " << c.remedy;
    }
  }
}

}  // namespace
