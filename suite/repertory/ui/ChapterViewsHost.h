#pragma once
// What the chapter picker and the quick symptom finder need of the program they live in: the registry and
// the command targets, the status bar, the lists of chapters the next windows open and the open book views,
// showing a rubric in a book view, the remembered quick search, and the little they do with the current case. The main
// program implements it over its workspace, tables and case session.
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/repertory/ChapterPicker.h"
#include "suite/repertory/ui/BookViewHost.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/ViewRegistry.h"

namespace suite {

class CRepSrCls;

// What the finder hands over to be recorded.
struct FinderRecord {
  std::string text;  // the symptom text
  std::string remedyBytes;
  int level = 2;
  int bookCode = 0;
  int chapterPosition = 0;  // the chapter's file number, which gives the symptom's class
  std::string chapterPath;  // the chapter file the rubric comes from
};

class ChapterViewsHost {
 public:
  virtual ~ChapterViewsHost() = default;

  virtual platform::ViewRegistry& Views() = 0;
  virtual platform::CommandTargets& Targets() = 0;
  virtual std::filesystem::path DataRoot() const = 0;
  virtual std::unique_ptr<CRepSrCls> CreateSearchEngine() = 0;
  virtual void SetPaneText(int pane, const std::string& text) = 0;
  // Shows the chapter picker's picture in the first status pane, or takes it away.
  virtual void SetPaneIcon(bool shown) { (void)shown; }
  virtual void Help(int topic) = 0;
  virtual void OpenView(int kind) = 0;

  // ---- Chapter picker
  // The lists the picked chapters go to, by their use (ChapterPickerOpening::chapterUse).
  virtual PickedLists Picked(int chapterUse) = 0;
  // The open book views, by the number of their chapter in the book-view lists.
  virtual std::vector<QPointer<QWidget>>& BookViews() = 0;
  virtual void SetUnlistChapters(bool unlist) = 0;
  // Takes the picked chapters that no book view shows out of the lists, when the picker goes.
  virtual void ForgetUnopenedChapters() {}
  // The file number of a chapter file ("hvmind.new") in the chapter descriptions.
  virtual std::optional<int> FileNumberOf(const std::string& fileName) = 0;
  // Shows rubric `rubric` (1-based) of the chapter "<book folder>\<file>.new" in its book view: the open one
  // comes forward, else the chapter opens in a new one.
  virtual void ShowChapterAt(const std::string& shortPath, int rubric) = 0;
  // Makes the open book view of the chapter "<book folder>\<file>.new" the active window; nothing when no book
  // view shows it.
  virtual void BringChapterForward(const std::string& shortPath) { (void)shortPath; }

  // ---- Quick symptom finder
  // The book and chapter of the last quick search ("Haverell->Mind"); empty before the first.
  virtual std::string& LastQuickSearch() = 0;
  virtual void SetCurrentChapterPath(const std::string& shortPath) = 0;
  virtual int RecordedCount() const = 0;
  virtual int DeletedCount() const = 0;
  // Files the rubric in the current case (saving it unless it is a speed case); the refusals, in order.
  virtual std::vector<std::string> Record(const FinderRecord& rubric) = 0;
  virtual void CloseRepertorisationViews() = 0;
  virtual void Repertorise() = 0;
};

}  // namespace suite
