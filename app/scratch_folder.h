// ScratchFolder: a fresh folder under the system's temporary folder, named from a prefix, a
// random number and a counter so that two runs never share one, and removed with everything in
// it by the destructor. A command that must never touch the player's own progress saves there.
#pragma once

#include <filesystem>
#include <string>

namespace zv::app {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zv::app
