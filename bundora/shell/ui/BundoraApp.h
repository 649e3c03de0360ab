#pragma once
// The application object of Bundora: finds the package folder, opens the main frame, asks for the packed
// patient, and serves the File commands over the package it holds.
#include <memory>

#include "bundora/shell/BundoraPackage.h"
#include "bundora/shell/ui/BundoraWorkspace.h"

namespace lumetra {
class CRemedyTable;
}

namespace bundora {

class CMainFrame;

class CBundoraApp {
 public:
  CBundoraApp();
  ~CBundoraApp();

  // Opens the main frame and the patient choice; false ends the program.
  bool InitInstance();
  // Closes the views and the main frame; the program's exit status.
  int ExitInstance();

  // File > Select Patient: closes the views and runs the packed patient dialog.
  void OnSelectPatient();
  // File > Recorded Symptoms: closes the views and shows the chosen patient's visits.
  void OnRecordedSymptoms();
  // File > Full Case Record: closes the views and opens the case page on the case record.
  void OnFullCaseRecord();
  // File > Followup: closes the views and opens the case page on the follow-ups.
  void OnFollowup();
  void CloseAllViews();
  // Opens a new view of the kind (BundoraViewKind) over the loaded patient.
  void OpenView(int kind);

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }
  BundoraWorkspace& Workspace() { return m_workspace; }
  BundoraPackage& Package() { return m_package; }
  const lumetra::CRemedyTable* Remedies() const { return m_remedies.get(); }

 private:
  void OpenCasePage();
  void RunVisitsDialog();

  BundoraPackage m_package;
  std::unique_ptr<lumetra::CRemedyTable> m_remedies;
  BundoraWorkspace m_workspace;
  std::unique_ptr<CMainFrame> m_mainFrame;
};

}  // namespace bundora
