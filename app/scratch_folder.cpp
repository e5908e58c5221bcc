#include "app/scratch_folder.h"

#include <random>
#include <system_error>

namespace zv::app {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::random_device device;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const auto candidate =
        base / (prefix + std::to_string(device()) + "-" + std::to_string(attempt));
    // create_directory is false for a folder that already exists: that one is someone else's.
    if (std::filesystem::create_directory(candidate, ec) && !ec) path_ = candidate;
  }
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace zv::app
