/*
 * Shows the given date and time written out in several formats and keeps the line the user picks
 * as text. The lines are built once, in the constructor, so they do not move on while the dialog
 * is open. OK and a double click both end in accept(), which stores the current line before
 * closing; Cancel leaves the stored text as it was.
 */
#include "carnelio/physicians/ui/CDateTimeFormatDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace carnelio {

QStringList CDateTimeFormatDlg::FormatLines(const QDateTime& now) {
  const QLocale locale;
  const QStringList dateFormats = {locale.dateFormat(QLocale::ShortFormat),
                                   locale.dateFormat(QLocale::LongFormat),
                                   "dd/MM/yyyy",
                                   "dd/MM/yy",
                                   "d MMMM yyyy",
                                   "dddd, d MMMM yyyy",
                                   "yyyy-MM-dd"};
  const QStringList timeFormats = {locale.timeFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat),
                                   "HH:mm", "HH:mm:ss", "h:mm AP"};
  QStringList lines;
  for (const QString& format : dateFormats) lines.append(locale.toString(now.date(), format));
  for (const QString& format : timeFormats) lines.append(locale.toString(now.time(), format));
  // The locale's own formats can give the same text as a fixed one, for example a short date that
  // is already dd/MM/yyyy, and each text is listed once.
  lines.removeDuplicates();
  // Sorted as plain text, so dates and times mix and a row number says nothing about the format
  // behind it.
  lines.sort();
  return lines;
}

CDateTimeFormatDlg::CDateTimeFormatDlg(ShowHelp help, QWidget* parent, QDateTime now)
    : HelpDialog(269, std::move(help), parent) {
  setWindowTitle("Date and Time");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("&Available Formats :"));
  m_list = new QListWidget;
  m_list->setObjectName("formatList");
  m_list->addItems(FormatLines(now));
  // Selects a row from the start, so OK without a click still returns a line.
  m_list->setCurrentRow(0);
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// The signals are connected to QDialog::accept, which is virtual, so they arrive here. The text is
// taken first because the caller may read it as soon as the dialog closes.
void CDateTimeFormatDlg::accept() {
  if (QListWidgetItem* item = m_list->currentItem()) m_strChosen = item->text();
  QDialog::accept();
}

}  // namespace carnelio
