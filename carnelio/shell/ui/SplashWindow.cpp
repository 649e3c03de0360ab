/*
 * Builds a frameless splash widget with a painted, tiled background and the program's name centred
 * on it. The caller owns the returned widget and has to show it.
 */
#include "carnelio/shell/ui/SplashWindow.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include "carnelio/shell/ProgramName.h"

namespace carnelio {
namespace {

// The pattern the window tiles over its area.
QImage SplashTile() {
  QImage tile(48, 48, QImage::Format_RGB32);
  tile.fill(QColor(248, 236, 230));
  QPainter p(&tile);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The fourth value is the alpha, so the ground colour shows through the disc.
  p.setBrush(QColor(190, 70, 80, 90));
  p.drawEllipse(QPointF(24, 24), 14, 14);
  p.setBrush(QColor(120, 30, 40, 60));
  p.drawEllipse(QPointF(0, 0), 8, 8);
  p.drawEllipse(QPointF(48, 48), 8, 8);
  return tile;
}

}  // namespace

std::unique_ptr<QWidget> MakeSplashWindow() {
  auto splash = std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
  splash->setObjectName("CSplashDlg");
  QPalette look = splash->palette();
  // An image brush repeats: the 48-pixel tile fills the 420 by 260 window in 9 columns and 6 rows,
  // the last of each cut off.
  look.setBrush(QPalette::Window, QBrush(SplashTile()));
  splash->setPalette(look);
  splash->setAutoFillBackground(true);
  auto* name = new QLabel(kProgramName);
  QFont font("Arial");
  font.setPixelSize(36);
  font.setBold(true);
  name->setFont(font);
  name->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(splash.get());
  // The layout makes the label a child of the splash widget, which then deletes it.
  layout->addWidget(name);
  splash->resize(420, 260);
  return splash;
}

}  // namespace carnelio
