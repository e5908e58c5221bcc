// Headless generation for the level tools: determinism, the saved player it reads, and the
// save folder it must never write.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"
#include "game/data/record_json.h"
#include "game/player/player_data.h"
#include "sim/level_generation.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// Every file of a folder with its bytes and time of last change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& dir) {
  // Keyed by relative path in a sorted map, so two snapshots compare equal whatever order the
  // folder is walked in. The write time is kept beside the bytes because a file rewritten with the
  // same content must count as a change too.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) {
      out[fs::relative(e.path(), dir).string()] = {ReadFile(e.path()), e.last_write_time()};
    }
  }
  return out;
}

HeadlessLevelResult Generate(std::int32_t level, std::uint64_t seed,
                             std::optional<fs::path> dir = std::nullopt) {
  // The echo is switched off for the whole process and not restored.
  Log::SetEcho(false);
  HeadlessLevelRequest r;
  r.level = level;
  r.seed = seed;
  // Without a folder the request carries no save, and the layout is made for a player at level 1.
  r.saveDir = std::move(dir);
  return GenerateLevelHeadless(r);
}

TEST(HeadlessGeneration, TheSameSeedGivesTheSameBytes) {
  const HeadlessLevelResult a = Generate(42, 7);
  const HeadlessLevelResult b = Generate(42, 7);
  const HeadlessLevelResult c = Generate(42, 8);
  ASSERT_EQ(a.exitCode, 0) << a.error;
  EXPECT_EQ(LevelLayoutJson(a.layout), LevelLayoutJson(b.layout));
  // Both printed forms are compared, the table as well as the JSON.
  EXPECT_EQ(LevelLayoutTable(a.layout), LevelLayoutTable(b.layout));
  EXPECT_NE(LevelLayoutJson(a.layout), LevelLayoutJson(c.layout));
}

TEST(HeadlessGeneration, TheJsonNamesEveryFieldTheToolsRead) {
  const HeadlessLevelResult r = Generate(12, 1);
  ASSERT_EQ(r.exitCode, 0) << r.error;
  const nlohmann::json j = nlohmann::json::parse(LevelLayoutJson(r.layout));
  // These spellings are what the tools look up, so renaming a field in the writer has to fail
  // here.
  for (const char* key :
       {"level", "seed", "zone", "planetNumInLevel", "MinY", "MaxY", "powerUpEnable", "powerUpIdx",
        "bouncyPlanetIndexList", "rewardZoneIndexList", "portalIndexList",
        "lightningObstacleIndexList", "infoItemEnable", "infoItemIndex", "endingArea", "planets"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_EQ(j["level"], 12);
  EXPECT_EQ(j["zone"], 3);
  ASSERT_EQ(j["planets"].size(), 10u);
  const nlohmann::json& first = j["planets"][0];
  EXPECT_EQ(first["index"], 0);
  // nlohmann compares integers and floats by value, so the 0 here matches a written 0.0; -0.5 is
  // exact in binary, so no tolerance is needed.
  EXPECT_EQ(first["position"], nlohmann::json::array({0, -0.5}));
  for (const char* key :
       {"template", "triggerRadius", "speed", "gravity", "hasObstacle", "hasLightningObstacle",
        "hasCoin", "moving", "hasPortal", "hasRewardZone", "hasInfoItem", "hasBouncyAfter"}) {
    EXPECT_TRUE(first.contains(key)) << key;
  }
}

// The feature fields agree with the feature lists, planet by planet.
TEST(HeadlessGeneration, TheJsonFillsEveryFeatureField) {
  // Counts how often each flag was true over all ten layouts, two levels with five seeds each.
  std::map<std::string, int> seen;
  for (const std::int32_t level : {5, 100}) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      const HeadlessLevelResult r = Generate(level, seed);
      ASSERT_EQ(r.exitCode, 0) << r.error;
      const nlohmann::json j = nlohmann::json::parse(LevelLayoutJson(r.layout));
      // Compares by value against the list of that name in this layout; an empty list gives false
      // for every planet.
      auto in = [&](const char* list, int v) {
        for (const auto& e : j[list]) {
          if (e == v) return true;
        }
        return false;
      };
      // The sizes must hold for each of the five seeds. They also keep the planet checks below
      // from agreeing merely because the lists are empty.
      if (level == 100) {
        EXPECT_EQ(j["bouncyPlanetIndexList"].size(), 4u);
        EXPECT_EQ(j["rewardZoneIndexList"].size(), 2u);
        EXPECT_EQ(j["portalIndexList"].size(), 2u);
        EXPECT_EQ(j["lightningObstacleIndexList"].size(), 4u);
      } else {
        // The shipped table's first item always qualifies at level 5, which then offers it.
        EXPECT_EQ(j["infoItemEnable"], true);
      }
      for (const auto& p : j["planets"]) {
        const int i = p["index"];
        EXPECT_EQ(p["hasPortal"], in("portalIndexList", i)) << level << "/" << seed << " " << i;
        EXPECT_EQ(p["hasRewardZone"], in("rewardZoneIndexList", i)) << i;
        // This list names the planet after the bouncy one, hence the shift: an entry of 4 sets
        // hasBouncyAfter on planet 3.
        EXPECT_EQ(p["hasBouncyAfter"], in("bouncyPlanetIndexList", i + 1)) << i;
        EXPECT_EQ(p["hasLightningObstacle"], in("lightningObstacleIndexList", i)) << i;
        // The index counts only while the enable flag is true; with it false no planet may carry
        // the item, whatever the index holds. The power-up line below follows the same rule.
        EXPECT_EQ(p["hasInfoItem"], j["infoItemEnable"] == true && j["infoItemIndex"] == i) << i;
        EXPECT_EQ(p["template"] == "powerup", j["powerUpEnable"] == true && j["powerUpIdx"] == i);
        for (const char* flag : {"hasObstacle", "hasCoin", "moving", "hasInfoItem"}) {
          if (p[flag] == true) seen[flag] += 1;
        }
      }
    }
  }
  // The first three flags have no list to be checked against, so a field stuck at false would go
  // unnoticed without this. One layout may well lack a feature, so the total over all ten is
  // judged.
  for (const char* flag : {"hasObstacle", "hasCoin", "moving", "hasInfoItem"}) {
    EXPECT_GT(seen[flag], 0) << flag;
  }
}

