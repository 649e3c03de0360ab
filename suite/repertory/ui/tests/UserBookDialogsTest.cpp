// Open User Repertory over hand-written "rep.txt" and "User.txt", and Select Chapter over a chapter-name file
// and a picture strip.
#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include "suite/repertory/tests/ChapterFixture.h"
#include "suite/repertory/ui/COpenUserRepDlg.h"
#include "suite/repertory/ui/CSelectChapterDlg.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"

namespace suite {
namespace {

// Every test gets a fresh, empty data root and its own prompter, so files and messages never carry
// over from one test to the next.
class UserBookDialogTest : public ::testing::Test {
 protected:
  // The data-path cache is not part of the fixture and outlives a single test, so it is emptied
  // before each one.
  void SetUp() override { platform::ClearDataPathCache(); }
  // Takes a path relative to the data root. The cache is cleared after the write so that a dialog
  // built next looks the file up again, which matters when a test writes the same file repeatedly.
  void Write(const char* relative, const std::string& bytes) {
    fixture::WriteFile(tmp.Path() / relative, bytes);
    platform::ClearDataPathCache();
  }
  platform::TempDir tmp;
  platform::ScriptedPrompter prompter;
};

TEST_F(UserBookDialogTest, OpenUserRepertoryChoosesChapters) {
  Write("rep.txt", "1*User\r\n");
  // Each line pairs a caption with a file name around "*". With the book "User" from rep.txt, the
  // second line becomes the caption "User->Sleep" and the path "User\rsleep.new".
  Write("Repdata/User/User.txt", "Fears*rfears.new\r\nSleep*rsleep.new\r\nHead*rhead.new\r\n");
  // The dialog fills these two lists in step as chapters are added and cleared, without waiting
  // for OK. They are declared first so that they outlive it.
  std::vector<std::string> paths, captions;
  COpenUserRepDlg dialog(tmp.Path(), paths, captions);
  ASSERT_EQ(dialog.ChapterList()->count(), 3);
  EXPECT_EQ(dialog.ChapterList()->item(0)->text(), "Fears");

  dialog.accept();  // nothing chosen yet
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The repeated 1 adds Sleep twice. The second attempt brings a message and no entry, which
  // leaves three chosen chapters.
  for (int row : {0, 1, 1, 2}) {
    dialog.ChapterList()->setCurrentRow(row);
    dialog.OnAdd();
  }
  EXPECT_EQ(dialog.ChosenList()->count(), 3);
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(dialog, "repertory-open-user-repertory")));

  dialog.OnClear();  // nothing selected in the chosen list
  // Clearing row 0 must drop the same position from the list, the paths and the captions, leaving
  // Sleep and Head in their order.
  dialog.ChosenList()->setCurrentRow(0);
  dialog.OnClear();
  EXPECT_EQ(paths, (std::vector<std::string>{"User\\rsleep.new", "User\\rhead.new"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"User->Sleep", "User->Head"}));
  EXPECT_EQ(dialog.ChosenList()->count(), 2);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please select chapter(s) to Open from Chapter List",
                                                        "User->Sleep  chapter is already selected",
                                                        "Chapter not selected for deletion"}));
}

TEST_F(UserBookDialogTest, OpenUserRepertoryWithoutRepTxtAddsNothing) {
  Write("Repdata/User/User.txt", "Fears*rfears.new\r\n");
  std::vector<std::string> paths, captions;
  COpenUserRepDlg dialog(tmp.Path(), paths, captions);
  dialog.OnAdd();
  EXPECT_TRUE(paths.empty());
  // Building the dialog and pressing Add together bring exactly one message. The chapter file
  // alone is not enough, because the book is found through rep.txt.
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Error Opening File");
  EXPECT_NE(prompter.Requests()[0].caption.find("rep.txt"), std::string::npos);
}

