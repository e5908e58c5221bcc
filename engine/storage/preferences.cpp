/*
 * Keeps typed values in a map and mirrors that map to a JSON file. The constructor loads the file
 * once through Read; afterwards the getters answer from memory alone. Each typed setter goes
 * through Set, which changes the map and then has Write save the whole map again. With an empty
 * folder both Read and Write return early, and the map is the only store.
 */
#include "engine/storage/preferences.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/file_util.h"

namespace zv {
namespace {

using nlohmann::json;

// A value as the file keeps it: an integer, a floating-point number (always written with a
// decimal point, so it reads back as a float) or a string.
std::optional<Preferences::Value> FromJson(const json& j) {
  // The library's is_number_integer is true for unsigned numbers as well, so this test has to come
  // first. Otherwise a huge unsigned value would be converted to int64 and could wrap into range.
  // 3000000000 is above 2147483647 and gives no value.
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return {};
    return Preferences::Value(static_cast<std::int32_t>(v));
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
      return {};
    }
    return Preferences::Value(static_cast<std::int32_t>(v));
  }
  if (j.is_number_float()) return Preferences::Value(j.get<float>());
  if (j.is_string()) return Preferences::Value(j.get<std::string>());
  // Booleans, null, arrays and objects end up here, and Read then treats the file as damaged.
  return {};
}

}  // namespace

Preferences::Preferences(std::filesystem::path folder) : folder_(std::move(folder)) {
  Read();
}

void Preferences::Read() {
  if (folder_.empty()) return;
  const std::filesystem::path file = folder_ / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::string text;
  if (!storage::ReadWholeFile(file, &text)) {
    // Unreadable is not damaged: the file is left alone and this run uses defaults.
    Log::Error("preferences: cannot read " + file.string() + "; using defaults");
    return;
  }
  std::string problem;
  std::map<std::string, Value, std::less<>> read;
  // The false turns exceptions off: bad text gives a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problem = "not valid JSON";
  } else if (!doc.is_object()) {
    problem = "not a JSON object";
  } else {
    // Entries gather in `read` and reach values_ only if every one is good. A single bad entry
    // therefore drops them all, rather than leaving a half-loaded set that the next Write would
    // save.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      std::optional<Value> v = FromJson(it.value());
      if (!v) {
        problem = "\"" + it.key() + "\" holds an unexpected value";
        break;
      }
      read.emplace(it.key(), std::move(*v));
    }
  }
  if (problem.empty()) {
    values_ = std::move(read);
    return;
  }
  // The file is moved, not copied, so the next Write creates a fresh prefs.json and the damaged
  // content survives under its own name.
  const std::filesystem::path aside = storage::DamagedName(file);
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Error("preferences: " + file.string() + " is damaged (" + problem +
               ") and could not be moved aside (" + ec.message() + "); using defaults");
    return;
  }
  // Set only after the rename succeeded, so a non-empty DamagedCopy() means the file was really
  // moved.
  damagedCopy_ = aside;
  Log::Warning("preferences: " + file.string() + " is damaged (" + problem + "); kept it as " +
               aside.filename().string() + " and using defaults");
}

bool Preferences::Write() const {
  if (folder_.empty()) return true;
  // Starting from an object makes an empty map come out as "{}"; a default json value would be
  // written as null, which Read rejects.
  json doc = json::object();
  for (const auto& entry : values_) {
    std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
  }
  std::string text;
  try {
    // dump throws when a string is not valid UTF-8. The file on disk has not been touched at this
    // point.
    text = doc.dump(2) + "\n";
  } catch (const json::exception& e) {
    Log::Error(std::string("preferences: cannot write them: ") + e.what());
    return false;
  }
  std::error_code ec;
  // The error code is not looked at: if the folder is still absent, the write below fails and
  // reports it.
  std::filesystem::create_directories(folder_, ec);
  std::string error;
  if (!storage::WriteFileAtomically(folder_ / kFileName, text, &error)) {
    Log::Error("preferences: " + error);
    return false;
  }
  return true;
}

bool Preferences::Set(std::string_view key, Value value) {
  if (key.empty()) {
    Log::Error("preferences: refused an empty key");
    return false;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Assigning the variant may change the type held, so a key that was an integer can become a
    // string.
    it->second = std::move(value);
  }
  return Write();
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

bool Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // An absent key changes nothing, so the file is not rewritten.
  if (it == values_.end()) return true;
  values_.erase(it);
  return Write();
}

bool Preferences::SetInt(std::string_view key, std::int32_t value) {
  return Set(key, value);
}

bool Preferences::SetFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity. The library would write null, and the next Read would then set
  // the whole file aside as damaged.
  if (!std::isfinite(value)) {
    Log::Error("preferences: refused a non-finite value for \"" + std::string(key) + "\"");
    return false;
  }
  return Set(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  return Set(key, std::string(value));
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // A stored float is not converted, even a whole one: 2.0 returns the fallback.
  if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const auto* v = std::get_if<float>(&it->second)) return *v;
  // Integers beyond 2^24 may be rounded here: 16777217 comes back as 16777216.
  if (const auto* v = std::get_if<std::int32_t>(&it->second)) return static_cast<float>(*v);
  return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

}  // namespace zv
