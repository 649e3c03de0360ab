#pragma once
// Prints a list of recorded symptoms with its patient heading (page plan: lumetra/cases/SymptomListPages.h).
// The print dialog runs through the modal runner; cancelling it prints nothing and says nothing.
#include <string>
#include <vector>

#include "lumetra/cases/SymptomListPages.h"

class QPrinter;
class QWidget;

namespace lumetra {

// Asks for a printer and prints; false when nothing was printed (cancelled, or a failure that was shown).
bool PrintSymptomList(const std::vector<std::string>& symptoms, const SymptomPrintHeading& heading, QWidget* parent);
// Prints on a printer already chosen; false after showing a failure.
bool PrintSymptomListOn(QPrinter& printer, const std::vector<std::string>& symptoms,
                        const SymptomPrintHeading& heading);

}  // namespace lumetra
