// The key-value save store: the player's progress, one JSON value per string key, kept in
// SQLite file `save.db` inside a save folder.
//
// Contracts:
// - Every call finishes its disk work before it returns; a `Save` that returned true survives
//   a crash or a killed process at any later instant (WAL journal, synchronous=FULL, one
//   transaction per save).
// - Values are JSON documents passed as text. `Save` refuses text that is not one well-formed
//   JSON value. `Load` returns exactly the text that was saved.
// - Keys are arbitrary non-empty UTF-8 strings; they never become part of SQL text.
// - Nothing throws out of the store. What the outside world can get wrong (the disk, a damaged
//   file, a bad import) returns false / std::nullopt and writes one log line.
// - A damaged `save.db` is never written to: it is renamed to
//   `save.db.damaged-<UTC stamp, e.g. 20261223T101500Z>` (its -wal and -shm files move with it,
//   as `save.db.damaged-<stamp>-wal` / `-shm`), one log line says so, and the store starts
//   empty. `DamagedCopy()` tells where it went. A sound file that this SQLite may only read
//   (its header asks for a newer writer) counts as damaged too: every save would fail.
// - A stored value that is not valid JSON reads as missing (`Load` -> nullopt, `KeyExists` ->
//   false). Its text is moved to the backup key `BackupKey(key)` ("<key>.damaged"), stored as
//   a JSON string holding the old text; `LoadDamagedText(key)` returns that old text. The next
//   successful `Save(key, ...)` removes the backup.
// - Not thread-safe: use one store from one thread. One process at a time should write a
//   given folder; other processes may open it after the writer has stopped.
// - The store owns its SQLite connection; it cannot be copied, it can be moved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Faults that the store can be asked to simulate, so tests can walk its error paths with
// real SQLite calls failing underneath. Production code leaves this at None.
enum class SaveStoreFault {
  None,
  WriteFails,  // every write, sync and truncate of the database files fails (disk full / I/O)
  AllIoFails,  // reads fail as well, and so does opening a file
};

struct SaveStoreOptions {
  // Tests only: route the store's file access through a shim that can fail on demand
  // (see SaveStore::InjectFault). Costs one indirection per file call; off by default.
  bool faultInjection = false;
  // Fault active from the start (only with faultInjection).
  SaveStoreFault initialFault = SaveStoreFault::None;
};

class SaveStore {
 public:
  static constexpr const char* kFileName = "save.db";
  static constexpr const char* kExportFormat = "zorvane-save";
  static constexpr int kExportVersion = 1;

  // Opens (creating when needed) `folder`/save.db, creating the folder too. Never throws;
  // check IsOpen(). A damaged file is kept aside and a fresh store is created (see above).
  explicit SaveStore(const std::filesystem::path& folder, SaveStoreOptions options = {});
  ~SaveStore();
  SaveStore(SaveStore&&) noexcept;
  SaveStore& operator=(SaveStore&&) noexcept;
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // False when the database could not be opened at all (unwritable folder, a damaged file
  // that could not be moved aside, ...). Every call then fails safely and logs; each write
  // first tries to open again, as long as nothing lies at save.db (a file there may hold an
  // earlier run's progress, which this run's saves must not replace), so saves start working
  // once the folder can be used.
  bool IsOpen() const;
  const std::filesystem::path& Folder() const;
  std::filesystem::path FilePath() const;  // Folder() / "save.db"
  // Where a damaged save.db was moved at open; empty when the file was healthy.
  const std::filesystem::path& DamagedCopy() const;

  // The last write (Save, SaveInt, DeleteKey, ImportJson, a damaged value moved aside) that
  // failed, as one line naming the key and the reason ("could not save \"CurrentLevel\":
  // database or disk is full"); empty while every write succeeded, a store that never opened
  // included until something is written. It stays set after later writes succeed, so the
  // game can tell the player that progress was lost and `zorvane sim` can fail.
  const std::string& LastWriteFailure() const;
  // How many writes failed since the store was opened.
  int FailedWrites() const;
  // True while the latest write failed: false again after the next write that succeeds (what
  // the game shows the player), unlike LastWriteFailure, which keeps the failure.
  bool WriteFailing() const;

  // Stores `jsonText` under `key`, replacing the old value, in one transaction. False (and a
  // log line) for an empty key, text that is not JSON, or a failing disk; the old value is then
  // untouched.
  bool Save(std::string_view key, std::string_view jsonText);
  // One key and its JSON text, for SaveMany.
  struct Entry {
    std::string_view key;
    std::string_view jsonText;
  };
  // Stores every entry (as Save would, later entries winning for a repeated key) in one
  // transaction, so a save point of several records costs one sync and survives a crash whole
  // or not at all. Every key and text is checked first: one refused entry, or a failing disk,
  // writes nothing and returns false with a log line naming the first key at fault.
  bool SaveMany(std::span<const Entry> entries);
  // The text saved under `key`, or nullopt when missing, damaged (see above) or unreadable.
  std::optional<std::string> Load(std::string_view key);
  // True when `key` holds a loadable value (same rule as Load).
  bool KeyExists(std::string_view key);
  // Removes `key` (a missing key is not an error: returns true). False on a failing disk.
  bool DeleteKey(std::string_view key);
  // Every stored key (backup keys included), sorted bytewise. Empty on failure.
  std::vector<std::string> Keys();

  // Integers are stored as a JSON number.
  bool SaveInt(std::string_view key, std::int32_t value);
  // The integer under `key`, or `fallback` when missing, damaged, not an integer or outside
  // the 32-bit range (the last two are logged).
  std::int32_t LoadInt(std::string_view key, std::int32_t fallback = 0);

  static std::string BackupKey(std::string_view key);  // "<key>.damaged"
  // The old text of a damaged value of `key`, kept under its backup key; nullopt when none.
  std::optional<std::string> LoadDamagedText(std::string_view key);

  // The whole store as one JSON document:
  //   {"format":"zorvane-save","version":1,"keys":{"<key>": <value>, ...}}
  // A damaged value appears as its backup key holding the old text as a string. nullopt when
  // the store cannot be read.
  std::optional<std::string> ExportJson();
  // Replaces the whole content of the store with the keys of an exported document, in one
  // transaction. The document is checked whole first (well-formed JSON, an object, format
  // "zorvane-save", version 1, "keys" an object of non-empty keys); a refused or failed import
  // changes nothing, returns false and, when `error` is given, sets it to a one-line message
  // naming what is wrong.
  bool ImportJson(std::string_view text, std::string* error = nullptr);
  // What ImportJson would refuse in `text`, as the same one-line message, or nullopt when the
  // document can be imported. Touches no store. Never throws, whatever the text holds.
  static std::optional<std::string> CheckExportDocument(std::string_view text);

  // Copies the store's files (save.db and its write-ahead log, which may hold the latest
  // saves) from folder `from` into folder `to`, so a reader can open the copy and leave the
  // original exactly as it was. Missing files are skipped. False with `error` set on failure.
  static bool CopyFiles(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string* error);

  // Tests only (needs options.faultInjection): switches the simulated fault. Without
  // faultInjection this logs and does nothing.
  void InjectFault(SaveStoreFault fault);

 private:
  void WriteFailed(const std::string& line, const std::string& reason);
  std::string NotOpenReason() const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zv
