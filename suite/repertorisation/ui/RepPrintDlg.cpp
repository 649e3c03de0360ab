/*
 * Asks which remedies to print and turns the answer into a RepPrintRange. The dialog closes in one
 * of three ways: Print after the range has passed its check, Print Screen with its own result
 * code, or Cancel. AskPrintRange runs it and maps these results to a range, a screen print or
 * nothing.
 */
#include "suite/repertorisation/ui/RepPrintDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"

namespace suite {

CRepPrintDlg::CRepPrintDlg(int total, std::function<void()> help, QWidget* parent)
    : QDialog(parent), m_total(total), m_help(std::move(help)) {
  setObjectName("CRepPrintDlg");
  setWindowTitle("Repertorisation Print");
  auto* box = new QGroupBox(this);
  m_group = new QLabel(QString("Total No. of Remedies:%1").arg(total), box);
  QFont underlined = m_group->font();
  underlined.setUnderline(true);
  m_group->setFont(underlined);
  m_from = new QLineEdit("1", box);
  m_to = new QLineEdit("15", box);
  auto* fields = new QGridLayout(box);
  fields->addWidget(m_group, 0, 0, 1, 4);
  fields->addWidget(new QLabel("From", box), 1, 0);
  fields->addWidget(m_from, 1, 1);
  fields->addWidget(new QLabel("To", box), 1, 2);
  fields->addWidget(m_to, 1, 3);

  auto* print = new QPushButton("Print", this);
  print->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  m_screenPrint = new QPushButton("Print Screen", this);
  connect(print, &QPushButton::clicked, this, &CRepPrintDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CRepPrintDlg::reject);
  connect(m_screenPrint, &QPushButton::clicked, this, &CRepPrintDlg::OnPrintScreen);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(print);
  buttons->addWidget(cancel);
  buttons->addWidget(m_screenPrint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(buttons);
}

QString CRepPrintDlg::GroupText() const { return m_group->text(); }
// toInt gives 0 for text that is not a number, so this value and To count only after accept has
// passed the range check.
int CRepPrintDlg::From() const { return m_from->text().toInt(); }
int CRepPrintDlg::To() const { return m_to->text().toInt(); }

// Replaces QDialog's accept, so the Print button closes the dialog only with a valid range. On a
// refusal the dialog stays open and the focus goes to the box at fault, which is emptied only if
// the refusal asks for it.
void CRepPrintDlg::accept() {
  const std::optional<RangeRefusal> refusal =
      CheckPrintRange(m_from->text().toStdString(), m_to->text().toStdString(), m_total);
  if (!refusal) {
    QDialog::accept();
    return;
  }
  platform::Prompt(refusal->message);
  QLineEdit* edit = refusal->box == RangeRefusal::From ? m_from : m_to;
  if (refusal->clear) edit->clear();
  edit->setFocus();
}

// F1 stops here even without a help function. Other keys must reach QDialog, which handles Escape
// and Enter.
void CRepPrintDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (m_help) m_help();
    return;
  }
  QDialog::keyPressEvent(event);
}

std::optional<RepPrintRange> AskPrintRange(int total, int scrollPosition, std::function<void()> help, QWidget* parent) {
  CRepPrintDlg dialog(total, std::move(help), parent);
  const int result = platform::RunModal(dialog);
  // This code is neither Accepted nor Rejected, so it is tested before the line that treats
  // everything but Accepted as a cancel. The range is then 0 to 0, and the flag and scroll
  // position describe the print.
  if (result == CRepPrintDlg::kScreenPrint) return RepPrintRange{0, 0, true, scrollPosition};
  if (result != QDialog::Accepted) return std::nullopt;
  return RepPrintRange{dialog.From(), dialog.To(), false, scrollPosition};
}

}  // namespace suite
