#pragma once
// Opening the Recorded Symptoms List. Every opener (the Symptom List command, the book view and the other
// views with a Symptom List button) calls RunRecordedSymptomsList, or runs the command target
// kSymptomListTarget that the program registers for it.
#include "suite/patients/ui/SymptomListContext.h"
#include "suite/repertory/ui/SharedTargets.h"

class QWidget;

namespace suite {

// Whether the list has anything to show: recorded or deleted symptoms.
bool HasSymptomsToList(const RecordedCase& rc);

// Runs the dialog at `initialPosition`; when it ended with All Rep or Graph, runs that target afterwards.
void RunRecordedSymptomsList(SymptomListContext& context, int initialPosition, QWidget* parent = nullptr);

}  // namespace suite
