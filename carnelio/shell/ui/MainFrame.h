#pragma once
// The one window of Carnelio: the navigation tree on the left and the five form views on the right, split at a
// width that follows the screen; the main menu with the "P&revious Patients" popup at the top of its first
// popup; the status bar. Every command has one action in the frame's command table.
#include <QMainWindow>

#include "carnelio/shell/CPreviousPatients.h"
#include "platform/gui/CommandTable.h"

class QLabel;
class QSplitter;

namespace carnelio {

class CCarnelioApp;
class CLeftPaneView;
class CRightPaneFrame;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr const char* kIdleText = "Ready";

  explicit CMainFrame(CCarnelioApp& app, QWidget* parent = nullptr);
  ~CMainFrame() override;

  platform::CommandTable& Commands() { return m_commands; }
  CLeftPaneView& LeftPane() const { return *m_leftPane; }
  CRightPaneFrame& RightPane() const { return *m_rightPane; }
  QSplitter& Splitter() const { return *m_splitter; }

  // The previous patients' popup: inserted empty at the top of "&Patient Info", taken away again, and the
  // current patient recorded in it (after a save or an opening).
  QMenu* InsertPreviousPatientsPopup();
  void RemovePreviousPatientsPopup();
  void RecordPreviousPatient();
  // The active physician changed: the popup starts again, empty.
  void ResetPreviousPatients();
  const CPreviousPatients& PreviousPatients() const { return m_previous; }
  QMenu* PreviousPatientsPopup() const { return m_previousPopup; }

  // The message pane of the status bar ("New Patient Successfully Added.").
  void SetMessageText(const QString& text);
  QString MessageText() const;

 protected:
  bool event(QEvent* event) override;
  // Exit, the close box and the end of the session: typed, unsaved text is asked about first.
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddCommands();
  void BuildMenu();
  void ServeFrameCommands();
  void CreateStatusBar();
  void SplitClientArea();
  void OnHelp();

  CCarnelioApp& m_app;
  platform::CommandTable m_commands;
  QSplitter* m_splitter = nullptr;
  CLeftPaneView* m_leftPane = nullptr;
  CRightPaneFrame* m_rightPane = nullptr;
  QLabel* m_messagePane = nullptr;
  CPreviousPatients m_previous;
  QMenu* m_previousPopup = nullptr;
  bool m_userSplit = false;
};

}  // namespace carnelio
