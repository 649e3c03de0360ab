#pragma once
// The flat, dockable toolbar of the main frames. Qt's tool bar gives the buttons, tool tips, docking,
// gripper and the pressed look of checked buttons; this class adds the border lines of its bar style and a
// program-wide list of live bars, through which one display-mode command reaches every bar at once.
#include <QMenu>
#include <QToolBar>
#include <vector>

#include "controls/WrapToolBar.h"

namespace platform {
class CommandTable;
}

namespace controls {

// The actions of a bar's slots in order, nullptr for a separator (id 0): each command takes the next image.
// A command the table does not know yet is added under its number.
std::vector<QAction*> BarSlotActions(const std::vector<int>& ids, platform::CommandTable& commands,
                                     const std::vector<QPixmap>& images);

class CNGenericToolBar : public QToolBar {
  Q_OBJECT
 public:
  enum Border {
    kBorderLeft = controls::kBarBorderLeft,
    kBorderTop = controls::kBarBorderTop,
    kBorderRight = controls::kBarBorderRight,
    kBorderBottom = controls::kBarBorderBottom
  };
  // Display-mode commands of the mode menu, and the command that makes a bar apply the current mode.
  static constexpr int kModeButtons = 52700;
  static constexpr int kModeButtonsAndText = 52701;
  static constexpr int kModeText = 52702;
  static constexpr int kApplyMode = 52703;

  explicit CNGenericToolBar(const QString& title, QWidget* parent = nullptr);
  ~CNGenericToolBar() override;

  // Fills the bar: command ids in slot order (0 = separator), each button taking the next image.
  void SetButtons(const std::vector<int>& ids, platform::CommandTable& commands, const std::vector<QPixmap>& images);
  // Which edges get a one-pixel line (shadow at the right and bottom, highlight at the left and top).
  void SetBorders(int borders);
  int Borders() const { return borders_; }

  // The display-mode menu ("&Buttons", "Buttons &and Text", "&Text"); no user action shows it.
  QMenu& ModeMenu() { return modeMenu_; }
  // 52700..52702 set the program-wide mode and, when it changed, send 52703 to every bar; 52703 applies it.
  void OnModeCommand(int id);

  static const std::vector<CNGenericToolBar*>& Bars();
  static bool ShowText();

 protected:
  void paintEvent(QPaintEvent* event) override;
  virtual void ApplyDisplayMode();

 private:
  QMenu modeMenu_;
  int borders_ = 0;
  bool imagesAllowed_ = true;
};

}  // namespace controls
