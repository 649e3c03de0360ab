/*
 * Keeps writes from going to patients or physicians deleted meanwhile, or to case files a deletion
 * or restore has set aside. What is set aside is read afresh on each call from journals in hidden
 * folders beside the database. WriteForPatient and WriteForPhysician make their checks inside the
 * transaction that also does the write. A physician is identified by number and, when known, a
 * stamp, which the marker functions turn into a journal's text and back. DataRootHold locks the
 * patdata folder itself for as long as the object lives.
 */
#include "suite/patients/PatientHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/base/Text.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

namespace suite {
namespace {

// `sql` must have ?1 as its only parameter; the answer is whether a first row exists.
bool HasRow(platform::db::Database& db, const char* sql, long value) {
  platform::db::Statement st = db.Prepare(sql);
  st.BindInt(1, value);
  return st.Step();
}

namespace fs = std::filesystem;

// A restore that committed and has not placed all its files yet: its rows are the backup's, the files partly not.
bool RestoreUnfinished(platform::db::Database& db) {
  std::ifstream journal(db.Path().parent_path() / ".restore-switch" / "journal");
  std::string marker;
  // A missing or empty journal ends here: no restore is under way.
  if (!std::getline(journal, marker)) return false;
  // The journal alone does not count. Its first line must also be the folder of a 'Before Restore'
  // row in the database.
  platform::db::Statement st =
      db.Prepare("SELECT 1 FROM \"BACKREST\" WHERE \"KIND\" = 'Before Restore' AND \"FOLDER\" = ?1");
  st.BindText(1, marker);
  return st.Step();
}

// What the journals of the deletions under the database's Patdata folder name, one each.
std::vector<std::string> PendingDeletionMarkers(platform::db::Database& db) {
  const fs::path folder = db.Path().parent_path() / ".deleting";
  std::error_code ec;
  std::vector<std::string> markers;
  // symlink_status does not follow links, so a link in place of the folder counts as no deletions,
  // just as a missing folder does.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return markers;
  for (const fs::directory_entry& own : fs::directory_iterator(folder, ec)) {
    std::ifstream journal(own.path() / "journal");
    std::string marker;
    // A journal without a readable first line names nothing and is passed over.
    if (std::getline(journal, marker)) markers.push_back(marker);
  }
  return markers;
}

}  // namespace

std::string NoLongerInDatabase(const std::string& who) {
  return who + " is no longer in the patient database: the patient was deleted by another window or program.";
}

bool FilesSetAside(platform::db::Database& db, long regNo) {
  if (RestoreUnfinished(db)) return true;
  // The outer optional tells whether the row has been looked up, the inner one whether it was
  // found. An unknown patient thus equals no physician's number, and the query runs only if a
  // physician's marker turns up.
  std::optional<std::optional<long>> iddr;  // the patient's physician, read once
  for (const std::string& marker : PendingDeletionMarkers(db)) {
    // The whole marker is compared, so "patient 123" does not match patient 12.
    if (marker == "patient " + std::to_string(regNo)) return true;
    const std::optional<PhysicianHold> physician = PhysicianOfMarker(marker);
    if (!physician) continue;
    if (!iddr) {
      platform::db::Statement st = db.Prepare("SELECT \"IDDR\" FROM \"PBNEW\" WHERE \"REG_NO\" = ?1");
      st.BindInt(1, regNo);
      iddr = st.Step() ? std::optional<long>(long(st.ColumnInt(0))) : std::nullopt;
    }
    // A deletion of another row of the same number (deleted, and the number given again) holds none of his files.
    if (*iddr == physician->iddr && PhysicianIs(db, physician->iddr, physician->stamp)) return true;
  }
  return false;
}

bool AnyFilesSetAside(platform::db::Database& db) {
  return RestoreUnfinished(db) || !PendingDeletionMarkers(db).empty();
}

std::string PhysicianMarker(const PhysicianHold& physician) {
  std::string marker = "physician " + std::to_string(physician.iddr);
  // Without a stamp the marker is just "physician 7"; with one it is "physician 7 42", and
  // PhysicianOfMarker accepts both forms.
  if (physician.stamp) marker += " " + std::to_string(*physician.stamp);
  return marker;
}

std::optional<PhysicianHold> PhysicianOfMarker(const std::string& marker) {
  std::istringstream words(marker);
  std::string kind, number, stamp, more;
  // Words that are not there stay empty, so an empty `stamp` means a marker without one, while a
  // filled `more` shows a fourth word and the marker is refused.
  words >> kind >> number >> stamp >> more;
  const std::optional<long> iddr = platform::ParseInteger<long>(number);
  if (kind != "physician" || !iddr || !more.empty()) return std::nullopt;
  if (stamp.empty()) return PhysicianHold{*iddr, std::nullopt};
  const std::optional<std::int64_t> identity = platform::ParseInteger<std::int64_t>(stamp);
  // A stamp that is no number refuses the marker rather than falling back to the number alone,
  // which would match more physicians.
  if (!identity) return std::nullopt;
  return PhysicianHold{*iddr, identity};
}

DataRootHold::DataRootHold(const std::filesystem::path& patdata, std::chrono::milliseconds wait) {
  fd_ = ::open(patdata.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  // A folder that cannot be opened, or is a link, leaves the object without a lock and without an
  // exception.
  if (fd_ < 0) return;
  const auto until = std::chrono::steady_clock::now() + wait;
  // Asks without blocking and tries again every 20 ms, because a blocking flock could not keep to
  // the deadline. The lock is tried before the clock is read, so a wait of 0 still gets one
  // attempt.
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) break;  // a folder that takes no lock: unheld
    if (std::chrono::steady_clock::now() >= until) {
      ::close(fd_);
      // The descriptor is closed by hand because the destructor does not run for an object whose
      // constructor throws.
      fd_ = -1;
      throw PatientSetAside(kDataRootHeld);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

DataRootHold::~DataRootHold() {
  // Closing the descriptor also gives up the lock, so no separate unlock is needed.
  if (fd_ >= 0) ::close(fd_);
}

bool PatientExists(platform::db::Database& db, long regNo) {
  return HasRow(db, "SELECT 1 FROM \"PBNEW\" WHERE \"REG_NO\" = ?1", regNo);
}

bool PhysicianExists(platform::db::Database& db, long iddr) {
  return HasRow(db, "SELECT 1 FROM \"PHYSIDAT\" WHERE \"IDDR\" = ?1", iddr);
}

void WriteForPatient(platform::db::Database& db, long regNo, const std::function<void()>& write) {
  platform::db::Transaction transaction(db);
  // A deleted patient is reported as gone even if his files are also set aside, since this test
  // comes first.
  if (!PatientExists(db, regNo)) throw PatientGone();
  if (FilesSetAside(db, regNo)) throw PatientSetAside();
  // If `write` throws, Commit is not reached.
  write();
  transaction.Commit();
}

std::optional<std::int64_t> PhysicianStamp(platform::db::Database& db, long iddr) {
  // Should several rows share the number, the one with the lowest rowid supplies the stamp, so
  // repeated calls agree.
  platform::db::Statement st = db.Prepare(std::string("SELECT ") +
                                          platform::db::QuoteIdentifier(platform::db::kPhysicianStampColumn) +
                                          " FROM \"PHYSIDAT\" WHERE \"IDDR\" = ?1 ORDER BY rowid LIMIT 1");
  st.BindInt(1, iddr);
  if (!st.Step()) return std::nullopt;
  return st.ColumnInt(0);
}

bool PhysicianIs(platform::db::Database& db, long iddr, std::optional<std::int64_t> stamp) {
  if (!stamp) return PhysicianExists(db, iddr);
  // A missing row gives nullopt, which never equals the stamp held here, so a deleted physician
  // fails, as does a new one under the same number with another stamp.
  return PhysicianStamp(db, iddr) == stamp;
}

PhysicianHold HoldOf(long iddr, const std::string& stampedId, std::optional<std::int64_t> stamp) {
  // The stamp belongs to the physician numbered `stampedId`. For any other number it is dropped,
  // and later checks go by the number alone.
  if (stampedId != std::to_string(iddr)) return {iddr, std::nullopt};
  return {iddr, stamp};
}

void HoldPhysician(platform::db::Database& db, const PhysicianHold& hold, const char* message) {
  // This only checks and takes no lock, so call it inside the transaction that does the write, as
  // WriteForPhysician does.
  if (!PhysicianIs(db, hold.iddr, hold.stamp)) throw PhysicianGone(message);
}

void WriteForPhysician(platform::db::Database& db, const PhysicianHold& physician, const std::function<void()>& write) {
  platform::db::Transaction transaction(db);
  HoldPhysician(db, physician, kPhysicianDeletedNothingSaved);
  write();
  transaction.Commit();
}

}  // namespace suite
