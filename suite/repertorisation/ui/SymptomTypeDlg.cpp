/*
 * Lets the user pick a type for each symptom row. A pick goes at once to the store function
 * through Chosen(), while accept() copies the whole set of row values into the working lists.
 */
#include "suite/repertorisation/ui/SymptomTypeDlg.h"

namespace suite {

QString CSymptomTypeDlg::Title(int kind) {
  static const char* const titles[] = {"Symptom Types", "Mervalian Analysis", "Grisenthal Analysis",
                                       "Erskellian Analysis"};
  // A kind outside 0..3 gets title 0, which keeps the index inside the table.
  return titles[kind >= 0 && kind <= 3 ? kind : 0];
}

CSymptomTypeDlg::CSymptomTypeDlg(int kind, RepWorkingLists& lists, std::vector<std::string> texts,
                                 std::vector<int> types, const QStringList& typeNames, const SymptomRowLook& look,
                                 std::function<void(int, int)> store, QWidget* parent)
    : CChoiceRowDlg(std::move(texts), look, typeNames, std::move(types), 140, parent),
      m_lists(lists),
      m_store(std::move(store)) {
  setObjectName("CSymptomTypeDlg");
  setWindowTitle(Title(kind));
  Start();
}

void CSymptomTypeDlg::Chosen(int symptom, int type) {
  if (m_store) m_store(symptom, type);
}

void CSymptomTypeDlg::accept() {
  // Emptied first, so that no entry survives for a position past the present symptom count.
  m_lists.symptomTypes.clear();
  for (int i = 0; i < int(Values().size()); ++i)
    m_lists.symptomTypes[i] = SymptomTypeEntry{i, Values()[std::size_t(i)]};
  CChoiceRowDlg::accept();
}

}  // namespace suite
