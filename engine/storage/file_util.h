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
//
// The temporary file gets an unpredictable name in the target's folder and is created
// exclusively (never through a link planted there), mode 0600 while it is written, then 0644
// or the mode of the file it replaces. A `path` that exists as anything but a regular file (a
// symbolic link, a folder, a device node, a pipe) is refused and left as it is.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file. False when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string* out);

// Reads a whole file of at most `maxBytes` bytes, reading no more than one byte past that
// (so /dev/zero or a huge file costs nothing). False with `error` set ("cannot read F: <why>"
// or "F is larger than N bytes") otherwise.
bool ReadFileAtMost(const std::filesystem::path& path, std::size_t maxBytes, std::string* out,
                    std::string* error);

// The name a damaged `path` is kept under: "<path>.damaged-<stamp>", with "-1", "-2", ...
// appended when that name is taken already.
std::filesystem::path DamagedName(
    const std::filesystem::path& path,
    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

}  // namespace zv::storage
