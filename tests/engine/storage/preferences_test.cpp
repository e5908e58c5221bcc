/*
 * Checks the small typed key-value store kept in prefs.json, and the choice and creation of the
 * save folder. The store tests write through one Preferences object and then read the file itself
 * or open a second object on the same folder, so that a value held only in memory cannot pass.
 * Damaged files and a folder that cannot be written must still leave a store that works for the
 * current run. The SaveFolder tests cover the environment variables and the errors of folder
 * creation.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "engine/core/log.h"
#include "engine/storage/save_folder.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/env_guard.h"

namespace zv {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Each test gets its own folder and an emptied list of recent log lines, so a Log::Contains check
// cannot be met by a line from an earlier test. Echo is switched back on afterwards because the
// setting is shared by the whole program.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
  }
  void TearDown() override { Log::SetEcho(true); }

  TempFolder dir_;
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
  {
    Preferences prefs(dir_.path());
    EXPECT_FALSE(prefs.HasKey("AdsPopUpIsClick"));
    ASSERT_TRUE(prefs.SetInt("AdsPopUpIsClick", 1));
    ASSERT_TRUE(prefs.SetFloat("volume", 0.75f));
    // A whole number stored as a float must come back as a float, so the file has to keep 2.0
    // apart from 2.
    ASSERT_TRUE(prefs.SetFloat("whole", 2.0f));
    ASSERT_TRUE(prefs.SetString("lang", "de"));
    ASSERT_TRUE(prefs.SetInt("gone", 5));
    ASSERT_TRUE(prefs.DeleteKey("gone"));
  }
  Preferences prefs(dir_.path());
  EXPECT_TRUE(prefs.HasKey("AdsPopUpIsClick"));
  EXPECT_EQ(prefs.GetInt("AdsPopUpIsClick"), 1);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.75f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("whole"), 2.0f);
  EXPECT_EQ(prefs.GetInt("whole", -1), -1);  // a float is not an integer
  EXPECT_EQ(prefs.GetString("lang"), "de");
  EXPECT_FALSE(prefs.HasKey("gone"));

  // Typed getters give the fallback for another type or a missing key.
  EXPECT_EQ(prefs.GetInt("lang", -1), -1);
  EXPECT_EQ(prefs.GetString("AdsPopUpIsClick", "none"), "none");
  // Reading is lenient in one direction only: an integer can be read as a float, but not a float
  // as an integer.
  EXPECT_FLOAT_EQ(prefs.GetFloat("AdsPopUpIsClick"), 1.0f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("missing", 3.5f), 3.5f);
  // Deleting a key that is not there counts as success.
  EXPECT_TRUE(prefs.DeleteKey("missing"));
}

TEST_F(PreferencesTest, EveryChangeIsWrittenWholeAtOnce) {
  Preferences prefs(dir_.path());
  ASSERT_TRUE(prefs.SetInt("a", 1));
  EXPECT_NE(ReadFile(dir_ / "prefs.json").find("\"a\": 1"), std::string::npos);
  ASSERT_TRUE(prefs.SetString("b", "x"));
  EXPECT_NE(ReadFile(dir_ / "prefs.json").find("\"b\": \"x\""), std::string::npos);
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path())) ++files;
  EXPECT_EQ(files, 1);  // no temporary file left behind
  // JSON has no way to write NaN, so the setter refuses it. An empty key is refused as well.
  EXPECT_FALSE(prefs.SetFloat("nan", std::nanf("")));
  EXPECT_FALSE(prefs.SetInt("", 1));
}

class PreferencesDamaged : public PreferencesTest,
                           public ::testing::WithParamInterface<std::string> {};

// The constructor moves on from a file it cannot use: the old text is kept byte for byte under a
// name with a UTC time stamp, and the store starts empty and can be written again.
TEST_P(PreferencesDamaged, IsKeptAsideAndDefaultsAreUsed) {
  WriteFile(dir_ / "prefs.json", GetParam());
  Preferences prefs(dir_.path());
  ASSERT_FALSE(prefs.DamagedCopy().empty());
  EXPECT_TRUE(std::regex_match(prefs.DamagedCopy().filename().string(),
                               std::regex(R"(prefs\.json\.damaged-\d{8}T\d{6}Z)")));
  EXPECT_EQ(ReadFile(prefs.DamagedCopy()), GetParam());
  EXPECT_TRUE(Log::Contains("is damaged"));
  EXPECT_FALSE(prefs.HasKey("AdsPopUpIsClick"));
  EXPECT_TRUE(prefs.SetInt("AdsPopUpIsClick", 1));
  // A second object reads the folder while the first is still alive, so the value must already be
  // on disk.
  EXPECT_EQ(Preferences(dir_.path()).GetInt("AdsPopUpIsClick"), 1);
}

// Well-formed JSON can count as damaged too: a list at the top, a boolean value, or 99999999999,
// which does not fit in 32 bits. One such value condemns the whole file, and so does a file of no
// bytes.
INSTANTIATE_TEST_SUITE_P(Files, PreferencesDamaged,
                         ::testing::Values("{\"AdsPopUpIsClick\": 1", "garbage", "[1,2]",
                                           "{\"AdsPopUpIsClick\": true}", "{\"big\": 99999999999}",
                                           ""));

// A plain file stands where the folder should be, so saving must fail. SetInt reports that with
// false and a log line, yet the new value stays readable in memory.
TEST_F(PreferencesTest, AnUnwritableFolderKeepsValuesForThisRun) {
  WriteFile(dir_ / "blocker", "a file where the folder should be");
  Preferences prefs(dir_ / "blocker");
  EXPECT_FALSE(prefs.SetInt("AdsPopUpIsClick", 1));
  EXPECT_TRUE(Log::Contains("preferences:"));
  EXPECT_EQ(prefs.GetInt("AdsPopUpIsClick"), 1);
}

TEST(SaveFolder, FollowsXdgDataHomeAndFallsBackToHome) {
  test::EnvGuard home("HOME", "/home/pilot");
  {
    test::EnvGuard xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(DefaultSaveFolder(), std::filesystem::path("/data/xdg/zorvane"));
  }
  // An empty or relative XDG_DATA_HOME is treated as if it were unset.
  for (const char* ignored : {"", "relative/dir"}) {
    test::EnvGuard xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(DefaultSaveFolder(), std::filesystem::path("/home/pilot/.local/share/zorvane"));
  }
  test::EnvGuard xdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DefaultSaveFolder(), std::filesystem::path("/home/pilot/.local/share/zorvane"));
}

TEST(SaveFolder, EnsureCreatesNestedFoldersOrSaysWhy) {
  TempFolder dir;
  std::string error;
  EXPECT_TRUE(EnsureSaveFolder(dir / "a/b/zorvane", &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/zorvane"));
  EXPECT_TRUE(EnsureSaveFolder(dir / "a/b/zorvane"));
  WriteFile(dir / "file", "x");
  EXPECT_FALSE(EnsureSaveFolder(dir / "file", &error));
  EXPECT_NE(error.find("cannot create save folder"), std::string::npos) << error;
  // An empty path is an error, not the current folder.
  EXPECT_FALSE(EnsureSaveFolder({}, &error));
}

}  // namespace
}  // namespace zv
