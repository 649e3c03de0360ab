#pragma once
// The lists of the physician's resume and the way the user walks them with Back, Delete, Insert and Fwd.
//
// A list holds up to L entries in slots 0 to L - 1, a count n and a position c with 0 <= c <= n. Position n is
// the blank slot after the last entry, where a new entry is typed. The page's edits always show the entry at c
// (empty on the blank slot): every operation takes what the edits hold and leaves in it what they show next.
// A full list refuses only what would add an entry; walking it and changing its entries go on as usual.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace carnelio {

inline constexpr int kResumeListLimit = 20;
inline constexpr int kArticleListLimit = 50;
inline constexpr const char* kListFullWarning = "Only 20 items can be inserted.";
inline constexpr const char* kArticlesFullWarning = "Only 50 articles can be inserted.";

// What an operation asks the page to do besides showing the edits.
struct ListOutcome {
  std::vector<std::string> warnings;  // each shown with the exclamation icon
  bool removed = false;               // an entry was deleted: the page holds a change
  bool refused = false;               // the list was full: nothing changed
};

// How a kind of entry behaves in a list; specialised for each kind below.
template <class Record>
struct ListTraits;

template <class Record>
class RecordList {
  using Traits = ListTraits<Record>;

 public:
  RecordList() : RecordList(kResumeListLimit) {}
  explicit RecordList(int limit) : m_slots(std::size_t(limit)), m_limit(limit) {}

  int Limit() const { return m_limit; }
  int Count() const { return m_n; }
  int Position() const { return m_c; }
  bool OnBlankSlot() const { return m_c == m_n; }
  // All L slots; those past the count hold whatever they last held.
  const std::vector<Record>& Slots() const { return m_slots; }

  // Slots and count as the resume file gives them, the count held to 0..L; the position goes to 0.
  void Assign(std::vector<Record> entries, int count) {
    entries.resize(std::size_t(m_limit));
    m_slots = std::move(entries);
    m_n = std::clamp(count, 0, m_limit);
    m_c = 0;
  }
  // Puts the position on entry 0 and gives what the edits show there.
  Record ShowFirst() {
    m_c = 0;
    return Traits::Shown(m_slots[0]);
  }

  // "Goto Next or Add".
  ListOutcome Fwd(Record& edit) {
    ListOutcome out;
    if (OnBlankSlot()) {
      if (Traits::EmptyForFwd(edit)) {
        if (Traits::kRecords && m_n == 0) edit = Record{};
        return out;
      }
      if (Full(out)) return out;
      Append(edit, out);
      ++m_c;
      edit = Record{};
      return out;
    }
    if (Traits::EmptyForFwd(edit)) {
      if (m_c < m_n - 1 || m_c == 0) Remove(edit, out);
      return out;
    }
    Store(edit, m_c, out);
    if (++m_c == m_n) {
      edit = Record{};
    } else {
      edit = Traits::Shown(m_slots[std::size_t(m_c)]);
    }
    return out;
  }

  // "Back to Previous".
  ListOutcome Back(Record& edit) {
    ListOutcome out;
    if (m_c == 0) return out;
    if (OnBlankSlot()) {
      if (!Traits::EmptyForBack(edit)) {
        if (Full(out)) return out;
        Append(edit, out);
      }
    } else if (Traits::EmptyForBack(edit)) {
      Remove(edit, out);
      return out;
    } else {
      Store(edit, m_c, out);
    }
    --m_c;
    edit = Traits::Shown(m_slots[std::size_t(m_c)]);
    return out;
  }

  // "Insert": a blank entry in front of the one shown, where the user types the new one.
  ListOutcome Insert(Record& edit) {
    ListOutcome out;
    if (Full(out)) return out;
    if (OnBlankSlot()) {
      // The typed entry is stored behind the new blank one; that takes two free slots.
      if (m_n + 2 > m_limit) {
        Refuse(out);
        return out;
      }
      if (Traits::kRecords) {
        // Stored and shown through Fwd and Back, then a blank record goes in front of it as on an entry.
        out = Fwd(edit);
        Merge(out, Back(edit));
      } else if (m_n > 0) {
        m_slots[std::size_t(m_c + 1)] = edit;
        m_n += 2;
        edit = Record{};
        return out;
      }
    }
    if (m_c >= m_n) return out;
    Store(edit, m_c, out);
    std::move_backward(m_slots.begin() + m_c, m_slots.begin() + m_n, m_slots.begin() + m_n + 1);
    m_slots[std::size_t(m_c)] = Record{};
    ++m_n;
    edit = Record{};
    return out;
  }

  // "Delete Current".
  ListOutcome Delete(Record& edit) {
    ListOutcome out;
    if (OnBlankSlot()) {
      if (m_n > 0 || Traits::kRecords) edit = Record{};
      return out;
    }
    Remove(edit, out);
    return out;
  }

