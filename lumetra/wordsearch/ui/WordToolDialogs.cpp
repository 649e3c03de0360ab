/*
 * Runs the dictionary lookup behind a word tool and tells the caller whether it found anything,
 * showing the Cross References dialog in that tool's mode.
 */
#include "lumetra/wordsearch/ui/WordToolDialogs.h"

#include "platform/base/Prompt.h"

namespace lumetra {

WordToolDialogs::~WordToolDialogs() { delete m_pCrossRefDlg.data(); }

int WordToolDialogs::ShowWordTool(int mode, const std::string& rubricText, const std::string& setName) {
  CCrossRefFile lookup(rubricText);
  int found = 0;
  try {
    found = lookup.Lookup(m_host.DataRoot(), setName);
  } catch (const LookupError& e) {
    // A failed lookup is reported here and gives 0, the same result as finding nothing.
    platform::Prompt(e.text, platform::PromptButtons::Ok, platform::PromptIcon::None, e.caption);
    return 0;
  }
  if (found == 0) {
    // A widening search gets no message and sees just the 0.
    if (mode != kSearchWidening) platform::Prompt(NotAvailableText(mode));
    return 0;
  }
  if (mode == kCrossReferenceTool) {
    if (!m_pCrossRefDlg) m_pCrossRefDlg = new CCrossRefDlg(m_host, rubricText, setName, lookup.TakeEntries());
    m_pCrossRefDlg->show();
    m_pCrossRefDlg->raise();
  }
  return 1;
}

}  // namespace lumetra
