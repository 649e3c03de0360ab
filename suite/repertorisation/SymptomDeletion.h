#pragma once
// Deleting a recorded symptom from the current case: the record moves to the case's deleted lists, later
// positions move down by one, and the first clipboard entry with the same text goes too. The case is not saved.
#include "suite/repertorisation/RepWorkingLists.h"

namespace suite {

// Takes the symptom at case position `position` out of the case's lists, later positions moving down by one;
// false when the position holds none.
bool RemoveRecordedSymptom(RecordedCase& recorded, int position);
// Deletes the symptom at case position `position`; false when the position holds none.
bool DeleteRecordedSymptom(RecordedCase& recorded, RepWorkingLists& lists, int position);
// The case position of a record, -1 when the case does not hold it.
int CasePositionOf(const RecordedCase& recorded, const RecordedSymptom* symptom);

}  // namespace suite
