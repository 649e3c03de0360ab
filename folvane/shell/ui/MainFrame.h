#pragma once
// The main window of Folvane: the MDI area, the menu of the moment, the top toolbar and the bottom toolbar of
// the seven Search and Open commands. Every command has one action in the frame's command table.
#include <QMainWindow>
#include <optional>

#include "platform/gui/CommandTable.h"

namespace controls {
class CNGenericToolBar;
class CWrapToolBar;
}  // namespace controls

namespace folvane {

class CFolvaneApp;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(CFolvaneApp& app, QWidget* parent = nullptr);

  platform::CommandTable& Commands() { return m_commands; }
  controls::CNGenericToolBar* TopToolBar() const { return m_topToolBar; }
  controls::CWrapToolBar* BottomToolBar() const { return m_bottomToolBar; }
  // Shows menu 128, 132 or 133.
  void ShowMenu(int menuId);

  void OnHelpTopics();
  // The topic's help, or the contents without one.
  void ShowHelpTopic(std::optional<unsigned long> topic);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void AddCommands();
  void ReadMarksAfterEachCommand();
  void ServeFrameCommands();
  void ShowCheckMarks();
  void CreateTopToolBar();
  void CreateBottomToolBar();

  CFolvaneApp& m_app;
  platform::CommandTable m_commands;
  controls::CNGenericToolBar* m_topToolBar = nullptr;
  controls::CWrapToolBar* m_bottomToolBar = nullptr;
};

}  // namespace folvane
