#pragma once
// The symptoms one method is to use: a tick per working symptom. OK needs two ticks and writes the mark list
// of the working set and the method's pick memory, which presets the method's next dialog.
#include <QCheckBox>

#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertorisation/ui/SymptomRowDialog.h"

namespace suite {

class CSelectSymptomDlg : public CSymptomRowDlg {
  Q_OBJECT
 public:
  CSelectSymptomDlg(PickMethod method, RepWorkingLists& lists, std::vector<std::string> texts, SymptomRowLook look,
                    QWidget* parent = nullptr);

  QCheckBox* Box(int row) const { return m_boxes[std::size_t(row)]; }
  const std::vector<int>& Ticks() const { return m_ticks; }
  void accept() override;

 protected:
  void ShowRow(int row, int symptom) override;
  void HideRow(int row) override { m_boxes[std::size_t(row)]->hide(); }

 private:
  void OnTick(int row, bool ticked);

  PickMethod m_method;
  RepWorkingLists& m_lists;
  std::vector<int> m_ticks;
  std::array<QCheckBox*, kRows> m_boxes{};
};

}  // namespace suite
