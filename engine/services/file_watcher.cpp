/*
 * Lists a folder's files with their stamps and compares each listing with the one before. The
 * constructor takes the first listing as a baseline; Poll takes another, reports the differences
 * and makes it the new baseline, so a change is reported once. PollEvery only decides when Poll
 * runs.
 */
#include "engine/services/file_watcher.h"

#include <system_error>

namespace zv {

FileTimes FolderFileTimes(std::string extension) {
  return [extension](const std::filesystem::path& folder) {
    std::map<std::string, FileStamp> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      std::error_code fileEc;
      if (!it->is_regular_file(fileEc) || fileEc) continue;
      const std::string name = it->path().filename().string();
      // The length check comes first because the subtraction below would wrap around for a name
      // shorter than the extension.
      if (!extension.empty() &&
          (name.size() < extension.size() ||
           name.compare(name.size() - extension.size(), extension.size(), extension) != 0)) {
        continue;
      }
      const auto modified = it->last_write_time(fileEc);
      if (fileEc) continue;  // gone between the listing and the look: the next poll tells
      const std::uintmax_t size = it->file_size(fileEc);
      if (fileEc) continue;
      out[name] = FileStamp{
          std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count(),
          size};
    }
    return out;
  };
}

FileWatcher::FileWatcher(std::filesystem::path folder, FileTimes times)
    : folder_(std::move(folder)), times_(std::move(times)) {
  last_ = times_(folder_);
}

FileWatcher::Changes FileWatcher::Poll() {
  Changes changes;
  std::map<std::string, FileStamp> now = times_(folder_);
  for (const auto& [name, stamp] : now) {
    const auto was = last_.find(name);
    // Any difference in the stamp counts, an older time too, as when an earlier copy of a file is
    // put back.
    if (was == last_.end() || !(was->second == stamp)) changes.changed.push_back(name);
  }
  for (const auto& entry : last_) {
    if (!now.contains(entry.first)) changes.removed.push_back(entry.first);
  }
  last_ = std::move(now);
  return changes;
}

FileWatcher::Changes FileWatcher::PollEvery(double nowSeconds, double intervalSeconds) {
  // With an interval of 1, calls at 10.0, 10.5 and 11.0 start the clock, return nothing and poll.
  if (polled_ && nowSeconds - lastPoll_ < intervalSeconds) return {};
  // The first call only starts the clock: the state was taken at construction.
  const bool first = !polled_;
  polled_ = true;
  lastPoll_ = nowSeconds;
  return first ? Changes{} : Poll();
}

}  // namespace zv
