/*
 * Puts a file system of its own in front of SQLite's default one. SQLite's calls on the file
 * system land in g_shim, which hands them to g_real; calls on an open file land in g_methods,
 * whose functions find the real file behind the ShimFile and hand them on. Write, Truncate and
 * Sync first ask whether they are to fail. Register fills the three globals before SQLite learns
 * of the shim, and the forwarding functions only read them.
 */
#include "platform/db/FaultPointVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/base/FaultPoints.h"

namespace platform::db {
namespace {

// A file opened through the shim: the default file system's own follows it in the same allocation.
struct ShimFile {
  // Must stay the first member: SQLite holds a sqlite3_file pointer to it, and Shim casts that
  // pointer back to the whole ShimFile.
  sqlite3_file base;    // its methods are the shim's
  const char* name;     // for the point's path; SQLite keeps the name alive while the file is open
  bool counted;         // a database, its journal or its log: the programs' own files
  // The real file begins right after this struct, in the space Register asks for through szOsFile.
  // With a ShimFile of 24 bytes and a real file of 120, SQLite allocates 144 and the real one
  // starts at offset 24.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
sqlite3_io_methods g_methods;

ShimFile* Shim(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file); }

// A file that is not counted never reaches FaultAt, so temporary files cannot trip a point.
bool Fails(ShimFile* file, FaultKind kind) { return file->counted && FaultAt(kind, file->name); }

// Reads the errno left when the point failed, so it is called straight after Fails, before
// anything else can change errno.
int Failure(int ioError) { return errno == ENOSPC ? SQLITE_FULL : ioError; }

int Close(sqlite3_file* f) {
  const int rc = Shim(f)->Real()->pMethods ? Shim(f)->Real()->pMethods->xClose(Shim(f)->Real()) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Shim(f)->Real()->pMethods->xRead(Shim(f)->Real(), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // The point is asked before the real file is touched, so a write failed here leaves no bytes
  // behind; Truncate and Sync keep the same order.
  if (Fails(Shim(f), FaultKind::Write)) return Failure(SQLITE_IOERR_WRITE);
  return Shim(f)->Real()->pMethods->xWrite(Shim(f)->Real(), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (Fails(Shim(f), FaultKind::Truncate)) return Failure(SQLITE_IOERR_TRUNCATE);
  return Shim(f)->Real()->pMethods->xTruncate(Shim(f)->Real(), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (Fails(Shim(f), FaultKind::Sync)) return Failure(SQLITE_IOERR_FSYNC);
  return Shim(f)->Real()->pMethods->xSync(Shim(f)->Real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Shim(f)->Real()->pMethods->xFileSize(Shim(f)->Real(), size); }
int Lock(sqlite3_file* f, int level) { return Shim(f)->Real()->pMethods->xLock(Shim(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Shim(f)->Real()->pMethods->xUnlock(Shim(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Shim(f)->Real()->pMethods->xCheckReservedLock(Shim(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Shim(f)->Real()->pMethods->xFileControl(Shim(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Shim(f)->Real()->pMethods->xSectorSize(Shim(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Shim(f)->Real()->pMethods->xDeviceCharacteristics(Shim(f)->Real());
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Shim(f)->Real()->pMethods->xShmMap(Shim(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Shim(f)->Real()->pMethods->xShmLock(Shim(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Shim(f)->Real()->pMethods->xShmBarrier(Shim(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Shim(f)->Real()->pMethods->xShmUnmap(Shim(f)->Real(), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Shim(f)->Real()->pMethods->xFetch(Shim(f)->Real(), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Shim(f)->Real()->pMethods->xUnfetch(Shim(f)->Real(), offset, page);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  ShimFile* file = Shim(f);
  // SQLite passes null for a temporary file that needs no name of its own; the real xOpen below
  // still gets that null and picks a name itself.
  file->name = name ? name : "";
  file->counted = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0;
  const int rc = g_real->xOpen(g_real, name, file->Real(), flags, outFlags);
  // SQLite calls xClose after a failed open only when pMethods is set: the real file's, then, is closed by ours.
  f->pMethods = file->Real()->pMethods ? &g_methods : nullptr;
  return rc;
}

// The real file system is passed its own object, not the shim, because its functions may read
// their private data from it.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return g_real->xFullPathname(g_real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { g_real->xDlError(g_real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return g_real->xRandomness(g_real, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return g_real->xSleep(g_real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return g_real->xGetLastError(g_real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

void Register() {
  // Must run before the shim becomes the default: afterwards this lookup would return the shim
  // itself, and its calls would forward to themselves without end.
  g_real = sqlite3_vfs_find(nullptr);
  if (!g_real) return;
  // Filled by position, so the order must match SQLite's struct. Version 3 announces the
  // shared-memory and Fetch entries; without the former, connections could not share a write-ahead
  // log through the shim.
  g_methods = sqlite3_io_methods{3,        Close,       Read,       Write,     Truncate,   Sync,
                                 FileSize, Lock,        Unlock,     CheckReservedLock,     FileControl,
                                 SectorSize, DeviceCharacteristics, ShmMap,    ShmLock,    ShmBarrier,
                                 ShmUnmap, Fetch,       Unfetch};
  g_shim = *g_real;
  g_shim.iVersion = 2;  // no system-call overrides: those are the real file system's business
  g_shim.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
  g_shim.zName = "lumetra-points";
  g_shim.pNext = nullptr;
  g_shim.xOpen = Open;
  g_shim.xDelete = Delete;
  g_shim.xAccess = Access;
  g_shim.xFullPathname = FullPathname;
  g_shim.xDlOpen = DlOpen;
  g_shim.xDlError = DlError;
  g_shim.xDlSym = DlSym;
  g_shim.xDlClose = DlClose;
  g_shim.xRandomness = Randomness;
  g_shim.xSleep = Sleep;
  g_shim.xCurrentTime = CurrentTime;
  g_shim.xGetLastError = GetLastError;
  g_shim.xCurrentTimeInt64 = CurrentTimeInt64;
  sqlite3_vfs_register(&g_shim, 1);
}

}  // namespace

void RegisterFaultPointVfs() {
  static std::once_flag once;
  std::call_once(once, Register);
}

}  // namespace platform::db
