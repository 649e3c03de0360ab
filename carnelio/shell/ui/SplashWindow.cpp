#include "carnelio/shell/ui/SplashWindow.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "carnelio/shell/ProgramName.h"
#include "carnelio/shell/ui/CarnelioPictures.h"

namespace carnelio {

std::unique_ptr<QWidget> MakeSplashWindow() {
  auto splash = std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
  splash->setObjectName("CSplashDlg");
  QPalette look = splash->palette();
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
  layout->addWidget(name);
  splash->resize(420, 260);
  return splash;
}

}  // namespace carnelio
