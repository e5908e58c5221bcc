/*
 * Works out a default folder path from the environment without creating it, and separately makes
 * sure a given folder exists.
 */
#include "engine/storage/save_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace zv {

std::filesystem::path DefaultSaveFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path p(xdg);
    if (p.is_absolute()) return p / "zorvane";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // getpwuid returns a pointer into storage that a later call may overwrite, so home must be
    // copied into a path before any further lookup.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
      home = pw->pw_dir;
  }
  if (!home || !*home) return std::filesystem::path("zorvane-data");
  return std::filesystem::path(home) / ".local" / "share" / "zorvane";
}

bool EnsureSaveFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  if (folder.empty()) {
    if (error) *error = "no save folder given";
    return false;
  }
  std::filesystem::create_directories(folder, ec);
  // The folder's presence decides success, because create_directories also returns false when the
  // folder already exists.
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (error) {
    *error = "cannot create save folder " + folder.string() + ": " +
             (ec ? ec.message() : std::string("something else is in the way"));
  }
  return false;
}

}  // namespace zv
