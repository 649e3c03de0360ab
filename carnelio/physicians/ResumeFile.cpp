#include "carnelio/physicians/ResumeFile.h"

#include <cstdlib>

#include "carnelio/clinical/CaseRecordFile.h"
#include "lumetra/cases/CaseStore.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace carnelio {
namespace {

const char* Flag(bool on) { return on ? "TRUE" : "FALSE"; }

// Appends entries in file order.
class EntryWriter {
 public:
  explicit EntryWriter(std::vector<std::string>& entries) : m_entries(entries) {}
  void Text(const std::string& text) { m_entries.push_back(text); }
  void Count(int count) { m_entries.push_back(std::to_string(count)); }
  template <class Part>
  void Head(const Included<Part>& part) {
    Text(Flag(part.include));
    Count(part.part.Count());
  }
  void Items(const Included<ItemList>& list) {
    Head(list);
    for (const std::string& item : list.part.Slots()) Text(item);
  }

 private:
  std::vector<std::string>& m_entries;
};

// Takes entries in file order from an index on.
class EntryReader {
 public:
  EntryReader(const std::vector<std::string>& entries, std::size_t at) : m_entries(entries), m_at(at) {}
  std::size_t At() const { return m_at; }
  std::string Text() { return m_at < m_entries.size() ? m_entries[m_at++] : (++m_at, std::string()); }
  bool Flag() { return Text() == "TRUE"; }
  // The C library's decimal conversion: an empty or non-numeric entry gives 0.
  int Count() { return std::atoi(Text().c_str()); }
  void Items(Included<ItemList>& list) {
    list.include = Flag();
    const int count = Count();
    std::vector<std::string> texts;
    for (int i = 0; i < list.part.Limit(); ++i) texts.push_back(Text());
    list.part.Assign(std::move(texts), count);
  }

 private:
  const std::vector<std::string>& m_entries;
  std::size_t m_at;
};

}  // namespace

void StorePage1(const ResumePage1Data& page, std::vector<std::string>& entries) {
  EntryWriter out(entries);
  out.Text(page.name);
  for (const Included<std::string>& field : page.fields) {
    out.Text(Flag(field.include));
    out.Text(field.part);
  }
}

void StorePage2(const ResumePage2Data& page, std::vector<std::string>& entries) {
  EntryWriter out(entries);
  for (const Included<ExperienceList>& list : page.experience) {
    out.Head(list);
    for (const ExperienceRecord& r : list.part.Slots()) {
      for (const std::string* text : {&r.Duration, &r.Organisation, &r.Place, &r.Title}) out.Text(*text);
      out.Count(r.Achievements.Count());
      for (const std::string& line : r.Achievements.Slots()) out.Text(line);
    }
  }
  out.Head(page.seminars);
  for (const SeminarRecord& r : page.seminars.part.Slots()) {
    for (const std::string* text : {&r.Title, &r.Date, &r.Place}) out.Text(*text);
  }
}

void StorePage3(const ResumePage3Data& page, std::vector<std::string>& entries) {
  EntryWriter out(entries);
  out.Items(page.accreditations);
  out.Head(page.articles);
  for (const ArticleRecord& r : page.articles.part.Slots()) {
    for (const std::string* text : {&r.Description, &r.Date, &r.Publication}) out.Text(*text);
  }
  out.Items(page.presentations);
  out.Items(page.patents);
}

void StorePage4(const ResumePage4Data& page, std::vector<std::string>& entries) {
  EntryWriter out(entries);
  for (const Included<ItemList>& list : page.lists) out.Items(list);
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
  for (Included<ExperienceList>& list : page.experience) {
    list.include = in.Flag();
    const int count = in.Count();
    std::vector<ExperienceRecord> records(kResumeListLimit);
    for (ExperienceRecord& r : records) {
      for (std::string* text : {&r.Duration, &r.Organisation, &r.Place, &r.Title}) *text = in.Text();
      const int lines = in.Count();
      std::vector<std::string> texts;
      for (int i = 0; i < kResumeListLimit; ++i) texts.push_back(in.Text());
      r.Achievements.Assign(std::move(texts), lines);
    }
    list.part.Assign(std::move(records), count);
  }
  page.seminars.include = in.Flag();
  const int count = in.Count();
  std::vector<SeminarRecord> seminars(kResumeListLimit);
  for (SeminarRecord& r : seminars) {
    for (std::string* text : {&r.Title, &r.Date, &r.Place}) *text = in.Text();
  }
  page.seminars.part.Assign(std::move(seminars), count);
  return in.At();
}

std::size_t ShowPage3(const std::vector<std::string>& entries, std::size_t at, ResumePage3Data& page) {
  EntryReader in(entries, at);
  in.Items(page.accreditations);
  page.articles.include = in.Flag();
  const int count = in.Count();
  std::vector<ArticleRecord> articles(kArticleListLimit);
  for (ArticleRecord& r : articles) {
    for (std::string* text : {&r.Description, &r.Date, &r.Publication}) *text = in.Text();
  }
  page.articles.part.Assign(std::move(articles), count);
  in.Items(page.presentations);
  in.Items(page.patents);
  return in.At();
}

std::size_t ShowPage4(const std::vector<std::string>& entries, std::size_t at, ResumePage4Data& page) {
  EntryReader in(entries, at);
  for (Included<ItemList>& list : page.lists) in.Items(list);
  return in.At();
}

std::filesystem::path ResumePath(const std::filesystem::path& dataRoot, const std::string& iddr) {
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
  load.entries.resize(kResumeEntries);
  return load;
}

ResumeLoad ReadResumeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return {};
  try {
    return ParseResume(platform::ReadFileText(path));
  } catch (const std::exception&) {
    ResumeLoad load;
    load.state = ResumeFileState::Unreadable;
    return load;
  }
}

void WriteResumeFile(const std::filesystem::path& path, const std::vector<std::string>& entries) {
  if (path.empty()) throw platform::IoError("The resume has no file name.");
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  platform::AtomicWriteFile(path, FormatCaseRecord(entries), lumetra::kCaseFileMode);
}

std::string ResumeName(const std::string& displayName) {
  constexpr std::string_view kDoctor = "Dr. ";
  return displayName.starts_with(kDoctor) ? displayName.substr(kDoctor.size()) : displayName;
}

void SeedResumeFromPhysician(const lumetra::PhysicianRecord& p, const std::string& displayName,
                             std::vector<std::string>& entries) {
  if (entries.size() < 21) entries.resize(21);
  entries[0] = ResumeName(displayName);
  for (std::size_t flag = 1; flag < 21; flag += 2) entries[flag] = "TRUE";
  const std::string* values[] = {&p.add1,   &p.add2,  nullptr, &p.telRes, &p.telOff,
                                 &p.mobile, &p.pager, &p.fax,  &p.email,  &p.qualifct};
  for (std::size_t i = 0; i < std::size(values); ++i) entries[2 + 2 * i] = values[i] ? *values[i] : std::string();
}

}  // namespace carnelio
