#pragma once
// A file written with rows of a database (a report, a resume, a case record) is whole with them: while a
// transaction is open on the connection, the file is written under a temporary name beside its place and is put
// in place only after the outermost commit; a rollback, or a commit that fails, removes it, so that no file is
// left for a row that was never stored and no file is replaced by a save that did not happen. A savepoint's
// rollback removes the files written since it began. Outside a transaction the file is written at once.
#include <filesystem>
#include <string_view>

#include "platform/db/Database.h"

namespace platform::db {

// Writes `data` as the file `path` (mode `mode`, through a link as AtomicWriteFile does) with the transaction open
// on `db` (none, or no database: at once). Throws IoError when the temporary cannot be written; the rows then roll
// back with it.
void WriteFileWithRows(Database* db, const std::filesystem::path& path, std::string_view data, unsigned mode);
// Removes the file `path` with the rows deleted in the transaction open on `db`: set aside under a temporary name
// now, gone after the commit, back in its place when there is none. Nothing there: nothing to do. Throws IoError.
void RemoveFileWithRows(Database& db, const std::filesystem::path& path);

// What a Transaction tells the files staged on its connection (Transaction.cpp alone calls these).
namespace staging {
void Begin(sqlite3* connection);
// The innermost transaction's files join the one around it (a savepoint released); none: they are kept for the
// commit.
void Release(sqlite3* connection);
// The innermost transaction's files are removed (rolled back, or its commit failed).
void Discard(sqlite3* connection);
// After the outermost commit: every staged file takes its place. Throws IoError naming a file that could not.
void Place(sqlite3* connection);
}  // namespace staging

}  // namespace platform::db
