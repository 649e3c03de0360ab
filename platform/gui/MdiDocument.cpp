/*
 * Holds a document's path and title; creating and opening both go through SetTitle, which signals
 * only a real change.
 */
#include "platform/gui/MdiDocument.h"

#include <filesystem>

#include "platform/gui/QtText.h"

namespace platform {

bool MdiDocument::OnNewDocument(const QString& title) {
  // The path stays empty for an untitled document.
  path_.clear();
  SetTitle(title);
  return true;
}

bool MdiDocument::OnOpenDocument(const std::string& path) {
  path_ = path;
  SetTitle(ToQString(std::filesystem::path(path).filename().string()));
  return true;
}

void MdiDocument::SetTitle(const QString& title) {
  if (title == title_) return;
  title_ = title;
  emit TitleChanged(title_);
}

}  // namespace platform
