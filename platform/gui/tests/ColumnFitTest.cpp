// Columns fitted to their texts: what the text-fit walk finds cut in a list is mended, and stays mended as rows
// come and the list's width changes; a list of words grows to its widest word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/gui/ColumnFit.h"
#include "platform/gui/PrintColumns.h"
#include "platform/gui/testmain/TextFit.h"

namespace platform {
namespace {

TEST(ColumnFit, ColumnsKeepTheWidthOfTheirTextsAsRowsComeAndTheListResizes) {
  QDialog dialog;
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  auto* list = new QTreeWidget(&dialog);
  list->setHeaderLabels({"Book Name", "Topic", "Author"});
  list->addTopLevelItem(new QTreeWidgetItem(QStringList{"Keynotes", "Gelsemium sempervirens", "T. Haverell"}));
  for (int c = 0; c < 3; ++c) list->setColumnWidth(c, c == 0 ? 300 : 40);
  list->setGeometry(0, 0, 500, 200);
  dialog.resize(500, 200);
  dialog.show();
  ASSERT_FALSE(testing::UnfitControls(dialog).empty());  // the cut the walk finds

  KeepColumnsFitted(*list, 0);
  EXPECT_EQ(testing::UnfitControls(dialog), std::vector<std::string>{});
  list->addTopLevelItem(new QTreeWidgetItem(QStringList{"Materia Medica", "Arnica montana", "Mervale and Grisen"}));
  QApplication::processEvents();
  EXPECT_EQ(testing::UnfitControls(dialog), std::vector<std::string>{});
  list->resize(420, 200);
  EXPECT_EQ(testing::UnfitControls(dialog), std::vector<std::string>{});
  EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2), list->viewport()->width());
}

TEST(ColumnFit, AListOfWordsInColumnsGrowsToItsWidestWord) {
  QDialog dialog;
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  auto* words = new QListWidget(&dialog);
  words->setFlow(QListView::TopToBottom);
  words->setWrapping(true);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(words);
  dialog.resize(120, 200);
  dialog.show();
  for (const char* word : {"Aggravation", "Generalities", "Lycopodium"}) words->addItem(word);
  WidenToItems(*words, 3);
  const int wide = words->minimumWidth();
  EXPECT_GE(wide, 3 * words->fontMetrics().horizontalAdvance("Generalities"));
  words->clear();
  words->addItem("Aur");
  WidenToItems(*words, 3);
  EXPECT_EQ(words->minimumWidth(), wide);  // never narrower: the dialog does not jump from page to page
}

}  // namespace
}  // namespace platform

// A printed text wider than the page runs past it alone: the other texts keep the columns they have without it,
// inside the page, rather than all falling to the left margin.
TEST(PrintColumns, ATextWiderThanThePageLeavesTheOthersInTheirColumns) {
  QImage page(800, 1000, QImage::Format_RGB32);
  QFont body("Arial");
  body.setPixelSize(16);
  const std::vector<platform::ColumnText> heading{{0, 2, "Patient Name:", body}, {0, 60, "Date:", body}};
  std::vector<platform::ColumnText> withWide = heading;
  withWide.push_back({1, 8, QString(300, QChar('w')), body});
  const platform::ColumnPlacing alone = platform::PlaceColumns(page, body, heading);
  const platform::ColumnPlacing placing = platform::PlaceColumns(page, body, withWide);
  EXPECT_GT(alone.width, 1);
  EXPECT_EQ(placing.width, alone.width);
  EXPECT_EQ(placing.x[1], 60 * alone.width);
  EXPECT_LE(placing.x[1] + QFontMetrics(body, &page).horizontalAdvance("Date:"), page.width());
}
