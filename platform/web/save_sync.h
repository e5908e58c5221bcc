// SaveSync: keeps the browser's copy of the save folder up to date. The folder lives in memory
// (emscripten's IDBFS, mounted by web_pre.js) and only reaches IndexedDB when it is synced, so
// after every change to its files (each save-store commit rewrites them) the page's sync is
// asked for at once; the page also syncs when it is hidden or closed (web_pre.js).
// Main thread only; Poll once per frame.
#pragma once

#include <cstdint>
#include <filesystem>

namespace zv::web {

class SaveSync {
 public:
  explicit SaveSync(std::filesystem::path folder);
  // Asks the page to sync when a file of the folder was written, added or removed since the
  // last call. Returns true when it asked.
  bool Poll();

  // Name, size and modification time of every file, folded into one number: a commit changes
  // at least the modification time of the database or its journal.
  static std::uint64_t Signature(const std::filesystem::path& folder);

 private:
  std::filesystem::path folder_;
  std::uint64_t last_ = 0;
};

}  // namespace zv::web
