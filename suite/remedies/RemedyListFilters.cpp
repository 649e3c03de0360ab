/*
 * Narrows a list of remedies step by step and builds the status text that describes the result.
 * Each filter hands a test to one shared routine, which replaces the list and its membership only
 * when at least one record passes. Items hold positions in the caller's record table, so that
 * table must outlive the model and keep its order. The membership is rebuilt after each change of
 * the list, because the next filter admits only remedies found in it. A first fill is needed
 * before filtering, since the membership starts empty.
 */
#include "suite/remedies/RemedyListFilters.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace suite {

namespace {

// Case-sensitive search for a part of the field; an empty text is found in every field, so an
// empty choice restricts nothing.
bool Contains(const std::string& field, const std::string& text) { return field.find(text) != std::string::npos; }

std::string Without(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

std::string TrimTrailing(std::string text, std::string_view chars) {
  const std::size_t end = text.find_last_not_of(chars);
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// Appends `part` to a description: `before` when the description is not empty, two blanks after it.
void Append(std::string& description, const std::string& part, const char* before) {
  if (!description.empty()) description += before;
  description += part + "  ";
}

// Leaves out a part the description already contains, so repeating a filter does not repeat its
// text.
void AppendNew(std::string& description, const std::string& part, const char* before) {
  if (!part.empty() && !Contains(description, part)) Append(description, part, before);
}

// The fields a kingdom filter matches its single text and its names against.
struct KingdomFields {
  PropertyField single;
  PropertyField names;
};
// The first field is matched against the single text, the second against the list of names.
KingdomFields FieldsOf(ListKingdom kingdom) {
  if (kingdom == ListKingdom::Mineral) return {kPropCommonGroup, kPropElements};
  return {kPropClassType, kPropSpecificType};
}

}  // namespace

KingdomChoice::KingdomChoice(ListKingdom kingdom, const std::string& single, const std::string& names)
    : m_kingdom(kingdom),
      m_single(kingdom == ListKingdom::Mineral && single == "(none)" ? std::string() : single),
      m_names(SplitFilterNames(names)) {}

bool KingdomChoice::Passes(const std::array<std::string, 8>& fields) const {
  // The kingdom must be equal, the single text must occur in its field, and one fitting name is
  // enough.
  const KingdomFields f = FieldsOf(m_kingdom);
  if (fields[kPropKingdom] != kListKingdomNames[std::size_t(m_kingdom)] || !Contains(fields[f.single], m_single))
    return false;
  return m_names.empty() || std::any_of(m_names.begin(), m_names.end(),
                                        [&](const std::string& name) { return Contains(fields[f.names], name); });
}

std::vector<std::string> SplitFilterNames(std::string_view text) {
  std::vector<std::string> names;
  // For a blank text the search gives npos, and adding 1 wraps to 0, which leaves nothing to
  // split. "Gold , Iron,Tin" gives "Gold" and " Iron": leading blanks stay, and "Tin" has no
  // closing comma.
  std::string_view rest = text.substr(0, text.find_last_not_of(' ') + 1);
  for (std::size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
    names.push_back(TrimTrailing(std::string(rest.substr(0, comma)), " "));
    rest.remove_prefix(comma + 1);
  }
  return names;
}

void RemedyListModel::Fill() {
  m_statusText.clear();
  m_items.clear();
  for (std::size_t r = 0; r < m_records.size(); ++r) {
    // A negative index marks a kingdom that is not shown. Its record is skipped, so list positions
    // and record numbers can differ.
    const int kingdom = ListKingdomIndex(m_records[r].fields[kPropKingdom]);
    if (kingdom >= 0) m_items.push_back({int(r), ListKingdom(kingdom)});
  }
  RebuildMembership();
  m_statusText = TrimTrailing("Total Remedies :  " + std::to_string(m_items.size()), " ,");
}

bool RemedyListModel::IsMember(std::string_view abbreviation) const {
  return m_members.count(platform::AsciiLowerCopy(abbreviation)) > 0;
}

void RemedyListModel::RebuildMembership() {
  m_members.clear();
  // Reads the abbreviations through the items, so the items must be in place first. Lower case
  // here matches the lookup.
  for (std::size_t i = 0; i < m_items.size(); ++i) m_members.insert(platform::AsciiLowerCopy(Abbreviation(int(i))));
}

// Walks the whole record table and not the current items, so a membership widened beforehand can
// bring back records that had left the list. It also keeps file order without sorting. The new
// list is collected aside, and when it is empty neither the items nor the membership change.
template <class Pass>
bool RemedyListModel::Narrow(Pass passes) {
  std::vector<RemedyListItem> kept;
  for (std::size_t r = 0; r < m_records.size(); ++r) {
    const FullPropEntry& record = m_records[r];
    const int kingdom = ListKingdomIndex(record.fields[kPropKingdom]);
    if (kingdom >= 0 && IsMember(record.fields[kPropAbbreviation]) && passes(record))
      kept.push_back({int(r), ListKingdom(kingdom)});
  }
  if (kept.empty()) return false;
  m_items = std::move(kept);
  RebuildMembership();
  return true;
}

void RemedyListModel::EnableOnly(ListKingdom kingdom) {
  m_enabled.fill(false);
  m_enabled[std::size_t(kingdom)] = true;
}

void RemedyListModel::FinishFilter() {
  // A list as long as the record table counts as complete and makes all kingdom buttons available
  // again.
  if (m_items.size() == m_records.size()) m_enabled.fill(true);
}

void RemedyListModel::ShowFilteredStatus() {
  // Joins both descriptions, so a property filter keeps the text of an earlier kingdom filter and
  // the reverse. The descriptions must be updated before this call.
  m_statusTail = m_kingdomDescription + m_drugFilterText;
  m_statusText = "Total remedies " + std::to_string(m_items.size()) + "  " + m_statusTail;
}

std::string RemedyListModel::ApplyKingdomFilter(ListKingdom kingdom, const std::string& single,
                                                const std::string& names) {
  // Happens before the outcome is known, so a filter that finds nothing also leaves just this
  // button on, unless the list is complete.
  EnableOnly(kingdom);
  m_statusText.clear();
  const KingdomChoice choice(kingdom, single, names);
  const bool found = Narrow([&](const FullPropEntry& record) { return choice.Passes(record.fields); });
  if (found) {
    // Takes the single text from the choice, where "(none)" has become empty, so it does not reach
    // the description.
    DescribeKingdomFilter(kingdom, choice.Single(), names);
    ShowFilteredStatus();
  }
  FinishFilter();
  return found ? std::string() : kNoRemediesMessage;
}

void RemedyListModel::DescribeKingdomFilter(ListKingdom kingdom, const std::string& single, const std::string& names) {
  std::string& d = m_kingdomDescription;
  if (kingdom == ListKingdom::Mineral) {
    AppendNew(d, single, ", ");
    // "Iron,Zinc," becomes "Iron Zinc ", and two more blanks follow it.
    AppendNew(d, Replaced(names, ',', ' '), "  ");
    return;
  }
  const std::string family = Without(single, ','), types = Without(names, ',');
  AppendNew(d, family, "  ");
  AppendNew(d, types, "  ");
  // An animal filter without family or types would otherwise leave no trace in the description.
  if (kingdom == ListKingdom::Animal && family.empty() && types.empty()) Append(d, "Animals", "  ");
}

std::string RemedyListModel::ApplyGeneral() {
  EnableOnly(ListKingdom::General);
  const bool found = Narrow([](const FullPropEntry& record) { return record.fields[kPropKingdom] == "General"; });
  // Sets the status directly and leaves the descriptions and the status tail as they were.
  if (found) m_statusText = TrimTrailing("Total Remedies  General :  " + std::to_string(m_items.size()), " ,");
  FinishFilter();
  return found ? std::string() : kNoRemediesMessage;
}

std::string RemedyListModel::ApplyPropertyFilter(const std::string& propertyNames, const std::string& kingdomText,
                                                 bool narrowed, const std::vector<std::string>& allRemedies) {
  const std::vector<std::string> words = SplitFilterNames(propertyNames);
  // With neither kingdoms nor properties there is nothing to test, so the list stays as it is.
  if (kingdomText.empty() && words.empty()) {
    FinishFilter();
    return kNoRemediesMessage;
  }
  // A narrowed choice searches every remedy again; when it finds nothing the membership stays as it was.
  std::set<std::string> previousMembers = m_members;
  if (narrowed)
    for (const std::string& remedy : allRemedies) m_members.insert(platform::AsciiLowerCopy(remedy));
  const bool found = Narrow([&](const FullPropEntry& record) {
    // The record's kingdom is looked up in the text, so "Plant,Animal," admits both kingdoms.
    // Properties work the other way: the record must hold all of the words.
    if (!kingdomText.empty() && !Contains(kingdomText, record.fields[kPropKingdom])) return false;
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return Contains(record.fields[kPropBasicProperties], word); });
  });
  if (found) {
    m_drugFilterText = kingdomText.empty() ? std::string() : Without(kingdomText, ',') + "  ";
    // Replaces the earlier property text instead of adding to it: "Plant," with "Chilly,Hot,"
    // gives "Plant  Chilly Hot ".
    m_drugFilterText = Replaced(m_drugFilterText + propertyNames, ',', ' ');
    ShowFilteredStatus();
  } else {
    m_members = std::move(previousMembers);
  }
  FinishFilter();
  return found ? std::string() : kNoRemediesMessage;
}

bool RemedyListModel::Reset() {
  m_statusTail.clear();
  m_drugFilterText.clear();
  m_kingdomDescription.clear();
  // A complete list needs no refill; by then the descriptions are already empty, while the status
  // text stays.
  if (m_items.size() >= m_records.size()) return false;
  m_enabled.fill(true);
  Fill();
  return true;
}

int RemedyListModel::FindByPrefix(std::string_view prefix) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (platform::StartsWithNoCase(Abbreviation(int(i)), prefix)) return int(i);
  return -1;
}

}  // namespace suite
