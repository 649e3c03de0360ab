#pragma once
// The application's commands of the main menu besides the patient commands: the speed case, the
// repertorisations, Rubric Selection, the books the user makes, the display type, the sibling programs and
// the commands that wait for the dialog or view another part of the program registers as their target.
#include <string>

#include "lumetra/shell/ui/MainCommands.h"

namespace platform {
class CommandTable;
}

namespace lumetra {

class CLumetraApp;

// Serves the commands above and the enabling rules of the application (AppCommandEnabled).
void ServeAppCommands(platform::CommandTable& table, CLumetraApp& app);

// What the enabling rules look at now.
AppCommandState CurrentCommandState(CLumetraApp& app);

void OnSpeedCase(CLumetraApp& app);
void OnSaveSpeedCase(CLumetraApp& app);
// Opens the chapter picker anew for the purpose (ChapterPickerOpening).
void OnRubricSelection(CLumetraApp& app, int purposeCode = 0);
void OnQuickRepertory(CLumetraApp& app);
void OnSearchRepertory(CLumetraApp& app);

}  // namespace lumetra
