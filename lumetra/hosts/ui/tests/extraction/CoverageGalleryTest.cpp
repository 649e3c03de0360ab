// Screens of the materia medica option dialog and the symptoms covered view (Compare and Create) on the sample
// remedies.
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

#include "suite/extraction/ui/MatMedOptionDlg.h"
#include "lumetra/hosts/ui/tests/extraction/CoverageUiFixture.h"
#include "suite/repertorisation/FullNameOfRemedy.h"
#include "platform/gui/Gallery.h"

namespace lumetra::covtest {
using namespace suite;
namespace {

// Passes the primary screen's size to the shot, so the size asked for depends on the machine's
// display.
void Shoot(QWidget& view, const char* name) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  platform::SaveGalleryShot(view, name, screen.width(), screen.height());
}

TEST_F(CoverageUiTest, Gallery) {
  std::vector<std::string> chosen = {"Nux-v", "Staph"};
  LumetraTables& tables = app->Tables();
  // The name lookup holds the tables by reference. They belong to the application, which the
  // fixture's TearDown releases after this local dialog is gone.
  CMatMedOptionDlg dialog({"Nux-v:12:4:", "Staph:9:3:", "Ign:7:3:", "Sep:4:2:", "Ars:3:1:"}, chosen,
                          [&tables](const std::string& name) {
                            return FullNameOfRemedy(tables.m_pRemedyTable.get(), tables.m_mapFullProp, name);
                          },
                          {}, {});
  dialog.ChosenList()->setCurrentRow(1);
  platform::SaveGalleryShot(dialog, "matmed-option-dialog");

  Record("[HAVERELL ] [Mind] ANXIETY night", {{"Nux-v", 3}, {"Staph", 1}, {"Ign", 2}, {"Sep", 4}});
  Record("[HAVERELL ] [Mind] ANXIETY night, waking on", {{"Nux-v", 1}, {"Staph", 2}, {"Ign", 1}}, 3);
  Record("[HAVERELL ] [Mind] ANGER trifles, at", {{"Nux-v", 2}, {"Staph", 3}, {"Sep", 1}});
  Record("[MERVALE ] [Head] PAIN temples", {{"Ign", 1}, {"Nux-v", 2}, {"Staph", 2}});
  Record("[HAVERELL ] [Mind] GRIEF silent", {{"Ign", 3}});
  // Compare keeps symptoms that hold all the chosen remedies, as the test through Conv. Rep To MM
  // shows. Of the five recorded here, the two ANXIETY rows and PAIN temples qualify; ANGER lacks
  // Ign and GRIEF has Ign alone.
  CRepCmpVw* compare = Open(ExtractMode::Compare, {"Nux-v", "Staph", "Ign"}, 63);
  ASSERT_NE(compare, nullptr);
  Shoot(*compare, "symptoms-covered-compare");
  // Open finds its view by kind, so the Compare view has to go first or the lookup could return it
  // in place of the new one.
  app->Workspace().CloseAllViews();

  CRepCmpVw* create = Open(ExtractMode::Create, {"Ign"}, 63);
  ASSERT_NE(create, nullptr);
  Shoot(*create, "symptoms-covered-create");
}

}  // namespace
}  // namespace lumetra::covtest
