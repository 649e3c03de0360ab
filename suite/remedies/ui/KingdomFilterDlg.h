#pragma once
// The plant and animal filters: one family (group) from the name list, found by typing its beginning, and any of
// the twelve types. Over a repertorisation's result OK hands back the result's remedies whose codes do not match
// and the class and type texts; the variants differ in caption, picture and help only, and the quick ones are
// opened by the quick repertorisation. The remedy selection lists' variants (ListPlant, ListAnimal) read no
// codes and hand back only the texts, each type name followed by ",", which the lists match themselves.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <array>

#include "suite/remedies/KingdomCodes.h"
#include "suite/remedies/ui/FilterDialogLook.h"

namespace suite {

// The library browser's variants (LibraryPlant, LibraryAnimal) are the lists' ones with the browser's picture.
enum class KingdomFilterVariant {
  RepPlant,
  QuickPlant,
  RepAnimal,
  QuickAnimal,
  ListPlant,
  ListAnimal,
  LibraryPlant,
  LibraryAnimal
};

class CKingdomFilterDlg : public QDialog {
  Q_OBJECT
 public:
  // Reads the name list and the codes of `resultRemedies`; a file that cannot be read is reported at once.
  CKingdomFilterDlg(KingdomFilterVariant variant, const FilterDialogLook& look, const std::vector<int>& resultRemedies,
                    QWidget* parent = nullptr);

  // False when a file could not be read: the dialog is not to be shown and counts as cancelled.
  bool Loaded() const { return m_loaded; }
  KingdomKind Kind() const { return m_kind; }

  QListWidget* FamilyList() const { return m_families; }
  QLineEdit* SearchBox() const { return m_search; }
  QCheckBox* TypeBox(int type) const { return m_types[std::size_t(type - 1)]; }  // 1..12

  // After OK.
  const std::vector<int>& DropList() const { return m_drop; }
  const std::string& ClassText() const { return m_classText; }
  const std::string& TypeText() const { return m_typeText; }

  void accept() override;

 private:
  void Search(const QString& text);

  KingdomKind m_kind;
  const char* m_typeSeparator;
  bool m_loaded = false;
  std::vector<std::string> m_names;
  std::map<int, std::uint32_t> m_codes;
  QListWidget* m_families = nullptr;
  QLineEdit* m_search = nullptr;
  std::array<QCheckBox*, 12> m_types{};
  std::vector<int> m_drop;
  std::string m_classText;
  std::string m_typeText;
};

}  // namespace suite
