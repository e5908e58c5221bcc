// Writes a value into save.db behind the store's back, the way a disk error or a hand edit
// would leave it, so tests can check how the store treats text that is not JSON.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string_view>

namespace zv::test {

// True when the row was written.
inline bool PlantRawValue(const std::filesystem::path& folder, std::string_view key,
                          std::string_view text) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open((folder / "save.db").c_str(), &db) == SQLITE_OK;
  sqlite3_stmt* s = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &s,
                                nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(s) == SQLITE_DONE;
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return ok;
}

}  // namespace zv::test
