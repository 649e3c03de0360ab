#pragma once
// Prints a list of recorded symptoms and saves it as a text file, as the symptom-list dialogs offer it: the
// page plan and the file's contents come from SymptomListPages.h.
#include <string>
#include <vector>

#include "lumetra/patients/SymptomListPages.h"

class QWidget;

namespace lumetra {

// Asks for the printer (through the modal runner) and prints; a cancelled dialog shows "Error during Printer
// Setup". Returns true when the list was printed.
bool PrintSymptomList(QWidget* parent, const SymptomListHeading& heading, const std::vector<std::string>& symptoms);

// Asks for a text file (through the modal runner); an empty path when cancelled.
std::string AskSymptomListFile(QWidget* parent, const std::string& defaultName);
// Writes the file; "Error creating file, aborting saving" when it cannot be written. True when written.
bool SaveSymptomListFile(const std::string& path, const std::string& contents);

}  // namespace lumetra
