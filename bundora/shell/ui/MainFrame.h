#pragma once
// The main window of Bundora: the MDI area of its views and the File menu.
#include <QMainWindow>
#include <functional>
#include <vector>

namespace bundora {

class BundoraWorkspace;

// What the File menu runs, and whether a patient is chosen (the patient's commands need one).
struct FileCommands {
  std::function<void()> selectPatient, recordedSymptoms, fullCaseRecord, followup;
  std::function<void()> repertorisation;
  std::function<bool()> patientChosen, visitLoaded;
};

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  CMainFrame(BundoraWorkspace& workspace, FileCommands commands, QWidget* parent = nullptr);

  // The patient's commands (Recorded Symptoms, Full Case Record, Followup) are enabled while a patient is chosen,
  // Repertorisation while the loaded visit has symptoms.
  void UpdateCommands();

 private:
  FileCommands m_commands;
  std::vector<QAction*> m_patientCommands;
  QAction* m_repertorisation = nullptr;
};

}  // namespace bundora
