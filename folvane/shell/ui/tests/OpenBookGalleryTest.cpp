/*
 * Drives the whole program through its open dialogs and views and saves a picture of each stage;
 * few values are checked, mainly that each step got far enough for its picture. Both tests start
 * the program on the sample data root, fill Selected Topics by row, open views and then use the
 * host for what the dialog does not reach. The sample root has to exist before the program object,
 * and the program has to be started before its host or dialog is asked for.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "folvane/shell/ui/tests/FolvaneSampleRoot.h"
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/FindWordDlg.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "suite/materiamedica/ui/SectionDlg.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"

namespace folvane {
namespace {

// The open dialog in its Materia Medica and its Philosophy layout, a topic as text with a found word marked, and
// a section of a topic.
TEST(FolvaneOpenBookGallery, OpenDialogTextViewAndSectionDialog) {
  FolvaneSampleRoot root;
  platform::ScriptedPrompter prompter;
  platform::ScriptedModalRunner modal;
  CFolvaneApp app;
  ASSERT_TRUE(app.InitInstance());
  suite::COpenMatMedDlg* matMed = app.MatMedHost()->OpenDialog();
  for (int row : {0, 2}) {
    matMed->Remedies().setCurrentRow(row);
    matMed->OnAddToList();
  }
  platform::SaveGalleryShot(*matMed, "folvane_open_materia_medica", 900, 520);

  // The command puts another dialog behind OpenDialog(), so the pointer is fetched again below;
  // matMed is not used after this point.
  ASSERT_TRUE(app.MainFrame()->Commands().Execute(32852));  // Open Philosophy
  suite::COpenMatMedDlg* philosophy = app.MatMedHost()->OpenDialog();
  philosophy->Remedies().setCurrentRow(0);
  philosophy->OnAddToList();
  platform::SaveGalleryShot(*philosophy, "folvane_open_philosophy", 900, 520);

  philosophy->SelectedList().setCurrentRow(0);
  philosophy->OnOpen();
  QList<QMdiSubWindow*> views = app.Workspace().Area()->subWindowList();
  ASSERT_EQ(views.size(), 1);
  auto* text = qobject_cast<suite::CFileDisp*>(static_cast<platform::MdiChildFrame*>(views[0])->View());
  ASSERT_NE(text, nullptr);
  // The answer is queued before OnEditFind() because the Find dialog runs modally inside that call
  // and nothing else would fill it in.
  modal.Queue([](QDialog& d) {
    static_cast<suite::CFindWordDlg&>(d).WordEdit().setText("remedy");
    return int(QDialog::Accepted);
  });
  text->OnEditFind();
  QApplication::processEvents();
  platform::SaveGalleryShot(*app.MainFrame(), "folvane_text_view", 1024, 700);

  FolvaneMatMedHost& host = *app.MatMedHost();
  // LocateTopic() sets the topic and section on the host, and the section dialog reads them from
  // there, so it has to come before LoadSection().
  ASSERT_TRUE(host.LocateTopic(app.m_bookIndex.tables.topics.begin()->first, "#General"));
  suite::CSectionDlg section(host);
  ASSERT_TRUE(section.LoadSection());
  platform::SaveGalleryShot(section, "folvane_section_dialog", 560, 420);
  app.ExitInstance();
}

// A search hit's topic page with its words marked, a page of a batch opened from the dialog, and the comparison of
// two topics.
TEST(FolvaneOpenBookGallery, TopicPagesAndComparison) {
  FolvaneSampleRoot root;
  // Written before the program is built, so that it starts with HTML as its display type and opens
  // topics as pages. The file is this test's own copy, so the other test still gets text views.
  platform::ProfileFile(root.SettingsFile()).WriteString("Display", "Type", "HTML");
  platform::ScriptedPrompter prompter;
  CFolvaneApp app;
  ASSERT_TRUE(app.InitInstance());
  FolvaneMatMedHost& host = *app.MatMedHost();
  suite::COpenMatMedDlg* dialog = host.OpenDialog();
  for (int row : {1, 3}) {
    dialog->Remedies().setCurrentRow(row);
    dialog->OnAddToList();
  }
  dialog->OnOpenAll();
  QApplication::processEvents();
  platform::SaveGalleryShot(*app.MainFrame(), "folvane_topic_page_batch", 1024, 700);
  // subWindowList() returns its list by value, so closing windows does not disturb the loop.
  for (QMdiSubWindow* w : app.Workspace().Area()->subWindowList())
    static_cast<platform::MdiChildFrame*>(w)->SendCommand(platform::MdiChildFrame::kCloseCommand);

  ASSERT_TRUE(host.LocateTopic(app.m_bookIndex.tables.topics.begin()->first, ""));
  // The request below is built from m_current, so the words to mark and the topic index are set
  // after the topic is located and before the view is opened.
  app.m_current.m_HighlightWords = {"fear", "worse"};
  app.m_current.m_nHtmlTopicIndex = 0;
  app.OpenView(kHtmlViewKind, suite::HtmlPageRequest{1, {}, app.m_current});
  QApplication::processEvents();
  platform::SaveGalleryShot(*app.MainFrame(), "folvane_topic_page_marked", 1024, 700);
  for (QMdiSubWindow* w : app.Workspace().Area()->subWindowList())
    static_cast<platform::MdiChildFrame*>(w)->SendCommand(platform::MdiChildFrame::kCloseCommand);

  // No topic is added after the batch, so the two compared are those of rows 1 and 3.
  dialog->OnCompare();
  QApplication::processEvents();
  platform::SaveGalleryShot(*app.MainFrame(), "folvane_comparison", 1024, 700);

  // FavoritesDialog() is asked for only once the dialog has been made here.
  host.MakeFavoritesDialog();
  suite::CFavoritesDlg* favorites = host.FavoritesDialog();
  favorites->OnFilter(suite::FavoriteColumn::type, "Materia Medica");
  platform::SaveGalleryShot(*favorites, "folvane_favorites_filtered", 640, 440);
  app.ExitInstance();
}

}  // namespace
}  // namespace folvane
