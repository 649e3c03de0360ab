#include "lumetra/app/LumetraProgram.h"
#include "lumetra/app/LumetraViewKinds.h"

#include <optional>

#include "lumetra/hosts/ui/LumetraCompareViews.h"
#include "lumetra/hosts/ui/LumetraCoverageViews.h"
#include "lumetra/hosts/ui/LumetraExtractDialogs.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "lumetra/hosts/ui/LumetraMatMedViews.h"
#include "lumetra/hosts/ui/LumetraRemedyEditor.h"
#include "lumetra/hosts/ui/LumetraRemedyList.h"
#include "lumetra/hosts/ui/RemedyDialogs.h"
#include "suite/remedies/ui/RepFilterDialogs.h"
#include "lumetra/hosts/ui/RepertorisationViews.h"
#include "suite/dataroot/ReportedError.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/LumetraBookCommands.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"
#include "lumetra/shell/ui/LumetraRepertoryDialogs.h"
#include "lumetra/shell/ui/MyRepertoryTargets.h"
#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/RelatedWords.h"
#include "suite/wordsearch/WordWidener.h"
#include "lumetra/hosts/ui/LumetraRepSearch.h"
#include "lumetra/hosts/ui/LumetraWordTools.h"
#include "platform/base/OwnFiles.h"
#include "platform/base/Prompt.h"

namespace lumetra {
using namespace suite;

namespace {

// The materia medica search widens words through the one widener of the word searches and reads related words
// from the "symwords" set; both live above the materia medica library, so they are handed in from here.
MmWordServices MatMedWordServices(CLumetraApp& app) {
  MmWordServices services;
  services.wordForms = [&app](const std::string& word, const std::function<bool(std::string_view)>& inIndex) {
    return WordWidener(inIndex, app.Tables().m_mapAmericanWords, app.m_szDataPath).WordForms(word);
  };
  services.relatedLines = [&app](const std::string& word) { return RelatedEntryLines(app.m_szDataPath, word); };
  return services;
}

}  // namespace

// Members are made in this order and go in the reverse order.
struct LumetraProgram::Parts {
  explicit Parts(CLumetraApp& app)
      : workspace(app.Workspace()),
        wordTools(RegisterWordTools(app)),
        matMedViews(RegisterMatMedViews(app, MatMedWordServices(app))),
        chapterViews(RegisterChapterViews(app)),
        repertoryDialogs(RegisterRepertoryDialogs(app)),
        repertorySearch(RegisterRepertorySearch(app)),
        myRepertory(RegisterMyRepertoryTargets(app)),
        compareViews(RegisterCompareViews(app)),
        coverageViews(RegisterCoverageViews(app)),
        extractDialogs(RegisterExtractDialogs(app, *chapterViews, *compareViews, *matMedViews)),
        repertorisation(app),
        filters(app.Workspace().Targets(), app.m_szDataPath,
                [&app](unsigned long context) { app.WinHelp(context, 15); }),
        remedyDialogs(app, repertorisation),
        remedyList(RegisterRemedyList(app)),
        remedyEditor(RegisterRemedyEditor(app)),
        ownFiles("Lumetra", platform::DataRootFiles([&app] { return app.m_szDataPath; })) {
    // The remedy list's Picture shows the picture page of the keynotes dialog.
    remedyPicture.Register(app.Workspace().Targets(), kRemedyPictureTarget, [this](int, const BookSelection& s) {
      RunKeyNotesDialog(*matMedViews, CKeyNotesDlg::kPicture, s.remedy);
    });
    // The mail dialog's Print Preview shows its page in the keynotes dialog's preview.
    printPreview.Register(app.Workspace().Targets(), kPrintPreviewTarget,
                          [this](int, const PrintPreviewRequest& r) { RunPrintPreview(*matMedViews, r.page, r.caption); });
    // The remedy list's Mat Med and the remedy popups' books open the remedy's topic in the chosen book.
    remedyMatMed.Register(app.Workspace().Targets(), kRemedyMatMedTarget, [&app](int, const BookSelection& s) {
      LumetraBookCommands commands(app);
      if (!commands.OpenMateriaMedica(s.documentTitle, s.remedy))
        platform::Prompt("Materia Medica not available in " + s.documentTitle);
    });
    // The symptom list takes a deleted symptom off the repertorisation's clipboards.
    app.SymptomList().clipboards = &repertorisation.Lists().clipboards;
    // The hosts made, every view kind gets its view.
    SetViewFactories(app, {.repertorisation = &repertorisation,
                           .compare = compareViews.get(),
                           .coverage = coverageViews.get(),
                           .repertorySearch = repertorySearch->host.get(),
                           .matMed = matMedViews.get(),
                           .chapters = chapterViews.get(),
                           .remedyList = remedyList.get(),
                           .wordTools = wordTools.get(),
                           .remedyEditor = remedyEditor.get()});
  }
  // No kind opens a view once the hosts its views work through begin to go.
  ~Parts() {
    for (int kind = 1; kind <= kViewKindCount; ++kind)
      workspace.SetViewFactory(kind, LumetraWorkspace::ViewFactory{});
  }

  LumetraWorkspace& workspace;

  std::unique_ptr<LumetraWordToolsHost> wordTools;
  std::unique_ptr<LumetraMatMedHost> matMedViews;
  std::unique_ptr<LumetraChapterViewsHost> chapterViews;
  std::unique_ptr<LumetraRepertoryDialogs> repertoryDialogs;
  std::unique_ptr<RepertorySearchRegistration> repertorySearch;
  std::unique_ptr<MyRepertoryTargets> myRepertory;
  std::unique_ptr<LumetraCompareHost> compareViews;
  std::unique_ptr<LumetraCoverageHost> coverageViews;
  std::unique_ptr<LumetraExtractDialogs> extractDialogs;
  RepertorisationViews repertorisation;
  RepFilterDialogs filters;
  RemedyDialogs remedyDialogs;
  std::unique_ptr<LumetraRemedyListHost> remedyList;
  std::unique_ptr<LumetraRemedyEditorHost> remedyEditor;
  platform::TargetRegistration remedyPicture;
  platform::TargetRegistration remedyMatMed;
  platform::TargetRegistration printPreview;
  platform::OwnFileRuleRegistration ownFiles;  // no Save of a text replaces a file of the data root
};

LumetraProgram::LumetraProgram() : m_app(std::make_unique<CLumetraApp>()), m_parts(std::make_unique<Parts>(*m_app)) {}

LumetraProgram::~LumetraProgram() = default;

}  // namespace lumetra
