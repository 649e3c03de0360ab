/*
 * Converts the resume's pages to and from a flat vector of entries and moves that vector to and
 * from disk. A value is known only by its position, so the Store and Show functions must go
 * through the same fields in the same order. Pages follow one another from 1 to 4, and each Show
 * function returns the index at which the next one starts: with the default list limits 21, 1589,
 * 1807 and finally 1917.
 */
#include "carnelio/physicians/ResumeFile.h"

#include <array>
#include <cstdlib>

#include "suite/caserecord/CaseRecordFile.h"
#include "suite/cases/CaseStore.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/OwnFolders.h"
#include "platform/db/FilesWithRows.h"

namespace carnelio {
using namespace suite;
namespace {

const char* Flag(bool on) { return on ? "TRUE" : "FALSE"; }

// The text entries of a record in file order; an experience record's lines follow them.
std::array<std::string*, 1> Texts(std::string& item) { return {&item}; }
// Writer and reader both follow this order; changing it would swap the fields of resumes already
// saved.
std::array<std::string*, 3> Texts(SeminarRecord& r) { return {&r.Title, &r.Date, &r.Place}; }
std::array<std::string*, 3> Texts(ArticleRecord& r) { return {&r.Description, &r.Date, &r.Publication}; }
std::array<std::string*, 4> Texts(ExperienceRecord& r) { return {&r.Duration, &r.Organisation, &r.Place, &r.Title}; }

// Appends entries in file order.
class EntryWriter {
 public:
  explicit EntryWriter(std::vector<std::string>& entries) : m_entries(entries) {}
  void Text(const std::string& text) { m_entries.push_back(text); }
  void Count(int count) { m_entries.push_back(std::to_string(count)); }
  // A list: its flag, its count and all of its slots.
  template <class Record>
  void List(const Included<RecordList<Record>>& list) {
    Text(Flag(list.include));
    Count(list.part.Count());
    // A copy, because the slots are const and Texts hands out pointers to strings that can be
    // changed.
    for (Record r : list.part.Slots()) Write(r);
  }

 private:
  template <class Record>
  void Write(Record& r) {
    for (const std::string* text : Texts(r)) Text(*text);
  }
  // Preferred to the template for experience records: 4 texts, a count and 20 lines make 25
  // entries, with no flag for the achievements.
  void Write(ExperienceRecord& r) {
    for (const std::string* text : Texts(r)) Text(*text);
    Count(r.Achievements.Count());
    for (const std::string& line : r.Achievements.Slots()) Text(line);
  }

  std::vector<std::string>& m_entries;
};

// Takes entries in file order from an index on.
class EntryReader {
 public:
  EntryReader(const std::vector<std::string>& entries, std::size_t at) : m_entries(entries), m_at(at) {}
  std::size_t At() const { return m_at; }
  // The index moves on even past the end, so a page read from too few entries still returns its
  // usual end index.
  std::string Text() { return m_at < m_entries.size() ? m_entries[m_at++] : (++m_at, std::string()); }
  bool Flag() { return Text() == "TRUE"; }
  // The C library's decimal conversion: an empty or non-numeric entry gives 0.
  int Count() { return std::atoi(Text().c_str()); }
  template <class Record>
  void List(Included<RecordList<Record>>& list) {
    list.include = Flag();
    Slots(list.part);
  }

 private:
  template <class Record>
  void Slots(RecordList<Record>& list) {
    const int count = Count();
    // The limit, not the count, tells how many records to take, as unused slots are in the file
    // too. A list with another limit than the one written would shift everything after it.
    std::vector<Record> records(std::size_t(list.Limit()));
    for (Record& r : records) Read(r);
    // Assign holds the count to the limit: 99 in a list of 20 becomes 20.
    list.Assign(std::move(records), count);
  }
  template <class Record>
  void Read(Record& r) {
    for (std::string* text : Texts(r)) *text = Text();
  }
  void Read(ExperienceRecord& r) {
    for (std::string* text : Texts(r)) *text = Text();
    Slots(r.Achievements);
  }

