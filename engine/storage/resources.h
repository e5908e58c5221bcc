// The game's shipped resources (data tables, sprites) looked up by a path without extension,
// relative to the assets root: "CSV/LevelXP" -> <root>/CSV/LevelXP.csv,
// "Sprites/Galaxy3" -> <root>/Sprites/Galaxy3.png.
//
// Assets root, first that applies: SetRoot(), the environment variable ZORVANE_ASSETS (read
// when the Resources object is made), the installed layout beside the running program
// (<program's folder>/ZV_INSTALLED_ASSETS, "../share/zorvane" for an install into a prefix,
// when that folder exists), ZV_SOURCE_DIR "/assets" (a program run from its build tree).
// The shared instance logs the root it chose once, at info level.
//
// Contracts:
// - A resource path is '/'-separated and relative; one holding "..", a backslash, a NUL, an
//   absolute path or an empty component is refused with a log line and reads as missing.
//   Files reached through links that leave the root are refused the same way.
// - A missing resource returns nullopt; its path is logged the first time it is asked for, not
//   on every call.
// - Text and bytes are read whole, per call; nothing is cached.
// - Thread-safe: the missing-path memory has its own lock; SetRoot is meant for start-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Resources {
 public:
  // Extensions tried, in order, for each kind.
  static constexpr const char* kTextExtensions[] = {".csv", ".txt", ".json"};
  static constexpr const char* kSpriteExtensions[] = {".png"};

  Resources();  // root from ZORVANE_ASSETS or the built-in default
  explicit Resources(std::filesystem::path root);

  // The one instance the game and the backends share.
  static Resources& Shared();

  void SetRoot(std::filesystem::path root);
  std::filesystem::path Root() const;
  // Resource paths whose first component is `top` ("data/level" for "data") are looked up in
  // `folder` instead of <root>/<top>, with the same checks (links leaving `folder` are
  // refused). An empty `folder` ends the mount. One mount at a time; a new one replaces it.
  void MountFolder(std::string top, std::filesystem::path folder);

  // The text of a text resource ("CSV/LevelXP"), or nullopt when missing or refused.
  std::optional<std::string> LoadText(std::string_view path);
  // The bytes of a sprite ("Sprites/Galaxy3", a PNG file), or nullopt.
  std::optional<std::vector<std::uint8_t>> LoadSpriteBytes(std::string_view path);
  // As LoadSpriteBytes, but a missing file is an expected answer, not logged (optional variants
  // such as the "@2x" pictures). Refused paths are still logged.
  std::optional<std::vector<std::uint8_t>> LoadOptionalSpriteBytes(std::string_view path);
  // The file a sprite resolves to, for decoders that read files themselves; nullopt as above.
  std::optional<std::filesystem::path> FindSprite(std::string_view path);
  // The file a text resource resolves to; nullopt as above.
  std::optional<std::filesystem::path> FindText(std::string_view path);

  // True when `path` is an acceptable resource path (see the contract above). No logging.
  static bool IsSafePath(std::string_view path);

  // The default root (see above) for a given ZORVANE_ASSETS value (null or empty: unset) and the
  // running program's file (empty: unknown).
  static std::filesystem::path DefaultRoot(const char* envRoot,
                                           const std::filesystem::path& programFile);
  // The running program's file (/proc/self/exe on Linux); empty where it cannot be told.
  static std::filesystem::path ProgramFile();

 private:
  std::optional<std::filesystem::path> Find(std::string_view path, const char* const* extensions,
                                            std::size_t count, bool reportMissing = true);
  std::optional<std::vector<std::uint8_t>> ReadSprite(std::string_view path, bool reportMissing);
  void ReportMissing(std::string_view path, std::string_view why);

  mutable std::mutex mutex_;
  std::filesystem::path root_;
  std::string mountTop_;
  std::filesystem::path mountFolder_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace zv
