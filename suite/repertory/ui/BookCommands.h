#pragma once
// The commands of the book view that the program serves itself: recording the selected rubric, repertorising,
// opening a remedy's materia medica and help. The main program gives each book view an implementation; a
// view without one shows these buttons disabled.
#include <string>

namespace suite {

// The selected rubric as the view hands it over for recording.
struct BookRubric {
  std::string compSymp;  // the full symptom text
  std::string remedyBytes;
  int level = 2;
  int bookCode = 0;
  int fileNumber = 0;
  std::string chapterPath;  // the chapter's path without extension
  std::string bookKind;     // the kind of book the view shows (ChapterIdentity::bookKind)
};

class BookCommands {
 public:
  virtual ~BookCommands() = default;
  // Record Rubric: the checks, the filing and the saving of the case; false when the rubric was refused.
  virtual bool RecordRubric(const BookRubric& rubric) = 0;
  // Repertorise: refuses an empty case, else dates the visit today and runs the repertorisation.
  virtual void Repertorise() = 0;
  // Opens the topic of the remedy `abbreviation` in the materia medica book `book`; false when the book has
  // no such topic.
  virtual bool OpenMateriaMedica(const std::string& book, const std::string& abbreviation) = 0;
  // Opens the program's help: command 1 with the contents' data, 15 with a topic.
  virtual void Help(unsigned long data, int command) = 0;
};

}  // namespace suite
