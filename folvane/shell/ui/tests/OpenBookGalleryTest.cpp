#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/FolvaneMatMedHost.h"
#include "folvane/shell/ui/MainFrame.h"
#include "folvane/shell/ui/tests/FolvaneSampleRoot.h"
#include "lumetra/materiamedica/ui/FileDisp.h"
#include "lumetra/materiamedica/ui/FindWordDlg.h"
#include "lumetra/materiamedica/ui/OpenMatMedDlg.h"
#include "lumetra/materiamedica/ui/SectionDlg.h"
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
  lumetra::COpenMatMedDlg* matMed = app.MatMedHost()->OpenDialog();
  for (int row : {0, 2}) {
    matMed->Remedies().setCurrentRow(row);
    matMed->OnAddToList();
  }
  platform::SaveGalleryShot(*matMed, "folvane_open_materia_medica", 900, 520);

  ASSERT_TRUE(app.MainFrame()->Commands().Execute(32852));  // Open Philosophy
  lumetra::COpenMatMedDlg* philosophy = app.MatMedHost()->OpenDialog();
  philosophy->Remedies().setCurrentRow(0);
  philosophy->OnAddToList();
  platform::SaveGalleryShot(*philosophy, "folvane_open_philosophy", 900, 520);

  philosophy->SelectedList().setCurrentRow(0);
  philosophy->OnOpen();
  QList<QMdiSubWindow*> views = app.Workspace().Area()->subWindowList();
  ASSERT_EQ(views.size(), 1);
  auto* text = qobject_cast<lumetra::CFileDisp*>(static_cast<platform::MdiChildFrame*>(views[0])->View());
  ASSERT_NE(text, nullptr);
  modal.Queue([](QDialog& d) {
    static_cast<lumetra::CFindWordDlg&>(d).WordEdit().setText("remedy");
    return int(QDialog::Accepted);
  });
  text->OnEditFind();
  QApplication::processEvents();
  platform::SaveGalleryShot(*app.MainFrame(), "folvane_text_view", 1024, 700);

  FolvaneMatMedHost& host = *app.MatMedHost();
  ASSERT_TRUE(host.LocateTopic(app.m_bookIndex.tables.topics.begin()->first, "#General"));
  lumetra::CSectionDlg section(host);
  ASSERT_TRUE(section.LoadSection());
  platform::SaveGalleryShot(section, "folvane_section_dialog", 560, 420);
  app.ExitInstance();
}

}  // namespace
}  // namespace folvane
