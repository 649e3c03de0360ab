#pragma once
// The word-tool dialogs the program holds, each at most once, and the look-up that opens them: the words of a
// rubric are looked up in a dictionary set and, by the word-tool mode, the matching dialog is shown.
#include <QPointer>
#include <string>

#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/ui/CrossRefDlg.h"
#include "suite/wordsearch/ui/WordToolDlg.h"
#include "suite/wordsearch/ui/WordToolsHost.h"

namespace suite {

// What a word tool is opened for: the rubric whose words are looked up, and the chapter ("<book folder>\<chapter
// file>", "HAVERELL\hvmind.new") whose rubrics Find Symptom looks in first.
struct WordToolRequest {
  std::string rubricText;
  std::string chapterPath;
};

class WordToolDialogs {
 public:
  explicit WordToolDialogs(WordToolsHost& host) : m_host(host) {}
  ~WordToolDialogs();
  WordToolDialogs(const WordToolDialogs&) = delete;
  WordToolDialogs& operator=(const WordToolDialogs&) = delete;

  // Looks the words of the request's rubric up in the set and shows the dialog of `mode`, set up for this request
  // (the one that exists, else a new one).
  // Tells the user when nothing was found or a file cannot be read. Returns 1 when at least one word found an
  // entry, else 0.
  int ShowWordTool(int mode, const WordToolRequest& request, const std::string& setName);

  CCrossRefDlg* CrossRefDialog() const { return m_pCrossRefDlg; }
  CWordToolDlg* WordToolDialog(int mode) const;

 private:
  QPointer<CWordToolDlg>& Slot(int mode);

  WordToolsHost& m_host;
  QPointer<CCrossRefDlg> m_pCrossRefDlg;
  QPointer<CWordToolDlg> m_pSimilarWordsDlg;
  QPointer<CWordToolDlg> m_pSynonymsDlg;
  QPointer<CWordToolDlg> m_pThemesDlg;
};

}  // namespace suite
