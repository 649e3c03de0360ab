#pragma once
// Toolbar images are installed as one bitmap strip per bar ("datfile\Toolbar.dat", "datfile\palette.dat").
// The extension says nothing about the format: the file is read as whatever image its content is.
#include <QPixmap>
#include <QSize>
#include <filesystem>
#include <vector>

namespace controls {

// Cuts the strip in `file` into `count` images of `size`, left to right. The strip's light grey
// (192, 192, 192), the colour of a button face, becomes transparent. An image the strip is too short for is
// null; a missing or unreadable file gives `count` null images, so the buttons show without pictures.
std::vector<QPixmap> LoadToolbarImages(const std::filesystem::path& file, int count, QSize size);

}  // namespace controls
