// Screenshots of the topic text view, the section dialog and the favourites on the sample books.
#include "suite/materiamedica/ui/FavoritesDlg.h"
#include "suite/materiamedica/ui/FileDisp.h"
#include "suite/materiamedica/ui/FindWordDlg.h"
#include "suite/materiamedica/ui/SectionDlg.h"
#include "suite/materiamedica/ui/TextFontDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "platform/gui/Gallery.h"

#include <QLineEdit>

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

using MatMedGallery = MatMedUiTest;

TEST_F(MatMedGallery, Favorites) {
  CFavoritesDlg dialog(*host);
  dialog.show();
  platform::SaveGalleryShot(dialog, "matmed-favorites");
}

TEST_F(MatMedGallery, TextView) {
  // Has to exist before OnEditFind and OnEditFonts, whose dialogs take the queued steps instead of
  // waiting for a user.
  platform::ScriptedModalRunner modal;
  MakeSampleTopicCurrent(0);
  auto* view = OpenTopicView<CFileDisp>(kFileDisp);
  ASSERT_NE(view, nullptr);
  platform::SaveGalleryShot(*frame, "matmed-text-view");

  // Types the word and accepts, so the next shot of the frame shows the view after the search.
  modal.Queue([](QDialog& dialog) {
    static_cast<CFindWordDlg&>(dialog).WordEdit().setText("Relation");
    return int(QDialog::Accepted);
  });
  view->OnEditFind();
  platform::SaveGalleryShot(*frame, "matmed-text-view-find");

  // The shot of the font dialog is taken inside the step, since the dialog is up only while the
  // step runs; the shot after OnEditFonts shows the accepted font in the view.
  modal.Queue([](QDialog& dialog) {
    static_cast<CTextFontDlg&>(dialog).Choose("Liberation Serif", 22, QColor(0, 0, 128), true, false, false);
    platform::SaveGalleryShot(dialog, "matmed-text-font-dialog");
    return int(QDialog::Accepted);
  });
  view->OnEditFonts();
  platform::SaveGalleryShot(*frame, "matmed-text-view-large-font");
}

TEST_F(MatMedGallery, SectionDialog) {
  MakeSampleTopicCurrent(1);
  // The dialog is given only the host, so the topic and its section anchor must be in place in the
  // application before LoadSection runs.
  app->m_currentTopic.m_strSectionAnchor = "#Mind";
  CSectionDlg dialog(*host);
  ASSERT_TRUE(dialog.LoadSection());
  platform::SaveGalleryShot(dialog, "matmed-section-dialog");
}

}  // namespace
