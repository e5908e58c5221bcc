// Where the player's saves live: $XDG_DATA_HOME/zorvane, or ~/.local/share/zorvane when
// XDG_DATA_HOME is unset, empty or relative (relative values are ignored, as the XDG rules
// say). Command-line `--save-dir` overrides this in the app; tests use temporary folders.
#pragma once

#include <filesystem>
#include <string>

namespace zv {

// The default save folder; does not create it. Falls back to the home directory of the
// password database when HOME is unset, and to "./zorvane-data" when even that is missing.
std::filesystem::path DefaultSaveFolder();

// Creates `folder` and its parents when missing. False when it cannot be created or exists
// as something other than a folder; `error` (optional) then gets a one-line message.
bool EnsureSaveFolder(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace zv
