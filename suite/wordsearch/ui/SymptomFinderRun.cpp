/*
 * Runs the symptom search for the user interface and reports its messages; a second function adds
 * the host's display of the rubric found.
 */
#include "suite/wordsearch/ui/SymptomFinderRun.h"

#include <QApplication>

#include "platform/base/Prompt.h"

namespace suite {

FindSymptomResult SearchSymptom(WordToolsHost& host, const std::string& line, const std::string& chapter,
                                std::string_view notFound, FindFirstIn firstIn) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FindSymptomResult result;
  // Without an engine the result keeps its defaults apart from this one message, which is prompted
  // like the search's own.
  if (CRepSrCls* engine = host.FinderEngine())
    result = FindSymptom(host.DataRoot(), *engine, line, chapter, notFound, firstIn);
  else
    result.messages.push_back("Insufficient Memory for pSrCls");
  // Restored before the prompts, which would otherwise appear under the wait cursor.
  QApplication::restoreOverrideCursor();
  for (const auto& message : result.messages) platform::Prompt(message);
  return result;
}

bool RunFindSymptom(WordToolsHost& host, const std::string& line, const std::string& chapter,
                    std::string_view notFound) {
  // Checked first, so a host unable to show a rubric gets neither search nor message.
  if (!host.CanShowRubric()) return false;
  const FindSymptomResult result = SearchSymptom(host, line, chapter, notFound);
  // The go-to request is made only now that a rubric was chosen.
  if (result.found) host.ShowRubric(result.chapterPath, result.rubric);
  return result.found;
}

}  // namespace suite
