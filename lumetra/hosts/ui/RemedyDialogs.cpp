/*
 * Opens two modal remedy dialogs and feeds them through callbacks, so the dialogs need no
 * knowledge of the application object. The constructor registers a command target for each; a
 * window that executes the target lands in RunFullRemedyList or RunDrugList, which fills an input
 * struct and blocks until the dialog closes. The callbacks refer to the application's tables, its
 * targets and the shared RepertorisationViews, so these must outlive a running dialog.
 */
#include "lumetra/hosts/ui/RemedyDialogs.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "suite/remedies/ui/DrugListDlg.h"
#include "suite/remedies/ui/FullRemedyListDlg.h"
#include "suite/remedies/ui/RemedyList.h"
#include "suite/repertorisation/FullNameOfRemedy.h"
#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/RepView.h"
#include "lumetra/hosts/ui/RepertorisationViews.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;

RemedyDialogs::RemedyDialogs(CLumetraApp& app, RepertorisationViews& repertorisation)
    : m_app(app), m_repertorisation(repertorisation) {
  platform::CommandTargets& targets = app.Workspace().Targets();
  // The main frame is asked for when the target runs, not here, so registration does not depend on
  // the window existing yet.
  m_fullRemedyListTarget.Register(targets, kFullRemedyListTarget, [this](int, const BookSelection& selection) {
    RunFullRemedyList(selection, m_app.MainFrame());
  });
  m_drugListTarget.Register(targets, kDrugListTarget, [this](int) { RunDrugList(m_app.MainFrame()); });
}

void RemedyDialogs::RunFullRemedyList(const BookSelection& selection, QWidget* parent) {
  if (selection.remedyBytes.empty()) {
    platform::Prompt("No Remedy for selected symptom");
    return;
  }
  LumetraTables& tables = m_app.Tables();
  FullRemedyListInput input;
  input.symptomText = selection.rubricText;
  input.remedyBytes = selection.remedyBytes;
  input.abbreviation = [&tables](int number) {
    std::string abbreviation;
    // Asked at call time; without a loaded remedy table the abbreviation is empty.
    if (tables.m_pRemedyTable) tables.m_pRemedyTable->CopyAbbreviation(number, abbreviation);
    return abbreviation;
  };
  input.fullName = [&tables](const std::string& abbreviation) {
    return FullNameOfRemedy(tables.m_pRemedyTable.get(), tables.m_mapFullProp, abbreviation);
  };
  input.dataRoot = m_app.m_szDataPath;
  platform::CommandTargets& targets = m_app.Workspace().Targets();
  // The callback stays empty when no such target is registered at opening; the same holds for the
  // materia medica and picture callbacks below.
  if (targets.Has(kKeyNotesTarget))
    input.keynotes = [&targets](int command, const std::string& remedy) {
      BookSelection chosen;
      chosen.remedy = remedy;
      targets.Execute(kKeyNotesTarget, command, chosen);
    };
  input.hasRelations = [&tables](const std::string& remedy) { return tables.GetDrugRelations(remedy); };
  input.hasKeynotes = [&tables](const std::string& remedy) {
    std::string name = remedy;
    return tables.HasKeynotes(name);
  };
  if (targets.Has(kOpenMatMedOnRemedyTarget))
    input.openMateriaMedica = [this, &targets](const std::string& remedy) {
      // Refusal comes back through this shared flag rather than a return value: it is cleared
      // first to drop an old refusal, then read and cleared again by exchange. If the command
      // leaves it true, the callback returns false.
      bool& refused = m_app.m_matMedViews.m_bOpenMatMedRefused;
      refused = false;
      targets.Execute(kOpenMatMedOnRemedyTarget, 0, remedy);
      return !std::exchange(refused, false);
    };
  input.hasPicture = [&tables](const std::string& remedy) { return tables.HasRemedyPicture(remedy); };
  if (targets.Has(kRemedyPictureTarget))
    input.picture = [&targets](const std::string& remedy) {
      BookSelection chosen;
      chosen.remedy = remedy;
      targets.Execute(kRemedyPictureTarget, 0, chosen);
    };
  input.openTextFile = [](const std::filesystem::path& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
  };
  input.help = [this] { m_app.WinHelp(253, 15); };
  CFullRemedyListDlg dialog(std::move(input), parent);
  platform::RunModal(dialog);
}

void RemedyDialogs::RunDrugList(QWidget* parent) {
  const std::vector<const RepResult*>* results = m_repertorisation.SourceResults();
  DrugListInput input;
  // Without an open source view the list opens with no names.
  if (results) input.names = DrugListNamesOf(*results);
  input.remedyNumber = [this](const std::string& name) { return m_repertorisation.RemedyNumber(name); };
  input.symptomCovered = [this](const std::string& remedy, QWidget* over) {
    m_repertorisation.RunSymptomCovered(remedy, over);
  };
  input.help = [this] { m_app.WinHelp(197, 15); };
  CDrugListDlg dialog(std::move(input), parent);
  Workspace& workspace = m_app.Workspace();
  // The views are looked up on each signal, not once before the dialog runs. One, both or neither
  // may be open, and each open one scrolls.
  QObject::connect(&dialog, &CDrugListDlg::scrollToRemedy, &dialog, [&workspace](int position) {
    if (CRepView* view = workspace.Views().FindAs<CRepView>(kRepView)) view->ScrollToRemedy(position);
    if (CQuickRep* quick = workspace.Views().FindAs<CQuickRep>(kQuickRep)) quick->ScrollToRemedy(position);
  });
  platform::RunModal(dialog);
}

}  // namespace lumetra
