#pragma once
// What the patient dialogs need of the program: the case session whose patient they choose or create, the
// patient database, the data root (for the case file's path), the main frame's Previous Patients list and
// the help file.
#include <filesystem>
#include <functional>
#include <string>

#include "suite/cases/CaseSession.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QPushButton;

namespace suite {

struct PatientDialogContext {
  CaseSession& session;
  platform::db::Database& db;
  std::filesystem::path dataRoot;
  // Adds the session's current patient to the Previous Patients list; may be empty.
  std::function<void()> addPreviousPatient = {};
  // Opens a help topic; may be empty.
  std::function<void(unsigned long topic)> showHelp = {};
  // The abbreviation of a remedy number, for the drug lists; may be empty.
  std::function<std::string(int remedy)> abbreviation = {};
  // Where the programs a case package carries are built; empty: beside the running program.
  std::filesystem::path programFolder = {};
  // Runs Select Physician, after the active physician was found deleted; may be empty.
  std::function<void()> choosePhysician = {};
  // Before a patient is opened: finishes or undoes what a command broken off left of his files; false (after
  // saying why) when he cannot be opened now. May be empty.
  std::function<bool(long regNo)> meetPatient = {};
};

// A push button of the patient dialogs, found by `name`, with a tool tip; it is never the default button.
QPushButton* MakeDialogButton(const char* text, const char* name, const char* tip);

}  // namespace suite
