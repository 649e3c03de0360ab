#include "lumetra/shell/ui/LumetraBookCommands.h"

#include "suite/cases/RecordRubric.h"
#include "suite/repertory/BookChapter.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"

namespace lumetra {
using namespace suite;

namespace {

constexpr char kSampleSymptom[] = "Selected symptom is Sample Symptom";

// The books the user makes come with two sample rubrics that are not to be recorded.
bool HoldsSampleRubric(const std::string& bookViewCaption, const std::string& text) {
  const bool userMade = bookViewCaption == kCuredSymptomCaption || bookViewCaption == kMatMedRepertoryCaption ||
                        bookViewCaption == kCombinedSymptomCaption;
  return userMade && HoldsSampleRubricText(text);
}

}  // namespace

bool LumetraBookCommands::RecordRubric(const BookRubric& rubric) {
  if (IsSampleRubricText(rubric.compSymp)) {
    platform::Prompt(kSampleSymptom);
    return false;
  }
  RubricToRecord record;
  record.text = rubric.compSymp;
  record.remedyBytes = rubric.remedyBytes;
  record.level = rubric.level;
  record.book = rubric.bookCode;
  record.kind = ClassOfFileNumber(rubric.fileNumber);
  record.sourceCaption = rubric.chapterPath;
  if (HoldsSampleRubric(rubric.bookKind, rubric.compSymp)) record.ownRefusal = kSampleSymptom;
  CaseSession& session = m_app.Session();
  RecordedCase& rc = session.Case();
  const std::vector<std::string> refusals = lumetra::RecordRubric(rc, record, m_messages);
  // The repertorisation views show the case as it was; they are closed and opened again later. A Record refused
  // because the visit shown for reading could not be given back leaves them, as the case, as they were.
  if (!session.HoldsReading()) {
    LumetraWorkspace& workspace = m_app.Workspace();
    workspace.PostCloseView(kRepView);
    workspace.PostCloseView(kQuickRep);
  }
  if (!refusals.empty()) {
    for (const std::string& text : refusals) platform::Prompt(text);
    return false;
  }
  session.SaveKeepingChanges();
  return true;
}

void LumetraBookCommands::Repertorise() {
  CaseSession& session = m_app.Session();
  if (session.Case().RecordedCount() == 0) {
    platform::Prompt("No Symptom recorded, Please record symptoms first");
    return;
  }
  m_app.OnRepertorisation();
}

bool QueueRemedyTopic(MatMedTables& tables, MatMedOpenList& list, const std::string& book,
                      const std::string& abbreviation) {
  for (auto& [number, topic] : tables.topics) {
    if (!platform::EqualsNoCase(topic.book, book) || !platform::EqualsNoCase(topic.topic, abbreviation)) continue;
    std::optional<MatMedOpenRequest> request = MakeOpenRequest(tables, number);
    if (!request) return false;
    topic.chosen = true;
    list[number] = *request;
    return true;
  }
  return false;
}

bool LumetraBookCommands::OpenMateriaMedica(const std::string& book, const std::string& abbreviation) {
  TopicOpening opening;
  if (!QueueRemedyTopic(m_app.Tables().m_matMedTables, opening.topics, book, abbreviation)) return false;
  m_app.OpenMatMedBook(std::move(opening));
  return true;
}

void LumetraBookCommands::Help(unsigned long data, int command) { m_app.WinHelp(data, command); }

}  // namespace lumetra
