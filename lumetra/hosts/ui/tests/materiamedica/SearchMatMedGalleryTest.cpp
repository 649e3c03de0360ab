// A screenshot of the Search Materia Medica dialog with a query composed and two remedies selected.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "MatMedUiFixture.h"
#include "suite/materiamedica/ui/SearchMatMedDlg.h"
#include "platform/base/Profile.h"
#include "platform/gui/Gallery.h"

namespace lumetra {
using namespace suite;
namespace {

// Builds the dialog directly on an engine, composes "anxiety Ln fear" through the search field and
// the operator button, and saves the picture.
class SearchMatMedGallery : public mmtest::MatMedUiTest {};

TEST_F(SearchMatMedGallery, QueryAndSelectedRemedies) {
  platform::ProfileFile settings(platform::SettingsFilePath());
  const int recordSize = std::stoi(settings.GetString("IndexSize", "MatRecSize", "0"));
  auto engine =
      std::make_shared<CMatSrCls>(MatSearchSetup{app->m_szMatMedPath, recordSize, app->Tables().m_matMedTables, {}});
  // The services stay empty, as this scene starts no search and runs no filter.
  CSearchMatMedDlg dialog(engine, app->Tables().m_matMedTables, {});
  dialog.show();
  QTest::keyClicks(dialog.SearchFor(), "anx");
  dialog.OnOperator("Ln");
  QTest::keyClicks(dialog.SearchFor(), "fear");
  // Adds the first and third remedies, each made current first, because OnAddRemedy takes the
  // current row.
  for (int row : {0, 2}) {
    dialog.RemedyList()->setCurrentRow(row);
    dialog.OnAddRemedy();
  }
  platform::SaveGalleryShot(dialog, "lumetra_materiamedica_search_dialog", 900, 640);
}

}  // namespace
}  // namespace lumetra
