// FileWatcher: notices the files of one folder that appear, change or go away, by comparing
// each file's modification time and size between polls. The stamps come through a FileTimes
// function (the real folder by default), so a test can drive the watcher without waiting on
// the file system's clock.
//
// Contracts:
// - The constructor takes the folder's state as it is; the first Poll reports what changed
//   since then. A file whose stamp differs from the last poll's is "changed" (a new file too);
//   a file that is no longer there is "removed". Names are plain file names within the folder.
// - A folder that cannot be read (missing, not a folder) reads as empty: its files count as
//   removed. Nothing throws.
// - PollEvery polls when at least `interval` seconds of the caller's clock have passed since
//   the last poll, and reports nothing otherwise: a caller polls every frame and the disk is
//   read once a second.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zv {

struct FileStamp {
  std::int64_t modified = 0;  // nanoseconds of the file system's clock
  std::uintmax_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

using FileTimes =
    std::function<std::map<std::string, FileStamp>(const std::filesystem::path& folder)>;

// The regular files directly in the folder whose names end in `extension` (empty: every file).
FileTimes FolderFileTimes(std::string extension);

class FileWatcher {
 public:
  struct Changes {
    std::vector<std::string> changed;  // new or modified, by name order
    std::vector<std::string> removed;
    bool empty() const { return changed.empty() && removed.empty(); }
  };

  FileWatcher(std::filesystem::path folder, FileTimes times);

  const std::filesystem::path& folder() const { return folder_; }
  Changes Poll();
  Changes PollEvery(double nowSeconds, double intervalSeconds);

 private:
  std::filesystem::path folder_;
  FileTimes times_;
  std::map<std::string, FileStamp> last_;
  double lastPoll_ = 0.0;
  bool polled_ = false;
};

}  // namespace zv
