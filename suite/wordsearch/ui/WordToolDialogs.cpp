/*
 * Looks a rubric's words up once, then hands the entries to the dialog for the mode, creating it
 * on first use and reloading it afterwards. The dialogs are held through QPointer, so one that
 * deletes itself leaves a null slot and is made anew on the next request.
 */
#include "suite/wordsearch/ui/WordToolDialogs.h"

#include "platform/base/Prompt.h"
#include "platform/gui/ModelessDialog.h"

namespace suite {

// The dialogs are created without a parent, so they are deleted here; a slot already null is
// harmless to delete.
WordToolDialogs::~WordToolDialogs() {
  delete m_pCrossRefDlg.data();
  for (QPointer<CWordToolDlg>* dialog : {&m_pSimilarWordsDlg, &m_pSynonymsDlg, &m_pThemesDlg}) delete dialog->data();
}

// Any mode other than the first two falls through to Themes, so ShowWordTool handles cross
// references before it asks for a slot.
QPointer<CWordToolDlg>& WordToolDialogs::Slot(int mode) {
  if (mode == kSimilarWordsTool) return m_pSimilarWordsDlg;
  if (mode == kSynonymsTool) return m_pSynonymsDlg;
  return m_pThemesDlg;
}

CWordToolDlg* WordToolDialogs::WordToolDialog(int mode) const {
  return const_cast<WordToolDialogs*>(this)->Slot(mode).data();
}

int WordToolDialogs::ShowWordTool(int mode, const WordToolRequest& request, const std::string& setName) {
  const std::string& rubricText = request.rubricText;
  CCrossRefFile lookup(rubricText);
  int found = 0;
  try {
    found = lookup.Lookup(m_host.DataRoot(), setName);
  } catch (const LookupError& e) {
    platform::Prompt(e.text, platform::PromptButtons::Ok, platform::PromptIcon::None, e.caption);
    return 0;
  }
  if (found == 0) {
    if (mode != kSearchWidening) platform::Prompt(NotAvailableText(mode));
    return 0;
  }
  if (mode == kCrossReferenceTool) {
    // The dialog shown again is set up for this rubric, as the other word tools are.
    if (m_pCrossRefDlg)
      m_pCrossRefDlg->Load(rubricText, setName, lookup.TakeEntries(), request.chapterPath);
    else
      m_pCrossRefDlg = new CCrossRefDlg(m_host, rubricText, setName, lookup.TakeEntries(), request.chapterPath);
    platform::ShowModeless(*m_pCrossRefDlg);
  } else if (mode != kSearchWidening) {
    // A reference, so the assignment below stores the new dialog in the member itself.
    QPointer<CWordToolDlg>& dialog = Slot(mode);
    if (!dialog) {
      if (mode == kSimilarWordsTool)
        dialog = new CSimilarWordsDlg(m_host);
      else if (mode == kSynonymsTool)
        dialog = new CSynonymsDlg(m_host);
      else
        dialog = new CThemesDlg(m_host);
    }
    // A dialog shown again is set up for the new rubric, never left with the words of the last one.
    if (dialog->Load(rubricText, setName, lookup.TakeEntries(), request.chapterPath) || mode == kThemesTool) {
      platform::ShowModeless(*dialog);
    }
  }
  // Reports the look-up, not the display: search widening also returns 1 though it opens no
  // dialog.
  return 1;
}

}  // namespace suite
