/*
 * Keeps a list of live tool bars and one display mode for them all. A bar enters g_bars in its
 * constructor and leaves it in its destructor; OnModeCommand stores a new mode in the globals and
 * sends kApplyMode to the listed bars, which set their button style from it. BarSlotActions turns
 * command ids into the command table's actions, and SetButtons puts these on the bar.
 */
#include "controls/NGenericToolBar.h"

#include <QAction>
#include <algorithm>

#include "platform/gui/CommandTable.h"

namespace controls {

namespace {

// Program-wide, user-interface thread only.
std::vector<CNGenericToolBar*> g_bars;
// Both start false, a pair that no mode command sets, so the first such command always counts as a
// change.
bool g_showText = false;
bool g_showImages = false;

}  // namespace

CNGenericToolBar::CNGenericToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {
  setObjectName(title);
  for (auto [id, text] : {std::pair{kModeButtons, "&Buttons"}, std::pair{kModeButtonsAndText, "Buttons &and Text"},
                          std::pair{kModeText, "&Text"}}) {
    QAction* a = modeMenu_.addAction(text);
    connect(a, &QAction::triggered, this, [this, id = id] { OnModeCommand(id); });
  }
  g_bars.push_back(this);
}

CNGenericToolBar::~CNGenericToolBar() {
  auto it = std::find(g_bars.begin(), g_bars.end(), this);
  if (it != g_bars.end()) g_bars.erase(it);
}

const std::vector<CNGenericToolBar*>& CNGenericToolBar::Bars() { return g_bars; }
bool CNGenericToolBar::ShowText() { return g_showText; }

std::vector<QAction*> BarSlotActions(const std::vector<int>& ids, platform::CommandTable& commands,
                                     const std::vector<QPixmap>& images) {
  std::vector<QAction*> result;
  std::size_t image = 0;
  for (int id : ids) {
    if (id == 0) {
      result.push_back(nullptr);
      continue;
    }
    QAction* action = commands.Action(id);
    if (!action) action = commands.Add(id, QString::number(id));
    if (image < images.size() && !images[image].isNull()) {
      action->setIcon(QIcon(images[image]));
      // The icon is set on the table's own action, so without this it would also show in menus
      // that use the action.
      action->setIconVisibleInMenu(false);
    }
    // Counts buttons without a picture too: ids 10, 0, 11 take images 0 and 1, and a null image
    // shifts nothing.
    ++image;
    result.push_back(action);
  }
  return result;
}

void CNGenericToolBar::SetButtons(const std::vector<int>& ids, platform::CommandTable& commands,
                                  const std::vector<QPixmap>& images) {
  for (QAction* action : BarSlotActions(ids, commands, images)) {
    if (action)
      addAction(action);
    else
      addSeparator();
  }
}

void CNGenericToolBar::SetBorders(int borders) {
  borders_ = borders;
  update();
}

void CNGenericToolBar::OnModeCommand(int id) {
  bool text = g_showText, images = g_showImages;
  switch (id) {
    case kModeButtons: text = false, images = true; break;
    case kModeButtonsAndText: text = true, images = true; break;
    case kModeText: text = true, images = false; break;
    case kApplyMode: ApplyDisplayMode(); return;
    default: return;
  }
  if (text == g_showText && images == g_showImages) return;
  g_showText = text;
  g_showImages = images;
  // The globals must be set by now, as ApplyDisplayMode reads them. The loop walks a copy, so a
  // bar created meanwhile cannot invalidate it.
  for (CNGenericToolBar* bar : std::vector<CNGenericToolBar*>(g_bars)) bar->OnModeCommand(kApplyMode);
}

void CNGenericToolBar::ApplyDisplayMode() {
  bool images = g_showImages && imagesAllowed_;
  if (g_showText && images)
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  else if (g_showText)
    setToolButtonStyle(Qt::ToolButtonTextOnly);
  else
    setToolButtonStyle(Qt::ToolButtonIconOnly);
  update();
}

void CNGenericToolBar::paintEvent(QPaintEvent* event) {
  // The base class paints first, so that the border lines end up on top.
  QToolBar::paintEvent(event);
  controls::PaintBarBorders(*this, borders_);
}

}  // namespace controls
