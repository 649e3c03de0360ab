#pragma once
// The case commands of the main program's book views: Record Rubric files the rubric in the current case
// and saves it at once unless it is a speed case; Repertorise hands over to the repertorisation; Materia
// Medica opens the remedy's topic of a materia medica book.
#include <string>

#include "suite/cases/RecordRubric.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/repertory/ui/BookCommands.h"
#include "suite/dataroot/MatMedOpening.h"

namespace lumetra {
using namespace suite;

class CLumetraApp;

// Adds the first topic of the topic table whose book is `book` and whose title is the remedy `abbreviation` (both
// without regard to case) to the open list, under its topic number, and marks it chosen. False when the table has
// no such topic.
bool QueueRemedyTopic(MatMedTables& tables, MatMedOpenList& list, const std::string& book,
                      const std::string& abbreviation);

class LumetraBookCommands : public BookCommands {
 public:
  // `messages` word the refusals of Record Rubric.
  explicit LumetraBookCommands(CLumetraApp& app, RecordMessages messages = {})
      : m_app(app), m_messages(std::move(messages)) {}

  bool RecordRubric(const BookRubric& rubric) override;
  void Repertorise() override;
  bool OpenMateriaMedica(const std::string& book, const std::string& abbreviation) override;
  void Help(unsigned long data, int command) override;

 private:
  CLumetraApp& m_app;
  RecordMessages m_messages;
};

}  // namespace lumetra
