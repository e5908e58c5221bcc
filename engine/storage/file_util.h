// File operations of the storage layer that must not lose data: atomic replacement and
// keeping a damaged file aside under a dated name.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace zv::storage {

// "20261223T101500Z" for the given instant (UTC, whole seconds).
std::string UtcStamp(std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// Writes `bytes` to `path` so that `path` holds either its old content or all of the new one
// at every instant: a temporary file beside it, flushed to disk, renamed over `path`, then
// the folder synced. False on failure, with `error` (optional) set; `path` is then untouched
// and the temporary file removed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file. False when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string* out);

// The name a damaged `path` is kept under: "<path>.damaged-<stamp>", with "-1", "-2", ...
// appended when that name is taken already.
std::filesystem::path DamagedName(
    const std::filesystem::path& path,
    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace zv::storage
