// Screenshots of the open materia medica dialog in book-first and remedy-first mode and of a section comparison.
#include <QListWidget>

#include "suite/materiamedica/ui/HtmalcmpView.h"
#include "suite/materiamedica/ui/OpenMatMedDlg.h"
#include "lumetra/hosts/ui/tests/materiamedica/MatMedUiFixture.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/gui/Gallery.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::mmtest;

namespace {

using OpenMatMedGallery = MatMedUiTest;

TEST_F(OpenMatMedGallery, DialogAndSectionComparison) {
  platform::ScriptedPrompter prompter;
  host->ShowOpenMatMedDlg("");
  COpenMatMedDlg& d = *host->OpenMatMedDlg();
  for (int row : {0, 1, 2}) {
    d.Remedies().setCurrentRow(row);
    d.OnAddToList();
  }
  d.SelectedList().setCurrentRow(1);
  platform::SaveGalleryShot(d, "matmed-open-dialog-books");

  // The plant filter, answered as if every plant of the book was kept.
  platform::TargetRegistration plant;
  plant.Register(app->Workspace().Targets(), RepKingdomFilterTarget(1),
                 [](int, FilterDialogRun* const& run) { run->accepted = true; });
  d.OnKingdomFilter(KingdomFilter::plant);
  d.Remedies().setCurrentRow(2);
  platform::SaveGalleryShot(d, "matmed-open-dialog-remedies");

  d.OnCompare();
  ASSERT_NE(app->Workspace().Views().Find(kHtmalcmpView), nullptr);
  platform::SaveGalleryShot(*frame, "matmed-section-comparison");
}

}  // namespace
