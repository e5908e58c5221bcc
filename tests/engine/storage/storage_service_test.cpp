// Where an engine's storage goes when no folder was chosen: the process-wide fallback, never the
// player's folder behind it, and a fresh empty one for every test of this program.
#include "engine/storage/storage_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/save_folder.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/env_guard.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Puts back the fallback the test program gave this test.
class FallbackReset {
 public:
  FallbackReset() : old_(StorageService::FallbackFolder()) {}
  ~FallbackReset() { StorageService::SetFallbackFolder(old_); }

 private:
  fs::path old_;
};

// A service given no folder, or an empty one, saves into the fallback; the player's folder
// (HOME and XDG_DATA_HOME point at a folder of the test's) stays untouched.
TEST(StorageService, WithoutAFolderItUsesTheFallbackAndNeverThePlayersFolder) {
  Log::SetEcho(false);
  test::TempFolder player, fallback;
  test::EnvGuard home("HOME", player.path().c_str());
  test::EnvGuard xdg("XDG_DATA_HOME", (player / "share").c_str());
  FallbackReset reset;
  StorageService::SetFallbackFolder(fallback.path());

  for (const bool emptyFolder : {false, true}) {
    SCOPED_TRACE(emptyFolder ? "SetFolder with an empty path" : "no SetFolder");
    Engine engine;
    if (emptyFolder) StorageService::Get().SetFolder({});
    EXPECT_EQ(StorageService::Get().folder(), fallback.path());
    ASSERT_TRUE(StorageService::Get().store().Save("Probe", "1"));
    EXPECT_TRUE(fs::exists(fallback / SaveStore::kFileName));
  }
  EXPECT_TRUE(fs::is_empty(player.path()));

  // Without a fallback the player's folder is the one.
  StorageService::SetFallbackFolder({});
  EXPECT_EQ(StorageService::FallbackFolder(), DefaultSaveFolder());
  EXPECT_EQ(StorageService::FallbackFolder(), player / "share" / "zorvane");
}

// The test program's own promise: every test starts with an empty fallback of its own, and
// HOME inside the run's temporary folder beside it. Written into at the end, so a repeat of
// this test (--gtest_repeat) fails if the folder is shared between tests.
TEST(StorageService, EveryTestStartsWithItsOwnEmptyFallbackInsideTheRunsFolder) {
  const fs::path fallback = StorageService::FallbackFolder();
  ASSERT_TRUE(fs::is_directory(fallback));
  EXPECT_TRUE(fs::is_empty(fallback));
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(fallback.parent_path(), fs::path(home).parent_path());
  EXPECT_EQ(DefaultSaveFolder(), fs::path(home) / ".local" / "share" / "zorvane");
  test::WriteFile(fallback / "left-behind", "x");
}

}  // namespace
}  // namespace zv
