#pragma once
// Symptom types: a type from "symptype.dat" for each working symptom. A choice is stored on the symptom at
// once (through the caller, who also saves the case); OK rebuilds the symptom-type list of the working set
// that the type analyses read.
#include <functional>

#include "suite/repertorisation/RepWorkingLists.h"
#include "suite/repertorisation/ui/ChoiceRowDlg.h"

namespace suite {

class CSymptomTypeDlg : public CChoiceRowDlg {
  Q_OBJECT
 public:
  // The window title of each kind: 0 the Symptom Type command, 1..3 before type analysis 1..3.
  static QString Title(int kind);

  // `types` starts each row from its symptom's stored type; `store` puts a chosen type on working symptom i.
  CSymptomTypeDlg(int kind, RepWorkingLists& lists, std::vector<std::string> texts, std::vector<int> types,
                  const QStringList& typeNames, const SymptomRowLook& look,
                  std::function<void(int symptom, int type)> store, QWidget* parent = nullptr);
  void accept() override;

 protected:
  void Chosen(int symptom, int type) override;

 private:
  RepWorkingLists& m_lists;
  std::function<void(int, int)> m_store;
};

}  // namespace suite
