/*
 * Asks for one short line of text and hands it back through Description once the dialog is
 * accepted; it stores nothing itself.
 */
#include "carnelio/physicians/ui/CReportDescriptionDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace carnelio {

CReportDescriptionDlg::CReportDescriptionDlg(ShowHelp help, QWidget* parent)
    : HelpDialog(280, std::move(help), parent) {
  setWindowTitle("Report Description");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Short Report Description :"));
  m_edit = new QLineEdit;
  m_edit->setObjectName("descriptionEdit");
  // The edit cuts typed or pasted text at this length, so a caller gets at most 45 characters.
  m_edit->setMaxLength(kMaxDescription);
  layout->addWidget(m_edit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString CReportDescriptionDlg::Description() const { return m_edit->text(); }

}  // namespace carnelio
