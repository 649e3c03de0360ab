// Screenshots of the book view on the sample data: a chapter page with a selected rubric, with the levels shown
// and hidden, and a rubric with more than 18 remedies.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "BookViewSample.h"
#include "platform/gui/Gallery.h"

using namespace lumetra;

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
