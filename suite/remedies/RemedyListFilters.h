#pragma once
// The remedies a remedy list shows and its filters: every record of "FullProp.txt" of a shown kingdom, in file
// order, narrowed step by step by the Plant, Animal and Mineral choices, the General remedies and the remedy
// property choice; each filter keeps only remedies listed at that moment (the membership), Reset shows all
// again. The model also keeps the status text, the filter descriptions and which kingdom buttons are enabled.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "suite/remedies/RemedyPropertyText.h"

namespace suite {

inline constexpr const char* kNoRemediesMessage = "Selected combination does not have any remedies";

struct RemedyListItem {
  int record = 0;  // the running number in the property table
  ListKingdom kingdom = ListKingdom::General;
};

// The names of a filter text: every "," ends a name, trailing blanks are trimmed, text after the last comma is
// left out.
std::vector<std::string> SplitFilterNames(std::string_view text);

// A kingdom filter's choice: a record passes when its kingdom is exactly the filter's, its single field (class
// type; the common group for minerals) holds `single`, and, when names were chosen, its names field (specific
// type; the elements) holds one of them. A mineral group "(none)" counts as no group.
class KingdomChoice {
 public:
  KingdomChoice(ListKingdom kingdom, const std::string& single, const std::string& names);
  bool Passes(const std::array<std::string, 8>& fields) const;
  const std::string& Single() const { return m_single; }

 private:
  ListKingdom m_kingdom;
  std::string m_single;
  std::vector<std::string> m_names;
};

class RemedyListModel {
 public:
  explicit RemedyListModel(const std::vector<FullPropEntry>& records) : m_records(records) {}

  // Lists every record of a shown kingdom and makes them the membership; the status gives their number.
  void Fill();

  // Each filter returns the message to show, empty when the list changed.
  // Plant and Animal: `single` is the family text, `names` the types text; Mineral: the group and elements texts.
  std::string ApplyKingdomFilter(ListKingdom kingdom, const std::string& single, const std::string& names);
  std::string ApplyGeneral();
  // `narrowed`: search `allRemedies` (every remedy the program knows) again instead of the listed ones.
  std::string ApplyPropertyFilter(const std::string& propertyNames, const std::string& kingdomText, bool narrowed,
                                  const std::vector<std::string>& allRemedies);
  // A filter dialog that was cancelled: only the buttons' check against a complete list.
  void FinishFilter();
  // Empties the descriptions; refills an incomplete list (true) and enables every kingdom button.
  bool Reset();

  // The first listed remedy whose abbreviation begins with `prefix` (ignoring case), -1 when none does.
  int FindByPrefix(std::string_view prefix) const;

  const std::vector<RemedyListItem>& Items() const { return m_items; }
  const FullPropEntry& Record(int item) const { return m_records[std::size_t(m_items[std::size_t(item)].record)]; }
  const std::string& Abbreviation(int item) const { return Record(item).fields[kPropAbbreviation]; }
  bool IsMember(std::string_view abbreviation) const;
  bool ButtonEnabled(ListKingdom kingdom) const { return m_enabled[std::size_t(kingdom)]; }
  const std::string& StatusText() const { return m_statusText; }
  const std::string& KingdomDescription() const { return m_kingdomDescription; }
  const std::string& DrugFilterText() const { return m_drugFilterText; }
  const std::string& StatusTail() const { return m_statusTail; }

 private:
  // Appends every record that `passes`, in file order; false (the list unchanged) when none does.
  template <class Pass>
  bool Narrow(Pass passes);
  void RebuildMembership();
  void EnableOnly(ListKingdom kingdom);
  void DescribeKingdomFilter(ListKingdom kingdom, const std::string& single, const std::string& names);
  void ShowFilteredStatus();

  const std::vector<FullPropEntry>& m_records;
  std::vector<RemedyListItem> m_items;
  std::set<std::string> m_members;  // lower case
  std::array<bool, 4> m_enabled{true, true, true, true};
  std::string m_statusText;
  std::string m_kingdomDescription;
  std::string m_drugFilterText;
  std::string m_statusTail;
};

}  // namespace suite
