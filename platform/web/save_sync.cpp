/*
 * Hashes the save folder's directory listing once per poll and asks the page to sync when the hash
 * differs from the last one. File contents are never read, so a poll costs only the listing.
 */
#include "platform/web/save_sync.h"

#include <emscripten.h>

#include <string>
#include <system_error>

namespace zv::web {
namespace {

// FNV-1a over the bytes of a value.
void Mix(std::uint64_t* h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    *h ^= p[i];
    *h *= 1099511628211ull;
  }
}

}  // namespace

// folder_ is declared before last_, so the hash reads the path already moved in. Files present now
// are the baseline.
SaveSync::SaveSync(std::filesystem::path folder)
    : folder_(std::move(folder)), last_(Signature(folder_)) {}

std::uint64_t SaveSync::Signature(const std::filesystem::path& folder) {
  std::uint64_t h = 14695981039346656037ull;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // A separate code, so one file's failure does not end the walk.
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    const std::string name = it->path().filename().string();
    const auto size = static_cast<std::uint64_t>(it->file_size(fileEc));
    const auto stamp = it->last_write_time(fileEc).time_since_epoch().count();
    Mix(&h, name.data(), name.size());
    Mix(&h, &size, sizeof size);
    Mix(&h, &stamp, sizeof stamp);
  }
  return h;
}

bool SaveSync::Poll() {
  const std::uint64_t now = Signature(folder_);
  if (now == last_) return false;
  // Stored before asking, so one change asks once.
  last_ = now;
  EM_ASM({
    if (Module.zvSyncSaves) Module.zvSyncSaves();
  });
  return true;
}

}  // namespace zv::web
