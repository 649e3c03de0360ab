#include "lumetra/shell/ui/LumetraBookCommands.h"

#include "lumetra/cases/RecordRubric.h"
#include "lumetra/repertory/BookChapter.h"
#include "platform/base/Prompt.h"

namespace lumetra {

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
  // The repertorisation views show the case as it was; they are closed and opened again later.
  m_workspace.PostCloseView(kRepView);
  m_workspace.PostCloseView(kQuickRep);

  RubricToRecord record;
  record.text = rubric.compSymp;
  record.remedyBytes = rubric.remedyBytes;
  record.level = rubric.level;
  record.book = rubric.bookCode;
  record.kind = ClassOfFileNumber(rubric.fileNumber);
  record.sourceCaption = rubric.chapterPath;
  if (HoldsSampleRubric(m_workspace.m_strBookViewCaption, rubric.compSymp)) record.ownRefusal = kSampleSymptom;
  RecordedCase& rc = m_session.Case();
  const std::vector<std::string> refusals = lumetra::RecordRubric(rc, record, m_messages);
  if (!refusals.empty()) {
    for (const std::string& text : refusals) platform::Prompt(text);
    return false;
  }
  if (!rc.speedCase) m_session.SaveCase();
  return true;
}

void LumetraBookCommands::Repertorise() {
  if (m_session.Case().RecordedCount() == 0) {
    platform::Prompt("No Symptom recorded, Please record symptoms first");
    return;
  }
  m_session.Case().caseDate = m_session.m_szToday;
  if (m_repertorise) m_repertorise();
}

}  // namespace lumetra
