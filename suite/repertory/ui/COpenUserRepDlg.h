#pragma once
// Open User Repertory: the chapters of the user repertory ("repdata\User\User.txt"), of which the user chooses
// some to open in book views. The choice goes into the lists of chapters to open given to the dialog.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "suite/repertory/UserChapters.h"

class QListWidget;

namespace suite {

class COpenUserRepDlg : public QDialog {
  Q_OBJECT
 public:
  // `dataRoot` holds "rep.txt" and "Repdata\User\User.txt". Chosen chapter i gets its path (relative to
  // "repdata") and caption at position i of `paths` and `captions`.
  COpenUserRepDlg(const std::filesystem::path& dataRoot, std::vector<std::string>& paths,
                  std::vector<std::string>& captions, std::function<void()> help = {}, QWidget* parent = nullptr);

  QListWidget* ChapterList() const { return chapterList_; }
  QListWidget* ChosenList() const { return chosenList_; }

  void OnAdd();
  void OnClear();
  void accept() override;

 private:
  void BuildControls();
  void LoadRepertoryNames(const std::filesystem::path& dataRoot);
  void LoadChapters(const std::filesystem::path& dataRoot);

  std::vector<std::string> repertories_;
  std::vector<UserChapter> chapters_;
  UserChapterChoice choice_;
  QListWidget* chapterList_;
  QListWidget* chosenList_;
};

}  // namespace suite
