#pragma once
// View > Options, Help > About and Help > Quote Of The Day.
namespace platform {
class CommandTable;
}

namespace lumetra {

class CLumetraApp;

void ServeOptionsAboutCommands(platform::CommandTable& table, CLumetraApp& app);

// View > Options: the sheet over the program's data root, settings and word pairs.
void OnOptions(CLumetraApp& app);
void OnAbout(CLumetraApp& app);

}  // namespace lumetra
