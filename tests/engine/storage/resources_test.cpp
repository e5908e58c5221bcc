/*
 * Checks how resource paths without an extension are turned into files under an assets root, and
 * which paths are turned away. The fixture builds a small assets folder with one file outside it,
 * and the tests load through a Resources object and then look at the log, since a failed load
 * gives only an empty result. Later tests cover where the root comes from and how a mounted folder
 * stands in for one top-level folder.
 */
#include "engine/storage/resources.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/env_guard.h"

namespace zv {
namespace {

using test::TempFolder;
using test::WriteFile;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    WriteFile(dir_ / "assets/CSV/LevelXP.csv", "Level,XP\n1,10\n");
    // The length is given because the bytes hold a NUL, at which a plain literal would be cut. The
    // ten bytes also show that sprites are read as binary.
    WriteFile(dir_ / "assets/Sprites/Galaxy3.png", std::string("\x89PNG\r\n\x1a\n\0\1", 10));
    WriteFile(dir_ / "secret.csv", "outside the assets");
  }
  void TearDown() override { Log::SetEcho(true); }

  // Counts lines, not occurrences: each recent line that holds the text adds one.
  int LinesMentioning(std::string_view needle) {
    int n = 0;
    for (const auto& line : Log::Recent()) n += line.find(needle) != std::string::npos;
    return n;
  }

  TempFolder dir_;
  // Must stay below `dir_`, since members are built in the order they are declared and this one
  // uses the folder's path. It is built before SetUp writes the assets, so the root is empty of
  // files at that point.
  Resources res_{dir_ / "assets"};
};

TEST_F(ResourcesTest, FindsTextAndSpritesByPathWithoutExtension) {
  EXPECT_EQ(res_.LoadText("CSV/LevelXP"), "Level,XP\n1,10\n");
  std::optional<std::vector<std::uint8_t>> png = res_.LoadSpriteBytes("Sprites/Galaxy3");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->size(), 10u);
  EXPECT_EQ((*png)[0], 0x89);
  EXPECT_EQ(res_.FindSprite("Sprites/Galaxy3"), dir_ / "assets/Sprites/Galaxy3.png");
  EXPECT_FALSE(Log::Contains("resources:"));
}

// Three rounds of failed loads must leave one line per path, so a resource asked for again and
// again does not flood the log.
TEST_F(ResourcesTest, AMissingResourceIsLoggedOnlyTheFirstTime) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(res_.LoadSpriteBytes("Sprites/Galaxy9"), std::nullopt);
    EXPECT_EQ(res_.LoadText("CSV/Missing"), std::nullopt);
  }
  EXPECT_EQ(LinesMentioning("\"Sprites/Galaxy9\""), 1);
  EXPECT_EQ(LinesMentioning("\"CSV/Missing\""), 1);
  EXPECT_TRUE(Log::Contains((dir_ / "assets/Sprites/Galaxy9").string()));
  // A sprite path asks for a sprite: text of the same name does not answer it.
  EXPECT_EQ(res_.LoadSpriteBytes("CSV/LevelXP"), std::nullopt);
}

class ResourcesEscape : public ResourcesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ResourcesEscape, IsRefusedAndLogged) {
  const std::string path = GetParam();
  EXPECT_FALSE(Resources::IsSafePath(path));
  EXPECT_EQ(res_.LoadText(path), std::nullopt);
  // Asked for twice on purpose: the second refusal gives the same empty result but adds no second
  // log line.
  EXPECT_EQ(res_.LoadText(path), std::nullopt);
  EXPECT_EQ(LinesMentioning("refused resource path"), 1);
}

// Besides paths that climb out or are absolute, untidy forms of a good path are refused: a doubled
// or trailing slash, a leading "./", backslashes and the empty path. The last one is 16 bytes with
// a NUL after "LevelXP", where a C string would end early.
INSTANTIATE_TEST_SUITE_P(Paths, ResourcesEscape,
                         ::testing::Values("../secret", "CSV/../../secret", "..",
                                           (std::filesystem::temp_directory_path() / "x").string(),
                                           "/etc/passwd", "CSV//LevelXP", "CSV/LevelXP/",
                                           "./CSV/LevelXP", "CSV\\..\\..\\secret", "",
                                           std::string("CSV/LevelXP\0.png", 16)));

