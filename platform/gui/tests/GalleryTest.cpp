// Screenshots of the HTML view and the chart, for people to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QLabel>
#include <cstdlib>
#include <fstream>

#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/VcChart.h"
#include "platform/gui/WebBrowser.h"

using namespace platform;

// Writes a frameset page and the three pages it names, then opens it and saves a picture. It makes
// no expectations: the result is for a person to look at.
TEST(PlatformGallery, HtmlViewWithAFramedPage) {
  TempDir dir;
  // Each stream is a temporary that closes at the end of its statement, so every page is complete
  // on disk before Navigate reads it.
  std::ofstream(dir / "frame.html") << "<html><head><title>Materia Medica</title></head>"
                                       "<frameset rows='*,60'><frameset cols='28%,*'>"
                                       "<frame name=lt src=left.htm><frame name=rt src=template.html></frameset>"
                                       "<frame name=bt src=bottom.html></frameset></html>";
  // The links name the frame rt as their target, and the anchors mind and generals that two of
  // them point at are in template.html below.
  std::ofstream(dir / "left.htm") << "<h3>Remedies</h3><ul><li><a href=template.html target=rt>Acon.</a></li>"
                                     "<li><a href=template.html#mind target=rt>Ars.</a></li>"
                                     "<li><a href=template.html#generals target=rt>Bry.</a></li></ul>";
  std::ofstream(dir / "template.html")
      << "<h2 align=center>ACONITUM NAPELLUS</h2>"
         "<p><a name=mind><b>Mind.</b></a> Great fear and anxiety; <font color=#a00000>fear of death</font>, "
         "predicts the day he will die. Restless, tosses about.</p>"
         "<p><a name=generals><b>Generals.</b></a> Sudden onset after exposure to dry cold wind.</p>"
         "<table border=1 cellpadding=3><tr><th>Modality</th><th>Effect</th></tr>"
         "<tr><td>Warm room</td><td>worse</td></tr><tr><td>Open air</td><td>better</td></tr></table>";
  std::ofstream(dir / "bottom.html") << "<p align=center><i>Search words marked: fear, anxiety</i></p>";
  CWebBrowser browser;
  browser.Navigate((dir / "frame.html").string());
  SaveGalleryShot(browser, "platform_html_view_frames", 720, 420);
}

TEST(PlatformGallery, ChartWithTwoSeriesAndWithOne) {
  CVcChart twoSeries;
  twoSeries.SetProperty19(true);
  // SetColumn chooses the column that the next label or value goes to, so it has to come before
  // each of them.
  twoSeries.SetColumn(1);
  twoSeries.SetColumnLabel("Totality");
  twoSeries.SetColumn(2);
  twoSeries.SetColumnLabel("Symp_Covrd");
  twoSeries.SetColumnCount(2);
  const char* remedies[] = {"Sulph.", "Calc.", "Lyc.", "Puls.", "Sep.", "Nat-m.", "Phos."};
  // Rows and columns count from 1 while the array counts from 0, hence remedies[row - 1]. The
  // bound 7 must match the length of the array.
  for (int row = 1; row <= 7; ++row) {
    twoSeries.SetColumn(1);
    twoSeries.SetRow(row);
    // Falls evenly from 22 in row 1 to 10 in row 7.
    twoSeries.SetData(std::to_string(24 - 2 * row));
    twoSeries.SetColumn(2);
    // Integer division makes this series go down in steps: 9, 8, 8, 7, 7, 6, 6.
    twoSeries.SetData(std::to_string(9 - row / 2));
    twoSeries.SetRowLabel(remedies[row - 1]);
  }
  twoSeries.SetProperty23(2);
  SaveGalleryShot(twoSeries, "platform_chart_two_series", 640, 400);

  CVcChart oneSeries;
  oneSeries.SetColumnCount(1);
  oneSeries.SetProperty19(false);
  const std::pair<const char*, const char*> miasms[] = {
      {"Psora", "6"}, {"Sycotic", "2"}, {"Tubercular", "3"}, {"Cancer", "1"}};
  // The bound has to follow the number of entries in miasms.
  for (int row = 1; row <= 4; ++row) {
    oneSeries.SetRow(row);
    oneSeries.SetColumn(1);
    oneSeries.SetData(miasms[row - 1].second);
    oneSeries.SetRowLabel(miasms[row - 1].first);
  }
  SaveGalleryShot(oneSeries, "platform_chart_one_series", 640, 400);
}

// A gallery test started from a shell, without the build tree named, leaves the folder it was started in alone.
TEST(PlatformGallery, AProgramStartedFromAShellSavesBesideItself) {
  const char* build = std::getenv("LUMETRA_BUILD_DIR");
  // The value is copied because the pointer from getenv may no longer be valid once the variable
  // is unset. After that, build is only tested for null.
  const std::string kept = build ? build : "";
  ::unsetenv("LUMETRA_BUILD_DIR");
  const std::filesystem::path started = std::filesystem::current_path();
  TempDir shell;
  // The working directory belongs to the whole process, so it is put back right after the shot,
  // for the tests that follow.
  std::filesystem::current_path(shell.Path());
  QLabel label("gallery");
  const std::filesystem::path saved = SaveGalleryShot(label, "platform_gallery_from_a_shell", 100, 40);
  std::filesystem::current_path(started);
  // A variable that was not set before stays unset; it is not set to an empty text.
  if (build) ::setenv("LUMETRA_BUILD_DIR", kept.c_str(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(shell.Path()));
  // On Linux /proc/self/exe links to the running program, so the expected folder is found without
  // regard to the working directory.
  EXPECT_EQ(saved.parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path() / "gallery");
  // A failed EXPECT does not end the test, so the picture is removed in that case too.
  std::filesystem::remove(saved);
}
