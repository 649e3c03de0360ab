#include "platform/gui/Gallery.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <stdexcept>

namespace platform {

namespace {

// Where a test program started from a shell, without LUMETRA_BUILD_DIR, puts its pictures: beside itself, never
// in the folder it was started from; in the temporary folder when its own cannot take them.
std::filesystem::path BesideTheProgram() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path dir = self.parent_path() / "gallery";
    if (std::filesystem::create_directories(dir, ec), !ec) return dir;
  }
  return std::filesystem::temp_directory_path() / "lumetra-gallery";
}

}  // namespace

std::filesystem::path GalleryDir() {
  const char* build = std::getenv("LUMETRA_BUILD_DIR");
  const std::filesystem::path dir = build && *build ? std::filesystem::path(build) / "gallery" : BesideTheProgram();
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path SaveGalleryShot(QWidget& widget, const QString& name, int width, int height) {
  if (width > 0 && height > 0)
    widget.resize(width, height);
  else if (!widget.testAttribute(Qt::WA_Resized))
    widget.adjustSize();  // a widget that chose its own size is shown at that size, as the user sees it
  widget.setAttribute(Qt::WA_DontShowOnScreen, true);
  widget.show();
  // Twice: what the first round lays out (graphics scenes, for one) may post more work.
  QApplication::processEvents();
  QApplication::processEvents();
  QPixmap pixmap = widget.grab();
  std::filesystem::path file = GalleryDir() / (name.toStdString() + ".png");
  if (!pixmap.save(QString::fromStdString(file.string()), "PNG"))
    throw std::runtime_error("cannot write " + file.string());
  widget.hide();
  return file;
}

}  // namespace platform
