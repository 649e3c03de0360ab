/*
 * Serves the commands that the repertorisation table sends out by opening dialogs over the loaded
 * visit. Converting the table puts the ranked and chosen remedies into m_state and runs the option
 * dialog; the option taken there becomes a request that opens the comparison view.
 * ReshowOptionDialog brings that dialog back over the same m_state, which lasts until the case is
 * cleared. Remedy numbers and abbreviations come from the remedy table, full names from a file in
 * the package folder.
 */
#include "bundora/shell/ui/BundoraRepDialogs.h"

#include <QTimer>
#include <algorithm>

#include "bundora/shell/ui/BundoraWorkspace.h"
#include "suite/cases/CaseDate.h"
#include "suite/extraction/FullDrugList.h"
#include "suite/extraction/ui/MatMedOptionDlg.h"
#include "suite/remedies/ui/FullRemedyListDlg.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertorisation/ui/SymCoveredDlg.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace bundora {

// The remedies argument is a reference to the owner's pointer and may still be empty here, so the
// look-ups in this class test it at each use. The workspace, package and lists are also kept by
// reference and must outlive this object.
BundoraRepDialogs::BundoraRepDialogs(suite::Workspace& workspace, BundoraPackage& package,
                                     suite::RepWorkingLists& lists,
                                     const std::unique_ptr<suite::CRemedyTable>& remedies,
                                     std::function<QWidget*()> parent, std::function<bool()> closingAll)
    : m_workspace(workspace),
      m_package(package),
      m_lists(lists),
      m_remedies(remedies),
      m_parent(std::move(parent)),
      m_closingAll(std::move(closingAll)),
      m_filters(workspace.Targets(), package.folder, {}, suite::FilterDialogsBuild::CaseViewer) {
  platform::CommandTargets& targets = workspace.Targets();
  m_symptomCovered.Register(targets, suite::kSymptomCoveredTarget,
                            [this](int, const suite::BookSelection& s) { RunSymptomCovered(s.remedy); });
  m_fullRemedyList.Register(targets, suite::kFullRemedyListTarget,
                            [this](int, const suite::BookSelection& s) { RunFullRemedyList(s); });
  m_matMedOption.Register(targets, suite::kMatMedOptionTarget,
                          [this](int, const suite::RankedRemedySelection& s) { ConvertToMatMed(s); });
  m_clearedSubscription = package.session.Case().cleared.Subscribe([this] { m_state = {}; });
}

// The callback writes to m_state, so it must not stay subscribed once this object is gone.
BundoraRepDialogs::~BundoraRepDialogs() { m_package.session.Case().cleared.Unsubscribe(m_clearedSubscription); }

std::string BundoraRepDialogs::Abbreviation(int remedy) const {
  std::string abbreviation;
  // Without a loaded table the result is an empty string.
  if (m_remedies) m_remedies->CopyAbbreviation(remedy, abbreviation);
  return abbreviation;
}

// The package's own "Fulldrug.txt", read at each look-up; the abbreviation when it names none.
std::string BundoraRepDialogs::FullName(const std::string& abbreviation) const {
  const std::optional<std::string> name = suite::FullDrugFileNames(m_package.folder)(abbreviation);
  // A missing entry and an entry with an empty name are treated alike: both give back the
  // abbreviation.
  return name && !name->empty() ? *name : abbreviation;
}

void BundoraRepDialogs::RunSymptomCovered(const std::string& remedy) {
  // The remedies come from the result of the open table, so without that view there is nothing to
  // show and the command ends with a message.
  auto* view = m_workspace.Views().FindAs<suite::CRepView>(kBundoraRepView);
  if (!view) {
    platform::Prompt("Error in Symptom Covered");
    return;
  }
  suite::SymCoveredInput input;
  // Taken in the engine's sorted order, so the dialog receives the remedies in the order of the
  // result.
  for (const suite::RepResult* r : view->Engine().Sorted()) input.remedies.push_back(r->name);
  input.symptoms = m_lists.workingSymptoms;
  input.remedyNumber = [this](const std::string& abbreviation) {
    int number = 0;
    std::string written = abbreviation;
    // The number 0 stands for an unknown abbreviation or a table that is not loaded.
    return m_remedies && m_remedies->FindByAbbreviation(number, written) ? number : 0;
  };
  input.fullName = [this](const std::string& abbreviation) { return FullName(abbreviation); };
  input.patientName = suite::SymCoveredPatientName(m_package.patient.name);
  input.registration = m_package.patient.regNo;
  input.today = suite::CaseDate::Today().Text();  // the day it is printed
  // At most the first ten bytes of the name are passed on: a name of 12 loses its last two, while
  // a shorter or empty one goes through whole. The input is moved, so it must be complete by this
  // line.
  suite::CSymCoveredDlg dialog(remedy.substr(0, 10), std::move(input), m_parent());
  platform::RunModal(dialog);
}

void BundoraRepDialogs::RunFullRemedyList(const suite::BookSelection& selection) {
  if (selection.remedyBytes.empty()) {
    platform::Prompt("No Remedy for selected symptom");
    return;
  }
  suite::FullRemedyListInput input;
  input.symptomText = selection.rubricText;
  input.remedyBytes = selection.remedyBytes;
  // The functions given to the dialog capture this object; the dialog is local and modal, so it is
  // gone before this method returns.
  input.abbreviation = [this](int number) { return Abbreviation(number); };
  input.fullName = [this](const std::string& abbreviation) { return FullName(abbreviation); };
  input.dataRoot = m_package.folder;
  input.reduced = true;
  suite::CFullRemedyListDlg dialog(std::move(input), m_parent());
  platform::RunModal(dialog);
}

void BundoraRepDialogs::ConvertToMatMed(const suite::RankedRemedySelection& selection) {
  // The state is brought up to date first, because RunOptionDialog builds the dialog from it.
  TakeConvertedRemedy(m_state, selection.ranked, selection.remedy);
  RunOptionDialog();
}

void BundoraRepDialogs::RunOptionDialog() {
  suite::CMatMedOptionDlg dialog(
      m_state.m_mapRankedRemedies, m_state.m_SelectedDrugs, suite::FullDrugFileNames(m_package.folder),
      [this](const suite::MatMedOption& option) { TakeOption(option); }, {}, m_parent());
  platform::RunModal(dialog);
}

void BundoraRepDialogs::ReshowOptionDialog() {
  // The zero timer lets the caller finish before the dialog opens. With m_context as the receiver,
  // Qt drops the waiting call if this object is destroyed first.
  QTimer::singleShot(0, &m_context, [this] { RunOptionDialog(); });
}

void BundoraRepDialogs::TakeOption(const suite::MatMedOption& option) {
  // Reached from the option dialog through the function handed to it. The request gets a look-up
  // from remedy name to number that answers nullopt, not 0, for an unknown name or a table that is
  // not loaded.
  m_workspace.OpenView(kBundoraCompareView,
                       suite::MakeCoverageRequest(option.mode, option.remedies, option.gradeMask, [this](std::string name) {
                         int number = 0;
                         return m_remedies && m_remedies->FindByAbbreviation(number, name) ? std::optional<int>(number)
                                                                                          : std::nullopt;
                       }));
}

}  // namespace bundora
