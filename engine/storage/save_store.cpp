#include "engine/storage/save_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/file_util.h"
#include "engine/storage/sqlite_fault_vfs.h"

namespace zv {
namespace {

using nlohmann::json;

constexpr const char* kBackupSuffix = ".damaged";

void LogWarn(const std::string& line) {
  Log::Warning("save store: " + line);
}
void LogErr(const std::string& line) {
  Log::Error("save store: " + line);
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

// nlohmann takes a NUL byte for the end of the text, so "1\0junk" would pass as the number 1.
// JSON text never holds one (a string writes it as \u0000): text with one is not JSON.
bool HasNul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

bool IsValidJson(std::string_view text) {
  return !HasNul(text) && json::accept(text.begin(), text.end());
}

// nlohmann refuses to write a string that is not UTF-8; a key that would break the export is
// refused when it is saved rather than discovered later.
bool IsUtf8(std::string_view s) {
  try {
    (void)json(std::string(s)).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// The damaged text of a value might not even be UTF-8; such text is kept as base64 so that
// no byte of it is lost.
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(std::string_view in) {
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                 (static_cast<unsigned char>(in[i + 1]) << 8) |
                 static_cast<unsigned char>(in[i + 2]);
    out += {kB64[(v >> 18) & 63], kB64[(v >> 12) & 63], kB64[(v >> 6) & 63], kB64[v & 63]};
  }
  if (i < in.size()) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    out += kB64[(v >> 18) & 63];
    out += kB64[(v >> 12) & 63];
    out += i + 1 < in.size() ? kB64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view in) {
  std::string out;
  unsigned v = 0;
  int bits = 0;
  for (char c : in) {
    if (c == '=') break;
    const char* p = std::char_traits<char>::find(kB64, 64, c);
    if (!p) return std::nullopt;
    v = (v << 6) | static_cast<unsigned>(p - kB64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xFF);
    }
  }
  return out;
}

// The JSON value a damaged text is kept as under its backup key.
std::string BackupValue(std::string_view damagedText) {
  if (IsUtf8(damagedText)) return json(std::string(damagedText)).dump();
  return json{{"base64", Base64Encode(damagedText)}}.dump();
}

std::optional<std::string> DecodeBackupValue(std::string_view value) {
  json j = json::parse(value.begin(), value.end(), nullptr, false);
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object() && j.size() == 1 && j.contains("base64") && j["base64"].is_string()) {
    return Base64Decode(j["base64"].get<std::string>());
  }
  return std::nullopt;
}

bool IsDamageCode(int rc) {
  int primary = rc & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A prepared statement that resets itself when it goes out of use.
class Stmt {
 public:
  Stmt() = default;
  ~Stmt() { sqlite3_finalize(stmt_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  bool Prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* get() const { return stmt_; }
  void Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Binds the texts and runs a statement that returns no rows; resets it afterwards.
int Run(sqlite3_stmt* s, std::string_view a = {}, std::string_view b = {}, int count = 0) {
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (count >= 1) sqlite3_bind_text(s, 1, a.data(), static_cast<int>(a.size()), SQLITE_STATIC);
  if (count >= 2) sqlite3_bind_text(s, 2, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* s, int col) {
  const unsigned char* p = sqlite3_column_text(s, col);
  int n = sqlite3_column_bytes(s, col);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n))
           : std::string();
}

enum class Health { Ok, Damaged, Failed };

// No saved value nests this deep; far deeper would overflow the stack of the recursive
// writer that stores each value.
constexpr int kMaxNesting = 512;

// The deepest nesting of arrays and objects in JSON text (brackets inside strings not counted).
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Parses an export document into `doc` and checks its shape; the one-line reason it cannot be
// imported, or nullopt. Every nlohmann error is caught: besides malformed text, a number
// beyond the double range (1e999) is refused with out_of_range, not a parse_error.
std::optional<std::string> ParseExportDocument(std::string_view text, json* doc) {
  if (HasNul(text)) return "the document is not well-formed JSON (it holds a NUL byte)";
  if (NestingDepth(text) > kMaxNesting) {
    return "the document nests deeper than " + std::to_string(kMaxNesting) + " levels";
  }
  try {
    *doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    return std::string("the document is not well-formed JSON (") + e.what() + ")";
  }
  if (!doc->is_object()) return "the document is not a JSON object";
  auto format = doc->find("format");
  if (format == doc->end()) return "the document has no \"format\" member";
  if (!format->is_string() || format->get<std::string>() != SaveStore::kExportFormat) {
    return "\"format\" is " + format->dump() + ", expected \"" + SaveStore::kExportFormat + "\"";
  }
  auto version = doc->find("version");
  if (version == doc->end()) return "the document has no \"version\" member";
  if (!version->is_number_integer() || version->get<std::int64_t>() != SaveStore::kExportVersion) {
    return "\"version\" is " + version->dump() + ", only " +
           std::to_string(SaveStore::kExportVersion) + " is supported";
  }
  auto keys = doc->find("keys");
  if (keys == doc->end()) return "the document has no \"keys\" member";
  if (!keys->is_object()) return "\"keys\" is not an object";
  for (auto it = keys->begin(); it != keys->end(); ++it) {
    if (it.key().empty()) return "\"keys\" holds an empty key";
  }
  return std::nullopt;
}

}  // namespace

struct SaveStore::Impl {
  std::filesystem::path folder;
  std::filesystem::path damagedCopy;
  std::unique_ptr<storage::FaultVfs> vfs;  // only with fault injection; outlives `db`
  sqlite3* db = nullptr;
  Stmt begin, commit, rollback, upsert, select, remove, keys, all, clear;

  ~Impl() { Close(); }

  void Close() {
    for (Stmt* s : {&begin, &commit, &rollback, &upsert, &select, &remove, &keys, &all, &clear}) {
      s->Finalize();
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "the store is not open"; }
  std::string Path() const { return (folder / kFileName).string(); }

  void Open(SaveStoreOptions options);
  // A store that could not open tries again at each write (see the definition for when).
  bool RetryOpen();
  bool OpenOnce(std::string* reason, Health* health);
  Health Check(std::string* reason);
  bool KeepAside(const std::string& reason);

  // Runs `body` inside BEGIN IMMEDIATE ... COMMIT; rolls back when it or the commit fails.
  // The message of the failure is kept in lastError, since the rollback replaces SQLite's own.
  template <typename Body>
  bool Transaction(Body body) {
    lastError.clear();
    if (Run(begin.get()) == SQLITE_OK && body() && Run(commit.get()) == SQLITE_OK) return true;
    lastError = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) Run(rollback.get());
    return false;
  }
  std::string lastError;
  std::string lastWriteFailure;
  int failedWrites = 0;
  std::string openFailure;  // why the store did not open, for the failures of later writes

  // Logs a failed write and remembers it for LastWriteFailure.
  // Logs a failed write and remembers it for LastWriteFailure. A failure for the same reason
  // as the last one logged (a full disk, a store that never opened) is counted and remembered
  // but not logged again: the game saves often, and one line says it all.
  void WriteFailed(const std::string& line, const std::string& reason) {
    if (reason != lastLoggedReason) LogErr(line);
    lastLoggedReason = reason;
    lastWriteFailure = line;
    ++failedWrites;
    failing = true;
  }
  bool failing = false;  // the latest write failed; a later successful one clears it
  std::string lastLoggedReason;
  bool loadsNotOpenLogged = false;  // a store that never opened logs its refused reads once

  // nullopt with *failed set when the read itself failed.
  std::optional<std::string> ReadRaw(std::string_view key, bool* failed) {
    *failed = false;
    sqlite3_stmt* s = select.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(s);
    std::optional<std::string> out;
    if (rc == SQLITE_ROW) {
      out = ColumnText(s, 0);
    } else if (rc != SQLITE_DONE) {
      *failed = true;
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
  }
};

void SaveStore::Impl::Open(SaveStoreOptions options) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    openFailure = "cannot use save folder " + folder.string() + ": " +
                  (ec ? ec.message() : std::string("not a folder"));
    LogErr(openFailure);
    return;
  }
  if (options.faultInjection) {
    vfs = std::make_unique<storage::FaultVfs>();
    if (!vfs->Registered()) {
      LogErr("could not set up the fault-injection file layer");
      return;
    }
    vfs->SetFault(options.initialFault == SaveStoreFault::WriteFails   ? storage::VfsFault::Writes
                  : options.initialFault == SaveStoreFault::AllIoFails ? storage::VfsFault::All
                                                                       : storage::VfsFault::None);
  }
  std::string reason;
  Health health = Health::Ok;
  if (OpenOnce(&reason, &health)) return;
  if (health == Health::Damaged && KeepAside(reason)) {
    if (OpenOnce(&reason, &health)) return;
  }
  openFailure = "cannot open " + Path() + ": " + reason;
  if (health != Health::Damaged || damagedCopy.empty()) {
    LogErr("cannot open " + Path() + ": " + reason + "; saves are off for now");
  } else {
    LogErr("cannot create a fresh " + Path() + ": " + reason + "; saves are off for now");
  }
}

bool SaveStore::Impl::RetryOpen() {
  if (db) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return false;
  // Only where nothing lies at save.db: this run started on defaults, and a file there (one
  // that could not be opened, or behind a link) may hold an earlier run's progress that its
  // saves must not replace.
  const fs::path file = folder / kFileName;
  if (fs::exists(fs::symlink_status(file, ec))) return false;
  std::string reason;
  Health health = Health::Ok;
  if (!OpenOnce(&reason, &health)) {
    // Leave no empty file of this attempt behind to stop the next one.
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0) fs::remove(file, ec);
    return false;
  }
  openFailure.clear();
  LogWarn("opened " + Path() + " at last; saving again");
  return true;
}

Health SaveStore::Impl::Check(std::string* reason) {
  // quick_check reads every page of a store this small, so a truncated or scrambled file is
  // found here rather than in the middle of the game.
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
  if (rc != SQLITE_OK) {
    *reason = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return IsDamageCode(rc) ? Health::Damaged : Health::Failed;
  }
  std::string first;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (first.empty()) first = ColumnText(s, 0);
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) {
    *reason = sqlite3_errmsg(db);
    return IsDamageCode(rc) ? Health::Damaged : Health::Failed;
  }
  if (first != "ok") {
    *reason = "integrity check failed: " + first;
    return Health::Damaged;
  }
  return Health::Ok;
}

bool SaveStore::Impl::OpenOnce(std::string* reason, Health* health) {
  Close();
  *health = Health::Failed;
  int rc = sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           vfs ? vfs->Name() : nullptr);
  if (rc != SQLITE_OK) {
    *reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsDamageCode(rc)) *health = Health::Damaged;
    Close();
    return false;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // Until the file is known to be sound nothing may change it, not even the checkpoint that
  // SQLite runs when the last connection closes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  *health = Check(reason);
  if (*health != Health::Ok) {
    Close();
    return false;
  }
  // A header whose write version is newer than this SQLite knows opens for reading only, and
  // every later save would fail: as good as damaged for a store that must keep progress. A
  // file that is only read-only by its permissions is not damaged, and is not moved.
  if (sqlite3_db_readonly(db, "main") == 1) {
    const bool permissions = ::access(Path().c_str(), W_OK) != 0;
    *reason =
        permissions
            ? std::string("the file is read-only")
            : std::string("this SQLite may only read it (the header asks for a newer writer)");
    *health = permissions ? Health::Failed : Health::Damaged;
    Close();
    return false;
  }

