#pragma once
// The meaning part that the word-tool dialogs and the Word Meaning dialog share: a box of the headword lines
// found for a rubric's words and a read-only box, on the light background, with the selected one's meaning.
#include <optional>
#include <string>

#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/WordEntry.h"

class QComboBox;
class QTextEdit;
class QWidget;

namespace suite {

inline constexpr int kMeaningBoxRed = 243, kMeaningBoxGreen = 243, kMeaningBoxBlue = 243;

// The records of the words of `text` in the word-meaning dictionary; nothing, after telling the user, when a
// dictionary file cannot be read.
std::optional<WordMap> LookUpMeaningsOrTell(const std::filesystem::path& dataRoot, const std::string& text);

class MeaningPanel {
 public:
  // Creates the two boxes as children of `parent`; the caller lays them out.
  explicit MeaningPanel(QWidget* parent);

  // Lists `meanings` and shows the first one's meaning from "wordmean.dat" of the data root; tells the user when
  // that file cannot be opened (the boxes stay empty of meanings).
  void Fill(const std::filesystem::path& dataRoot, WordMap meanings);
  // Looks the words of `text` up and fills the boxes with what was found, telling the user of a failure.
  void LookUp(const std::filesystem::path& dataRoot, const std::string& text);
  void ShowSelectedMeaning();

  const WordMap& Meanings() const { return m_meanings; }
  QComboBox& HeadwordBox() const { return *m_comboHeadwords; }
  QTextEdit& MeaningBox() const { return *m_editMeaning; }

 private:
  QComboBox* m_comboHeadwords;
  QTextEdit* m_editMeaning;
  WordMap m_meanings;
  std::optional<DictionarySet> m_meaningFile;
};

}  // namespace suite
