#pragma once
// The small modeless "please wait" window of long operations: a caption, a one-line text and a gradient
// progress bar under the program's caption. The caller creates it with the number of steps, shows it, calls Step() as
// the work goes on and deletes it when done.
#include <QDialog>
#include <QString>

class QLabel;

namespace controls {

class CTextProgressCtrl;

class CPleaseWaitDlg : public QDialog {
  Q_OBJECT
 public:
  CPleaseWaitDlg(int count, QString text, const QString& caption, QWidget* parent = nullptr);

  // Advances the bar by one step; a position above 0 first moves it there. Shows the dialog's text.
  void Step(int position = 0);

  // The line shown until the first step ("Searching   Please Wait..." unless set).
  void SetWaitingText(const QString& text);

  CTextProgressCtrl& Progress() const { return *m_progress; }
  QString StatusText() const;

 private:
  CTextProgressCtrl* m_progress;
  QLabel* m_status;
  int m_nUpper;
  QString m_strText;
};

}  // namespace controls
