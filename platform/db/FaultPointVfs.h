#pragma once
// The patient database's files behind the fault points (platform/base/FaultPoints.h): a SQLite file system over
// the default one that passes every write, sync and truncation of a database, its rollback journal and its
// write-ahead log through a point, and fails it as the disk would where a test fails that point (SQLITE_FULL for
// no room, an I/O error otherwise). Unarmed it only forwards.
namespace platform::db {

// Made the default file system of SQLite for this process, once; every Database opens through it.
void RegisterFaultPointVfs();

}  // namespace platform::db
