/*
 * Looks up the words of a text and, if records come back, shows them in a modal dialog laid out
 * around the two boxes that a MeaningPanel supplies. The dialog is built only for a non-empty
 * result and lives on the stack until it is closed.
 */
#include "suite/wordsearch/ui/WordMeaningDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "platform/gui/ModalRunner.h"

namespace suite {

CWordMeaningDlg::CWordMeaningDlg(WordToolsHost& host, WordMap meanings, QWidget* parent)
    : QDialog(parent), m_host(host), m_panel(this) {
  setWindowTitle("Word Meaning");
  auto* grid = new QGridLayout(this);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  grid->addWidget(new QLabel("Words :", this), 0, 0);
  grid->addWidget(&m_panel.HeadwordBox(), 0, 1);
  grid->addWidget(new QLabel("Word Meaning :", this), 1, 0, 1, 2);
  grid->addWidget(&m_panel.MeaningBox(), 2, 0, 1, 2);
  grid->addWidget(ok, 3, 1, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  resize(420, 300);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  m_panel.Fill(m_host.DataRoot(), std::move(meanings));
}

void CWordMeaningDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    m_host.ShowHelp(kHelpContext);
    return;
  }
  QDialog::keyPressEvent(event);
}

int ShowWordMeanings(WordToolsHost& host, const std::string& text) {
  // A failed look-up becomes an empty map, so it returns 0 without a dialog, just as finding
  // nothing does.
  WordMap meanings = LookUpMeaningsOrTell(host.DataRoot(), text).value_or(WordMap{});
  // Counted now because the map is moved into the dialog below.
  const int found = int(meanings.size());
  if (found == 0) return 0;
  CWordMeaningDlg dialog(host, std::move(meanings));
  platform::RunModal(dialog);
  return found;
}

}  // namespace suite
