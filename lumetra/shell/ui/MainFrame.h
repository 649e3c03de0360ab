#pragma once
// The main window: an MDI area for the views, the main toolbar, the "Methods" palette of repertorisation
// methods, a one-button bar for leaving full screen, a three-pane status bar and the main menu with its
// "P&revious Patients" popup. It switches the repertorisation to full screen and back, and asks about the
// unsaved case when it closes or the desktop session ends.
#include <QByteArray>
#include <QIcon>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lumetra/shell/ui/MainCommands.h"
#include "platform/gui/CommandTable.h"

class QLabel;
class QMdiArea;
class QMenu;

namespace controls {
class CNGenericToolBar;
class CWrapToolBar;
enum class MailMode;
}  // namespace controls

namespace lumetra {

class CLumetraApp;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kStatusBarId = 2305;
  static constexpr int kMainToolBarId = 128;
  static constexpr int kMethodsBarId = 61240;
  // What the first status pane says while no command prompt is shown.
  static constexpr const char* kIdleText = "Ready";

  explicit CMainFrame(CLumetraApp& app, QWidget* parent = nullptr);
  ~CMainFrame() override;

  QMdiArea* MdiArea() const { return m_mdiArea; }
  platform::CommandTable& Commands() { return m_commands; }
  controls::CNGenericToolBar& MainToolBar() const { return *m_mainToolBar; }
  controls::CWrapToolBar& MethodsBar() const { return *m_methodsBar; }
  controls::CNGenericToolBar& FullScreenBar() const { return *m_fullScreenBar; }

  // Runs a command as the menu, a key or a toolbar would; false when it is disabled or not served.
  bool ExecuteCommand(int id) { return m_commands.Execute(id); }

  void ShowMethodsBar(bool show);
  void ShowFullScreenBar(bool show);
  // The text panes (0..2) of the status bar, which views write their own texts into.
  void SetPaneText(int pane, const QString& text);
  // A 16 x 16 icon before the first pane; a null icon removes it.
  void SetPaneIcon(const QIcon& icon);
  bool HasPaneIcon() const;
  QString PaneText(int pane) const;
  // The main menu shown: 128 while no window is open in the frame, 129 while one is.
  MainMenu CurrentMenu() const { return m_currentMenu; }

  // Enters full screen, or leaves it and re-opens the repertorisation of the kind used last.
  void ToggleFullScreen();
  bool IsFullScreenMode() const { return m_bFullScreen; }
  // Where the full-screen bar floats on a screen of the given size.
  static QPoint FullScreenBarPosition(QSize screen);

  // ---- Previous Patients: the patients opened in this run, newest last
  void CreatePreviousPatientsMenu();
  void RemovePreviousPatientsMenu();
  // Adds the case session's current patient unless an entry has the same registration number; each entry
  // takes the next command id from 400 on.
  void AddPreviousPatient();
  // The popup in the main menu shown now; nullptr while there is none.
  QMenu* PreviousPatientsMenu() const;
  int NextPreviousPatientId() const { return m_nNextPrevPatientId; }
  // Opens entry `index` (commands 400..409 are entries 0..9).
  void OpenPreviousPatient(int index);
  // The entry of a patient who is gone leaves the popups; its regno and label become empty.
  void RenamePreviousPatient(int index, const std::string& label);
  void RemovePreviousPatient(int index);
  const std::vector<std::string>& PreviousRegnos() const { return m_previousRegnos; }
  const std::vector<std::string>& PreviousLabels() const { return m_previousLabels; }

  // Every open view draws itself anew: what it shows of the case (its patient, the symptoms recorded) is current.
  void RepaintViews();
  // The program or the desktop session is ending: asks about the case (where `canAsk`; else what cannot be saved
  // is kept beside the settings); true lets it end.
  [[nodiscard]] bool QueryEndSession(bool canAsk = true);

  // Opens the help at `topic`, or its contents for none.
  void ShowHelpTopic(std::optional<unsigned long> topic);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Command prompts go to the first status pane, which says the idle text again when they end.
  bool event(QEvent* event) override;
  // The Methods palette wraps to the new width.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void AddWindowLists();
  void CreateToolBars();
  void CreateStatusBar();
  void CreateFullScreenBar();
  void ServeCommands();
  // Shows the main menu that fits the windows open now.
  void UpdateMainMenu();
  // The caption names the active window by its title now.
  void UpdateCaption();
  // Send Feedback and Refer To Friend.
  void RunMail(controls::MailMode mode);
  void EnterFullScreen();
  void LeaveFullScreen();
  const std::vector<QMenu*>& MainMenuPopups(std::size_t index) const;  // 0: menu 128, 1: menu 129

  CLumetraApp& m_app;
  platform::CommandTable m_commands;
  QMdiArea* m_mdiArea = nullptr;
  // The active window's title and state changes, which the caption follows.
  QMetaObject::Connection m_activeTitle, m_activeState;
  controls::CNGenericToolBar* m_mainToolBar = nullptr;
  controls::CWrapToolBar* m_methodsBar = nullptr;
  controls::CNGenericToolBar* m_fullScreenBar = nullptr;
  std::array<QLabel*, 3> m_panes{};
  std::vector<QMenu*> m_noWindowMenu;  // the popups of menu 128
  std::vector<QMenu*> m_windowMenu;    // the popups of menu 129
  MainMenu m_currentMenu = MainMenu::NoWindow;
  QLabel* m_paneIcon = nullptr;

  std::vector<std::string> m_previousRegnos;
  std::vector<std::string> m_previousLabels;
  std::array<QMenu*, 2> m_previousMenus{};  // in menus 128 and 129
  std::string m_strSelectionMessage;
  int m_nNextPrevPatientId = 400;  // command id of the next Previous Patients entry

  bool m_bFullScreen = false;
  QByteArray m_savedGeometry;
  Qt::WindowStates m_savedState;
};

}  // namespace lumetra
