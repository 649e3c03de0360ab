#pragma once
// The remedy property filter of the remedy selection lists. It opens with the properties chosen last; OK hands
// back the chosen property words and kingdom names, which the caller matches against the property records, and
// writes the new choice and its mask into the shared filter state. Reset empties the chosen properties at once.
#include <QCheckBox>
#include <cstdint>

#include "suite/remedies/RemedyProperties.h"
#include "suite/remedies/ui/FilterDialogLook.h"
#include "suite/remedies/ui/PropertyBoxes.h"

namespace suite {

// The property choice the drug filters share between runs.
struct PropertyFilterState {
  std::vector<int> selections;  // the chosen property numbers, in number order
  std::uint32_t requiredBits = 0;
};

// List: the remedy selection lists' dialog, which refuses OK with nothing ticked. Library: the library browser's,
// without a picture, under its own heading and help, where OK with nothing ticked hands back two empty texts.
enum class DrugFilterVariant { List, Library };

class CDrugFilterDlg : public QDialog {
  Q_OBJECT
 public:
  CDrugFilterDlg(const FilterDialogLook& look, PropertyFilterState& state, QWidget* parent = nullptr,
                 DrugFilterVariant variant = DrugFilterVariant::List);

  QCheckBox* PropertyBox(int number) const { return m_boxes[std::size_t(number - 1)]; }  // 1..31
  QPushButton* ResetButton() const { return m_reset; }

  // After OK: the words of the chosen properties and the chosen kingdoms, each followed by ",".
  const std::string& PropertyNames() const { return m_propertyNames; }
  const std::string& KingdomText() const { return m_kingdomText; }
  // After OK: the list must be widened to every remedy before it is narrowed again.
  bool IsNarrowed() const { return m_narrowed; }

  void accept() override;

 private:
  void Reset();

  PropertyFilterState& m_state;
  DrugFilterVariant m_variant;
  PropertyBoxArray m_boxes{};
  QPushButton* m_reset = nullptr;
  std::size_t m_countAtOpening = 0;
  bool m_resetPressed = false;
  bool m_narrowed = false;
  std::string m_propertyNames;
  std::string m_kingdomText;
};

}  // namespace suite
