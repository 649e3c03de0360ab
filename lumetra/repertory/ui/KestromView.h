#pragma once
// View kind 2, the book view: one chapter of a repertory book on screen. A page of up to 24 rubrics in two
// columns, the remedies of the selected rubric with their grades, its full path, the level-search fields,
// the remedy search and a column of command buttons. What it shows and how it moves is BookPage; this class
// lays it out on the 640 x 480 design grid, draws it and turns keys, clicks and scroll bars into moves.
#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lumetra/repertory/BookPage.h"
#include "lumetra/repertory/ui/BookCommands.h"
#include "lumetra/repertory/ui/BookViewHost.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QLineEdit;
class QPushButton;

namespace controls {
class CMyScroll;
class CMagnifierWnd;
}  // namespace controls

namespace lumetra {

// Ids of the book view's controls.
enum BookControl : int {
  kRubricScrollId = 9904,
  kRemedyScrollId = 9905,
  kLevel2SearchId = 9906,
  kLevel3SearchId = 9907,
  kLevel4SearchId = 9908,
  kRemedySearchId = 9909,
  kRemedyFullNameId = 9949,
  kRecordButtonId = 9919,
  kRepertoriseButtonId = 9910,
  kSearchButtonId = 9912,
  kSymptomListButtonId = 32784,
  kAllRepertoriesButtonId = 9914,
  kFullSymptomButtonId = 9922,
  kKeynotesButtonId = 2099,
  kConfirmationButtonId = 3099,
  kMatmedButtonId = 9930,
  kSelectMatmedButtonId = 9945,
  kRemedyExtractButtonId = 9941,
  kDrugPropertiesButtonId = 9923,
  kDrugRelationButtonId = 9921,
  kCrossRefButtonId = 9903,
  kThemesButtonId = 9934,
  kSimilarWordsButtonId = 9940,
  kSynonymsButtonId = 9939,
  kWordMeaningButtonId = 9902,
  kCombineButtonId = 9911,
};

inline constexpr int kTypeAheadMs = 1000;
inline constexpr unsigned long kBookViewHelpData = 0x20087;

// Ids of the popup menus' own entries.
enum BookMenuCommand : int {
  kShowLevelsId = 9936,
  kHideLevelsId = 9935,
  kShowReferenceId = 9932,
};

struct BookMenuEntry {
  int id;
  const char* text;
  bool operator==(const BookMenuEntry& o) const { return id == o.id && std::string(text) == o.text; }
};
// The rubric menu: the word tools, Show or Hide Levels, and Show Reference for a combined symptom.
std::vector<BookMenuEntry> RubricMenuEntries(bool levelsHidden, const std::string& documentTitle,
                                             const std::string& compSymp);
// The remedy menu: Confirmation only for a listed chapter, Remedy Extract only for the installed books,
// Drug Relation only when the remedy has relations.
std::vector<BookMenuEntry> RemedyMenuEntries(bool listed, int bookCode, bool hasRelations);
// The help topic of F1 by the kind of book the view shows.
int BookHelpContext(const std::string& bookViewCaption);

class CKestromView : public QWidget, public platform::MdiView {
  Q_OBJECT
 public:
  static constexpr int kViewKind = 2;

  // `screen` is the screen's size the design grid is scaled to (the primary screen's when left empty).
  explicit CKestromView(BookViewHost& host, QSize screen = {}, QWidget* parent = nullptr);
  // With the case commands (Record, Repertorise), which the view owns.
  CKestromView(BookViewHost& host, std::unique_ptr<BookCommands> commands, QSize screen = {},
               QWidget* parent = nullptr);
  ~CKestromView() override;

  void OnInitialUpdate() override;

  BookPage& Page() { return m_page; }
  const ChapterIdentity& Chapter() const { return m_identity; }
  const std::string& ChapterPath() const { return m_chapterPath; }
  const DesignScale& Scale() const { return m_scale; }
  QRect ScaleRect(int left, int top, int right, int bottom) const;
  QRect CellRect(const LayoutCell& cell) const;

  // The child control with the id, or nullptr.
  QWidget* Control(int id) const;
  QPushButton* Button(int id) const;
  QLineEdit* Edit(int id) const;
  controls::CMyScroll* RubricScroll() const { return m_vScroll; }
  controls::CMyScroll* RemedyScroll() const { return m_vDrgScroll; }
  controls::CMagnifierWnd* Magnifier() const { return m_magnifier; }

  // The [SymptomLevel] display: levels hidden or shown.
  bool LevelsHidden() const { return m_bLevelsHidden; }
  void SetLevelsHidden(bool hidden);
  // The case name drawn at the top.
  const std::string& CaseName() const { return m_caseName; }

  QTimer& TypeAheadTimer() { return m_typeAhead; }
  // Timer 1: one second after the first character of a burst, type-ahead starts again.
  void OnTypeAheadTimer();

  // The moves of the keyboard and scroll bars, as the handlers run them.
  void PageUp();
  void PageDown();
  void LineUp();
  void LineDown();
  // Makes line 0..23 of the page the current line, as a click on it does.
  void SelectLine(int line);
  // Record Rubric (the Record button, Enter, a double click on the rubric list) and Repertorise.
  void RecordRubric();
  void Repertorise();
  // Hands the selected rubric to a search of another window (the searches of the word-search results view).
  void RunRubricTarget(const char* target, int commandId);
  // A command of the popup menus; false for one the view does not serve.
  bool RunMenuCommand(int id);
  // Shows the remedy in `cell` (its focus rectangle and its full name).
  void FocusRemedy(int cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateControls();
  QPushButton* AddButton(int id, const QString& caption, const LayoutCell& rect, const QFont& font, const QString& tip);
  QLineEdit* AddEdit(QLineEdit* edit, int id, const LayoutCell& rect, const QString& tip);
  void OpenChapter();
  // After every move: show what the page reported, mirror the scroll bars and repaint.
  void Moved();
  void ServeGoTo();
  void OnRubricScroll(int action, int thumb);
  void OnRemedyScroll(int action, int thumb);
  void OnLevelFieldChanged(int id);
  void OnRemedySearchChanged();
  void SyncRemedyScroll();
  void ShowRemedyFullName();
  const QFont& FontOf(BookFont font, const QFont& unchanged) const;
  void DrawLabels(QPainter& p);
  void DrawLines(QPainter& p);
  void DrawRemedies(QPainter& p);
  void DrawFocus(QPainter& p);
  void ReadLevelSetting();
  void WriteLevelSetting();

  BookViewHost& m_host;
  std::unique_ptr<BookCommands> m_commands;
  DesignScale m_scale;
  BookPage m_page;
  ChapterIdentity m_identity;
  std::string m_chapterPath;  // the chapter's path without extension
  std::string m_newPath;      // as the program listed it
  std::string m_caseName = "Speed Case";
  bool m_bLevelsHidden = false;
  bool m_bOpened = false;
  bool m_bFocusShown = false;
  bool m_bPopupOpen = false;  // the line focus rectangle (taken away when the view loses the focus)

  QFont m_boldFont, m_mediumFont, m_italicFont, m_heavyFont, m_buttonFont, m_ctrlFont;
  std::map<int, QPointer<QWidget>> m_controls;
  controls::CMyScroll* m_vScroll = nullptr;
  controls::CMyScroll* m_vDrgScroll = nullptr;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  QTimer m_typeAhead;
  platform::ViewRegistration m_registration;
};

}  // namespace lumetra
