/*
 * Offers the five grades and All as tick boxes over one DrugMarkChoice. A click changes m_choice
 * first, and Show then copies the whole choice back to the boxes, so the boxes never hold a state
 * of their own.
 */
#include "suite/remedies/ui/DrugMarkFilterDlg.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace suite {

CDrugMarkFilterDlg::CDrugMarkFilterDlg(const FilterDialogLook& look, QWidget* parent) : QDialog(parent) {
  setObjectName("CDrugMarkFilterDlg");
  setWindowTitle("Drug Mark Filter");
  ApplyFilterLook(*this, look, 149);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitlePicture(*this, look, "drugmark.dat"));
  // The shortcut letters must differ: Two has T, so Three takes H, and One has O, so the OK button
  // takes K.
  const char* const texts[] = {"&One", "&Two", "T&hree", "&Four", "Fi&ve"};
  for (int g = 1; g <= 5; ++g) {
    auto* box = new QCheckBox(texts[g - 1], this);
    connect(box, &QCheckBox::clicked, this, [this, g](bool on) {
      m_choice.ClickGrade(g, on);
      Show();
    });
    m_grades[std::size_t(g - 1)] = box;
    layout->addWidget(box);
  }
  m_all = new QCheckBox("&All", this);
  connect(m_all, &QCheckBox::clicked, this, [this](bool on) {
    m_choice.ClickAll(on);
    Show();
  });
  layout->addWidget(m_all);
  layout->addWidget(MakeOkCancel(*this, "O&K"));
}

void CDrugMarkFilterDlg::Show() {
  for (int g = 1; g <= 5; ++g) m_grades[std::size_t(g - 1)]->setChecked(m_choice.grades[std::size_t(g - 1)]);
  m_all->setChecked(m_choice.all);
}

}  // namespace suite
