#pragma once
// "Date and Time": the current time in the locale's date formats and the time formats, one a line, sorted;
// OK or a double click gives the chosen line.
#include <QDateTime>
#include <QString>

#include "platform/gui/HelpDialog.h"

class QListWidget;

namespace carnelio {

class CDateTimeFormatDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  explicit CDateTimeFormatDlg(ShowHelp help, QWidget* parent = nullptr,
                              QDateTime now = QDateTime::currentDateTime());

  QString Chosen() const { return m_strChosen; }
  // The lines the list offers for a time: each distinct text once.
  static QStringList FormatLines(const QDateTime& now);

  void accept() override;

 private:
  QListWidget* m_list = nullptr;
  QString m_strChosen;
};

}  // namespace carnelio
