#pragma once
// Screenshots of views and dialogs for people to look at: each gallery test renders a widget on the sample
// data and saves it as build/gallery/<name>.png (under ctest, which names the build tree in LUMETRA_BUILD_DIR;
// a test program started otherwise saves into "gallery" beside itself).
#include <QString>
#include <filesystem>

class QWidget;

namespace platform {

std::filesystem::path GalleryDir();
// Lays the widget out at `width` x `height` when given, else at the size it gave itself or, when it gave none,
// at its size hint; renders it and saves the PNG.
// Returns the written file; throws std::runtime_error when the image cannot be written.
std::filesystem::path SaveGalleryShot(QWidget& widget, const QString& name, int width = 0, int height = 0);

}  // namespace platform
