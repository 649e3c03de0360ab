/*
 * Answers three menu commands. Each handler captures the application by reference, so the
 * application must outlive any call made through the command table. The options handler gathers
 * paths, extra pages, the word map and two callbacks into one context, which it hands over to a
 * modal sheet.
 */
#include "lumetra/shell/ui/OptionsAboutCommands.h"

#include "suite/repertory/ui/KestromView.h"
#include "lumetra/shell/ui/AllOptions.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraAbout.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/QuoteOfDayDlg.h"
#include "platform/base/Profile.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;

namespace {
constexpr int kHelpByContext = 15;
}  // namespace

void OnOptions(CLumetraApp& app) {
  OptionsContext context;
  context.dataRoot = app.m_szDataPath;
  context.settingsFile = platform::SettingsFilePath();
  context.programProfile = ProgramProfilePath();
  context.morePages = app.m_optionsPages;
  context.words = &app.Tables().m_mapAmericanWords;
  // The context points at the application's own word map, so the reload frees that map and fills
  // it again in place, in this order.
  context.reloadWords = [&app] {
    app.Tables().FreeAmericanWords();
    app.Tables().LoadAmericanWords();
  };
  context.showHelp = [&app](unsigned long topic) { app.WinHelp(topic, kHelpByContext); };
  // The context is moved from here and must not be read afterwards.
  CAllOptions sheet(std::move(context), app.MainFrame());
  platform::RunModal(sheet);
}

void OnAbout(CLumetraApp& app) {
  controls::CAboutDlg about(LumetraAboutContent(), app.MainFrame());
  platform::RunModal(about);
}

void ServeOptionsAboutCommands(platform::CommandTable& table, CLumetraApp& app) {
  table.SetHandler(cmd::kOptions, [&app] { OnOptions(app); });
  table.SetHandler(cmd::kAbout, [&app] { OnAbout(app); });
  table.SetHandler(cmd::kQuoteOfTheDay, [&app] { OnQuoteOfDay(app); });
}

}  // namespace lumetra
