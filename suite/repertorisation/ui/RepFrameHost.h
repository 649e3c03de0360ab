#pragma once
// What the repertorisation view needs of the main window: its two palettes, the switch to full screen (whose
// state the main window alone keeps), the status bar, the Magnify check mark, help, and the book views that
// Open Chapter shows. The main program gives the view an adapter over its frame and workspace.
#include <QColor>
#include <QString>
#include <memory>
#include <string>

#include "suite/repertory/RepSrCls.h"

namespace suite {

class RepFrameHost {
 public:
  virtual ~RepFrameHost() = default;
  virtual void ShowMethodsBar(bool show) = 0;
  virtual void ShowFullScreenBar(bool show) = 0;
  // The main window's own "Full Screen" switch.
  virtual void EnterFullScreen() = 0;
  virtual bool IsFullScreenMode() const = 0;
  // Pane 0 gets `text` (with the view's icon when `icon`), panes 1 and 2 are emptied.
  virtual void SetStatus(const QString& text, bool icon) = 0;
  // Pane `pane` of the status bar gets `text` (painted at once), the others stay.
  virtual void SetPaneText(int pane, const QString& text) {
    (void)pane;
    (void)text;
  }
  virtual void SetMagnifyChecked(bool checked) = 0;
  // The program's background colour of forms and lists.
  virtual QColor Background() const = 0;
  // The program's help on a context number (command 15) or its contents (command 1).
  virtual void Help(unsigned long context, int command) = 0;
  // A word-search engine of the data root, for Open Chapter; nullptr when the program has none.
  virtual std::unique_ptr<CRepSrCls> MakeSearchEngine() = 0;
  // Shows rubric `rubric` (from 1) of chapter file `fileNumber` in a book view: the chapter's open view is
  // brought forward, else one is opened. `rubric` 0 withdraws an earlier request.
  virtual void ShowChapterAt(int fileNumber, int rubric) = 0;
  // Whether the remedy relations list the remedy (abbreviation).
  virtual bool HasDrugRelations(const std::string& remedy) = 0;
  // Which view's result the analysis windows (symptom covered, drug list, graphs) read next, and that the graph
  // is of the result.
  virtual void SetAnalysisSource(bool quickRep) { (void)quickRep; }
};

}  // namespace suite
