/*
 * Gives the remedy filter dialogs their common parts: title picture, OK and Cancel buttons,
 * background and F1 help. The widgets made here are children of the dialog passed in, which
 * therefore deletes them.
 */
#include "suite/remedies/ui/FilterDialogLook.h"

#include <QDialogButtonBox>
#include <QImageReader>
#include <QShortcut>

#include "platform/base/DataPath.h"

namespace suite {

QPixmap ReadDataPicture(const std::filesystem::path& dataRoot, const char* file) {
  const std::filesystem::path path = platform::ResolveDataPath(dataRoot, std::string("datfile\\") + file);
  QImageReader reader(QString::fromStdString(path.string()));
  // The .dat ending says nothing about the image format, so the reader has to look at the content.
  reader.setDecideFormatFromContent(true);
  return QPixmap::fromImage(reader.read());
}

QLabel* MakeTitlePicture(QDialog& dialog, const FilterDialogLook& look, const char* file) {
  auto* picture = new QLabel(&dialog);
  // The empty label is still returned, so callers can add it to their layout without a test.
  if (look.caseViewer) return picture;
  if (const QPixmap image = ReadDataPicture(look.dataRoot, file); !image.isNull()) picture->setPixmap(image);
  return picture;
}

QWidget* MakeOkCancel(QDialog& dialog, const QString& okText) {
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(okText, QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

void ApplyFilterLook(QDialog& dialog, const FilterDialogLook& look, unsigned long helpContext) {
  QPalette palette = dialog.palette();
  palette.setColor(QPalette::Window, look.background);
  dialog.setPalette(palette);
  dialog.setAutoFillBackground(true);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
  // The help function is copied into the handler because `look` is only a reference and may be
  // gone when F1 is pressed.
  QObject::connect(f1, &QShortcut::activated, &dialog, [help = look.help, helpContext] {
    if (help) help(helpContext);
  });
}

}  // namespace suite
