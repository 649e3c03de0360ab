/*
 * Builds the small dialog that asks for one new diagnosis name and checks it on Save. The name is
 * read from the box, tested, and stored for the caller just before the dialog is accepted, so
 * Name() stays empty after a cancel. Adding it to the list is left to the caller.
 */
#include "carnelio/clinical/ui/CAddDiagnosisDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "carnelio/clinical/DiagnosisList.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace carnelio {

CAddDiagnosisDlg::CAddDiagnosisDlg(ShowHelp help, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, std::move(help), parent) {
  setWindowTitle("Add Diagnosis");
  m_pName = new QLineEdit;
  m_pName->setObjectName("newDiagnosisEdit");
  auto* save = new QPushButton("&Save");
  save->setObjectName("saveButton");
  // Enter in the name box thus runs the same check as a click on Save.
  save->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancelButton");
  connect(save, &QPushButton::clicked, this, &CAddDiagnosisDlg::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* field = new QHBoxLayout;
  field->addWidget(new QLabel("New Diagnosis :"));
  field->addWidget(m_pName, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(field);
  layout->addLayout(buttons);
  resize(420, 100);
}

void CAddDiagnosisDlg::OnOK() {
  const std::string name = platform::FromQString(m_pName->text());
  // The empty name is caught first with its own message; for others DiagnosisNameProblem returns
  // the reason for a refusal, or an empty string when there is none.
  std::string problem = name.empty() ? "Please enter a Diagnosis." : DiagnosisNameProblem(name);
  if (!problem.empty()) {
    platform::Prompt(problem, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    m_pName->setFocus();
    return;
  }
  m_strName = name;
  accept();
}

}  // namespace carnelio
