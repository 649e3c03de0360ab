/*
 * Lets the user choose which of the active physician's patients go on the printed list, and passes
 * the choice on as two strings in the context, m_strListFrom and m_strListTo. The constructor
 * reads the registration numbers once, fills both lists and notes the lowest and highest.
 * OnPrintAll writes the full range as soon as the box is ticked; OnGetPreview writes the chosen
 * range when it is not, then runs the preview target. The range has to be in the context before
 * that target runs.
 */
#include "carnelio/shell/ui/CPatientListPrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/QtText.h"

namespace carnelio {

CPatientListPrintDlg::CPatientListPrintDlg(CCarnelioApp& app, QWidget* parent)
    : platform::HelpDialog(
          kHelpTopic, [&app](unsigned long topic) { app.WinHelp(topic); }, parent),
      m_app(app) {
  setWindowTitle("Patient List Print");
  const CarnelioContext& c = app.Context();
  QLabel* title = MakeTitleStatic("Patient List Printing");
  m_printAll = new QCheckBox("Print &All");
  m_printAll->setObjectName("printAllCheck");
  m_from = new QComboBox;
  m_from->setObjectName("fromCombo");
  m_to = new QComboBox;
  m_to->setObjectName("toCombo");
  m_preview = new QPushButton("&Get Preview");
  m_preview->setObjectName("previewButton");
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancelButton");
  // clicked reports the user's action only; ticking the box from code with setChecked would not
  // run OnPrintAll and so would not write the range.
  connect(m_printAll, &QCheckBox::clicked, this, &CPatientListPrintDlg::OnPrintAll);
  connect(m_preview, &QPushButton::clicked, this, &CPatientListPrintDlg::OnGetPreview);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Both lists hold the numbers sorted as text ("10" before "9"), each on its first entry. Another physician given
  // the window's physician's number lists none of his patients here.
  QStringList numbers;
  // A database error is told and leaves both lists empty; the dialog still opens, and OnGetPreview
  // then refuses for want of a selection.
  try {
    const std::optional<long> iddr = platform::ParseInteger<long>(c.m_strActivePhysicianId);
    std::vector<long> regNos;
    if (iddr && ActivePhysicianKept(app.Context(), *app.Db()))
      regNos = suite::CNewDAOPatientSet(*app.Db()).SelectRegNos(suite::PatientFilter::ByPhysician(*iddr), {});
    for (long regNo : regNos) {
      numbers << QString::number(regNo);
      // m_lowest starts at 0, below any positive number, so the first number has to replace it;
      // m_highest can start at 0. For 9, 10, 2 the lowest goes 9, 9, 2 and the highest 9, 10, 10.
      m_lowest = numbers.size() == 1 ? regNo : std::min(m_lowest, regNo);
      m_highest = std::max(m_highest, regNo);
    }
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
  }
  // Sorted as text, 2, 9, 10 become 10, 2, 9, so the first and last entries cannot serve as the
  // limits for Print All.
  numbers.sort();
  m_from->addItems(numbers);
  m_to->addItems(numbers);
  // The preview of the list comes with the page it prints.
  m_preview->setEnabled(app.Workspace().Targets().Has(target::kPatientListPreview));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Physician :"), 0, 0);
  grid->addWidget(new QLabel(platform::ToQString(c.m_strActivePhysicianName)), 0, 1);
  grid->addWidget(new QLabel("Dr. Id. :"), 0, 2);
  grid->addWidget(new QLabel(platform::ToQString(c.m_strActivePhysicianId)), 0, 3);
  grid->addWidget(m_printAll, 1, 0, 1, 2);
  grid->addWidget(new QLabel("From"), 2, 0);
  grid->addWidget(m_from, 2, 1);
  grid->addWidget(new QLabel("To"), 2, 2);
  grid->addWidget(m_to, 2, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_preview);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(grid);
  layout->addLayout(buttons);
}

// All: the physician's lowest and highest numbers, whatever order the lists show them in.
void CPatientListPrintDlg::OnPrintAll() {
  const bool all = m_printAll->isChecked();
  m_from->setEnabled(!all);
  m_to->setEnabled(!all);
  // Unticking leaves the full range in the context; OnGetPreview replaces it with the chosen one
  // before the preview runs.
  if (!all) return;
  // Without patients both limits are "0", but that range does not reach the preview, because
  // OnGetPreview stops at an empty list.
  m_app.Context().m_strListFrom = std::to_string(m_lowest);
  m_app.Context().m_strListTo = std::to_string(m_highest);
}

void CPatientListPrintDlg::OnGetPreview() {
  // Applies to Print All as well: the disabled lists keep their selection, so the test fails only
  // when a list has none, as when the physician has no patients.
  for (QComboBox* list : {m_from, m_to})
    if (list->currentIndex() < 0) {
      platform::Prompt(kSelectRegNo, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
      list->setFocus();
      return;
    }
  // With Print All ticked the context already holds the limits from OnPrintAll, and the entries
  // still selected in the disabled lists must not overwrite them.
  if (!m_printAll->isChecked()) {
    m_app.Context().m_strListFrom = platform::FromQString(m_from->currentText());
    m_app.Context().m_strListTo = platform::FromQString(m_to->currentText());
  }
  // The call carries no range of its own, so both context strings have to be set by now.
  m_app.Workspace().Targets().Execute(target::kPatientListPreview, 0);
}

}  // namespace carnelio
