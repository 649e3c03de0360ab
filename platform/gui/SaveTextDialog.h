#pragma once
// The Save As of a text file, shared by every Save of a text in the programs: the file dialog, then the
// program's own files refused (OwnFiles.h).
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

class QWidget;

namespace platform {

// The file chosen; nothing when the dialog was cancelled, or when the file is one of the program's own (after
// saying so: nothing is to be written).
std::optional<std::filesystem::path> AskSaveTextPath(QWidget* parent, const QString& fileName = {},
                                                     const QStringList& filters = {});

}  // namespace platform
