#pragma once
// Select Chapter: the chapters of the materia medica repertory as a grid of pictures with their names. The
// names come from "Repdata\CompFile.txt", one per line; the pictures from the strip "datfile\complete1.dat",
// 35 pixels square side by side, in the same order. The dialog only hands back the chosen name.
#include <QDialog>
#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QListWidget;

namespace suite {

inline constexpr int kChapterPictureSize = 35;
inline constexpr std::size_t kMaxChosenNameChars = 49;

// The 35 x 35 pictures of a strip, left to right; black is transparent. A strip that is no picture gives none.
std::vector<QImage> SplitPictureStrip(const QImage& strip);

class CSelectChapterDlg : public QDialog {
  Q_OBJECT
 public:
  CSelectChapterDlg(const std::filesystem::path& dataRoot, std::function<void()> help = {}, QWidget* parent = nullptr);

  // The chosen chapter's name (at most 49 characters); valid after the dialog was accepted.
  const std::string& ChosenName() const { return chosen_; }
  QListWidget* ChapterList() const { return list_; }

  // OK, Enter and a double click anywhere on the list.
  void accept() override;

 private:
  void FillList(const std::filesystem::path& dataRoot);

  QListWidget* list_;
  std::string chosen_;
};

}  // namespace suite
