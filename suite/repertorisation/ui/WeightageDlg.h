#pragma once
// Weightage: a weight 0..9 for each working symptom (1 where none was given). OK writes the weight list of
// the working set.
#include "suite/repertorisation/RepWorkingLists.h"
#include "suite/repertorisation/ui/ChoiceRowDlg.h"

namespace suite {

class CWeightageDlg : public CChoiceRowDlg {
  Q_OBJECT
 public:
  CWeightageDlg(RepWorkingLists& lists, std::vector<std::string> texts, const SymptomRowLook& look,
                QWidget* parent = nullptr);
  void accept() override;

 private:
  RepWorkingLists& m_lists;
};

// The weights the dialog opens with: the weight list's entry of each position, 1 where it has none.
std::vector<int> InitialWeights(const std::map<int, SymptomWeight>& weights, int count);

}  // namespace suite
