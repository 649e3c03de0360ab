#pragma once
// Recording a rubric into the case: the checks every recording window runs (already recorded, no remedies,
// deleted before) and the filing of the symptom in the case's lists. The windows word their refusals
// differently, so each passes its own messages.
#include <string>
#include <vector>

#include "suite/cases/RecordedCase.h"

namespace suite {

inline constexpr int kRecordedRubricType = 26;

struct RubricToRecord {
  std::string text;  // the full symptom text: the book's caption and the rubric's path
  std::string remedyBytes;
  int level = 2;
  int book = 0;  // book code
  char kind = kClassParticular;
  std::string sourceCaption;  // the chapter the rubric was recorded from
  std::string ownRefusal;     // a check of the caller's own that failed (empty: none); it comes last
};

struct RecordMessages {
  std::string alreadyRecorded = "This Symptom is already recorded";
  std::string noRemedy = "This symptom does not have any remedy";
  std::string deleted =
      "This symptom is already present in Deleted symptom list.\r\nPlease undelete it from that list.";
};

// The class of a symptom recorded from the chapter with this file number: 0 and 500 mind, 15, 24, 25 and 501
// generalities, any other particular.
char ClassOfFileNumber(int fileNumber);

// Asks the case's beforeRecord first (an earlier visit shown for reading gives way to today's; when it cannot, its
// refusal is the only one and nothing is filed). Runs every check and
// returns the refusals in order (one per recorded symptom of the same text, compared
// without regard to case; no remedies; the first deleted symptom of the same text). Without a refusal the
// rubric is filed at the next position (the count of recorded symptoms) with type 26 and no miasm, and the
// case is marked changed; saving it is the caller's (a speed case has no file).
std::vector<std::string> RecordRubric(RecordedCase& recordedCase, const RubricToRecord& rubric,
                                      const RecordMessages& messages = {});

}  // namespace suite
