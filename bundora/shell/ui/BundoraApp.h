#pragma once
// The application object of Bundora: finds the package folder, opens the main frame, asks for the packed
// patient, and serves the File commands over the package it holds.
#include <memory>

#include "bundora/shell/BundoraPackage.h"
#include "bundora/shell/ProgramName.h"
#include "bundora/shell/ui/BundoraRepDialogs.h"
#include "bundora/shell/ui/BundoraRepHost.h"
#include "bundora/shell/ui/BundoraWorkspace.h"
#include "suite/repertorisation/RepWorkingLists.h"
#include "platform/gui/DocTemplate.h"

namespace platform {
class FolderLock;
}  // namespace platform

namespace suite {
class CRemedyTable;
class RemedyTableCatalog;
}  // namespace suite

namespace bundora {

class CMainFrame;

class CBundoraApp {
 public:
  CBundoraApp();
  ~CBundoraApp();

  // Holds the package folder (no package is extracted into it while the viewer runs; an interrupted extraction
  // is finished first), opens the main frame and the patient choice; false ends the program.
  bool InitInstance();
  // Closes the views and the main frame and lets the package folder go; the program's exit status.
  int ExitInstance();

  // File > Select Patient: closes the views and runs the packed patient dialog.
  void OnSelectPatient();
  // File > Recorded Symptoms: closes the views and shows the chosen patient's visits.
  void OnRecordedSymptoms();
  // File > Full Case Record: closes the views and opens the case page on the case record.
  void OnFullCaseRecord();
  // File > Repertorisation: closes the views (a comparison as if the user closed it) and opens the
  // repertorisation table on the loaded visit.
  void OnRepertorisation();
  // File > Followup: closes the views and opens the case page on the follow-ups.
  void OnFollowup();
  void CloseAllViews();
  // Opens a new view of the kind (BundoraViewKind) over the loaded patient, made from its request.
  void OpenView(int kind, const platform::ViewRequest& request = {});

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }
  BundoraWorkspace& Workspace() { return m_workspace; }
  BundoraPackage& Package() { return m_package; }
  BundoraRepDialogs& RepDialogs() { return m_repDialogs; }
  const suite::CRemedyTable* Remedies() const { return m_remedies.get(); }

 private:
  void RegisterTemplates();
  // The repertorisation view's Drug List: its result's remedies; the one typed is brought into sight.
  void RunDrugList();
  void RunVisitsDialog();
  // Whether the package folder's name still leads to the folder held; else says so, closes the views and lets
  // the patient go, so no page shows another package's files under his name.
  bool FolderStillHeld();

  BundoraPackage m_package;
  // No Save of a text replaces a file of the package.
  platform::OwnFileRuleRegistration m_ownFiles{kProgramName, PackageFiles(m_package)};
  std::unique_ptr<platform::FolderLock> m_folderHold;
  std::unique_ptr<suite::CRemedyTable> m_remedies;
  std::unique_ptr<suite::RemedyTableCatalog> m_catalog;
  // The repertorisation's working lists (clipboards, weights, filters) of the loaded visit.
  suite::RepWorkingLists m_lists;
  int m_clearedSubscription = 0;
  BundoraRepHost m_repHost;
  BundoraWorkspace m_workspace;
  bool m_bClosingViews = false;  // the File commands close the views: a closing comparison stays silent
  BundoraRepDialogs m_repDialogs;
  platform::DocTemplateList m_templates;
  // Leave the workspace's targets before the workspace goes.
  platform::TargetRegistration m_drugListTarget, m_symptomListTarget;
  std::unique_ptr<CMainFrame> m_mainFrame;
};

}  // namespace bundora
