// Screenshots of the materia medica search results in Quick and Adv mode, and of the Select Words dialog.

#include <QListWidget>

#include "suite/materiamedica/ui/SearchFV.h"
#include "suite/materiamedica/ui/SelectWordsDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/gui/Gallery.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

class SearchFVGallery : public MatMedUiTest {
 protected:
  CSearchFV* Open(bool quick) {
    app->m_nMatRecSize =
        std::stoi(platform::ProfileFile(platform::SettingsFilePath()).GetString("IndexSize", "MatRecSize", "0"));
    MmSearchRequest request;
    request.query = "worse Ln night";
    request.words = {"worse", "night"};
    request.operators = {"Ln", ""};
    request.quick = quick;
    app->Workspace().Targets().Execute(kMmSearchResultsTarget, 0, request);
    return app->Workspace().Views().FindAs<CSearchFV>(kSearchFV);
  }
  platform::ScriptedPrompter prompter;
};

TEST_F(SearchFVGallery, QuickAndAdvResults) {
  CSearchFV* quick = Open(true);
  ASSERT_NE(quick, nullptr);
  platform::SaveGalleryShot(*frame, "lumetra_materiamedica_search_results_quick");
  // A page of the Quick mode is as long as the list is high; the found text takes the list's width.
  for (QSize size : {QSize(1600, 1000), QSize(1024, 768)})
    platform::SaveGalleryShot(
        *frame, QString("lumetra_materiamedica_search_results_quick_%1x%2").arg(size.width()).arg(size.height()),
        size.width(), size.height());
  Close(quick);
  CSearchFV* adv = Open(false);
  ASSERT_NE(adv, nullptr);
  ASSERT_TRUE(Until([adv] { return !adv->WorkerRunning(); }));
  platform::SaveGalleryShot(*frame, "lumetra_materiamedica_search_results_adv");
}

TEST(SelectWordsGallery, SymptomWords) {
  CSelectWordsDlg dialog("Fear of death (at night) alone, worse in a crowd", {"Acon", "Ars"}, "Acon", {});
  dialog.WordList().item(0)->setSelected(true);
  platform::SaveGalleryShot(dialog, "lumetra_materiamedica_select_words", 480, 320);
}

}  // namespace
