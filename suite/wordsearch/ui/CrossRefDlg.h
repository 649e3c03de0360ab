#pragma once
// CCrossRefDlg: the modeless "Cross References" dialog. It lists the dictionary entries found for a rubric's
// words, the cross-referenced symptoms of the selected entry and the meanings of the rubric's words; Find
// Symptom shows the chosen cross-reference's rubric in a book view. Cancel closes and deletes it.
#include <QDialog>
#include <optional>
#include <string>

#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/WordEntry.h"
#include "suite/wordsearch/ui/WordToolsHost.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace suite {

class CCrossRefDlg : public QDialog {
  Q_OBJECT
 public:
  // `entries` are the look-up's entries of the set `setName` for `rubricText`; Find Symptom looks in
  // `chapterPath` ("<book folder>\<chapter file>") first.
  CCrossRefDlg(WordToolsHost& host, std::string rubricText, std::string setName, WordMap entries,
               std::string chapterPath, QWidget* parent = nullptr);
  ~CCrossRefDlg() override;

  // Sets the dialog up for another rubric (the arguments as the constructor's): the dialog shown again for a
  // second rubric lists that rubric's entries and finds from its chapter.
  void Load(std::string rubricText, std::string setName, WordMap entries, std::string chapterPath);

  void OnSelchangeEntries();
  void ShowSelectedMeaning();
  // Finds the selected cross reference's rubric and shows it; the dialog hides when it was found.
  void FindSymptom();
  void OnWordMeaning();
  void accept() override;  // Find Symptom, then hide
  void reject() override;  // close and delete the dialog

  QListWidget& EntryList() const { return *m_listEntries; }
  QListWidget& CrossRefList() const { return *m_listCrossRefs; }
  QComboBox& MeaningCombo() const { return *m_comboMeanings; }
  QTextEdit& MeaningBox() const { return *m_editMeaning; }
  QPushButton& FindButton() const { return *m_btnFind; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // F1: help

 private:
  void BuildControls();
  void OnInitDialog();
  void ShowCrossReferences(const CWordEntry& entry);

  WordToolsHost& m_host;
  std::string m_strRubric;
  std::string m_strSetName;
  std::string m_strChapterPath;  // the chapter of the rubric the dialog was made for
  WordMap m_entries;
  WordMap m_meanings;
  std::optional<DictionarySet> m_xrf;
  std::optional<DictionarySet> m_meaningFile;

  QListWidget* m_listEntries;
  QListWidget* m_listCrossRefs;
  QComboBox* m_comboMeanings;
  QTextEdit* m_editMeaning;
  QPushButton* m_btnFind;
  QPushButton* m_btnWordMeaning;
};

}  // namespace suite
