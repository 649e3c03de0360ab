#pragma once
// "Similimum Result": the recommended potency and repetition, the LM note when the high tally was raised to
// exactly 100, and &Print for the two-page report of the recommendation and every answer.
#include <QDialog>

#include "suite/repertorisation/Similimum.h"

class QLabel;
class QPrinter;

namespace suite {

class CSimilimResultDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPotency = 1001, kAnd = 1002, kRepetition = 1003, kNote = 1004, kPrintButton = 1148;

  explicit CSimilimResultDlg(const SimilimumAnswers& answers, QWidget* parent = nullptr);

  QLabel* Static(int id) const;
  void OnPrint();

 private:
  const SimilimumAnswers& m_answers;
};

// Prints the report on a printer that is set up; false (after "Error in StartDoc") when it cannot start.
bool PrintSimilimumReport(QPrinter& printer, const SimilimumAnswers& answers);

// Evaluates the answers and shows the result dialog, or the message when no answer gave a point.
void ShowSimilimumResult(SimilimumAnswers& answers, QWidget* parent);

}  // namespace suite