  auto fail = [&](const std::string& what, int code) {
    *reason = what + ": " + sqlite3_errmsg(db);
    *health = IsDamageCode(code) ? Health::Damaged : Health::Failed;
    Close();
    return false;
  };
  // A sound database whose kv table has other columns is not one of our saves: it is kept
  // aside like a damaged one, and checked before anything (the journal switch included) writes.
  {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'kv'", -1, &s, nullptr);
    bool hasTable = false;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      hasTable = rc == SQLITE_ROW;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("cannot read the schema", rc);
    if (hasTable) {
      rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv LIMIT 0", -1, &s, nullptr);
      sqlite3_finalize(s);
      if (rc != SQLITE_OK) {
        return fail("not a save store", (rc & 0xFF) == SQLITE_ERROR ? SQLITE_NOTADB : rc);
      }
    }
  }
  // journal_mode answers with the mode now in force; anything but "wal" means the switch failed.
  {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &s, nullptr);
    std::string mode;
    if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) mode = ColumnText(s, 0);
    sqlite3_finalize(s);
    if (mode != "wal") {
      if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_IOERR;
      return fail("cannot switch to the WAL journal", rc);
    }
  }
  if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return fail("cannot set synchronous=FULL", rc);
  }
  rc = sqlite3_exec(db,
                    "CREATE TABLE IF NOT EXISTS kv("
                    "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail("cannot create the key table", rc);

  const std::pair<Stmt*, const char*> statements[] = {
      {&begin, "BEGIN IMMEDIATE"},
      {&commit, "COMMIT"},
      {&rollback, "ROLLBACK"},
      {&upsert,
       "INSERT INTO kv(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&select, "SELECT value FROM kv WHERE key = ?1"},
      {&remove, "DELETE FROM kv WHERE key = ?1"},
      {&keys, "SELECT key FROM kv ORDER BY key"},
      {&all, "SELECT key, value FROM kv ORDER BY key"},
      {&clear, "DELETE FROM kv"},
  };
  for (const auto& [stmt, sql] : statements) {
    if (!stmt->Prepare(db, sql)) return fail("cannot prepare a statement", sqlite3_errcode(db));
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

bool SaveStore::Impl::KeepAside(const std::string& reason) {
  namespace fs = std::filesystem;
  const fs::path file = folder / kFileName;
  const fs::path target = storage::DamagedName(file);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    LogErr(Path() + " is damaged (" + reason + ") and could not be moved aside (" + ec.message() +
           "); it is left untouched and saves are off for this run");
    return false;
  }
  // The journal files belong to the damaged file: a fresh database must not pick them up.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path src = file;
    src += suffix;
    if (!fs::exists(src, ec)) continue;
    fs::path dst = target;
    dst += suffix;
    fs::rename(src, dst, ec);
    if (ec) {
      std::error_code back;
      fs::rename(target, file, back);
      LogErr(Path() + " is damaged (" + reason + ") and its " + suffix +
             " file could not be moved aside (" + ec.message() +
             "); it is left in place and saves are off for this run");
      return false;
    }
  }
  damagedCopy = target;
  LogWarn(Path() + " is damaged (" + reason + "); kept it as " + target.filename().string() +
          " and started with an empty store");
  return true;
}

SaveStore::SaveStore(const std::filesystem::path& folder, SaveStoreOptions options)
    : impl_(std::make_unique<Impl>()) {
  impl_->folder = folder;
  impl_->Open(options);
}

SaveStore::~SaveStore() = default;
SaveStore::SaveStore(SaveStore&&) noexcept = default;
SaveStore& SaveStore::operator=(SaveStore&&) noexcept = default;

bool SaveStore::IsOpen() const {
  return impl_ && impl_->db;
}

const std::filesystem::path& SaveStore::Folder() const {
  static const std::filesystem::path none;
  return impl_ ? impl_->folder : none;
}

std::filesystem::path SaveStore::FilePath() const {
  return Folder() / kFileName;
}

const std::filesystem::path& SaveStore::DamagedCopy() const {
  static const std::filesystem::path none;
  return impl_ ? impl_->damagedCopy : none;
}

const std::string& SaveStore::LastWriteFailure() const {
  static const std::string none;
  return impl_ ? impl_->lastWriteFailure : none;
}

int SaveStore::FailedWrites() const {
  return impl_ ? impl_->failedWrites : 0;
}

bool SaveStore::WriteFailing() const {
  return impl_ && impl_->failing;
}

std::string SaveStore::BackupKey(std::string_view key) {
  return std::string(key) + kBackupSuffix;
}

std::string SaveStore::NotOpenReason() const {
  if (impl_ && !impl_->openFailure.empty())
    return "the store is not open (" + impl_->openFailure + ")";
  return "the store is not open";
}

void SaveStore::WriteFailed(const std::string& line, const std::string& reason) {
  if (impl_) {
    impl_->WriteFailed(line, reason);
  } else {
    LogErr(line);
  }
}

bool SaveStore::Save(std::string_view key, std::string_view jsonText) {
  const Entry entry{key, jsonText};
  return SaveMany(std::span<const Entry>(&entry, 1));
}

bool SaveStore::SaveMany(std::span<const Entry> entries) {
  if (entries.empty()) return true;
  const std::string_view first = entries.front().key;
  if (!IsOpen() && !(impl_ && impl_->RetryOpen())) {
    WriteFailed("cannot save " + Quoted(first) + ": " + NotOpenReason(), NotOpenReason());
    return false;
  }
  for (const Entry& e : entries) {
    if (e.key.empty() || !IsUtf8(e.key)) {
      WriteFailed("refused to save under an empty or non-UTF-8 key", "refused key");
      return false;
    }
    if (!IsValidJson(e.jsonText)) {
      const std::string line = "refused to save " + Quoted(e.key) + ": the value is not valid JSON";
      WriteFailed(line, line);
      return false;
    }
  }
  Impl& m = *impl_;
  bool ok = m.Transaction([&] {
    for (const Entry& e : entries) {
      if (Run(m.upsert.get(), e.key, e.jsonText, 2) != SQLITE_OK ||
          Run(m.remove.get(), BackupKey(e.key), {}, 1) != SQLITE_OK)
        return false;
    }
    return true;
  });
  if (!ok) m.WriteFailed("could not save " + Quoted(first) + ": " + m.lastError, m.lastError);
  if (ok) m.failing = false;
  return ok;
}

std::optional<std::string> SaveStore::Load(std::string_view key) {
  if (!IsOpen()) {
    if (impl_ && !impl_->loadsNotOpenLogged) {
      LogErr("cannot load " + Quoted(key) +
             ": the store is not open; further loads fail without a line");
      impl_->loadsNotOpenLogged = true;
    }
    return std::nullopt;
  }
  Impl& m = *impl_;
  bool failed = false;
  std::optional<std::string> raw = m.ReadRaw(key, &failed);
  if (failed) {
    LogErr("could not load " + Quoted(key) + ": " + m.Error());
    return std::nullopt;
  }
  if (!raw || IsValidJson(*raw)) return raw;

  // The game treats the key as missing and starts that record on defaults; the old text stays
  // under the backup key until a good value is saved for the key again.
  const std::string backup = BackupKey(key);
  const std::string kept = BackupValue(*raw);
  bool moved = m.Transaction([&] {
    return Run(m.upsert.get(), backup, kept, 2) == SQLITE_OK &&
           Run(m.remove.get(), key, {}, 1) == SQLITE_OK;
  });
  if (moved) {
    LogWarn("value of " + Quoted(key) + " is not valid JSON; moved its text to " + Quoted(backup) +
            " and treating the key as missing");
  } else {
    m.WriteFailed("value of " + Quoted(key) + " is not valid JSON and could not be moved to " +
                      Quoted(backup) + " (" + m.lastError + "); treating the key as missing",
                  m.lastError);
  }
  return std::nullopt;
}

bool SaveStore::KeyExists(std::string_view key) {
  return Load(key).has_value();
}

bool SaveStore::DeleteKey(std::string_view key) {
  if (!IsOpen() && !(impl_ && impl_->RetryOpen())) {
    WriteFailed("cannot delete " + Quoted(key) + ": " + NotOpenReason(), NotOpenReason());
    return false;
  }
  Impl& m = *impl_;
  bool ok = m.Transaction([&] { return Run(m.remove.get(), key, {}, 1) == SQLITE_OK; });
  if (!ok) m.WriteFailed("could not delete " + Quoted(key) + ": " + m.lastError, m.lastError);
  if (ok) m.failing = false;
  return ok;
}

std::vector<std::string> SaveStore::Keys() {
  std::vector<std::string> out;
  if (!IsOpen()) {
    LogErr("cannot list keys: the store is not open");
    return out;
  }
  sqlite3_stmt* s = impl_->keys.get();
  sqlite3_reset(s);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.push_back(ColumnText(s, 0));
  if (rc != SQLITE_DONE) {
    LogErr("could not list keys: " + impl_->Error());
    out.clear();
  }
  sqlite3_reset(s);
  return out;
}

bool SaveStore::SaveInt(std::string_view key, std::int32_t value) {
  return Save(key, std::to_string(value));
}

std::int32_t SaveStore::LoadInt(std::string_view key, std::int32_t fallback) {
  std::optional<std::string> text = Load(key);
  if (!text) return fallback;
  json j = json::parse(*text, nullptr, false);
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return static_cast<std::int32_t>(v);
    }
  } else if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(v);
    }
  }
  LogWarn(Quoted(key) + " does not hold a 32-bit integer; using " + std::to_string(fallback));
  return fallback;
}

