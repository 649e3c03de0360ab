// Lumetra, the repertory workbench.
#include <QApplication>
#include <any>
#include <optional>

#include "lumetra/extraction/ui/LumetraCompareViews.h"
#include "lumetra/extraction/ui/LumetraCoverageViews.h"
#include "lumetra/extraction/ui/LumetraExtractDialogs.h"
#include "lumetra/materiamedica/ui/KeyNotesDlg.h"
#include "lumetra/materiamedica/ui/LumetraMatMedViews.h"
#include "lumetra/remedies/ui/LumetraRemedyEditor.h"
#include "lumetra/remedies/ui/LumetraRemedyList.h"
#include "lumetra/remedies/ui/RemedyDialogs.h"
#include "lumetra/remedies/ui/RepFilterDialogs.h"
#include "lumetra/repertorisation/ui/RepertorisationViews.h"
#include "lumetra/shell/ReportedError.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/LumetraBookCommands.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"
#include "lumetra/shell/ui/LumetraRepertoryDialogs.h"
#include "lumetra/shell/ui/MyRepertoryTargets.h"
#include "lumetra/shell/ui/ProgramTitle.h"
#include "lumetra/shell/ui/QuoteOfDayDlg.h"
#include "lumetra/wordsearch/CrossRefFile.h"
#include "lumetra/wordsearch/RelatedWords.h"
#include "lumetra/wordsearch/WordWidener.h"
#include "lumetra/wordsearch/ui/LumetraRepSearch.h"
#include "lumetra/wordsearch/ui/LumetraWordTools.h"
#include "platform/base/Prompt.h"
#include "platform/gui/AppStyle.h"
#include "platform/gui/ProgramRun.h"

namespace {

// The materia medica search widens words through the one widener of the word searches and reads related words
// from the "symwords" set; both live above the materia medica library, so they are handed in from here.
lumetra::MmWordServices MatMedWordServices(lumetra::CLumetraApp& app) {
  lumetra::MmWordServices services;
  services.wordForms = [&app](const std::string& word, const std::function<bool(std::string_view)>& inIndex) {
    return lumetra::WordWidener(inIndex, app.Tables().m_mapAmericanWords, app.m_szDataPath).WordForms(word);
  };
  services.relatedLines = [&app](const std::string& word) -> std::optional<std::vector<std::string>> {
    try {
      const lumetra::RelatedWordsResult found =
          lumetra::RelatedWordsOf(app.m_szDataPath, word, lumetra::kAllRelatedWords);
      if (!found.entry) return std::nullopt;
      const lumetra::DictionarySet set(app.m_szDataPath, lumetra::kRelatedWordSet);
      return set.ItemLines(found.entry->begin, found.entry->end).lines;
    } catch (const lumetra::LookupError&) {
    } catch (const lumetra::DictionaryFileError&) {
    }
    const auto path = lumetra::DictionarySet::FilePath(app.m_szDataPath, lumetra::kRelatedWordSet, ".xrf");
    throw lumetra::ReportedError(platform::PromptRequest{"Error opening File", path.string()});
  };
  return services;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumetra");
  platform::ApplyAppStyle(app, platform::SuiteProgram::Lumetra);

  // An unattended start (the start-up tests) quits once the window is up, without the quote of the day.
  platform::ProgramRun run(QString::fromLatin1(lumetra::kProgramTitle));
  {
    lumetra::CLumetraApp lumetraApp;
    auto wordTools = lumetra::RegisterWordTools(lumetraApp);
    auto matMedViews = lumetra::RegisterMatMedViews(lumetraApp, MatMedWordServices(lumetraApp));
    auto chapterViews = lumetra::RegisterChapterViews(lumetraApp);
    auto repertoryDialogs = lumetra::RegisterRepertoryDialogs(lumetraApp);
    auto repertorySearch = lumetra::RegisterRepertorySearch(lumetraApp);
    auto myRepertory = lumetra::RegisterMyRepertoryTargets(lumetraApp);
    auto compareViews = lumetra::RegisterCompareViews(lumetraApp);
    auto coverageViews = lumetra::RegisterCoverageViews(lumetraApp);
    auto extractDialogs = lumetra::RegisterExtractDialogs(lumetraApp, *chapterViews, *compareViews, *matMedViews);
    lumetra::RepertorisationViews repertorisation(lumetraApp);
    lumetra::RepFilterDialogs filters(lumetraApp.Workspace().Targets(), lumetraApp.m_szDataPath,
                                      [&lumetraApp](unsigned long context) { lumetraApp.WinHelp(context, 15); });
    lumetra::RemedyDialogs remedyDialogs(lumetraApp, repertorisation);
    auto remedyList = lumetra::RegisterRemedyList(lumetraApp);
    // The remedy list's Picture shows the picture page of the keynotes dialog.
    platform::TargetRegistration remedyPicture;
    remedyPicture.RegisterWithArgument(
        lumetraApp.Workspace().Targets(), lumetra::kRemedyPictureTarget, [&matMedViews](int, const std::any& argument) {
          if (auto* selection = std::any_cast<lumetra::BookSelection>(&argument))
            lumetra::RunKeyNotesDialog(*matMedViews, lumetra::CKeyNotesDlg::kPicture, selection->remedy);
        });
    // The remedy list's Mat Med opens the remedy's topic in the chosen book.
    platform::TargetRegistration remedyMatMed;
    remedyMatMed.RegisterWithArgument(
        lumetraApp.Workspace().Targets(), lumetra::kRemedyMatMedTarget, [&lumetraApp](int, const std::any& argument) {
          auto* selection = std::any_cast<lumetra::BookSelection>(&argument);
          if (!selection) return;
          lumetra::LumetraBookCommands commands(lumetraApp);
          if (!commands.OpenMateriaMedica(selection->documentTitle, selection->remedy))
            platform::Prompt("Materia Medica not available in " + selection->documentTitle);
        });
    auto remedyEditor = lumetra::RegisterRemedyEditor(lumetraApp);
    // The symptom list takes a deleted symptom off the repertorisation's clipboards.
    lumetraApp.SymptomList().clipboards = &repertorisation.Lists().clipboards;
    if (lumetraApp.InitInstance()) run.Exec(app, [&lumetraApp] { lumetra::ShowStartupQuote(lumetraApp); });
    return lumetraApp.ExitInstance();
  }
}
