/*
 * Lets the user put each working symptom into one of two tick columns or neither. The states are
 * kept per symptom, while the boxes belong to rows, so ShowRow redraws a row from the state of the
 * symptom it shows. OnBox records a click and keeps OK enabled only while some symptom is picked;
 * accept writes the states out.
 */
#include "suite/repertorisation/ui/EliminationDlg.h"

#include <QPushButton>
#include <algorithm>

namespace suite {

CEliminationDlg::CEliminationDlg(RepWorkingLists& lists, std::vector<std::string> texts, SymptomRowLook look,
                                 QWidget* parent)
    : CSymptomRowDlg(std::move(texts), look, parent), m_lists(lists) {
  setObjectName("CEliminationDlg");
  m_states.assign(std::size_t(SymptomCount()), kTickNone);
  const std::vector<int>& previous = lists.eliminationPicks;
  // Copies no more than the shorter list holds, as the number of symptoms may have changed;
  // further symptoms stay without a choice.
  std::copy_n(previous.begin(), std::min(previous.size(), m_states.size()), m_states.begin());
  for (int j = 0; j < kRows; ++j) {
    m_first[std::size_t(j)] = new QCheckBox(this);
    m_second[std::size_t(j)] = new QCheckBox(this);
    m_first[std::size_t(j)]->setToolTip("Named by at least one of these");
    m_second[std::size_t(j)]->setToolTip("Named by every one of these");
    connect(m_first[std::size_t(j)], &QCheckBox::clicked, this, [this, j](bool on) { OnBox(j, false, on); });
    connect(m_second[std::size_t(j)], &QCheckBox::clicked, this, [this, j](bool on) { OnBox(j, true, on); });
    AddRowControl(j, m_first[std::size_t(j)], 20);
    AddRowControl(j, m_second[std::size_t(j)], 20);
  }
  // Row -1 changes no state and only sets the OK button for the picks just restored.
  OnBox(-1, false, false);
  Start();
}

void CEliminationDlg::ShowRow(int row, int symptom) {
  QCheckBox* first = m_first[std::size_t(row)];
  QCheckBox* second = m_second[std::size_t(row)];
  const int state = m_states[std::size_t(symptom)];
  // Ticking one column hides the other box, which keeps the two exclusive; after unticking, both
  // are shown again.
  first->setVisible(state != kTickSecondColumn);
  second->setVisible(state != kTickPicked);
  first->setChecked(state == kTickPicked);
  second->setChecked(state == kTickSecondColumn);
}

void CEliminationDlg::HideRow(int row) {
  m_first[std::size_t(row)]->hide();
  m_second[std::size_t(row)]->hide();
}

void CEliminationDlg::OnBox(int row, bool second, bool ticked) {
  if (row >= 0) {
    const int symptom = SymptomOfRow(row);
    m_states[std::size_t(symptom)] = second ? (ticked ? kTickSecondColumn : kTickOut) : (ticked ? kTickPicked : 0);
    ShowRow(row, symptom);
  }
  OkButton()->setEnabled(
      std::any_of(m_states.begin(), m_states.end(), [](int s) { return s == kTickPicked || s == kTickSecondColumn; }));
}

void CEliminationDlg::accept() {
  m_lists.symptomMarks.clear();
  for (int i = 0; i < int(m_states.size()); ++i) {
    const int state = m_states[std::size_t(i)];
    // The first column gives mark 1, the second 5; a cleared or untouched symptom gets 0 but still
    // has an entry.
    const int mark = state == kTickPicked ? 1 : state == kTickSecondColumn ? 5 : 0;
    m_lists.symptomMarks[i] = SymptomMark{i, state, mark};
  }
  m_lists.eliminationPicks = m_states;
  CSymptomRowDlg::accept();
}

}  // namespace suite
