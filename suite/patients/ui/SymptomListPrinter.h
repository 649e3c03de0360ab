#pragma once
// Prints a list of recorded symptoms with its patient heading (page plan: suite/cases/SymptomListPages.h), and
// saves its text file. The print and file dialogs run through the modal runner; cancelling prints or saves
// nothing and says nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/SymptomListPages.h"

class QPrinter;
class QWidget;

namespace suite {

// Asks for a printer and prints; false when nothing was printed (cancelled, or a failure that was shown).
bool PrintSymptomList(const std::vector<std::string>& symptoms, const SymptomPrintHeading& heading, QWidget* parent);
// Prints on a printer already chosen; false after showing a failure.
bool PrintSymptomListOn(QPrinter& printer, const std::vector<std::string>& symptoms,
                        const SymptomPrintHeading& heading);

// Asks where to save the symptom list as text ("SymptomList.txt" proposed); nothing when cancelled.
std::optional<std::filesystem::path> AskSymptomListPath(QWidget* parent);
// Writes the text file whole; shows "Error creating file, aborting saving" and returns false when it cannot.
bool WriteSymptomListFile(const std::filesystem::path& path, const std::string& contents);

}  // namespace suite
