#pragma once
// What a book view needs of the program it lives in: the view registry, the remedy table, the chapter descriptions and layout cells, the lists of open chapters,
// the little it shows of the current case, and the command targets its commands hand over to. The main
// program implements it over its workspace, tables and case session.
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "suite/repertory/BookChapter.h"
#include "suite/repertory/LayoutCell.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/ViewRegistry.h"

namespace suite {

class CRemedyTable;

class BookViewHost {
 public:
  virtual ~BookViewHost() = default;

  virtual platform::ViewRegistry& Views() = 0;
  // The remedy table, or nullptr when none is loaded.
  virtual const CRemedyTable* RemedyTable() = 0;
  // The description of a chapter file ("hvmind.new"), when the chapter descriptions list it.
  virtual std::optional<ChapterDescription> DescribeChapter(const std::string& fileName) = 0;
  // The kind of book being opened ("User Repertory", ...; empty for an installed book); the view keeps it.
  virtual std::string BookViewCaption() = 0;
  virtual std::vector<LayoutCell>& LineCells() = 0;    // 24
  virtual std::vector<LayoutCell>& RemedyCells() = 0;  // 18
  // A book view shows the chapter file `newPath` (as the program listed it), and closes.
  virtual void BookViewOpened(const std::string& newPath, QWidget* view) = 0;
  virtual void BookViewClosed(const std::string& newPath, QWidget* view) = 0;
  // "Speed Case", or the open patient's name.
  virtual std::string CaseName() = 0;
  virtual int RecordedCount() = 0;
  virtual int DeletedCount() = 0;
  // Whether the remedy relations list the remedy.
  virtual bool HasDrugRelations(const std::string& abbreviation) = 0;
  // Whether the keynotes index lists the remedy.
  virtual bool HasKeynotes(const std::string& abbreviation) = 0;

  // The targets the view's commands run (SharedTargets.h and the view kinds): a command is enabled while
  // its target is registered.
  virtual platform::CommandTargets& Targets() = 0;
  // The quick symptom finder starts on this "book->chapter" text (empty: its default chapter).
  virtual void SetLastQuickSearch(const std::string& bookChapter) = 0;
  // Closes the repertorisation views (kinds 3 and 15), whose case changed, once the event loop runs.
  virtual void PostCloseRepertorisationViews() = 0;
};

}  // namespace suite
