#pragma once
// The physician's resume: what its four pages hold, and its file "Patdata\Reports\<IDDR>.res", exactly 1917
// entries framed as the case record's entries are (text, 0x1F, CR LF). Entries are text fields (a multi-line
// address keeps its CR LF), flags ("TRUE" when the part goes into the resume document) and record counts as
// decimal text. Every list is written with all of its slots, whatever its count.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "carnelio/physicians/ResumeLists.h"
#include "suite/patients/CPhySetDao.h"
#include "platform/db/Database.h"

namespace carnelio {

inline constexpr std::size_t kResumeEntries = 1917;

// A part of the resume with its include box.
template <class Part>
struct Included {
  bool include = true;
  Part part;
};

// Page 1: the name, then ten fields with their include boxes.
enum ResumeField {
  kResidence,
  kClinic,
  kHospital,
  kResTel,
  kClinicTel,
  kMobile,
  kPager,
  kFax,
  kEmail,
  kQualifications,
  kResumeFieldCount
};
struct ResumePage1Data {
  std::string name;
  std::array<Included<std::string>, kResumeFieldCount> fields;
};

// Page 2: professional experience, additional professional experience and education, then seminars.
enum ExperienceKind { kProfessional, kAdditional, kEducation, kExperienceKinds };
struct ResumePage2Data {
  std::array<Included<ExperienceList>, kExperienceKinds> experience;
  Included<SeminarList> seminars;
};

struct ResumePage3Data {
  Included<ItemList> accreditations;
  Included<ArticleList> articles{true, ArticleList(kArticleListLimit)};
  Included<ItemList> presentations;
  Included<ItemList> patents;
};

// Page 4: community activities, professional memberships, awards received, interests, references.
inline constexpr std::size_t kPage4Lists = 5;
struct ResumePage4Data {
  std::array<Included<ItemList>, kPage4Lists> lists;
};

// Each page's entries are appended to `entries`; each reader takes its page's entries from `at` on and
// returns the index after them. Counts are held to the list's limit; a missing entry reads as empty text.
void StorePage1(const ResumePage1Data& page, std::vector<std::string>& entries);
void StorePage2(const ResumePage2Data& page, std::vector<std::string>& entries);
void StorePage3(const ResumePage3Data& page, std::vector<std::string>& entries);
void StorePage4(const ResumePage4Data& page, std::vector<std::string>& entries);
std::size_t ShowPage1(const std::vector<std::string>& entries, std::size_t at, ResumePage1Data& page);
std::size_t ShowPage2(const std::vector<std::string>& entries, std::size_t at, ResumePage2Data& page);
std::size_t ShowPage3(const std::vector<std::string>& entries, std::size_t at, ResumePage3Data& page);
std::size_t ShowPage4(const std::vector<std::string>& entries, std::size_t at, ResumePage4Data& page);

// Patdata\Reports\<iddr>.res under the data root; empty when the id is no plain file name.
std::filesystem::path ResumePath(const std::filesystem::path& dataRoot, const std::string& iddr);

// What reading the resume found. Missing and Empty leave the entries to the physician's row; Damaged is a
// file with more than 1917 entries, of which the first 1917 were read.
enum class ResumeFileState { Missing, Unreadable, Empty, Read, Damaged };
struct ResumeLoad {
  ResumeFileState state = ResumeFileState::Missing;
  std::vector<std::string> entries = std::vector<std::string>(kResumeEntries);
};
ResumeLoad ReadResumeFile(const std::filesystem::path& path);
// The entries of a file's bytes (Empty, Read or Damaged): at most 1917, completed with empty ones.
ResumeLoad ParseResume(std::string_view bytes);
// Replaces the file whole, readable by its owner only, making its folder when needed. Throws platform::IoError
// and leaves the old file as it was. With `withRows`, the file goes with the transaction open on it
// (platform::db::WriteFileWithRows): in its place after the commit, not at all without one.
void WriteResumeFile(const std::filesystem::path& path, const std::vector<std::string>& entries,
                     platform::db::Database* withRows = nullptr);

// Entries 0 to 20 of a resume not written yet, from the physician's row: the display name without the "Dr. "
// the program puts in front of it, every box ticked, the residence and clinic addresses, the numbers, e-mail
// and qualification.
void SeedResumeFromPhysician(const suite::PhysicianRecord& physician, const std::string& displayName,
                             std::vector<std::string>& entries);

// The display name without its leading "Dr. ".
std::string ResumeName(const std::string& displayName);

}  // namespace carnelio
