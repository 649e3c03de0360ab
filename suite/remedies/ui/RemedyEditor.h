#pragma once
// View kind 19, the remedy property editor: every remedy of the property records in file order, and the 31
// properties of the chosen one as boxes in seven groups. The user ticks and unticks them; Cancel puts back
// what the record says, Save writes them to both property stores.
#include <QColor>
#include <QSize>
#include <QWidget>
#include <array>
#include <map>
#include <vector>

#include "suite/remedies/RemedyPropertyDerivation.h"
#include "suite/remedies/RemedyPropertyStore.h"
#include "suite/dataroot/AppTables.h"
#include "suite/workspace/ui/Workspace.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace controls {
class CMagnifierWnd;
}

namespace suite {

// What the editor needs of the program.
class RemedyEditorHost {
 public:
  virtual ~RemedyEditorHost() = default;
  virtual Workspace& ViewWorkspace() = 0;
  // The property records by running number (the remedy number).
  virtual const std::vector<FullPropEntry>& PropertyRecords() const = 0;
  virtual RemedyPropertyFiles PropertyFiles() const = 0;
  // Reads the remedy table and the property records again, after a save changed them.
  virtual void ReloadRemedyTables() = 0;
  virtual QColor Background() const = 0;
  virtual void Help(unsigned long context) = 0;
};

class CRemedyEditor : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  static constexpr int kViewKind = kRemedyEditor;
  static constexpr int kHelpContext = 262;
  enum Control : int {
    kOriginId = 2050,
    kTitleId = 2219,
    kDrugListFrameId = 2215,
    kPropertiesFrameId = 2216,
    kSearchLabelId = 1102,
    kSearchId = 1104,
    kRemedyListId = 1055,
    kFullNameId = 2218,
    kSaveId = 1103,
    kCancelId = 1151,
    kCloseId = 1611,
  };

  // `screen` is the size the 800 x 600 design is scaled to (the primary screen's when left empty).
  explicit CRemedyEditor(RemedyEditorHost& host, QSize screen = {}, QWidget* parent = nullptr);
  ~CRemedyEditor() override;

  void OnInitialUpdate() override;
  bool OnCommand(int id) override;
  std::vector<platform::ViewCommand> Commands() override;

  QWidget* Control(int id) const;
  QListWidget* RemedyList() const { return m_list; }
  QLineEdit* SearchEdit() const { return m_search; }
  QLabel* FullNameLine() const { return m_fullName; }
  controls::CMagnifierWnd* Magnifier() const { return m_magnifier; }
  // The box of property k (1..31).
  QAbstractButton* Box(int property) const { return m_boxes[std::size_t(property - 1)]; }
  PropertyTicks Ticked() const;

  // The buttons, as their clicks run them.
  void OnCancelEdits();
  void OnSave();
  void OnCloseCommand();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  void SetFonts();
  void SetColours();
  void FillList();
  void ClearProperties();
  void ShowRemedyProperties(int index);
  void ShowTicks(const PropertyTicks& ticks);
  void ShowFullName(int index);
  void OnSearchChange(const QString& text);
  void ScaleLayout();

  RemedyEditorHost& m_host;
  QSize m_screen;
  std::array<QAbstractButton*, kRemedyPropertyCount> m_boxes{};
  QButtonGroup* m_kingdoms = nullptr;
  QLineEdit* m_search = nullptr;
  QListWidget* m_list = nullptr;
  QLabel* m_fullName = nullptr;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  std::map<int, QWidget*> m_controls;
  platform::ViewRegistration m_registration;
};

}  // namespace suite
