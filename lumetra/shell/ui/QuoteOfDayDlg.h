#pragma once
// "Quote of the Day": the next quote of "Tips.tip", "&Next Quote" for another, and the choice whether a quote
// greets the user at start-up.
#include <QDialog>

#include "lumetra/shell/QuoteFile.h"

class QCheckBox;
class QPushButton;

namespace lumetra {

class CLumetraApp;

class CQuoteOfDayDlg : public QDialog {
  Q_OBJECT
 public:
  CQuoteOfDayDlg(QuoteFile& quotes, QWidget* parent = nullptr);

  // Runs the dialog when there is a quote to show; else only beeps. The dialog's result.
  static int Show(QuoteFile& quotes, QWidget* parent);

  QCheckBox& StartUpBox() { return *m_startUp; }
  QPushButton& NextButton() { return *m_next; }
  QString QuoteText() const;
  void OnNextQuote();
  void accept() override;

 private:
  class QuoteArea;

  QuoteFile& m_quotes;
  QuoteArea* m_area;
  QCheckBox* m_startUp;
  QPushButton* m_next;
};

// The quotes file of the program's data root with the program's settings.
QuoteFile OpenQuoteFile(const CLumetraApp& app);
// End of start-up: a quote when the user asked for one at start-up.
void ShowStartupQuote(CLumetraApp& app);
// Help > Quote Of The Day: a quote whatever the start-up choice.
void OnQuoteOfDay(CLumetraApp& app);

}  // namespace lumetra
