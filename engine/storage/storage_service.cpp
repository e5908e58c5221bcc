#include "engine/storage/storage_service.h"

#include "engine/core/log.h"
#include "engine/storage/save_folder.h"

namespace zv {

StorageService& StorageService::Get() { return Engine::Current()->Extension<StorageService>(); }

void StorageService::SetFolder(std::filesystem::path folder, SaveStoreOptions options) {
  store_.reset();
  prefs_.reset();
  folder_ = std::move(folder);
  options_ = options;
  std::string error;
  if (!EnsureSaveFolder(folder_, &error)) Log::Error("save folder: " + error);
  Log::SetFolder(folder_);
}

const std::filesystem::path& StorageService::folder() {
  if (folder_.empty()) SetFolder(DefaultSaveFolder());
  return folder_;
}

SaveStore& StorageService::store() {
  if (!store_) store_ = std::make_unique<SaveStore>(folder(), options_);
  return *store_;
}

Preferences& StorageService::prefs() {
  if (!prefs_) prefs_ = std::make_unique<Preferences>(folder());
  return *prefs_;
}

}  // namespace zv
