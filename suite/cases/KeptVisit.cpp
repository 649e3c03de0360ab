/*
 * Keeps one patient's unsaved visit in a small binary file and reads it back. KeepVisit and
 * ReadKeptVisit mirror each other: the fields carry no tags, so both must pass through them in the
 * same order and widths. KeptVisitPath names the file for writing, reading and removing alike, and
 * an empty path from it stops each of the three.
 */
#include "suite/cases/KeptVisit.h"

#include <cstdint>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "suite/cases/RsyFormat.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "LUMKEPT1";
// Stands for an empty `place`, so a real place can never use this number: it would read back as
// none.
constexpr std::uint32_t kNoPlace = 0xFFFFFFFF;
constexpr unsigned kKeptFileMode = 0600;  // patient data: owner-only

void WriteText(platform::ByteWriter& out, const std::string& text) {
  out.U32(std::uint32_t(text.size()));
  out.Text(text);
}

std::string ReadText(platform::ByteReader& in) { return in.Text(in.U32()); }

}  // namespace

// The registration number becomes part of a file name, so one that is not a plain name yields an
// empty path; "12" yields "unsaved-12.case".
fs::path KeptVisitPath(const fs::path& folder, const std::string& regno) {
  if (!platform::IsPlainFileName(regno)) return {};
  return folder / ("unsaved-" + regno + ".case");
}

bool KeepVisit(const fs::path& folder, const std::string& regno, const KeptVisit& visit) {
  const fs::path path = KeptVisitPath(folder, regno);
  if (path.empty()) return false;
  try {
    std::error_code ec;
    // The error code is not looked at: whether the visit was kept depends on the write that
    // follows.
    fs::create_directories(folder, ec);
    platform::AtomicWriteFile(
        path,
        [&](platform::ByteWriter& out) {
          out.Text(kMagic);
          WriteText(out, visit.caseFile.string());
          out.U16(std::uint16_t(visit.date.day));
          out.U16(std::uint16_t(visit.date.month));
          out.U16(std::uint16_t(visit.date.year));
          out.U32(visit.place ? std::uint32_t(*visit.place) : kNoPlace);
          out.U16(visit.blockInFile ? 1 : 0);
          // These texts need a count because more data follows them. The symptom records have none
          // and run to the end of the file, so they must stay last.
          out.U32(std::uint32_t(visit.asRead.size()));
          for (const std::string& text : visit.asRead) WriteText(out, text);
          for (const RecordedSymptom& s : visit.symptoms) WriteRsySymptomRecord(out, RsySymptomRecord::FromSymptom(s));
        },
        kKeptFileMode);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<KeptVisit> ReadKeptVisit(const fs::path& folder, const std::string& regno) {
  const fs::path path = KeptVisitPath(folder, regno);
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return std::nullopt;
  try {
    const platform::Bytes bytes = platform::ReadFileBytes(path);
    platform::ByteReader in(bytes);
    if (in.Text(kMagic.size()) != kMagic) return std::nullopt;
    KeptVisit visit;
    visit.caseFile = ReadText(in);
    visit.date.day = in.U16();
    visit.date.month = in.U16();
    visit.date.year = in.U16();
    if (const std::uint32_t place = in.U32(); place != kNoPlace) visit.place = place;
    visit.blockInFile = in.U16() != 0;
    for (std::uint32_t n = in.U32(); n > 0; --n) visit.asRead.push_back(ReadText(in));
    while (!in.AtEnd()) {
      RsySymptomRecord record;
      // Any status but Ok drops the whole visit, including the records already read, so the caller
      // never gets part of one.
      if (ReadRsySymptomRecord(in, record) != RsyRecordStatus::Ok) return std::nullopt;
      visit.symptoms.push_back(record.ToSymptom());
    }
    return visit;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void RemoveKeptVisit(const fs::path& folder, const std::string& regno) {
  const fs::path path = KeptVisitPath(folder, regno);
  std::error_code ec;
  if (!path.empty()) fs::remove(path, ec);
}

}  // namespace suite
