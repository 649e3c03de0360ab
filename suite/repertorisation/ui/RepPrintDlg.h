#pragma once
// "Repertorisation Print": the range of remedies to print, FROM..TO counted from 1 in the display order, or
// Print Screen for the 15 columns now in view. Print ends with Accepted once the range is valid, Print Screen
// with kScreenPrint.
#include <QDialog>
#include <functional>
#include <optional>

#include "suite/repertorisation/RepPrintPlan.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace suite {

class CRepPrintDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kScreenPrint = 1782;
  static constexpr unsigned long kHelpContext = 266;

  // `total` is the number of results; `help` answers F1 (none: F1 does nothing).
  CRepPrintDlg(int total, std::function<void()> help, QWidget* parent = nullptr);

  QLineEdit* FromEdit() const { return m_from; }
  QLineEdit* ToEdit() const { return m_to; }
  QPushButton* ScreenPrintButton() const { return m_screenPrint; }
  QString GroupText() const;
  // The range chosen, valid after Accepted.
  int From() const;
  int To() const;

  void accept() override;
  void OnPrintScreen() { done(kScreenPrint); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int m_total;
  std::function<void()> m_help;
  QLabel* m_group = nullptr;
  QLineEdit* m_from = nullptr;
  QLineEdit* m_to = nullptr;
  QPushButton* m_screenPrint = nullptr;
};

// Runs the dialog through the modal runner: the range to print, or nothing on Cancel.
std::optional<RepPrintRange> AskPrintRange(int total, int scrollPosition, std::function<void()> help, QWidget* parent);

}  // namespace suite