// The path itself is well formed here, so the refusal has to come from where the link leads.
TEST_F(ResourcesTest, ALinkLeavingTheRootIsRefused) {
  std::filesystem::create_symlink(dir_ / "secret.csv", dir_ / "assets/CSV/Linked.csv");
  EXPECT_EQ(res_.LoadText("CSV/Linked"), std::nullopt);
  EXPECT_TRUE(Log::Contains("links outside the assets folder"));
}

TEST_F(ResourcesTest, TheRootComesFromTheSetterThenTheEnvironmentThenTheDefault) {
  {
    test::EnvGuard env("ZORVANE_ASSETS", (dir_ / "assets").c_str());
    Resources fromEnv;
    EXPECT_EQ(fromEnv.Root(), dir_ / "assets");
    EXPECT_TRUE(fromEnv.LoadText("CSV/LevelXP"));
    // A root that was set replaces the one from the environment, even when the new folder does not
    // exist. Nothing falls back to the old root, so the next load finds nothing.
    fromEnv.SetRoot(dir_ / "elsewhere");
    EXPECT_EQ(fromEnv.Root(), dir_ / "elsewhere");
    EXPECT_EQ(fromEnv.LoadText("CSV/LevelXP"), std::nullopt);
  }
  test::EnvGuard env("ZORVANE_ASSETS", nullptr);
  EXPECT_EQ(Resources().Root(), std::filesystem::path(ZV_SOURCE_DIR) / "assets")
      << "the test program has no installed assets beside it";
}

// DefaultRoot takes the environment value and the program's path as arguments, so the test can try
// an installed layout without being installed. From prefix/bin/zorvane it looks for
// prefix/share/zorvane, and uses the source tree's assets while that folder is absent.
TEST_F(ResourcesTest, AnInstalledProgramTakesTheAssetsBesideIt) {
  const std::filesystem::path program = dir_ / "prefix/bin/zorvane";
  WriteFile(program, "");
  const std::filesystem::path source = std::filesystem::path(ZV_SOURCE_DIR) / "assets";
  EXPECT_EQ(Resources::DefaultRoot(nullptr, program), source) << "no share/zorvane yet";
  std::filesystem::create_directories(dir_ / "prefix/share/zorvane");
  EXPECT_EQ(Resources::DefaultRoot(nullptr, program), dir_ / "prefix/share/zorvane");
  // An empty environment value counts as unset.
  EXPECT_EQ(Resources::DefaultRoot("", program), dir_ / "prefix/share/zorvane");
  EXPECT_EQ(Resources::DefaultRoot((dir_ / "mine").c_str(), program), dir_ / "mine")
      << "the environment still wins";
  EXPECT_EQ(Resources::DefaultRoot(nullptr, {}), source) << "a program that cannot find itself";
}

TEST_F(ResourcesTest, AMountedFolderServesItsTopAndNothingElse) {
  WriteFile(dir_ / "assets/data/level.json", "shipped");
  WriteFile(dir_ / "mine/level.json", "edited");
  WriteFile(dir_ / "mine/CSV/LevelXP.csv", "not under the mount's top");
  std::filesystem::create_symlink(dir_ / "secret.csv", dir_ / "mine/leak.csv");
  // The first path component "data" now leads to this folder, so "data/level" finds
  // mine/level.json and hides the shipped file.
  res_.MountFolder("data", dir_ / "mine");
  EXPECT_EQ(res_.LoadText("data/level"), "edited");
  EXPECT_EQ(res_.LoadText("CSV/LevelXP"), "Level,XP\n1,10\n");
  EXPECT_FALSE(res_.LoadText("data/leak")) << "a link out of the mounted folder";
  EXPECT_FALSE(res_.LoadText("database/level")) << "only the whole first component matches";
  // Mounting an empty path takes the mount away, and the shipped file shows again.
  res_.MountFolder("data", {});
  EXPECT_EQ(res_.LoadText("data/level"), "shipped");
}

}  // namespace
}  // namespace zv