std::optional<std::string> SaveStore::LoadDamagedText(std::string_view key) {
  if (!IsOpen()) return std::nullopt;
  bool failed = false;
  std::optional<std::string> raw = impl_->ReadRaw(BackupKey(key), &failed);
  if (failed) LogErr("could not load " + Quoted(BackupKey(key)) + ": " + impl_->Error());
  if (!raw) return std::nullopt;
  return DecodeBackupValue(*raw);
}

std::optional<std::string> SaveStore::ExportJson() {
  if (!IsOpen()) {
    LogErr("cannot export: the store is not open");
    return std::nullopt;
  }
  json keys = json::object();
  sqlite3_stmt* s = impl_->all.get();
  sqlite3_reset(s);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key = ColumnText(s, 0);
    std::string value = ColumnText(s, 1);
    if (!IsUtf8(key)) {
      LogWarn("export skipped a key that is not UTF-8");
      continue;
    }
    json parsed =
        HasNul(value) ? json(json::value_t::discarded) : json::parse(value, nullptr, false);
    if (parsed.is_discarded()) {
      // Exported the way Load would keep it, so nothing of it is lost in a backup.
      keys[BackupKey(key)] = json::parse(BackupValue(value));
    } else {
      keys[key] = std::move(parsed);
    }
  }
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) {
    LogErr("could not export: " + impl_->Error());
    return std::nullopt;
  }
  json doc = {{"format", kExportFormat}, {"version", kExportVersion}, {"keys", std::move(keys)}};
  return doc.dump(2) + "\n";
}

