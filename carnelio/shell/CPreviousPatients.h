#pragma once
// The "P&revious Patients" popup's list: up to ten patients opened since start-up or since the active physician
// last changed, one entry per patient, each served by command 400 + its index.
#include <optional>
#include <string>
#include <vector>

#include "carnelio/shell/CarnelioContext.h"

namespace carnelio {

// The entry text of the context's current patient: "12 : Dr. A B". A title gets a "." when it is shorter than
// six characters and does not end in one; blanks at the end of the names are dropped, empty names left out.
std::string PreviousPatientText(const CarnelioContext& context);

class CPreviousPatients {
 public:
  static constexpr int kFirstId = 400;
  static constexpr int kMaxEntries = 10;

  struct Entry {
    int commandId = 0;
    std::string text;
    bool added = false;  // a new entry; otherwise the text of an entry already there changes
  };
  // Records the context's current patient: a patient already listed gets the new text, a new one is appended
  // while there are fewer than ten. nullopt when nothing changes.
  std::optional<Entry> Record(const CarnelioContext& context);
  // The registration number of the entry of `index`; empty when there is none.
  std::string RegNo(int index) const;
  int Count() const { return int(m_regNos.size()); }
  // Forgets every entry (the active physician changed).
  void Clear() { m_regNos.clear(); }

 private:
  std::vector<std::string> m_regNos;
};

}  // namespace carnelio
