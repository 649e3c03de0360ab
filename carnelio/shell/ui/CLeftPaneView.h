#pragma once
// The left pane of Carnelio's main frame: the program's title over the navigation tree of 31 items through
// which every part of the program is reached. The tree's rules are NavigationController's; this view gives
// them the tree, the right pane, the dialogs' targets and the database, and serves the menu commands that
// take the tree's road.
#include <QWidget>
#include <array>

#include "carnelio/shell/NavigationController.h"
#include "carnelio/shell/NavigationTree.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class CommandTable;
}

namespace carnelio {
using namespace suite;

class CCarnelioApp;
class CMainFrame;
class CRightPaneFrame;

class CLeftPaneView : public QWidget, private NavigationHost {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 101;

  CLeftPaneView(CCarnelioApp& app, CRightPaneFrame& rightPane, QWidget* parent = nullptr);

  // Serves the menu commands that go through the tree, and those of the previous patients' popup.
  void ServeCommands(platform::CommandTable& commands);
  // The first selection: `item` is routed, or, for a patient handed over at start, only marked.
  void Start(int item, bool route);
  // Enables the items whose view or dialog is there.
  void UpdateItemStates();
  void OpenPreviousPatient(int index);

  QTreeWidget* Tree() const { return m_tree; }
  QTreeWidgetItem* Item(int item) const;
  NavigationController& Controller() { return m_controller; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildTree();
  void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  int NumberOf(const QTreeWidgetItem* item) const;

  // NavigationHost
  int SelectedItem() const override;
  void SelectItem(int item) override;
  void SetExpanded(int item, bool expanded) override;
  bool IsExpanded(int item) const override;
  void ShowView(int view) override;
  void FocusControl(int view, int controlId) override;
  CNavigationForm* Form(int view) override;
  CCaseRecordForm* CaseRecord() override;
  NavDialogResult RunDialog(int item) override;
  bool PatientHasFollowUp() override;
  std::optional<suite::PatientRecord> FindPatient(const std::string& regNo) override;
  void QuickRep() override;
  void Wait(int milliseconds) override;

  CCarnelioApp& m_app;
  CRightPaneFrame& m_rightPane;
  NavigationController m_controller;
  QLabel* m_title = nullptr;
  QTreeWidget* m_tree = nullptr;
  std::array<QTreeWidgetItem*, nav::kItemCount> m_items{};
};

}  // namespace carnelio
