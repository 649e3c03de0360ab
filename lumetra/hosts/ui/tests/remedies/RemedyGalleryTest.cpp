// Screenshots of the Drug List, the Symptom Covered dialog and the Full Remedy List on a sample case.
#include "suite/remedies/ui/DrugListDlg.h"
#include "lumetra/hosts/ui/tests/remedies/AnalysisDialogsTestSupport.h"
#include "suite/repertorisation/ui/SymCoveredDlg.h"
#include "platform/gui/Gallery.h"

namespace lumetra::testing {
using namespace suite;
namespace {

class RemedyGallery : public AnalysisFixture {};

TEST_F(RemedyGallery, DrugListSymptomCoveredAndFullRemedyList) {
  CRepView* view = SampleCase();
  ASSERT_NE(view, nullptr);
  platform::ScriptedModalRunner runner;
  std::vector<QString> shots;
  // Returns the script for one dialog. The inner lambda runs after shoot has returned, so it
  // copies the name and refers only to the vector, which outlives the runner's use of it.
  const auto shoot = [&shots](const char* name) {
    return [&shots, name](QDialog& d) {
      // The cast gives null for the other two dialogs, so the click happens only in the drug list.
      if (auto* drugs = qobject_cast<CDrugListDlg*>(&d)) drugs->ClickItem(2);
      platform::SaveGalleryShot(d, name);
      shots.push_back(d.objectName());
      return int(QDialog::Accepted);
    };
  };
  // A script has to be queued before the command, because the command runs its dialog modally and
  // returns only when the script has answered it.
  runner.Queue(shoot("lumetra_drug_list"));
  view->OnRemedyCommand(remedycmd::kDrugList);
  view->SelectRemedy(1);
  runner.Queue(shoot("lumetra_symptom_covered"));
  view->OnFormButton(CRepView::kCoveredButton);
  view->SelectSymptom(2);
  runner.Queue(shoot("lumetra_full_remedy_list"));
  view->OnSymptomCommand(repcmd::kFullSymptom);
  // The names also prove the order and that no command was silently ignored.
  EXPECT_EQ(shots, (std::vector<QString>{"CDrugListDlg", "CSymCoveredDlg", "CFullRemedyListDlg"}));
}

}  // namespace
}  // namespace lumetra::testing
