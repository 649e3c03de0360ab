#pragma once
// The main window of Bundora: the MDI area of its views, the File menu and the View menu. Symptom List and
// Magnify are served by the active view's command table.
#include <QMainWindow>
#include <functional>
#include <vector>

#include "platform/gui/CommandTable.h"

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
  // The commands the active view serves: File > Symptom List and View > Magnify.
  platform::CommandTable& ViewCommands() { return m_viewCommands; }
  static constexpr int kSymptomListCommand = 32775;
  static constexpr int kMagnifyCommand = 32774;

 private:
  FileCommands m_commands;
  std::vector<QAction*> m_patientCommands;
  QAction* m_repertorisation = nullptr;
  platform::CommandTable m_viewCommands;
};

}  // namespace bundora
