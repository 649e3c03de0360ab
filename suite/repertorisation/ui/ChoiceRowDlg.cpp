/*
 * Gives each visible row a drop-down list and keeps the chosen item per symptom, so a row can show
 * another symptom without losing choices.
 */
#include "suite/repertorisation/ui/ChoiceRowDlg.h"

namespace suite {

CChoiceRowDlg::CChoiceRowDlg(std::vector<std::string> texts, const SymptomRowLook& look, const QStringList& items,
                             std::vector<int> values, int listWidth, QWidget* parent)
    : CSymptomRowDlg(std::move(texts), look, parent), m_values(std::move(values)) {
  // Symptoms without a given value start at item 0; surplus values are dropped.
  m_values.resize(std::size_t(SymptomCount()), 0);
  QFont font("Times New Roman");
  font.setPixelSize(16);
  for (int j = 0; j < kRows; ++j) {
    auto* list = new QComboBox(this);
    list->setFont(font);
    list->addItems(items);
    list->setMaxVisibleItems(12);
    // activated fires only on a user's choice, so ShowRow setting the index does not trigger
    // Chosen.
    connect(list, &QComboBox::activated, this, [this, j](int item) {
      const int symptom = SymptomOfRow(j);
      m_values[std::size_t(symptom)] = item;
      Chosen(symptom, item);
    });
    m_lists[std::size_t(j)] = list;
    AddRowControl(j, list, listWidth);
  }
}

void CChoiceRowDlg::ShowRow(int row, int symptom) {
  m_lists[std::size_t(row)]->setCurrentIndex(m_values[std::size_t(symptom)]);
}

}  // namespace suite
