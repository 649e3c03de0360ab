/*
 * Runs the symptom list dialog and then the command it ended with. The request is copied out of
 * the dialog, whose block ends before a target is executed, so the dialog is already destroyed
 * when the next window opens.
 */
#include "suite/patients/ui/SymptomListRunner.h"

#include "suite/patients/ui/CRecordedSymptomsDlg.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/ModalRunner.h"

namespace suite {

// A case whose symptoms were all deleted still counts, since the list shows deleted ones too.
bool HasSymptomsToList(const RecordedCase& rc) { return rc.RecordedCount() > 0 || rc.HasDeleted(); }

void RunRecordedSymptomsList(SymptomListContext& context, int initialPosition, QWidget* parent) {
  CRecordedSymptomsDlg::Request request = CRecordedSymptomsDlg::Request::None;
  {
    CRecordedSymptomsDlg dialog(context, initialPosition, parent);
    platform::RunModal(dialog);
    request = dialog.PendingRequest();
  }
  // Without targets the request is dropped.
  if (!context.targets) return;
  if (request == CRecordedSymptomsDlg::Request::AllRep)
    context.targets->Execute(kAllRepertoriesSearchTarget, kAllRepButton, SymptomSelection(context.allRepQuery, 0));
  else if (request == CRecordedSymptomsDlg::Request::Graph)
    context.targets->Execute(kMiasmGraphTarget, kGraphButton);
}

}  // namespace suite
