// A stored value as any bytes, the way a damaged disk or a hand edit leaves it in save.db: the
// save store's reading of it (Load, LoadInt, the backup of a damaged value, the export) and the
// game's decoding of its records (game/data/record_json.h).
//
// Checks, besides "never crashes": a value that is JSON loads as exactly its text; one that is
// not reads as missing and its exact bytes come back from LoadDamagedText (base64 when they are
// not UTF-8); LoadInt agrees with an independent reading of the text; the export passes the
// import check; a record that decodes encodes to text that decodes to the same record, and one
// that does not decode leaves the record untouched.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/save_store.h"
#include "game/data/record_json.h"
#include "tests/fuzz/fuzz_support.h"

namespace zv::fuzz {
namespace {

constexpr const char* kKey = "SavePlayerDataKey";

struct Stores {
  SaveStore store{ScratchFolder() / "records"};
  sqlite3* raw = nullptr;  // a second connection that writes behind the store's back
  sqlite3_stmt* plant = nullptr;
  Stores() {
    Check(store.IsOpen(), "the scratch save store did not open");
    Check(sqlite3_open((ScratchFolder() / "records" / SaveStore::kFileName).c_str(), &raw) ==
              SQLITE_OK,
          "cannot open the store's file directly");
    // Planting needs no durability: the store reads it through the same files at once.
    Check(sqlite3_exec(raw, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) == SQLITE_OK,
          "cannot set up the raw connection");
    Check(sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1,
                             &plant, nullptr) == SQLITE_OK,
          "cannot prepare the raw write");
  }
  void Plant(std::string_view text) {
    sqlite3_reset(plant);
    sqlite3_bind_text(plant, 1, kKey, -1, SQLITE_STATIC);
    sqlite3_bind_text(plant, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    Check(sqlite3_step(plant) == SQLITE_DONE, "the raw write failed");
    sqlite3_reset(plant);
  }
};

Stores& Shared() {
  static Stores stores;
  return stores;
}

std::optional<std::int32_t> Int32Of(std::string_view text) {
  const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      return static_cast<std::int32_t>(v);
  } else if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(v);
  }
  return std::nullopt;
}

void CheckStore(std::string_view text) {
  Stores& s = Shared();
  // JSON text never holds a NUL byte; nlohmann alone would stop reading at one.
  const bool isJson =
      text.find('\0') == std::string_view::npos && nlohmann::json::accept(text.begin(), text.end());

  s.Plant(text);
  const std::optional<std::string> loaded = s.store.Load(kKey);
  if (isJson) {
    Check(loaded == std::string(text), "a JSON value did not load as its exact text");
  } else {
    Check(!loaded, "a value that is not JSON loaded");
    Check(!s.store.KeyExists(kKey), "a damaged value still exists");
    Check(s.store.LoadDamagedText(kKey) == std::string(text),
          "the backup of a damaged value lost bytes");
  }

  if (!isJson) s.Plant(text);  // the damaged text was moved to its backup key
  const std::int32_t fallback = -123457;
  const std::optional<std::int32_t> expected = isJson ? Int32Of(text) : std::nullopt;
  Check(s.store.LoadInt(kKey, fallback) == expected.value_or(fallback), "LoadInt misread");

  if (!isJson) s.Plant(text);
  const std::optional<std::string> exported = s.store.ExportJson();
  Check(exported.has_value(), "the store does not export");
  Check(!SaveStore::CheckExportDocument(*exported), "the export fails the import check");
}

template <class T>
void CheckRecord(std::string_view text) {
  T record{};
  const std::string untouched = ToJsonText(record);
  std::vector<std::string> problems;
  if (!FromJsonText(text, record, &problems)) {
    Check(!problems.empty(), "an unusable value without a reason");
    Check(ToJsonText(record) == untouched, "an unusable value changed the record");
    return;
  }
  const std::string written = ToJsonText(record);
  T back{};
  std::vector<std::string> again;
  Check(FromJsonText(written, back, &again) && again.empty(), "a written record does not read");
  Check(ToJsonText(back) == written, "a written record reads back as another");
}

}  // namespace
}  // namespace zv::fuzz

namespace zv::fuzz {
namespace {
void CheckAll(std::string_view text) {
  CheckStore(text);
  CheckRecord<PlayerData>(text);
  CheckRecord<SettingData>(text);
  CheckRecord<std::vector<ColorData>>(text);
  CheckRecord<std::vector<SpaceShipData>>(text);
  CheckRecord<std::vector<GalaxyData>>(text);
  CheckRecord<std::vector<InfoItemData>>(text);
}
}  // namespace
}  // namespace zv::fuzz

ZV_FUZZ_TEXT_HARNESS(zv::fuzz::CheckAll)