  const std::vector<std::string>& m_entries;
  std::size_t m_at;
};

}  // namespace

// A name and ten pairs of flag and text: entries 0 to 20.
void StorePage1(const ResumePage1Data& page, std::vector<std::string>& entries) {
  EntryWriter out(entries);
  out.Text(page.name);
  for (const Included<std::string>& field : page.fields) {
    out.Text(Flag(field.include));
    out.Text(field.part);
  }
}

// An experience list takes 2 + 20 * 25 = 502 entries and the seminars 2 + 20 * 3 = 62, together 3
// * 502 + 62 = 1568.
void StorePage2(const ResumePage2Data& page, std::vector<std::string>& entries) {
  EntryWriter out(entries);
  for (const Included<ExperienceList>& list : page.experience) out.List(list);
  out.List(page.seminars);
}

// Three item lists of 2 + 20 = 22 entries and the articles with 2 + 50 * 3 = 152 make 218.
void StorePage3(const ResumePage3Data& page, std::vector<std::string>& entries) {
  EntryWriter out(entries);
  out.List(page.accreditations);
  out.List(page.articles);
  out.List(page.presentations);
  out.List(page.patents);
}

// Five lists of 22 entries make 110, which completes 21 + 1568 + 218 + 110 = kResumeEntries.
void StorePage4(const ResumePage4Data& page, std::vector<std::string>& entries) {
  EntryWriter out(entries);
  for (const Included<ItemList>& list : page.lists) out.List(list);
}

std::size_t ShowPage1(const std::vector<std::string>& entries, std::size_t at, ResumePage1Data& page) {
  EntryReader in(entries, at);
  page.name = in.Text();
  for (Included<std::string>& field : page.fields) {
    field.include = in.Flag();
    field.part = in.Text();
  }
  return in.At();
}

std::size_t ShowPage2(const std::vector<std::string>& entries, std::size_t at, ResumePage2Data& page) {
  EntryReader in(entries, at);
  for (Included<ExperienceList>& list : page.experience) in.List(list);
  in.List(page.seminars);
  return in.At();
}

std::size_t ShowPage3(const std::vector<std::string>& entries, std::size_t at, ResumePage3Data& page) {
  EntryReader in(entries, at);
  in.List(page.accreditations);
  in.List(page.articles);
  in.List(page.presentations);
  in.List(page.patents);
  return in.At();
}

std::size_t ShowPage4(const std::vector<std::string>& entries, std::size_t at, ResumePage4Data& page) {
  EntryReader in(entries, at);
  for (Included<ItemList>& list : page.lists) in.List(list);
  return in.At();
}

std::filesystem::path ResumePath(const std::filesystem::path& dataRoot, const std::string& iddr) {
  // The empty path reads as Missing in ReadResumeFile and makes WriteResumeFile throw.
  if (!platform::IsPlainFileName(iddr + ".res")) return {};
  return platform::ResolveDataPath(dataRoot, "Patdata\\Reports\\" + iddr + ".res");
}

ResumeLoad ParseResume(std::string_view bytes) {
  ResumeLoad load;
  if (bytes.empty()) {
    load.state = ResumeFileState::Empty;
    return load;
  }
  // One entry more than the resume holds tells a damaged file from a whole one.
  load.entries = SplitCaseEntries(bytes, kResumeEntries + 1);
  load.state = load.entries.size() > kResumeEntries ? ResumeFileState::Damaged : ResumeFileState::Read;
  // Cuts the surplus entry of a damaged file and fills up a short one, which still counts as Read.
  load.entries.resize(kResumeEntries);
  return load;
}

ResumeLoad ReadResumeFile(const std::filesystem::path& path) {
  std::error_code error;
  // With an error code exists() does not throw; a failed check gives false and so also ends as
  // Missing.
  if (path.empty() || !std::filesystem::exists(path, error)) return {};
  try {
    return ParseResume(platform::ReadFileText(path));
  } catch (const std::exception&) {
    ResumeLoad load;
    load.state = ResumeFileState::Unreadable;
    return load;
  }
}

void WriteResumeFile(const std::filesystem::path& path, const std::vector<std::string>& entries,
                     platform::db::Database* withRows) {
  if (path.empty()) throw platform::IoError("The resume has no file name.");
  platform::MakeOwnerOnlyFolder(path.parent_path());
  // The vector is written as given, so it must already hold all four pages in order.
  platform::db::WriteFileWithRows(withRows, path, FormatCaseRecord(entries), suite::kCaseFileMode);
}

std::string ResumeName(const std::string& displayName) {
  // Taken off once and only in this exact spelling: "Dr. Dr. X" gives "Dr. X".
  constexpr std::string_view kDoctor = "Dr. ";
  return displayName.starts_with(kDoctor) ? displayName.substr(kDoctor.size()) : displayName;
}

void SeedResumeFromPhysician(const suite::PhysicianRecord& p, const std::string& displayName,
                             std::vector<std::string>& entries) {
  // Lengthens a short vector but never cuts a full one, whose entries from 21 on stay as they are.
  if (entries.size() < 21) entries.resize(21);
  entries[0] = ResumeName(displayName);
  for (std::size_t flag = 1; flag < 21; flag += 2) entries[flag] = "TRUE";
  // In the order of ResumeField; the null stands at kHospital, which starts as empty text.
  const std::string* values[] = {&p.add1,   &p.add2,  nullptr, &p.telRes, &p.telOff,
                                 &p.mobile, &p.pager, &p.fax,  &p.email,  &p.qualifct};
  // Texts sit at the even entries behind their flags: the mobile number, i = 5, goes to entry 12.
  for (std::size_t i = 0; i < std::size(values); ++i) entries[2 + 2 * i] = values[i] ? *values[i] : std::string();
}

}  // namespace carnelio
