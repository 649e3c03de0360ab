/*
 * Sets up the search's wait window, giving its base one step more than the books, so 5 books pass
 * 6, and a fixed size.
 */
#include "folvane/search/ui/SearchWaitDlg.h"

#include "folvane/shell/ProgramName.h"
#include "platform/gui/QtText.h"

namespace folvane {

CSearchWaitDlg::CSearchWaitDlg(int books, const std::string& query, QWidget* parent)
    : controls::CPleaseWaitDlg(books + 1, platform::ToQString("Searching for " + query), kProgramName, parent) {
  setObjectName("CSearchWaitDlg");
  SetWaitingText("Searching   Please Wait....");
  setFixedSize(279, 67);  // 186 x 41 dialog units
}

}  // namespace folvane
