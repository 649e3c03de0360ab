// Screenshots of the Options pages, the About box in the middle of its roll and the quote of the day.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "lumetra/shell/ui/AllOptions.h"
#include "lumetra/shell/ui/LumetraAbout.h"
#include "lumetra/shell/ui/QuoteOfDayDlg.h"
#include "lumetra/shell/ui/tests/BookViewSample.h"
#include "platform/base/Profile.h"
#include "platform/gui/Gallery.h"

namespace lumetra {
namespace {

TEST(OptionsAboutGallery, OptionsPagesAboutAndQuote) {
  booktest::BookViewSample s;
  // Loaded before the sheet is built, because the context hands the sheet a pointer to this map.
  s.app.Tables().LoadAmericanWords();
  OptionsContext context;
  context.dataRoot = s.app.m_szDataPath;
  context.settingsFile = platform::SettingsFilePath();
  context.words = &s.app.Tables().m_mapAmericanWords;
  CAllOptions sheet(context);
  // Indexed by page number below, so the names follow the order of the pages and there must be at
  // least as many names as pages.
  const char* names[] = {"lumetra_options_default_chapters", "lumetra_options_symptom_types",
                         "lumetra_options_search_words"};
  for (int page = 0; page < sheet.Pages().count(); ++page) {
    sheet.Pages().setCurrentIndex(page);
    platform::SaveGalleryShot(sheet, names[page], 560, 420);
  }

  controls::CAboutDlg about(LumetraAboutContent());
  // Stepping by hand brings the roll to the same place on every run, without waiting for a timer.
  for (int tick = 0; tick < 700; ++tick) about.Tick();
  platform::SaveGalleryShot(about, "lumetra_about_mid_roll");

  QuoteFile quotes = OpenQuoteFile(s.app);
  // The dialog below is built from this file, so the test stops here when the sample root yields
  // no quote.
  ASSERT_TRUE(quotes.HasQuote());
  CQuoteOfDayDlg quote(quotes);
  platform::SaveGalleryShot(quote, "lumetra_quote_of_the_day");
}

}  // namespace
}  // namespace lumetra