// A strip of `count` pictures, each a filled square of its own colour, saved as a bitmap file.
std::string Strip(int count) {
  // The pictures stand side by side, so the width alone tells how many there are: a strip of 3 is
  // three times as wide as it is high.
  QImage strip(kChapterPictureSize * count, kChapterPictureSize, QImage::Format_RGB32);
  // Red rises by 40 per picture: 40, 80 and 120 for a strip of 3. It stays within a byte for up to
  // six pictures (240).
  for (int i = 0; i < count; ++i)
    for (int y = 0; y < kChapterPictureSize; ++y)
      for (int x = 0; x < kChapterPictureSize; ++x)
        strip.setPixel(i * kChapterPictureSize + x, y, qRgb(40 * (i + 1), 200, 100));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format has to be named because a buffer has no file extension to take it from.
  strip.save(&buffer, "BMP");
  // Copies by length, so the zero bytes inside the bitmap are kept.
  return bytes.toStdString();
}

std::vector<std::string> Items(QListWidget* list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

TEST_F(UserBookDialogTest, SelectChapterNamesOnePicturePerTile) {
  Write("datfile/complete1.dat", Strip(3));
  // The strip fixes the number of tiles at three. Two names leave the last tile blank, and a
  // fourth name, SLEEP, is dropped. Spaces and tabs around a name are trimmed, and both kinds of
  // line ending are accepted.
  const struct {
    const char* names;
    std::vector<std::string> items;
  } cases[] = {
      {"MIND\r\nHEAD\r\n", {"MIND", "HEAD", ""}},                     // fewer names than pictures
      {"MIND\nHEAD\nSTOMACH\nSLEEP\n", {"MIND", "HEAD", "STOMACH"}},  // more names
      {" MIND\t\nHEAD\r\nSTOMACH", {"MIND", "HEAD", "STOMACH"}},      // no final line feed
  };
  for (const auto& c : cases) {
    Write("Repdata/CompFile.txt", c.names);
    CSelectChapterDlg dialog(tmp.Path());
    EXPECT_EQ(Items(dialog.ChapterList()), c.items) << c.names;
  }
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(UserBookDialogTest, SelectChapterHandsBackTheChosenName) {
  Write("datfile/complete1.dat", Strip(3));
  // The third name is 60 characters long, to show further down that the chosen name is cut to
  // kMaxChosenNameChars.
  Write("Repdata/CompFile.txt", "MIND\nHEAD\n" + std::string(60, 'x') + "\n");
  CSelectChapterDlg dialog(tmp.Path());
  dialog.resize(690, 370);
  dialog.show();
  QApplication::processEvents();
  // Items get their final places only once the dialog is shown and laid out. Forcing the layout
  // here keeps the click positions below from depending on a delayed one.
  dialog.ChapterList()->doItemsLayout();
  QWidget* viewport = dialog.ChapterList()->viewport();
  // Five pixels inside the bottom right corner lies beyond the three tiles at this dialog size. A
  // double click there chooses nothing, so it must bring the message and leave the dialog open.
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 5, viewport->height() - 5));
  QApplication::processEvents();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Please Select the Chapter"}));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(dialog, "repertory-select-chapter")));

  // visualItemRect() answers in viewport coordinates, which is why the clicks go to the viewport
  // and not to the list itself.
  const QRect second = dialog.ChapterList()->visualItemRect(dialog.ChapterList()->item(1));
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, second.center());
  QApplication::processEvents();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenName(), "HEAD");

  // The dialog has already been accepted, but a further accept() still takes the current row and
  // replaces the earlier "HEAD".
  dialog.ChapterList()->setCurrentRow(2);
  dialog.accept();
  EXPECT_EQ(dialog.ChosenName(), std::string(kMaxChosenNameChars, 'x'));
}

// With both the names and the pictures absent, only one read error is shown. The list stays empty,
// so OK is refused and the chosen name remains empty.
TEST_F(UserBookDialogTest, SelectChapterWithoutItsFiles) {
  CSelectChapterDlg dialog(tmp.Path());
  EXPECT_EQ(dialog.ChapterList()->count(), 0);
  dialog.accept();
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Error Reading File", "Please Select the Chapter"}));
  EXPECT_EQ(dialog.ChosenName(), "");
}

}  // namespace
}  // namespace suite
