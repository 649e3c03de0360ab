#pragma once
// CWordMeaningDlg: the modal "Word Meaning" dialog. It lists the headwords found for a text's words and shows
// the selected one's meaning.
#include <QDialog>
#include <string>

#include "suite/wordsearch/WordEntry.h"
#include "suite/wordsearch/ui/MeaningPanel.h"
#include "suite/wordsearch/ui/WordToolsHost.h"

namespace suite {

class CWordMeaningDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 173;

  CWordMeaningDlg(WordToolsHost& host, WordMap meanings, QWidget* parent = nullptr);

  MeaningPanel& Panel() { return m_panel; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // F1: help

 private:
  WordToolsHost& m_host;
  MeaningPanel m_panel;
};

// Looks the words of `text` up in the word-meaning dictionary and, when any record was found, runs the Word
// Meaning dialog on them. Tells the user when a dictionary file cannot be read. Returns the records found.
int ShowWordMeanings(WordToolsHost& host, const std::string& text);

}  // namespace suite
