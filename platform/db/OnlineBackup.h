#pragma once
// A copy of a database taken while other programs may be using it: SQLite's online backup copies the pages
// of a consistent snapshot, so a copy never holds half of a transaction.
#include <filesystem>
#include <functional>

#include "platform/db/Database.h"

namespace platform::db {

// Progress of a copy: pages copied so far and pages in all.
using BackupProgress = std::function<void(int done, int total)>;

// Copies `from` into the file `to`, which is created readable by its owner only or replaced page by page when it
// exists. Throws DbError (a busy source is waited for up to the busy timeout).
void CopyDatabase(Database& from, const std::filesystem::path& to, const BackupProgress& progress = {});

// "ok" when SQLite's integrity check finds nothing wrong, otherwise its first finding.
std::string IntegrityCheck(Database& db);

}  // namespace platform::db
