/*
 * Shows the progress of a long operation that its caller drives. The constructor sets up the bar
 * and takes a first step; each Step call then replaces the waiting line with the dialog's text and
 * moves the bar on.
 */
#include "controls/PleaseWaitDlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/TextProgressCtrl.h"

namespace controls {

CPleaseWaitDlg::CPleaseWaitDlg(int count, QString text, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_progress(new CTextProgressCtrl(this)),
      m_status(new QLabel("Searching   Please Wait...", this)),
      m_nUpper(count + 1),
      m_strText(std::move(text)) {
  setWindowTitle(caption);
  setModal(false);
  // 186 x 36 dialog units of the 8-point dialog font.
  setFixedSize(279, 59);
  m_progress->setFixedHeight(16);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 7, 10, 7);
  layout->setSpacing(6);
  layout->addWidget(m_progress);
  layout->addWidget(m_status);

  // The extra unit in m_nUpper covers the step taken below: with a count of 10 the range is 0 to
  // 11, and ten plain Step calls lead from 1 to 11.
  m_progress->SetRange(0, m_nUpper);
  m_progress->m_bShowText = true;
  m_progress->m_clrStart = QColor(0, 128, 0);
  m_progress->m_clrEnd = QColor(255, 0, 128);
  m_progress->m_clrBackground = QColor(192, 192, 192);
  m_progress->m_clrText = QColor(255, 255, 255);
  m_progress->SetStep(1);
  m_progress->SetPos(0);
  m_progress->StepIt();
}

void CPleaseWaitDlg::Step(int position) {
  m_status->setText(m_strText);
  // Step(5) sets 5 and then steps to 6; 0 or less goes on from the current place.
  if (position > 0) m_progress->SetPos(position);
  m_progress->StepIt();
}

void CPleaseWaitDlg::SetWaitingText(const QString& text) { m_status->setText(text); }

QString CPleaseWaitDlg::StatusText() const { return m_status->text(); }

}  // namespace controls
