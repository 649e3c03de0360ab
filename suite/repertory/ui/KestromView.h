#pragma once
// View kind 2, the book view: one chapter of a repertory book on screen. A page of up to 24 rubrics in two
// columns, the remedies of the selected rubric with their grades, its full path, the level-search fields,
// the remedy search and a column of command buttons. What it shows and how it moves is BookPage; this class
// lays it out on the 640 x 480 design grid, draws it and turns keys, clicks and scroll bars into moves. Its
// commands check what they need of the selection and hand it over to the program (BookCommands) or to the
// command target that serves them (SharedTargets.h); a command whose target is not registered is disabled.
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "suite/repertory/BookPage.h"
#include "suite/repertory/ui/BookCommands.h"
#include "suite/repertory/ui/BookViewHost.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QLineEdit;
class QMenu;
class QPushButton;

namespace controls {
class CMyScroll;
class CMagnifierWnd;
}  // namespace controls

namespace suite {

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

// Main-menu commands the view serves while it is the active window.
enum BookViewCommand : int {
  kRecordRubricCommandId = 32785,
  kQuickSearchCommandId = 32850,
  kMagnifyCommandId = 32836,
  kHelpCommandId = 57670,
};

inline constexpr int kTypeAheadMs = 1000;
inline constexpr unsigned long kBookViewHelpData = 0x20087;

// Ids of the popup menus' own entries.
enum BookMenuCommand : int {
  kShowLevelsId = 9936,
  kHideLevelsId = 9935,
  kShowReferenceId = 9932,
  kHaverellBookId = 216,  // the Select Materia Medica menu: 216..219
  kOstleyBookId = 219,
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
// The Select Materia Medica menu: the four materia medica books.
std::vector<BookMenuEntry> MatMedBookMenuEntries();
// The help topic of F1 by the kind of book the view shows.
int BookHelpContext(const std::string& bookViewCaption);
// The pixel size of a font designed for a 1024 x 768 screen, on the screen the view is scaled to: it shrinks
// and grows with the cells, so that a caption keeps to its cell (at least 6 pixels).
int BookFontPixels(int designPixels, const DesignScale& scale);
// The case name as it fits `width` in the heading: a name too long gives way before the visit date that follows its
// last three blanks, which stays whole.
QString FitCaseName(const QString& name, const QFontMetrics& metrics, int width);

inline constexpr const char* kProgramProfileName = "Lumetra.INI";
inline constexpr const char* kDefaultMatMedBook = "Haverell";
inline constexpr const char* kMatmedTipPrefix = "Open Materia Medica From ";

// "Lumetra.INI" of the suite's settings folder.
std::filesystem::path ProgramProfilePath();
// Stores `book` as the default materia medica book ([Matmed] Fname of the program profile) that the materia
// medica commands open; a failed write is reported.
void StoreDefaultMatMedBook(const std::string& book, const std::filesystem::path& profile = ProgramProfilePath());

class CKestromView : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
 public:
  static constexpr int kViewKind = kKestromView;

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
  const QFont& LabelFont() const { return m_ctrlFont; }  // the captions drawn on the view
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
  // The heading as last painted: the case name as it fits its box, the box, the box of the drug count's label
  // beside it, and the count of symptoms recorded.
  const QString& CaseNameShown() const { return m_caseNameShown; }
  int RecordedCountShown() const { return m_recordedCountShown; }
  QRect CaseNameBox() const { return m_caseNameBox; }
  QRect DrugCountLabelBox() const { return m_drugCountLabelBox; }

  QTimer& TypeAheadTimer() { return m_typeAhead; }
  // Timer 1: one second after the first character of a burst, type-ahead starts again.
  void OnTypeAheadTimer();

  // The moves of the keyboard and scroll bars, as the handlers run them.
  void PageUp();
  void PageDown();
  void LineUp();
  void LineDown();
  // Shows rubric `rubric` of the chapter (1-based; 0 is the chapter's start, with no line selected) on its page
  // of 24 (the last full page near the chapter's end), maximised: what another window asks for when it shows
  // a rubric it found.
  void GoTo(int rubric);
  // Makes line 0..23 of the page the current line, as a click on it does.
  void SelectLine(int line);
  // Record Rubric (the Record button, Enter, a double click on the rubric list) and Repertorise.
  void RecordRubric();
  void Repertorise();
  // Hands the selected rubric to a search of another window (the searches of the word-search results view).
  // A command of the popup menus; false for one the view does not serve.
  bool RunMenuCommand(int id);

  // The view's commands (buttons, popup menus and the main-menu commands it serves while active), each
  // with its enabling rule.
  std::vector<platform::ViewCommand> Commands() override;
  // Runs command `id` when the view serves it and it is enabled; returns whether it ran.
  bool RunCommand(int id);
  bool CommandEnabled(int id);
  // Enables each command button by its rule (targets come and go while the view is open).
  void UpdateCommandStates();
  // What the commands hand over: the selected rubric, with the selected remedy when `withRemedy`.
  BookSelection Selection(bool withRemedy) const;

  // The popup menus of the current selection, and one built from entries (disabled where the view's
  // command is); the Select Materia Medica menu.
  std::vector<BookMenuEntry> RubricMenu() const;
  std::vector<BookMenuEntry> RemedyMenu() const;
  std::unique_ptr<QMenu> BuildMenu(const std::vector<BookMenuEntry>& entries);
  void ShowMatMedBookMenu();
  // Book menu item 216..219: the materia medica book becomes that book, written as [Matmed] Fname of the
  // program's profile, and the selected remedy's materia medica opens in it.
  void ChooseMatMedBook(int itemId);
  const std::string& MatMedBook() const { return m_strMatMedBook; }
  // Selects the remedy in `cell` as a click does (its focus rectangle, its full name, the commands that depend on
  // its relations); false when the cell holds no remedy.
  bool FocusRemedy(int cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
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
  bool RequireRemedy() const;
  void RunTarget(platform::TargetKey<BookSelection> target, int id, bool withRemedy);
  void OnSymptomList();
  void OnCombine();
  void OnQuickSearch();
  void OnFullSymptom();
  void OnKeynotes(int id);
  void OnMateriaMedica();
  void OnMagnify();
  // After every move: show what the page reported, mirror the scroll bars and repaint.
  void Moved();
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
  QString m_caseNameShown;
  QRect m_caseNameBox, m_drugCountLabelBox;
  int m_recordedCountShown = 0;
  bool m_bLevelsHidden = false;
  bool m_bOpened = false;
  bool m_bFocusShown = false;
  bool m_bPopupOpen = false;          // the line focus rectangle (taken away when the view loses the focus)
  bool m_bRemedyHasRelations = true;  // the last remedy clicked has remedy relations
  std::string m_strMatMedBook = kDefaultMatMedBook;

  QFont m_boldFont, m_mediumFont, m_italicFont, m_heavyFont, m_buttonFont, m_ctrlFont;
  std::map<int, QPointer<QWidget>> m_controls;
  controls::CMyScroll* m_vScroll = nullptr;
  controls::CMyScroll* m_vDrgScroll = nullptr;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  QTimer m_typeAhead;
  platform::ViewRegistration m_registration;
};

}  // namespace suite
