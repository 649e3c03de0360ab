#pragma once
// The section dialog: one section of the current topic (m_strSectionAnchor, "#Mind") on its own, with the
// drug, author, book, section and subject named above it. A topic without the section gives a message and
// returns to the open materia medica dialog instead.
#include <QDialog>

#include "suite/materiamedica/ui/MatMedViewHost.h"

class QLabel;
class QTextEdit;

namespace suite {

class CSectionDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CSectionDlg(MatMedViewHost& host, QWidget* parent = nullptr);

  // Fills the dialog from the current topic; false, after its message, when the topic lacks the section or
  // cannot be read.
  bool LoadSection();
  // Shows the open materia medica dialog again and closes this one.
  void OnOK();

  QString DrugName() const;
  QString AuthorName() const;
  QString BookName() const;
  QString SectionName() const;
  QString Subject() const;
  QTextEdit& SectionText() { return *m_pText; }

 private:
  MatMedViewHost& m_host;
  QLabel* m_pDrug;
  QLabel* m_pAuthor;
  QLabel* m_pBook;
  QLabel* m_pSection;
  QLabel* m_pSubject;
  QTextEdit* m_pText;
};

// Runs the section dialog for the current topic's section: modal when the section exists.
void ShowSectionDialog(MatMedViewHost& host, QWidget* parent = nullptr);

}  // namespace suite
