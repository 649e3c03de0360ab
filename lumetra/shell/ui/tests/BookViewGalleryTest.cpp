// Screenshots of the book view on the sample data: a chapter page with a selected rubric, with the levels shown
// and hidden, a rubric with more than 18 remedies, the rubric, remedy and materia medica book menus, and the
// book views cascaded and tiled by the Window menu.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>

#include "BookViewSample.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/gui/Gallery.h"

using namespace lumetra;
using namespace suite;

namespace {

// The view's frame with `menu` drawn where it pops up for a click at `at` (view coordinates).
void SaveWithMenu(CKestromView& view, QMenu& menu, QPoint at, const QString& name) {
  QWidget& frame = *view.GetParentFrame();
  QPixmap shot = frame.grab();
  menu.adjustSize();
  QPainter(&shot).drawPixmap(view.mapTo(&frame, at), menu.grab());
  QLabel label;
  label.setPixmap(shot);
  platform::SaveGalleryShot(label, name, shot.width(), shot.height());
}

}  // namespace

TEST(BookViewGallery, ChapterPages) {
  booktest::BookViewSample s;
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  auto* mind = dynamic_cast<CKestromView*>(s.app.Workspace().Windows().m_mapBookViews.at(0).data());
  ASSERT_NE(mind, nullptr);
  mind->SelectLine(4);
  mind->SetLevelsHidden(false);
  platform::SaveGalleryShot(*mind->GetParentFrame(), "lumetra_book_view_levels_shown", 1024, 720);
  mind->SetLevelsHidden(true);
  platform::SaveGalleryShot(*mind->GetParentFrame(), "lumetra_book_view_levels_hidden", 1024, 720);

  // The generated Vertigo chapter has main rubrics with up to 34 remedies.
  auto* vertigo = dynamic_cast<CKestromView*>(s.app.Workspace().Windows().m_mapBookViews.at(1).data());
  ASSERT_NE(vertigo, nullptr);
  vertigo->SetLevelsHidden(false);
  for (int line = 0; line < vertigo->Page().VisibleCount(); ++line) {
    vertigo->SelectLine(line);
    if (vertigo->Page().Remedies().size() > 18) break;
  }
  ASSERT_GT(vertigo->Page().Remedies().size(), 18u);
  const std::string last = vertigo->Page().Remedies().back().abbreviation;
  vertigo->Edit(kRemedySearchId)->setText(QString::fromLatin1(last.substr(0, 4).c_str()));
  platform::SaveGalleryShot(*vertigo->GetParentFrame(), "lumetra_book_view_many_remedies", 1024, 720);
}

TEST(BookViewGallery, PopupMenus) {
  booktest::BookViewSample s;
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  auto* mind = dynamic_cast<CKestromView*>(s.app.Workspace().Windows().m_mapBookViews.at(0).data());
  ASSERT_NE(mind, nullptr);
  platform::MdiChildFrame::Of(mind)->showMaximized();
  mind->SelectLine(4);
  const QRect line = mind->CellRect(s.app.Tables().m_arrBookLineCells[4]);
  SaveWithMenu(*mind, *mind->BuildMenu(mind->RubricMenu()), line.center(), "lumetra_book_view_rubric_menu");
  mind->FocusRemedy(2);
  const QRect remedy = mind->CellRect(s.app.Tables().m_arrBookRemedyCells[2]);
  SaveWithMenu(*mind, *mind->BuildMenu(mind->RemedyMenu()), remedy.center(), "lumetra_book_view_remedy_menu");
  QWidget* select = mind->Control(kSelectMatmedButtonId);
  SaveWithMenu(*mind, *mind->BuildMenu(MatMedBookMenuEntries()), select->geometry().bottomLeft(),
               "lumetra_book_view_matmed_book_menu");
}

TEST(BookViewGallery, CascadedAndTiledWindows) {
  booktest::BookViewSample s;
  ASSERT_TRUE(s.app.LoadDefaultChapters());
  ASSERT_GE(s.frame->MdiArea()->subWindowList().size(), 2);
  for (QSize size : {QSize(1600, 1000), QSize(1024, 768)}) {
    const QString suffix = QString("_%1x%2").arg(size.width()).arg(size.height());
    s.frame->resize(size);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.frame->ExecuteCommand(cmd::kWindowCascade));
    platform::SaveGalleryShot(*s.frame, "lumetra_windows_cascaded" + suffix, size.width(), size.height());
    ASSERT_TRUE(s.frame->ExecuteCommand(cmd::kWindowTile));
    platform::SaveGalleryShot(*s.frame, "lumetra_windows_tiled" + suffix, size.width(), size.height());
  }
}