bool SaveStore::ImportJson(std::string_view text, std::string* error) {
  auto refuse = [&](const std::string& why) {
    LogErr("import refused: " + why);
    if (error) *error = why;
    return false;
  };
  json doc;
  if (std::optional<std::string> wrong = ParseExportDocument(text, &doc)) return refuse(*wrong);
  const json& keys = doc["keys"];
  std::vector<std::pair<std::string, std::string>> rows;
  rows.reserve(keys.size());
  for (auto it = keys.begin(); it != keys.end(); ++it)
    rows.emplace_back(it.key(), it.value().dump());
  if (!IsOpen()) return refuse("the save store is not open");

  Impl& m = *impl_;
  bool ok = m.Transaction([&] {
    if (Run(m.clear.get()) != SQLITE_OK) return false;
    for (const auto& [key, value] : rows) {
      if (Run(m.upsert.get(), key, value, 2) != SQLITE_OK) return false;
    }
    return true;
  });
  if (!ok) {
    std::string why = "could not write the save store: " + m.lastError;
    m.WriteFailed("import failed, nothing changed: " + m.lastError, "import: " + m.lastError);
    if (error) *error = why;
    return false;
  }
  m.failing = false;
  Log::Info("save store: imported " + std::to_string(rows.size()) + " keys");
  return true;
}

std::optional<std::string> SaveStore::CheckExportDocument(std::string_view text) {
  json doc;
  return ParseExportDocument(text, &doc);
}

bool SaveStore::CopyFiles(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string* error) {
  namespace fs = std::filesystem;
  for (const char* suffix : {"", "-wal"}) {
    const fs::path source = from / (std::string(kFileName) + suffix);
    std::error_code ec;
    if (!fs::exists(source, ec)) continue;
    fs::copy_file(source, to / source.filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) {
      if (error) *error = "cannot read " + source.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

void SaveStore::InjectFault(SaveStoreFault fault) {
  if (!impl_ || !impl_->vfs) {
    LogWarn("fault injection is off for this store; the fault was ignored");
    return;
  }
  impl_->vfs->SetFault(fault == SaveStoreFault::WriteFails   ? storage::VfsFault::Writes
                       : fault == SaveStoreFault::AllIoFails ? storage::VfsFault::All
                                                             : storage::VfsFault::None);
}

}  // namespace zv