  // Stores what the edits hold before the list is saved or put into the document: Fwd and then Back.
  ListOutcome Commit(Record& edit) {
    ListOutcome out = Fwd(edit);
    if (!out.refused) Merge(out, Back(edit));
    return out;
  }

 private:
  bool Full(ListOutcome& out) const {
    if (m_n < m_limit) return false;
    Refuse(out);
    return true;
  }
  static void Refuse(ListOutcome& out) {
    out.warnings.push_back(Traits::FullWarning());
    out.refused = true;
  }
  static void Merge(ListOutcome& into, ListOutcome from) {
    into.warnings.insert(into.warnings.end(), from.warnings.begin(), from.warnings.end());
    into.removed = into.removed || from.removed;
    into.refused = into.refused || from.refused;
  }
  void Store(Record& edit, int slot, ListOutcome& out) {
    Traits::Store(edit, out);
    m_slots[std::size_t(slot)] = edit;
  }
  void Append(Record& edit, ListOutcome& out) {
    Store(edit, m_n, out);
    ++m_n;
  }
  void Remove(Record& edit, ListOutcome& out) {
    std::move(m_slots.begin() + m_c + 1, m_slots.begin() + m_n, m_slots.begin() + m_c);
    m_slots[std::size_t(m_n - 1)] = Record{};
    --m_n;
    out.removed = true;
    if (m_c == m_n && m_c > 0) --m_c;
    edit = m_n == 0 ? Record{} : Traits::Shown(m_slots[std::size_t(m_c)]);
  }

  std::vector<Record> m_slots;
  int m_limit;
  int m_n = 0;
  int m_c = 0;
};

// Items: one text each (accreditations, presentations, achievement lines, ...).
template <>
struct ListTraits<std::string> {
  static constexpr bool kRecords = false;
  static bool EmptyForFwd(const std::string& item) { return item.empty(); }
  static bool EmptyForBack(const std::string& item) { return item.empty(); }
  static void Store(std::string&, ListOutcome&) {}
  static std::string Shown(const std::string& item) { return item; }
  static const char* FullWarning() { return kListFullWarning; }
};
using ItemList = RecordList<std::string>;

struct SeminarRecord {
  std::string Title, Date, Place;
  bool operator==(const SeminarRecord&) const = default;
};

struct ArticleRecord {
  std::string Description, Date, Publication;
  bool operator==(const ArticleRecord&) const = default;
};

// A post held or a course taken. For Education, Organisation is the university or institute and Title the
// course.
struct ExperienceRecord {
  std::string Duration, Organisation, Place, Title;
  ItemList Achievements;        // its lines, walked with their own buttons
  std::string AchievementText;  // the line edit while the record is in the edits
};

template <>
struct ListTraits<SeminarRecord> {
  static constexpr bool kRecords = true;
  static bool EmptyForFwd(const SeminarRecord& r) { return r.Title.empty(); }
  static bool EmptyForBack(const SeminarRecord& r) { return r.Title.empty() && r.Date.empty() && r.Place.empty(); }
  static void Store(SeminarRecord&, ListOutcome&) {}
  static SeminarRecord Shown(const SeminarRecord& r) { return r; }
  static const char* FullWarning() { return kListFullWarning; }
};

template <>
struct ListTraits<ArticleRecord> {
  static constexpr bool kRecords = true;
  static bool EmptyForFwd(const ArticleRecord& r) { return r.Description.empty(); }
  static bool EmptyForBack(const ArticleRecord& r) {
    return r.Description.empty() && r.Date.empty() && r.Publication.empty();
  }
  static void Store(ArticleRecord&, ListOutcome&) {}
  static ArticleRecord Shown(const ArticleRecord& r) { return r; }
  static const char* FullWarning() { return kArticlesFullWarning; }
};

template <>
struct ListTraits<ExperienceRecord> {
  static constexpr bool kRecords = true;
  static bool EmptyForFwd(const ExperienceRecord& r) {
    return r.Duration.empty() && r.Organisation.empty() && r.Place.empty();
  }
  static bool EmptyForBack(const ExperienceRecord& r) { return EmptyForFwd(r) && r.Title.empty(); }
  // The line being typed is stored with its record.
  static void Store(ExperienceRecord& r, ListOutcome& out) {
    ListOutcome lines = r.Achievements.Commit(r.AchievementText);
    out.warnings.insert(out.warnings.end(), lines.warnings.begin(), lines.warnings.end());
    r.AchievementText.clear();
  }
  // A record comes into the edits on its first line.
  static ExperienceRecord Shown(const ExperienceRecord& r) {
    ExperienceRecord shown = r;
    shown.AchievementText = shown.Achievements.ShowFirst();
    return shown;
  }
  static const char* FullWarning() { return kListFullWarning; }
};

using SeminarList = RecordList<SeminarRecord>;
using ArticleList = RecordList<ArticleRecord>;
using ExperienceList = RecordList<ExperienceRecord>;

}  // namespace carnelio
