// StorageService: the save folder of the running game and the stores kept in it, as an engine
// extension, so every Engine (every test) has its own.
//
//   auto& storage = StorageService::Get();   // of Engine::Current()
//   storage.SetFolder(dir);                  // before the first use; tests pass a temp folder
//   storage.store().Save("PlayerData", json);
//
// The save store (save.db) and the preferences (prefs.json) open on first use in the folder set
// then; without SetFolder (or after SetFolder with an empty path) the folder is the fallback
// folder: DefaultSaveFolder(), the player's, unless the process set another with
// SetFallbackFolder. Changing the folder closes both, and the next use opens the new folder's.
// The engine log also moves to that folder.
//
// The test program sets a fresh temporary fallback before every test, so a test that never
// calls SetFolder still writes nowhere near the player's saves, nor into another test's.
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

  // The folder of every StorageService of this process that was given none. An empty path
  // restores the player's folder, DefaultSaveFolder(). Read on each first use, so it changes
  // nothing for a service whose folder is already chosen.
  static void SetFallbackFolder(std::filesystem::path folder);
  static std::filesystem::path FallbackFolder();

  void SetFolder(std::filesystem::path folder, SaveStoreOptions options = {});
  // SetFolder for a second, private world run beside the main one (the sponsor clip): the same,
  // except that the log stays where the main world put it.
  void SetPrivateFolder(std::filesystem::path folder);
  const std::filesystem::path& folder();
  SaveStore& store();
  Preferences& prefs();

  // The last write of the player's progress that failed in this folder (see
  // SaveStore::LastWriteFailure), or empty while nothing was lost. The game reads this to tell
  // the player that progress is not being kept; `zorvane sim` fails with it.
  std::string LastSaveFailure() const;
  // The failure of the latest write of the player's progress while that write failed, and empty
  // again once a later write succeeds: what the game shows while progress is not being kept.
  std::string CurrentSaveFailure() const;

 private:
  std::filesystem::path folder_;
  SaveStoreOptions options_;
  std::unique_ptr<SaveStore> store_;
  std::unique_ptr<Preferences> prefs_;
};

}  // namespace zv
