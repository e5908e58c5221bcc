// SceneDataReload: live editing of the scene data. The scene never reads the folder a designer
// edits; it reads a private copy holding the last good version of every file (mount it with
// Resources::MountFolder("data", copy)). An edited file that reads whole (scene_data_files.h)
// replaces its copy and asks for the scene to be rebuilt; one with problems leaves the copy as
// it was, so the last good values stay, and its problems are kept until the file reads again.
// A file that goes away keeps its last good copy, with a note.
//
// Files the game does not read (any name but its scene-data files) are left alone.
// Files larger than kMaxFileBytes are refused like a broken file. Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/services/file_watcher.h"

namespace zv {

class SceneDataReload {
 public:
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  // `source`: the folder edited; `copy`: a private folder for the good copies (made here).
  SceneDataReload(std::filesystem::path source, std::filesystem::path copy);

  // Takes every scene-data file of the source folder that reads (at start-up). True when any
  // file was taken; files with problems are reported in messages().
  bool TakeAll();
  // Applies a watcher's report on the source folder. True when a good edit was taken: the
  // scene is to be rebuilt.
  bool Apply(const FileWatcher::Changes& changes);

  // What the screen shows: every file's standing problems, then the notes, in file order.
  std::vector<std::string> messages() const;
  const std::filesystem::path& source() const { return source_; }
  const std::filesystem::path& copy() const { return copy_; }
  // Good edits taken since the start, for tools and tests.
  int taken() const { return taken_; }

 private:
  bool Take(const std::string& name);

  std::filesystem::path source_, copy_;
  std::map<std::string, std::vector<std::string>> problems_;
  std::map<std::string, std::string> notes_;
  int taken_ = 0;
};

}  // namespace zv
