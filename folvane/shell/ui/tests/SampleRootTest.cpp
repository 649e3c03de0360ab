#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>

#include "folvane/shell/BookKinds.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "tools/sampledata/SampleData.h"

namespace folvane {
namespace {

// On a fresh sample root the program starts without a message, with every book kind loadable; the frame's
// screenshot goes to the gallery.
TEST(FolvaneSampleRoot, StartsSilentlyWithEveryKindAndShowsItsFrame) {
  platform::TempDir dir;
  ::setenv("LUMETRA_CONFIG_DIR", dir.Path().c_str(), 1);
  sampledata::BuildSampleDataRoot(dir / "root", dir / "LumetraD.ini");
  platform::ClearDataPathCache();
  platform::ScriptedPrompter prompter;
  CFolvaneApp app;
  ASSERT_TRUE(app.InitInstance());
  // Every start-up table is there, and each kind's first book is among the catalogue's first seven lines.
  ASSERT_NE(app.m_tables.m_pRemedyData, nullptr);
  EXPECT_EQ(app.m_tables.m_pRemedyData->RecordCount(), app.m_tables.m_pRemedyData->Drugs().DrugCount());
  EXPECT_FALSE(app.m_tables.m_crossRefWords.empty());
  std::string remedy = "acon";
  EXPECT_TRUE(app.LoadKeynoteIndex(remedy));
  EXPECT_TRUE(app.LoadDrugRelations(remedy));
  for (std::size_t kind = 0; kind < kBookKindCount; ++kind) {
    const std::string caption(kBookKinds[kind].openCaption);
    auto first = std::find_if(app.m_tables.m_bookFullNames.begin(), app.m_tables.m_bookFullNames.end(),
                              [&](const suite::MatMedBookInfo& b) { return b.kind == caption; });
    ASSERT_NE(first, app.m_tables.m_bookFullNames.end()) << caption;
    EXPECT_LT(first - app.m_tables.m_bookFullNames.begin(), 7) << caption;
    app.MakeKindCurrent(kind);
    EXPECT_GE(app.m_bookIndex.BookCount(), 2) << kBookKinds[kind].name;
    EXPECT_FALSE(app.m_bookIndex.tables.topics.empty()) << kBookKinds[kind].name;
  }
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  QApplication::processEvents();
  platform::SaveGalleryShot(*app.MainFrame(), "folvane_main_frame", 1024, 700);
  app.ExitInstance();
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

}  // namespace
}  // namespace folvane
