/*
 * Keeps a 0 or 1 per working symptom in m_ticks, while kRows check boxes show those that
 * SymptomOfRow maps to rows. A click goes through OnTick into m_ticks, ShowRow sets the boxes from
 * it, and accept writes it to the shared lists.
 */
#include "suite/repertorisation/ui/SelectSymptomDlg.h"

#include <QPushButton>
#include <algorithm>

namespace suite {

CSelectSymptomDlg::CSelectSymptomDlg(PickMethod method, RepWorkingLists& lists, std::vector<std::string> texts,
                                     SymptomRowLook look, QWidget* parent)
    : CSymptomRowDlg(std::move(texts), look, parent), m_method(method), m_lists(lists) {
  setObjectName("CSelectSymptomDlg");
  const std::vector<int>& previous = lists.pickLists[std::size_t(method) - 1];
  m_ticks.assign(std::size_t(SymptomCount()), 0);
  // The remembered picks may differ in length from the present symptoms: with 5 remembered and 8
  // symptoms, the last 3 stay unticked.
  std::copy_n(previous.begin(), std::min(previous.size(), m_ticks.size()), m_ticks.begin());
  for (int j = 0; j < kRows; ++j) {
    auto* box = new QCheckBox(this);
    // The clicked signal ignores setChecked, so ShowRow cannot write ticks back.
    connect(box, &QCheckBox::clicked, this, [this, j](bool ticked) { OnTick(j, ticked); });
    m_boxes[std::size_t(j)] = box;
    AddRowControl(j, box, 20);
  }
  // Row -1 changes no tick and just sets OK from the presets.
  OnTick(-1, false);
  Start();
}

void CSelectSymptomDlg::ShowRow(int row, int symptom) {
  m_boxes[std::size_t(row)]->setChecked(m_ticks[std::size_t(symptom)] == 1);
}

void CSelectSymptomDlg::OnTick(int row, bool ticked) {
  if (row >= 0) m_ticks[std::size_t(SymptomOfRow(row))] = ticked ? 1 : 0;
  OkButton()->setEnabled(std::count(m_ticks.begin(), m_ticks.end(), 1) >= 2);
}

void CSelectSymptomDlg::accept() {
  const int rule = PickMethodOf(m_method).markRule;
  m_lists.symptomMarks.clear();
  for (int i = 0; i < int(m_ticks.size()); ++i) {
    const int tick = m_ticks[std::size_t(i)];
    m_lists.symptomMarks[i] = SymptomMark{i, tick, MarkOfTick(rule, tick == 1)};
  }
  m_lists.pickLists[std::size_t(m_method) - 1] = m_ticks;
  CSymptomRowDlg::accept();
}

}  // namespace suite
