#include "carnelio/shell/ui/CLeftPaneView.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/ProgramName.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "suite/patients/CFollowRec.h"
#include "suite/dataroot/PatientHandOver.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/CommandTable.h"

namespace carnelio {
namespace {

constexpr int kItemNumberRole = Qt::UserRole;

std::optional<long> Number(const std::string& text) { return platform::ParseInteger<long>(text); }

// The tree routes an item while the mouse or key handling that chose it is still running; an item that runs a
// dialog selects another item meanwhile, and the rest of that handling would highlight the chosen item again.
// Afterwards the highlight is put back on the item the routing ended on.
class NavigationTreeWidget : public QTreeWidget {
 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QTreeWidget::mousePressEvent(event);
    HighlightCurrent();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTreeWidget::mouseReleaseEvent(event);
    HighlightCurrent();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QTreeWidget::mouseDoubleClickEvent(event);
    HighlightCurrent();
  }
  void keyPressEvent(QKeyEvent* event) override {
    QTreeWidget::keyPressEvent(event);
    HighlightCurrent();
  }
  // A press selects the rows under its rectangle, but the routing of the pressed item may have collapsed a
  // branch meanwhile: the rows have moved, and below the last one the view would clear the current item too.
  // One item is chosen at a time, so the highlight is the current item's.
  void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override { HighlightCurrent(); }

 private:
  void HighlightCurrent() {
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->selectedIndexes() != QModelIndexList{current})
      selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
  }
};

}  // namespace

CLeftPaneView::CLeftPaneView(CCarnelioApp& app, CRightPaneFrame& rightPane, QWidget* parent)
    : QWidget(parent), m_app(app), m_rightPane(rightPane), m_controller(app.Context(), *this) {
  setObjectName("CLeftPaneView");
  setProperty("controlId", 101);
  setProperty("helpTopic", qulonglong(kHelpTopic));
  m_title = new QLabel(kProgramName);
  m_title->setObjectName("titleStatic");
  m_title->setProperty("controlId", 1567);
  m_title->setAlignment(Qt::AlignCenter);
  QFont titleFont("Arial");
  titleFont.setPixelSize(17);
  titleFont.setBold(true);
  m_title->setFont(titleFont);

  auto* group = new QGroupBox;
  group->setProperty("controlId", 1006);
  m_tree = new NavigationTreeWidget;
  m_tree->setObjectName("navigationTree");
  m_tree->setProperty("controlId", 1003);
  m_tree->setHeaderHidden(true);
  m_tree->setRootIsDecorated(false);
  m_tree->setItemsExpandable(false);
  m_tree->setStyleSheet("QTreeView::branch { image: none; border-image: none; }");  // no expand buttons
  m_tree->setMouseTracking(true);                                                   // hot tracking
  m_tree->setIconSize(QSize(16, 16));
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(m_tree);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_title);
  layout->addWidget(group, 1);
  BuildTree();
  connect(m_tree, &QTreeWidget::currentItemChanged, this, &CLeftPaneView::OnCurrentItemChanged);
}

void CLeftPaneView::BuildTree() {
  const QIcon branch = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon leaf = style()->standardIcon(QStyle::SP_FileIcon);
  for (int n = 1; n <= nav::kItemCount; ++n) {
    const NavItemInfo& info = NavItem(n);
    auto* item = info.parent == nav::kNone ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(Item(info.parent));
    item->setText(0, info.text);
    item->setData(0, kItemNumberRole, n);
    item->setIcon(0, info.bold ? branch : leaf);
    if (info.bold) {
      QFont font = item->font(0);
      font.setBold(true);
      item->setFont(0, font);
    }
    m_items[std::size_t(n - 1)] = item;
  }
  for (int branchItem : {nav::kPatientInfo, nav::kMgmtSummary, nav::kPhysicianInfo}) SetExpanded(branchItem, true);
}

QTreeWidgetItem* CLeftPaneView::Item(int item) const {
  return item >= 1 && item <= nav::kItemCount ? m_items[std::size_t(item - 1)] : nullptr;
}

int CLeftPaneView::NumberOf(const QTreeWidgetItem* item) const {
  return item ? item->data(0, kItemNumberRole).toInt() : nav::kNone;
}

void CLeftPaneView::UpdateItemStates() {
  const platform::CommandTargets& targets = m_app.Workspace().Targets();
  for (int n = 1; n <= nav::kItemCount; ++n) {
    QTreeWidgetItem* item = Item(n);
    Qt::ItemFlags flags = item->flags();
    item->setFlags(ItemAvailable(targets, n) ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled);
  }
}

void CLeftPaneView::showEvent(QShowEvent* event) {
  UpdateItemStates();
  QWidget::showEvent(event);
}

void CLeftPaneView::Start(int item, bool route) {
  UpdateItemStates();
  if (route) {
    SelectItem(item);
    return;
  }
  {
    const QSignalBlocker blocker(m_tree);
    SelectItem(item);
  }
  m_controller.MarkSelected(item);
}

void CLeftPaneView::OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  // The change is always allowed: the questions before leaving an item come first, then the routing.
  m_controller.OnSelChanging(NumberOf(previous));
  m_controller.OnSelChanged(NumberOf(current));
}

// ---- Menu commands

