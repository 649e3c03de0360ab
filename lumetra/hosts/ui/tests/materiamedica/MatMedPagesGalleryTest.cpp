// Screenshots of the HTML topic view in its three modes and of each page of the keynotes dialog.
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "platform/gui/Gallery.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

using MatMedPagesGallery = MatMedUiTest;

TEST_F(MatMedPagesGallery, HtmlView) {
  const char* names[] = {"matmed-html-view-topic", "matmed-html-view-search", "matmed-html-view-statistics"};
  // Mode 2 shows a ready page instead of building one from the topic, so this file must exist
  // before the loop reaches that mode.
  platform::AtomicWriteFile(SampleDir() / "root" / "MetMad" / "Compare" / "SymStat.html",
                            "<html><body bgcolor=#fffff0><h2>Remedy Statistics of Mind</h2><table border=1>"
                            "<tr><td>Acon</td><td>12</td></tr><tr><td>Bell</td><td>9</td></tr></table></body></html>");
  for (int mode = 0; mode < 3; ++mode) {
    MakeSampleTopicCurrent(1);
    // Only the topic mode gets a page number, 1; the search and statistics modes run with 0.
    app->m_currentTopic.m_nHtmlTopicIndex = mode == 0 ? 1 : 0;
    app->m_currentTopic.m_HighlightWords = {"fear"};
    ASSERT_NE(OpenTopicView<CMyBrowserView>(kMyBrowserView, HtmlPageRequest{mode, "Remedy Statistics of Mind", {}}),
              nullptr);
    platform::SaveGalleryShot(*frame, names[mode]);
    // Closes the view before the next pass, so each shot of the frame holds just the view of its
    // own mode.
    app->Workspace().CloseAllViews();
  }
}

TEST_F(MatMedPagesGallery, KeyNotesDialog) {
  platform::AtomicWriteFile(SampleDir() / "root" / "MetMad" / "SendPriew.html",
                            "<html><body><h3>Mr Current Patient</h3><p>Mind - fear - death</p></body></html>");
  // Indexed by the dialog's mode, which starts at 1; the empty first entry only fills place 0.
  const char* names[] = {"",
                         "keynotes-dialog-keynotes",
                         "keynotes-dialog-properties",
                         "keynotes-dialog-relations",
                         "keynotes-dialog-preview",
                         "keynotes-dialog-picture"};
  for (int mode = 1; mode <= 5; ++mode) {
    // In preview mode the third argument is the window title; in the other modes it names the
    // remedy.
    CKeyNotesDlg dialog(*host, mode, mode == CKeyNotesDlg::kPreview ? "Print Full Symptom" : "Acon");
    platform::SaveGalleryShot(dialog, names[mode]);
  }
}

}  // namespace