TEST(HeadlessGeneration, ReadsTheSavedPlayerAndNeverWritesTheSaveFolder) {
  TempFolder save;
  {
    // The block closes the store before the first snapshot, so nothing it does on closing can pass
    // for a change made by the generator.
    SaveStore store(save.path());
    PlayerData player;
    player.playerlevels = 3;
    player.totalXP = 145;  // half way through player level 3
    ASSERT_TRUE(store.Save("SavePlayerDataKey", ToJsonText(player)));
    // Different from the level requested below, so the result shows which of the two was used.
    ASSERT_TRUE(store.SaveInt("CurrentLevel", 9));
  }
  const auto before = Snapshot(save.path());
  const HeadlessLevelResult r = Generate(20, 3, save.path());
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(r.layout.level, 20);  // the level asked for, not the saved one
  EXPECT_EQ(r.layout.playerLevel, 3);
  EXPECT_NEAR(r.layout.speedAddPercentage, 32.0f, 1e-3f);
  EXPECT_EQ(Snapshot(save.path()), before);

  // Same level and seed but no save, which leaves the player as the only difference between the
  // two layouts.
  const HeadlessLevelResult fresh = Generate(20, 3);
  EXPECT_EQ(fresh.layout.playerLevel, 1);
  // The saved player's planets spin faster: k 1.12 against 1.05.
  ASSERT_FALSE(fresh.layout.planets.empty());
  EXPECT_GT(r.layout.planets[0].speed, fresh.layout.planets[0].speed);
}

// A save that cannot be read is not an error: generation succeeds with a level 1 player, as
// without a folder, and the broken file is neither repaired nor replaced. A folder with no save at
// all is refused instead, as the cases below show.
TEST(HeadlessGeneration, ADamagedSaveIsLeftAsItWas) {
  TempFolder save;
  WriteFile(save / "save.db", "this is not a database");
  const auto before = Snapshot(save.path());
  const HeadlessLevelResult r = Generate(5, 1, save.path());
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(r.layout.playerLevel, 1);
  EXPECT_EQ(Snapshot(save.path()), before);
}

// With both flags false no folder is passed at all. The message is a fragment to be found in the
// error, not its full text.
struct BadRequestCase {
  const char* name;
  std::int32_t level;
  bool missingFolder;
  bool emptyFolder;
  const char* message;
};

class HeadlessGenerationRefuses : public ::testing::TestWithParam<BadRequestCase> {};

TEST_P(HeadlessGenerationRefuses, WithExitCode2AndOneLine) {
  const BadRequestCase& c = GetParam();
  TempFolder folder;
  std::optional<fs::path> dir;
  // Only the path is built; the folder is never created.
  if (c.missingFolder) dir = folder / "nothing-here";
  if (c.emptyFolder) dir = folder.path();
  const HeadlessLevelResult r = Generate(c.level, 1, dir);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  // Not even a trailing line break is allowed.
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
  if (c.missingFolder) {
    // A refused request must not create the folder it was pointed at. Generate got a copy of the
    // path, so dir still holds it here.
    EXPECT_FALSE(fs::exists(*dir));
  }
  if (c.emptyFolder) {
    // Looking for a save must not leave a new, empty one behind.
    EXPECT_TRUE(fs::is_empty(folder.path()));
  }
}

// Each case has a single thing wrong: the bad level comes without a folder, and the two bad
// folders come with the valid level 3.
INSTANTIATE_TEST_SUITE_P(
    Requests, HeadlessGenerationRefuses,
    ::testing::Values(BadRequestCase{"NegativeLevel", -1, false, false, "not a level"},
                      BadRequestCase{"MissingFolder", 3, true, false, "no such folder"},
                      BadRequestCase{"FolderWithoutSave", 3, false, true, "no saved progress"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv::test
