// StorageService: the save folder of the running game and the stores kept in it, as an engine
// extension, so every Engine (every test) has its own.
//
//   auto& storage = StorageService::Get();   // of Engine::Current()
//   storage.SetFolder(dir);                  // before the first use; tests pass a temp folder
//   storage.store().Save("PlayerData", json);
//
// The save store (save.db) and the preferences (prefs.json) open on first use in the folder set
// then; without SetFolder the folder is DefaultSaveFolder(). Changing the folder closes both,
// and the next use opens the new folder's. The engine log also moves to that folder.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"

namespace zv {

class StorageService : public EngineExtension {
 public:
  static StorageService& Get();

  void SetFolder(std::filesystem::path folder, SaveStoreOptions options = {});
  const std::filesystem::path& folder();
  SaveStore& store();
  Preferences& prefs();

 private:
  std::filesystem::path folder_;
  SaveStoreOptions options_;
  std::unique_ptr<SaveStore> store_;
  std::unique_ptr<Preferences> prefs_;
};

}  // namespace zv
