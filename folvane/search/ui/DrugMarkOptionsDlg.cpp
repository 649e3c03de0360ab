/*
 * Joins the dialog's buttons to the range editor, which does the reading, filling and writing of
 * the marks file. The stored marks are loaded at the end of construction, when the editor's signal
 * is already connected, so a flag tells loading from typing.
 */
#include "folvane/search/ui/DrugMarkOptionsDlg.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "suite/materiamedica/DrugMarks.h"
#include "suite/materiamedica/ui/DrugMarkRanges.h"
#include "platform/base/Prompt.h"

namespace folvane {

namespace {

constexpr std::array<const char*, 8> kEditNames{"1246", "1065", "1066", "1247", "1248", "1249", "1250", "1251"};

}  // namespace

CDrugMarkOptionsDlg::CDrugMarkOptionsDlg(std::filesystem::path dataRoot, QWidget* parent)
    : QDialog(parent),
      m_file(suite::DrugMarksPath(dataRoot)),
      m_ranges(new suite::CDrugMarkRanges(kEditNames, this)) {
  setObjectName("CDrugMarkOptionsDlg");
  setWindowTitle("Options");
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* defaults = buttons->addButton("Set &Default", QDialogButtonBox::ResetRole);
  QPushButton* save = buttons->addButton("&Save", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  save->setDefault(true);
  connect(defaults, &QPushButton::clicked, this, &CDrugMarkOptionsDlg::OnSetDefault);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDrugMarkOptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDrugMarkOptionsDlg::reject);
  connect(m_ranges, &suite::CDrugMarkRanges::lastRangeTooHigh, this, &CDrugMarkOptionsDlg::OnLastRangeTooHigh);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_ranges);
  layout->addWidget(buttons);
  LoadDrugMarks();
}

// Also used to undo a refused entry, so it replaces everything typed in the ranges, not only the
// last one.
void CDrugMarkOptionsDlg::LoadDrugMarks() {
  m_loading = true;  // a stored range is taken as it stands
  m_ranges->Load(m_file);
  m_loading = false;
}

// Changes the edits only; the file keeps its old ranges until Save.
void CDrugMarkOptionsDlg::OnSetDefault() { m_ranges->Fill(suite::EditsOf(suite::DefaultDrugMarks())); }

void CDrugMarkOptionsDlg::OnLastRangeTooHigh() {
  // Without this check, a stored range that is too high would prompt and load again from within
  // its own load.
  if (m_loading) return;
  platform::Prompt("Enter Valid Range");
  LoadDrugMarks();
  m_ranges->RangeEdit(0).setFocus();
}

// A save that fails keeps the dialog open with what was typed.
void CDrugMarkOptionsDlg::accept() {
  // The base accept closes the dialog, so it runs only after a successful save.
  if (m_ranges->Save(m_file)) QDialog::accept();
}

}  // namespace folvane
