/*
 * Offers a weight for each symptom row, starting from the stored weights, and replaces the stored
 * list when the dialog is accepted.
 */
#include "suite/repertorisation/ui/WeightageDlg.h"

namespace suite {

namespace {

QStringList WeightItems() {
  QStringList items;
  for (int w = 0; w <= 9; ++w) items << QString::number(w);
  return items;
}

}  // namespace

// Entries at positions from count upwards are ignored: with count 4 and a weight 5 at position 2,
// the result is 1, 1, 5, 1.
std::vector<int> InitialWeights(const std::map<int, SymptomWeight>& weights, int count) {
  std::vector<int> values(std::size_t(count), 1);
  for (int i = 0; i < count; ++i)
    if (auto w = weights.find(i); w != weights.end()) values[std::size_t(i)] = w->second.Weight;
  return values;
}

// texts is passed without std::move because its size is read in the same argument list, whose
// order of evaluation is not fixed.
CWeightageDlg::CWeightageDlg(RepWorkingLists& lists, std::vector<std::string> texts, const SymptomRowLook& look,
                             QWidget* parent)
    : CChoiceRowDlg(texts, look, WeightItems(), InitialWeights(lists.symptomWeights, int(texts.size())), 60, parent),
      m_lists(lists) {
  setObjectName("CWeightageDlg");
  Start();
}

void CWeightageDlg::accept() {
  m_lists.symptomWeights.clear();
  for (int i = 0; i < int(Values().size()); ++i) m_lists.symptomWeights[i] = SymptomWeight{i, Values()[std::size_t(i)]};
  CChoiceRowDlg::accept();
}

}  // namespace suite