void CLeftPaneView::ServeCommands(platform::CommandTable& commands) {
  const platform::CommandTargets& targets = m_app.Workspace().Targets();
  auto serve = [&](int id) {
    commands.SetHandler(id, [this, id] { m_controller.OnCommand(id); });
    commands.SetUpdateHandler(id, [this, id, &targets](QAction& a) {
      a.setEnabled(CommandAvailable(targets, id) && m_controller.CommandEnabled(id));
    });
  };
  for (int id = cmd::kFirstSection; id <= cmd::kLastSection; ++id) serve(id);
  for (int id :
       {cmd::kNewPatient, cmd::kSelectPatient, cmd::kMoreInfo, cmd::kSavePatient, cmd::kFullCaseRecord, cmd::kDiagnosis,
        cmd::kFirstPrescription, cmd::kDiagnosisHistory, cmd::kFollowup, cmd::kPatientInstructions,
        cmd::kPrescriptionPrint, cmd::kQuickRep, cmd::kNewPhysician, cmd::kSelectPhysician, cmd::kSavePhysician})
    serve(id);
  // The commands with a target of their own, under the same rules; New Report checks for a patient first.
  for (int id : {cmd::kNewReport, cmd::kOpenReport, cmd::kPhysicianResume, cmd::kBackupRestore, cmd::kAutoBackup}) {
    commands.SetHandler(id, [this, id, &targets] {
      if (id == cmd::kNewReport && !m_controller.CheckPatientForReport()) return;
      targets.Execute(CommandTarget(id), id);
    });
    commands.SetUpdateHandler(id, [this, id, &targets](QAction& a) {
      a.setEnabled(CommandAvailable(targets, id) && m_controller.CommandEnabled(id));
    });
  }
  commands.SetHandler(cmd::kFirstPreviousPatient, cmd::kLastPreviousPatient,
                      [this](int id) { OpenPreviousPatient(id - cmd::kFirstPreviousPatient); });
}

void CLeftPaneView::OpenPreviousPatient(int index) {
  if (CMainFrame* frame = m_app.MainFrame()) m_controller.OpenPatient(frame->PreviousPatients().RegNo(index));
}

// ---- The tree

int CLeftPaneView::SelectedItem() const { return NumberOf(m_tree->currentItem()); }

// Straight through the selection model: the program may select an item the user cannot choose yet (its
// view shows as the pane's placeholder).
void CLeftPaneView::SelectItem(int item) {
  QTreeWidgetItem* it = Item(item);
  const QModelIndex index = it ? m_tree->indexFromItem(it) : QModelIndex();
  m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void CLeftPaneView::SetExpanded(int item, bool expanded) {
  if (QTreeWidgetItem* it = Item(item)) it->setExpanded(expanded);
}

bool CLeftPaneView::IsExpanded(int item) const {
  QTreeWidgetItem* it = Item(item);
  return it && it->isExpanded();
}

// ---- The right pane

void CLeftPaneView::ShowView(int view) { m_rightPane.SwitchView(view); }

void CLeftPaneView::FocusControl(int view, int controlId) {
  QWidget* pane = m_rightPane.View(view);
  if (!pane) return;
  for (QWidget* child : pane->findChildren<QWidget*>())
    if (child->property("controlId").toInt() == controlId) {
      child->setFocus();
      return;
    }
}

CNavigationForm* CLeftPaneView::Form(int view) { return m_rightPane.Form(view); }

CCaseRecordForm* CLeftPaneView::CaseRecord() { return dynamic_cast<CCaseRecordForm*>(Form(view::kCaseRecord)); }

// ---- Dialogs, data and hand-overs

NavDialogResult CLeftPaneView::RunDialog(int item) { return RunItemDialog(m_app.Workspace().Targets(), item); }

bool CLeftPaneView::PatientHasFollowUp() {
  std::optional<long> regNo = Number(m_app.Context().m_strPatRegNo);
  try {
    if (!regNo || !m_app.Db()) return false;
    std::vector<std::string> damaged;  // a damaged visit is a visit too: the view names it
    return !suite::CFollowRec(*m_app.Db()).Select(*regNo, &damaged).empty() || !damaged.empty();
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return false;
  }
}

std::optional<suite::PatientRecord> CLeftPaneView::FindPatient(const std::string& regNo) {
  std::optional<long> number = Number(regNo), iddr = Number(m_app.Context().m_strActivePhysicianId);
  if (!number || !iddr || !m_app.Db()) return std::nullopt;
  try {
    if (!KeepActivePhysician(m_app.Context(), *m_app.Db())) return std::nullopt;
    std::vector<std::string> damaged;  // the patient opens all the same: his form names the value and mends it
    std::optional<suite::PatientRecord> row = suite::CNewDAOPatientSet(*m_app.Db())
        .SelectFirst(suite::PatientFilter::ByPhysicianAndRegNo(*iddr, *number), {}, &damaged);
    if (row && !MeetPatient(m_app.Context(), *m_app.Db(), *number)) return std::nullopt;
    return row;
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return std::nullopt;
  }
}

// A patient the settings file could not take is not handed over: the main program would not find him.
void CLeftPaneView::QuickRep() {
  const CarnelioContext& c = m_app.Context();
  try {
    suite::GiveHandOver(m_app.Settings(), c.m_strPatRegNo,
                        {c.m_strPatTitle, c.m_strPatFirstName, c.m_strPatMiddleName, c.m_strPatLastName});
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  m_app.LaunchProgram("Lumetra");
}

void CLeftPaneView::Wait(int milliseconds) { QThread::msleep(unsigned(milliseconds)); }

}  // namespace carnelio
