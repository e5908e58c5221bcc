/*
 * Keeps one save folder per engine and opens the save store and preferences in it on first use.
 * Choosing a folder drops both objects, and the next store() or prefs() call builds a new one
 * there.
 */
#include "engine/storage/storage_service.h"

#include "engine/core/log.h"
#include "engine/storage/save_folder.h"

namespace zv {

namespace {

// Process-wide, like the log: one program has one idea of where unplaced saves go.
std::filesystem::path& Fallback() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

StorageService& StorageService::Get() {
  return Engine::Current()->Extension<StorageService>();
}

void StorageService::SetFallbackFolder(std::filesystem::path folder) {
  Fallback() = std::move(folder);
}

std::filesystem::path StorageService::FallbackFolder() {
  return Fallback().empty() ? DefaultSaveFolder() : Fallback();
}

void StorageService::SetFolder(std::filesystem::path folder, SaveStoreOptions options) {
  // Runs first because it resets options_; folder_ is used for the log since the parameter has
  // been moved from.
  SetPrivateFolder(std::move(folder));
  options_ = options;
  Log::SetFolder(folder_);
}

void StorageService::SetPrivateFolder(std::filesystem::path folder) {
  // Destroys both objects, so references obtained earlier from store() or prefs() are no longer
  // valid.
  store_.reset();
  prefs_.reset();
  folder_ = std::move(folder);
  options_ = {};
  std::string error;
  if (!EnsureSaveFolder(folder_, &error)) Log::Error("save folder: " + error);
}

const std::filesystem::path& StorageService::folder() {
  if (folder_.empty()) SetFolder(FallbackFolder());
  return folder_;
}

SaveStore& StorageService::store() {
  if (!store_) store_ = std::make_unique<SaveStore>(folder(), options_);
  return *store_;
}

std::string StorageService::LastSaveFailure() const {
  // Asking about failures never opens the store; an unopened one reports none.
  return store_ ? store_->LastWriteFailure() : std::string();
}

std::string StorageService::CurrentSaveFailure() const {
  return store_ && store_->WriteFailing() ? store_->LastWriteFailure() : std::string();
}

Preferences& StorageService::prefs() {
  if (!prefs_) prefs_ = std::make_unique<Preferences>(folder());
  return *prefs_;
}

}  // namespace zv
