#pragma once
// CNewThemes, view kind 16: the word tools form. The user browses one dictionary set at a time (themes,
// cross references of the Mind chapter, word meanings, synonyms, or the related words of intelligent
// search), finds a word by typing its beginning, reads the selected word's entry, and sees the case's
// recorded symptoms with the buttons that repertorise them or list them.
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/WordToolLists.h"
#include "suite/wordsearch/ui/WordToolsHost.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace controls {
class CMagnifierWnd;
}

namespace suite {

class CNewThemes : public QWidget, public platform::MdiView {
  Q_OBJECT
 public:
  static constexpr int kViewKind = kNewThemes;
  static constexpr const char* kSelectEntryLine = "Please select a line of the entry to search.";
  static constexpr int kWordMeanTool = 1;

  explicit CNewThemes(WordToolsHost& host, QWidget* parent = nullptr);
  ~CNewThemes() override;

  void OnInitialUpdate() override;
  bool OnCommand(int id) override;  // Symptom List (Ctrl+L) and View/Magnify
  void OnActivateView();

  bool LoadSetFiles();
  void FillWords();
  // Shows the entry of the word at the Words list's current row.
  void ShowEntry();
  // Applies the tool of a tool button; the active tool's button changes nothing.
  void SwitchTool(int button);
  void FillRecordedSymptoms();
  void LayoutControls(QSize screen);
  void OnRepTable();
  void OnSymptomList();
  // The materia medica search of words chosen from the selected entry line.
  void OnMMSearch();
  // Finds the selected entry line as a rubric and shows it in the book view.
  void OnOpenRep();
  // Records the selected entry line (Record, Enter, a double click on the line); nothing without one, or with
  // Word Mean.
  void OnRecord();
  void OnSearchWord(const QString& text);
  void OnSearchEntry(const QString& text);

  int Tool() const { return m_nTool; }
  const std::string& SetName() const { return m_strSetName; }
  int SelectedEntryLine() const { return m_nSelectedLine; }
  // The slot whose word stands at a row of the Words list.
  std::size_t SlotOfRow(int row) const { return m_words.at(std::size_t(row)).slot; }
  QTreeWidget& WordsList() const { return *m_listWords; }
  QTreeWidget& EntryList() const { return *m_listEntry; }
  QListWidget& SymptomsList() const { return *m_listSymptoms; }
  QLineEdit& CountText() const { return *m_editCount; }
  QLineEdit& SearchWordEdit() const { return *m_editSearchWord; }
  QLineEdit& SearchEntryEdit() const { return *m_editSearchEntry; }
  QWidget* Control(int id) const;
  bool MagnifierShown() const;
  int ProgressReports() const { return m_nProgressReports; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  QPushButton* AddButton(int id, const QString& caption, const QString& tip);
  void ApplyColumns(const struct WordToolSpec& spec);
  static QSize ScreenSize();

  WordToolsHost& m_host;
  int m_nTool = 0;
  int m_nProgressStep = 100;
  std::string m_strToolName = "themes";
  std::string m_strSetName = "themes";
  std::optional<DictionarySet> m_set;
  std::vector<HeadwordLine> m_words;  // the Words list's rows with their slots
  std::vector<std::string> m_entryLines;
  int m_nSelectedLine = -1;
  int m_nRecorded = 0;
  int m_nProgressReports = 0;

  std::map<int, QWidget*> m_controls;
  QTreeWidget* m_listWords = nullptr;
  QTreeWidget* m_listEntry = nullptr;
  QListWidget* m_listSymptoms = nullptr;
  QLineEdit* m_editCount = nullptr;
  QLineEdit* m_editSearchWord = nullptr;
  QLineEdit* m_editSearchEntry = nullptr;
  QWidget* m_origin = nullptr;
  controls::CMagnifierWnd* m_magnifier = nullptr;
  platform::ViewRegistration m_registration;
};

}  // namespace suite
