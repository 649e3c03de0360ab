// A screenshot of the book list with a topic and a whole book chosen.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QListWidget>

#include "suite/materiamedica/ui/BookListDlg.h"
#include "platform/gui/Gallery.h"

namespace suite {
namespace {

TEST(BookListGallery, TopicAndWholeBookChosen) {
  std::map<int, MatMedTopic> topics;
  const char* titles[] = {"Aconitum napellus", "Belladonna", "Calcarea carbonica", "Apis mellifica", "Bryonia alba"};
  for (int i = 0; i < 5; ++i) topics[i + 1] = MatMedTopic{i < 3 ? "Haverell" : "Mervale", titles[i], 0, false, i};
  CBookListDlg dialog({{"Haverell", 3}, {"Mervale", 5}}, topics, {});
  dialog.TopicList()->setCurrentRow(1);
  dialog.OnChoose();
  dialog.BookList()->setCurrentRow(1);
  dialog.SelectAllBox()->setChecked(true);
  platform::SaveGalleryShot(dialog, "lumetra_materiamedica_book_list", 640, 360);
}

}  // namespace
}  // namespace suite
