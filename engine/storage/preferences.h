// The engine's stored preferences: a small key-value store separate from the save store, kept
// as JSON in `prefs.json` inside the save folder. Values are 32-bit integers, floats or strings.
//
// Contracts:
// - Every Set / Delete rewrites the file before it returns, atomically (temporary file, sync,
//   rename): a crash leaves either the old or the new file, never a torn one.
// - A file that cannot be parsed is kept aside as `prefs.json.damaged-<UTC stamp>`, one log
//   line says so, and every preference starts at its default.
// - Getters are typed: asking for an integer under a key that holds a string returns the
//   fallback. A float getter accepts a stored integer.
// - Setters return false (and log) when the file could not be written; the value is still
//   kept in memory for this run.
// - Not thread-safe; one object per folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zv {

class Preferences {
 public:
  static constexpr const char* kFileName = "prefs.json";
  using Value = std::variant<std::int32_t, float, std::string>;

  // Reads `folder`/prefs.json when present. An empty folder keeps preferences in memory only.
  explicit Preferences(std::filesystem::path folder);

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);  // true also when the key was absent

  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  const std::filesystem::path& Folder() const { return folder_; }
  // Where a damaged prefs.json was moved when it was read; empty otherwise.
  const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }

 private:
  bool Set(std::string_view key, Value value);
  bool Write() const;
  void Read();

  std::filesystem::path folder_;
  std::filesystem::path damagedCopy_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace zv
