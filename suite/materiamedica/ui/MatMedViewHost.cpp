/*
 * Shared steps for views that come and go: counting topic views down, bringing back the dialog
 * they came from, opening the book list and adding a close command. TopicViewClosing only updates
 * the count and reports whether the dialog is due; showing it is left to ShowOriginDialog.
 */
#include "suite/materiamedica/ui/MatMedViewHost.h"

#include "platform/gui/MdiChildFrame.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"

namespace suite {

platform::TargetKey<void> OriginDialogTarget(OriginDialog dialog) {
  switch (dialog) {
    case OriginDialog::OpenMatMed: return kOpenMatMedDlgTarget;
    case OriginDialog::Favorites: return kFavoritesDlgTarget;
    case OriginDialog::RepToMatMed: return kRepToMatMedDlgTarget;
    case OriginDialog::GroupSymptom: return kGroupSymptomDlgTarget;
    case OriginDialog::None: break;
  }
  return {};
}

bool TopicViewClosing(MatMedViewHost& host) {
  MatMedViewState& state = host.ViewState();
  // The guard keeps the count from going below zero. With the restore flag set, a count of 2
  // becomes 1 and gives false; the next call reaches 0 and gives true.
  if (state.m_nMatMedViews > 0) --state.m_nMatMedViews;
  return state.m_nMatMedViews == 0 && state.m_bRestoreSearchDlg;
}

void ShowOriginDialog(MatMedViewHost& host) {
  if (host.ViewWorkspace().ClosingAllViews()) return;  // closed by the program itself
  if (const platform::TargetKey<void> target = OriginDialogTarget(DialogToReshow(host.ViewState())); target.IsSet())
    host.ViewWorkspace().Targets().Execute(target, 0);
}

void ShowBookList(MatMedViewHost& host) {
  platform::Bytes page;
  try {
    // The page is read in full before the copy is written, so a missing book list leaves the
    // existing SymStat.html untouched.
    page = platform::ReadFileBytes(platform::ResolveDataPath(host.DataRoot(), "MetMad\\Compare\\BookList.htm"));
  } catch (const platform::IoError&) {
    platform::Prompt("Cannot Open File");
    return;
  }
  try {
    platform::AtomicWriteFile(platform::ResolveDataPath(host.DataRoot(), "MetMad\\Compare\\SymStat.html"), page);
  } catch (const platform::IoError&) {
    platform::Prompt("Unable to open file. Please try again.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    return;
  }
  host.ViewWorkspace().OpenView(host.ProgramStyle().htmlView, HtmlPageRequest{2, "Book List", {}});
}

void AddCloseView(std::vector<platform::ViewCommand>& commands, int closeViewCommand, QWidget& view) {
  if (closeViewCommand == 0) return;
  // The view is captured by reference, so the command must not be run after the view is gone. Its
  // frame is looked up when the command runs, and without one nothing happens.
  commands.push_back({closeViewCommand,
                      [&view] {
                        if (platform::MdiChildFrame* frame = platform::MdiChildFrame::Of(&view))
                          frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
                      },
                      {}});
}

}  // namespace suite
