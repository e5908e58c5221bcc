// A SQLite VFS that passes every call to the default VFS unless told to fail: the save store's
// tests switch it on to make real SQLite calls fail underneath the store (a disk that refuses
// writes, or one that refuses everything).
//
// Internal to the storage layer: only .cpp files include it, since it pulls in sqlite3.h.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <string>

namespace zv::storage {

enum class VfsFault { None = 0, Writes = 1, All = 2 };

// Registers itself under a unique name on construction and unregisters on destruction; every
// connection opened with Name() must be closed before the object goes away. Not movable: SQLite
// keeps a pointer to it.
class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // False when the default VFS could not be found or registration failed.
  bool Registered() const { return registered_; }
  const char* Name() const { return name_.c_str(); }
  void SetFault(VfsFault fault) { fault_.store(static_cast<int>(fault)); }
  VfsFault Fault() const { return static_cast<VfsFault>(fault_.load()); }

  sqlite3_vfs* Base() const { return base_; }

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* base_ = nullptr;
  std::atomic<int> fault_{0};
  std::string name_;
  bool registered_ = false;
};

}  // namespace zv::storage
