/*
 * Checks the progress bar from its arithmetic up to its pixels, then the wait dialog that steps
 * it. Colour bands, percentage and filled width are tested as plain functions; the painting tests
 * grab the control and compare single pixels with the colours those functions lead to.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "controls/PleaseWaitDlg.h"
#include "controls/TextProgressCtrl.h"

using namespace controls;

TEST(TextProgressCtrl, GradientBandsStopAtTheFilledWidth) {
  EXPECT_TRUE(ProgressBands(QColor(10, 20, 30), QColor(10, 20, 30), 100, 50).empty());
  // Four bands of 2 px from black to red; the second band's right edge (4) passes the filled width 3.
  std::vector<GradientBand> bands = ProgressBands(QColor(0, 0, 0), QColor(4, 0, 0), 8, 3);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].left, 0);
  EXPECT_EQ(bands[1].left, 2);
  EXPECT_EQ(bands[1].right, 4);
  EXPECT_EQ(bands[1].colour, QColor(1, 0, 0));
  // Falling components count by their size: 255 -> 0 over 100 px gives 255 bands of 100/255 px.
  bands = ProgressBands(QColor(255, 0, 0), QColor(0, 0, 255), 100, 100);
  EXPECT_EQ(bands.size(), 255u);
  // The last band stops one step short of the end colour: 255 - 254 = 1 red and 254 blue.
  EXPECT_EQ(bands.back().colour, QColor(1, 0, 254));
}

TEST(TextProgressCtrl, PercentageAndFilledWidth) {
  // The percentage is rounded, 66.7 to 67, but the width is cut, 66.7 to 66. An upper end of 0
  // gives width 0.
  EXPECT_EQ(ProgressText(2, 3), "67%");
  EXPECT_EQ(ProgressText(1, 3), "33%");
  EXPECT_EQ(ProgressFilledWidth(2, 3, 100), 66);
  EXPECT_EQ(ProgressFilledWidth(1, 0, 100), 0);
}

TEST(TextProgressCtrl, PaintsTheBarOnlyInsideItsRange) {
  CTextProgressCtrl bar;
  bar.resize(100, 12);
  bar.m_clrStart = bar.m_clrEnd = QColor(0, 128, 0);
  bar.m_clrBackground = QColor(192, 192, 192);
  bar.SetRange(0, 4);
  EXPECT_EQ(bar.Pos(), 0);
  EXPECT_FALSE(bar.ShowsBar());
  QImage image = bar.grab().toImage();
  EXPECT_EQ(image.pixelColor(2, 6), bar.palette().color(QPalette::Button));

  bar.SetStep(3);
  bar.StepIt();
  EXPECT_EQ(bar.Pos(), 3);
  EXPECT_TRUE(bar.ShowsBar());
  bar.m_clrEnd = QColor(0, 228, 0);  // 100 bands of 1 px; 75 of them fill the bar
  image = bar.grab().toImage();
  // Pixel 2 lies in the third band, so its green is 128 + 2 = 130. Pixel 97 is past the 75 filled
  // ones and shows the background.
  EXPECT_EQ(image.pixelColor(2, 6), QColor(0, 130, 0));
  EXPECT_EQ(image.pixelColor(97, 6), QColor(192, 192, 192));

  bar.StepIt();  // at the upper end the bar is cleared
  EXPECT_FALSE(bar.ShowsBar());
}

TEST(TextProgressCtrl, PercentageReadsOnTheFilledAndTheEmptyPart) {
  EXPECT_EQ(TextColourOver(QColor(192, 192, 192)), QColor(Qt::black));
  EXPECT_EQ(TextColourOver(QColor(240, 240, 240)), QColor(Qt::black));
  EXPECT_EQ(TextColourOver(QColor(0, 0, 128)), QColor(Qt::white));

  CTextProgressCtrl bar;
  bar.resize(200, 20);
  bar.m_clrStart = QColor(0, 100, 0);
  bar.m_clrEnd = QColor(0, 200, 0);
  bar.m_clrBackground = QColor(192, 192, 192);
  bar.m_bShowText = true;
  QFont bold("Liberation Sans");
  bold.setPixelSize(18);
  bold.setBold(true);
  bar.setFont(bold);
  bar.SetRange(0, 2);
  bar.SetPos(1);  // "50%" stands in the middle, across the end of the filled part
  const QImage image = bar.grab().toImage();
  // The last band may reach past the filled width, so the edge is taken from the bands and not
  // from the 100.
  const int edge = ProgressBands(bar.m_clrStart, bar.m_clrEnd, 200, 100).back().right;
  // Looks for pixels of exactly the ink colour, so the blended pixels at the edges of the letters
  // do not count.
  auto hasInk = [&image](int from, int to, QColor ink) {
    for (int x = from; x < to; ++x)
      for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == ink) return true;
    return false;
  };
  EXPECT_TRUE(hasInk(0, edge, Qt::white));
  EXPECT_FALSE(hasInk(0, edge, Qt::black));
  EXPECT_TRUE(hasInk(edge, 200, Qt::black));
  EXPECT_FALSE(hasInk(edge, 200, Qt::white));
}

TEST(PleaseWaitDlg, StepsThroughItsCount) {
  CPleaseWaitDlg dlg(2, "Searching Mervale", "Lumetra");
  CTextProgressCtrl& bar = dlg.Progress();
  EXPECT_EQ(dlg.windowTitle(), "Lumetra");
  // A count of 2 gives an upper end of 3, because the dialog takes the first step itself. The
  // caller's two steps then reach the end, where the bar is cleared.
  EXPECT_EQ(bar.Upper(), 3);
  EXPECT_EQ(bar.Pos(), 1);  // the first step shows at once
  EXPECT_TRUE(bar.m_bShowText);
  EXPECT_EQ(bar.m_clrStart, QColor(0, 128, 0));
  EXPECT_EQ(bar.m_clrEnd, QColor(255, 0, 128));
  EXPECT_EQ(dlg.StatusText(), "Searching   Please Wait...");

  dlg.Step();
  EXPECT_EQ(bar.Pos(), 2);
  EXPECT_EQ(dlg.StatusText(), "Searching Mervale");
  EXPECT_TRUE(bar.ShowsBar());
  dlg.Step(1);  // jump to position 1, then step
  EXPECT_EQ(bar.Pos(), 2);
  dlg.Step();
  EXPECT_EQ(bar.Pos(), 3);
  EXPECT_FALSE(bar.ShowsBar());
}
