#pragma once
// The modeless word-tool dialogs "Similar Words", "Synonyms" and "Themes". For the words of a rubric found in a
// dictionary set they list the words, the selected word's entry lines (each dialog cleans them its own way),
// and the meanings of the rubric's words; Find Symptom shows the selected line's rubric in a book view.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/WordEntry.h"
#include "suite/wordsearch/ui/MeaningPanel.h"
#include "suite/wordsearch/ui/WordToolsHost.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace suite {

// What sets the three dialogs apart.
struct WordToolStyle {
  int mode;  // kSimilarWordsTool, kSynonymsTool or kThemesTool
  const char* caption;
  int width, height;  // pixels
  const char* wordsLabel;
  bool wordsInList;  // the words box is a list, else a drop-down
  const char* resultLabel;
  const char* emptyLineMessage;
  const char* notFoundMessage;  // Find Symptom found nothing, also on its retry
  bool okFindsSymptom;          // Enter runs Find Symptom before the dialog hides
  bool escapeDestroys;          // Escape closes the window for good, else it hides it
  bool closeWithIcon;           // the Close button shows an icon beside its caption
  int helpContext;
};

class CWordToolDlg : public QDialog {
  Q_OBJECT
 public:
  CWordToolDlg(const WordToolStyle& style, WordToolsHost& host, QWidget* parent = nullptr);

  // Sets the dialog up for a rubric: `entries` are the look-up's records of the set `setName` for
  // `rubricText`, and `chapterPath` the chapter Find Symptom starts from. Returns false, after telling the user,
  // when the set's entries cannot be read (the dialog stays empty).
  bool Load(const std::string& rubricText, const std::string& setName, WordMap entries, const std::string& chapterPath);

  const WordToolStyle& Style() const { return m_style; }
  std::vector<std::string> Words() const;
  void SelectWord(int row);
  QListWidget& ResultList() const { return *m_listResults; }
  MeaningPanel& Meanings() { return m_meanings; }
  QPushButton& FindButton() const { return *m_btnFind; }

  void FillResults();
  // Finds the selected result line's rubric and shows it; the dialog hides when one was found.
  void FindSymptom();
  void accept() override;
  void reject() override;  // Escape

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // F1: help

 private:
  void BuildControls();
  int SelectedRecord() const;

  const WordToolStyle& m_style;
  WordToolsHost& m_host;
  std::string m_strChapterPath;
  WordMap m_entries;
  std::optional<DictionarySet> m_xrf;

  QComboBox* m_comboWords = nullptr;
  QListWidget* m_listWords = nullptr;
  QListWidget* m_listResults = nullptr;
  QPushButton* m_btnFind = nullptr;
  MeaningPanel m_meanings;
};

class CSimilarWordsDlg : public CWordToolDlg {
  Q_OBJECT
 public:
  static const WordToolStyle kStyle;
  explicit CSimilarWordsDlg(WordToolsHost& host) : CWordToolDlg(kStyle, host) {}
};

class CSynonymsDlg : public CWordToolDlg {
  Q_OBJECT
 public:
  static const WordToolStyle kStyle;
  explicit CSynonymsDlg(WordToolsHost& host) : CWordToolDlg(kStyle, host) {}
};

class CThemesDlg : public CWordToolDlg {
  Q_OBJECT
 public:
  static const WordToolStyle kStyle;
  explicit CThemesDlg(WordToolsHost& host) : CWordToolDlg(kStyle, host) {}
};

}  // namespace suite
