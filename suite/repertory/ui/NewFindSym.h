#pragma once
// View kind 17, the quick symptom finder: one chapter of the default repertory walked level by level. The
// list shows the rubrics of one level under the rubrics chosen so far; typing jumps to the first rubric that
// begins with the text; Next and Previous Level move down and up. The selected rubric is recorded into the
// case, opened in a book view, or its remedies listed. What is listed and recorded is FinderChapter's.
#include <QFont>
#include <QSize>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "suite/repertory/QuickFinder.h"
#include "suite/repertory/ui/ChapterViewsHost.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace controls {
class CMagnifierWnd;
}

namespace suite {

class CRepSrCls;
struct ChapterEntry;

// Ids of the finder's controls.
enum FinderControl : int {
  kFinderRepertoryId = 2110,
  kFinderChaptersId = 2111,
  kFinderRubricsId = 2094,
  kFinderSearchId = 2098,
  kFinderPathId = 2099,
  kFinderNextLevelId = 1933,
  kFinderPreviousLevelId = 2100,
  kFinderRecordId = 3,
  kFinderOpenRepId = 1530,
  kFinderRemedyListId = 2101,
  kFinderSymptomListId = 2112,
  kFinderRepertorisationId = 1529,
  kFinderCountId = 2113,
};

class CNewFindSym : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  static constexpr int kViewKind = kNewFindSym;
  static constexpr int kBookCode = 4;
  static constexpr int kHelpTopic = 387;

  // `screen` is the screen's size the 800 x 600 design is scaled to (the primary screen's when left empty).
  explicit CNewFindSym(ChapterViewsHost& host, QSize screen = {}, QWidget* parent = nullptr);
  ~CNewFindSym() override;

  void OnInitialUpdate() override;
  bool OnCommand(int id) override;
  std::vector<platform::ViewCommand> Commands() override;

  QWidget* Control(int id) const;
  QPushButton* Button(int id) const;
  QListWidget* Rubrics() const { return m_rubrics; }
  QListWidget* ChapterList() const { return m_chapters; }
  QLineEdit* SearchEdit() const { return m_search; }
  QPlainTextEdit* PathEdit() const { return m_pathEdit; }
  QLabel* CountLabel() const { return m_count; }
  controls::CMagnifierWnd* Magnifier() const { return m_magnifier; }

  int Level() const { return m_nLevel; }
  const std::vector<std::string>& Path() const { return m_path; }
  const std::string& Label() const { return m_label; }
  const std::string& ShortPath() const { return m_shortPath; }
  const std::string& ChapterFilePath() const { return m_chapterFilePath; }
  const std::string& SelectedText() const { return m_selectedText; }
  int ChapterPosition() const { return m_nChapterPosition; }
  const FinderChapter& Chapter() const { return m_chapter; }

  // The buttons and keys, as their handlers run them.
  void NextLevel();
  void PreviousLevel();
  void Record();
  void OpenRep();
  void RemedyList();
  void SymptomList();
  // The view became active: another chapter chosen meanwhile is taken, the counts and panes are renewed.
  void Activated();
  // A chapter of the chapter list chosen.
  void ChooseChapter(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  QPushButton* AddButton(int id, const QString& caption, const QString& tip, int standardIcon);
  void LayOut();
  void ChooseBookAndChapter();
  void FillChapterList();
  const ChapterEntry* ChapterAt(int position) const;  // of the engine's chapter table
  void LoadChapter();
  void ShowList(const std::vector<int>& entries, int level);
  void ApplyLevelStyle(int level);
  void ShowPath();
  void ShowPanes();
  void UpdateCounts();
  void ClearSearchEdit();
  void OnTyped(const QString& text);
  void TakeCurrentItem();
  void StepDown(bool byDoubleClick);
  bool KeepsParentheses() const { return m_chapterName == "Diarrhoea"; }
  std::string PaneLabel() const;

  ChapterViewsHost& m_host;
  QSize m_screen;
  std::unique_ptr<CRepSrCls> m_pSrCls;
  std::vector<std::string> m_repertoryNames;
  std::vector<int> m_repertoryEnds;
  int m_nFirst = 0, m_nEnd = 0;
  int m_nChapterPosition = -1;
  std::string m_bookChapterKey;  // "Haverell->Mind"
  std::string m_label;           // "Haverell-Mind:"
  std::string m_chapterName = "Mind";
  std::string m_shortPath;  // "Haverell\hvmind.new"
  std::string m_chapterFilePath;
  int m_nLevel = 2;
  std::vector<std::string> m_path;
  std::string m_lastKey;
  std::string m_selectedText;
  int m_nSelItem = -1;
  std::vector<int> m_listed;  // the chapter position of each list row
  FinderChapter m_chapter;
  bool m_bTyping = false;

  std::map<int, QWidget*> m_controls;
  QComboBox* m_repertories = nullptr;
  QListWidget* m_chapters = nullptr;
  QListWidget* m_rubrics = nullptr;
  QLineEdit* m_search = nullptr;
  QPlainTextEdit* m_pathEdit = nullptr;
  QLabel* m_count = nullptr;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  platform::ViewRegistration m_registration;
};

}  // namespace suite
