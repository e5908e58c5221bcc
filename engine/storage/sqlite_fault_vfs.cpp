/*
 * Wraps SQLite's default VFS in one that forwards calls to it, or returns an I/O error first when
 * the owner's fault setting asks for that. The FaultVfs constructor fills in the function table
 * and registers it; Open then pairs each SQLite file with a file of the base VFS, and the per-file
 * functions reach that file through the pair. The fault is looked up on each call, so switching it
 * also affects files that are already open. Locking, closing and the clock are forwarded under
 * every fault.
 */
#include "engine/storage/sqlite_fault_vfs.h"

namespace zv::storage {
namespace {

// Our file object: the base VFS's own file object lives right after it in the same allocation
// (SQLite allocates szOsFile bytes for us).
struct ShimFile {
  // Must stay the first member: SQLite hands back a sqlite3_file pointer, and Shim() casts it to
  // the whole ShimFile.
  sqlite3_file base;
  FaultVfs* owner;
  // Points just past this struct, into the same allocation, so it is never freed separately.
  sqlite3_file* real;
};

FaultVfs* Owner(sqlite3_vfs* vfs) {
  return static_cast<FaultVfs*>(vfs->pAppData);
}
ShimFile* Shim(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f);
}
sqlite3_file* Real(sqlite3_file* f) {
  return Shim(f)->real;
}
// True for both Writes and All, since a disk that refuses everything refuses writes too; FailAll
// is true for All alone, which leaves reads working under Writes.
bool FailWrites(sqlite3_file* f) {
  return Shim(f)->owner->Fault() != VfsFault::None;
}
bool FailAll(sqlite3_file* f) {
  return Shim(f)->owner->Fault() == VfsFault::All;
}

int Close(sqlite3_file* f) {
  // No fault is checked here, so the base file's handle is released even while a fault is active.
  sqlite3_file* r = Real(f);
  return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  if (FailAll(f)) return SQLITE_IOERR_READ;
  return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // The error is returned before the base VFS is called, so a simulated failure leaves the real
  // file's bytes untouched.
  if (FailWrites(f)) return SQLITE_IOERR_WRITE;
  return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (FailWrites(f)) return SQLITE_IOERR_TRUNCATE;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (FailWrites(f)) return SQLITE_IOERR_FSYNC;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  if (FailAll(f)) return SQLITE_IOERR_FSTAT;
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  // Shared memory carries the index of the write-ahead log; refusing to map it counts as a read
  // failure, so it happens under All but not under Writes.
  if (FailAll(f)) return SQLITE_IOERR_SHMMAP;
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  // Refusing the memory map makes SQLite fall back to xRead, where the fault applies.
  if (FailAll(f)) {
    *out = nullptr;
    return SQLITE_OK;
  }
  return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  // Forwarded even under All, so pages mapped before the fault was switched on can still be given
  // back.
  return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

// Version 3 methods; Open() copies them per file down to the real file's version so SQLite
// never calls a method the base file lacks.
const sqlite3_io_methods kMethods[4] = {
    {},
    {1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr},
    {3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch},
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FaultVfs* owner = Owner(vfs);
  ShimFile* shim = Shim(file);
  shim->owner = owner;
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  // Cleared before the base open runs, so that a non-null value afterwards shows that the base VFS
  // really set up its file.
  shim->real->pMethods = nullptr;
  // A null method table tells SQLite there is nothing to close, which is what the early return for
  // All relies on.
  file->pMethods = nullptr;
  if (owner->Fault() == VfsFault::All) return SQLITE_CANTOPEN;
  int rc = owner->Base()->xOpen(owner->Base(), name, shim->real, flags, outFlags);
  // Tests the method table rather than rc: SQLite calls xClose after a failed open too if the
  // methods are set, and the base file then gets its close through ours.
  if (shim->real->pMethods) {
    int version = shim->real->pMethods->iVersion;
    // The version is clamped to 1..3 and used directly as the table index, so the blank slot 0 is
    // never chosen. A base file of version 2 gets kMethods[2], which has the shared-memory calls
    // but no Fetch or Unfetch.
    if (version < 1) version = 1;
    if (version > 3) version = 3;
    file->pMethods = &kMethods[version];
  }
  return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  // Removing a file changes the disk, so it fails under Writes as well as All; the Access query
  // below fails only under All.
  if (Owner(vfs)->Fault() != VfsFault::None) return SQLITE_IOERR_DELETE;
  return Owner(vfs)->Base()->xDelete(Owner(vfs)->Base(), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  if (Owner(vfs)->Fault() == VfsFault::All) return SQLITE_IOERR_ACCESS;
  return Owner(vfs)->Base()->xAccess(Owner(vfs)->Base(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  // The base VFS is passed as the first argument here and in the calls below, because its
  // functions expect their own structure and not ours.
  return Owner(vfs)->Base()->xFullPathname(Owner(vfs)->Base(), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
  return Owner(vfs)->Base()->xDlOpen(Owner(vfs)->Base(), name);
}
void DlError(sqlite3_vfs* vfs, int n, char* out) {
  Owner(vfs)->Base()->xDlError(Owner(vfs)->Base(), n, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* sym))(void) {
  return Owner(vfs)->Base()->xDlSym(Owner(vfs)->Base(), handle, sym);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
  Owner(vfs)->Base()->xDlClose(Owner(vfs)->Base(), handle);
}
int Randomness(sqlite3_vfs* vfs, int n, char* out) {
  return Owner(vfs)->Base()->xRandomness(Owner(vfs)->Base(), n, out);
}
int Sleep(sqlite3_vfs* vfs, int us) {
  return Owner(vfs)->Base()->xSleep(Owner(vfs)->Base(), us);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
  return Owner(vfs)->Base()->xCurrentTime(Owner(vfs)->Base(), out);
}
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
  return Owner(vfs)->Base()->xGetLastError(Owner(vfs)->Base(), n, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return Owner(vfs)->Base()->xCurrentTimeInt64(Owner(vfs)->Base(), out);
}

// Atomic so that two objects built at once still get different names, such as "zv-fault-0" and
// "zv-fault-1".
std::atomic<int> gNextId{0};

}  // namespace

FaultVfs::FaultVfs() {
  base_ = sqlite3_vfs_find(nullptr);
  // Without a base VFS nothing is registered, and Registered() stays false.
  if (!base_) return;
  name_ = "zv-fault-" + std::to_string(gNextId.fetch_add(1));
  // Version 2 is the one that adds xCurrentTimeInt64; staying below 3 keeps SQLite from looking
  // for the system-call overrides, which are not provided.
  vfs_.iVersion = 2;
  // Room for both file objects: if the base asked for 100 bytes and ShimFile took 24, SQLite would
  // allocate 124 per file.
  vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + base_->szOsFile;
  vfs_.mxPathname = base_->mxPathname;
  // Points into name_, which must therefore not change while the VFS is registered.
  vfs_.zName = name_.c_str();
  vfs_.pAppData = this;
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  vfs_.xDlOpen = DlOpen;
  vfs_.xDlError = DlError;
  vfs_.xDlSym = DlSym;
  vfs_.xDlClose = DlClose;
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  // When this is null SQLite falls back to xCurrentTime.
  vfs_.xCurrentTimeInt64 = base_->iVersion >= 2 ? CurrentTimeInt64 : nullptr;
  // The 0 keeps this VFS from becoming the default, so only connections that ask for it by name
  // are affected.
  registered_ = sqlite3_vfs_register(&vfs_, 0) == SQLITE_OK;
}

FaultVfs::~FaultVfs() {
  if (registered_) sqlite3_vfs_unregister(&vfs_);
}

}  // namespace zv::storage
