/*
 * Exercises the level arithmetic of the player record against a cost table written by the fixture.
 * UpgradeXP looks up the cost of the current level and keeps it, CanBeUpgrade compares remainXP
 * with that kept cost, and UpgradePlayerLevel spends the cost and moves the record up, so the
 * order of these calls decides what a test sees. The table, the log and the storage folder are
 * reached through shared access points, so SetUp prepares them before each test.
 */
#include "game/player/player_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/storage_service.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

// Upgrade costs by player level for these tests: level L costs 100 + L (so every row is
// told apart), 20 levels.
std::int32_t Cost(int level) {
  return 100 + level;
}

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The achievement tests search the recent log lines, so a line left by an earlier test would
    // count as a fresh unlock.
    Log::ClearRecent();
    // Unlocked achievements may be kept in the save store: never the player's real one.
    StorageService::Get().SetFolder(save_.path());
    // The manager is asked for but the scene never starts, so it loads nothing: the sheet
    // is the one written here.
    Spreadsheet& sheet = GameDataManager::instance()->levelXPSheet;
    // The row is the player level, starting at 1. Column 1 holds the cost: 101 at level 1, 120 at
    // level 20.
    for (int level = 1; level <= PlayerData::kMaxPlayerLevel; ++level) {
      sheet.SetCell(0, level, level);
      sheet.SetCell(1, level, Cost(level));
      sheet.SetCell(2, level, level * 11 - 6);
    }
  }
  void TearDown() override {
    Log::SetFolder({});
    Log::SetEcho(true);
  }

  test::TempFolder save_;
  Engine engine_;
};

TEST_F(PlayerDataTest, NewRecordStartsAtLevelOneWithPowerThreeAndNoBonus) {
  PlayerData p;
  EXPECT_EQ(p.playerlevels, 1);
  EXPECT_EQ(p.power, 3);
  EXPECT_EQ(p.Power(), 3);
  EXPECT_EQ(p.StableAddPercentage(), 0.0f);
  EXPECT_EQ(p.FuelAddPercentage(), 0.0f);
  EXPECT_EQ(p.playerColorType, PlayerColorType::Green);
  EXPECT_EQ(p.currentSpaceShipIndex, 0);
  EXPECT_TRUE(p.skyboxesIndexList.empty());
  EXPECT_EQ(p.UpgradeXP(), Cost(1));
}

// Four levels above the first give 4 * 8 = 32 fuel and 4 * 10 = 40 stability, so the ship's 20 and
// 15 make 52 and 55. Power doesn't follow playerlevels: the stored 3 and the ship's 2 make 5.
TEST_F(PlayerDataTest, LevelFiveWithShipBonusesAddsThemToTheLevelGains) {
  PlayerData p;
  p.playerlevels = 5;
  p.spaceShipFuelAdd = 20.0f;
  p.spaceShipStabilityAdd = 15.0f;
  p.spaceShipBoostAdd = 2;
  EXPECT_EQ(p.FuelAddPercentage(), 52.0f);
  EXPECT_EQ(p.StableAddPercentage(), 55.0f);
  EXPECT_EQ(p.Power(), 5);
  EXPECT_EQ(p.UpgradeXP(), Cost(5));
}

struct UpgradeCase {
  const char* name;
  int level;
  int remainXP;  // relative to the level's cost
  bool canUpgrade;
  friend void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }
};

class CanBeUpgrade : public PlayerDataTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(CanBeUpgrade, NeedsStrictlyMoreXPThanTheCostAndALevelBelowTheTop) {
  const UpgradeCase& c = GetParam();
  PlayerData p;
  p.playerlevels = c.level;
  p.remainXP = Cost(c.level) + c.remainXP;
  p.UpgradeXP();
  EXPECT_EQ(p.CanBeUpgrade(), c.canUpgrade);
}

// At level 1 the cost is 101, so 100 and 101 XP are refused and 102 is enough. Level 20 refuses
// even 1000120 XP.
INSTANTIATE_TEST_SUITE_P(Thresholds, CanBeUpgrade,
                         ::testing::Values(UpgradeCase{"OneShort", 1, -1, false},
                                           UpgradeCase{"ExactlyTheCost", 1, 0, false},
                                           UpgradeCase{"OneMore", 1, 1, true},
                                           UpgradeCase{"LevelNineteenOneMore", 19, 1, true},
                                           UpgradeCase{"TopLevelExactCost", 20, 0, false},
                                           UpgradeCase{"TopLevelAnyXP", 20, 1000000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The record starts with 101 + 102 = 203 XP and has 102 left after the upgrade. That beats the
// kept 101 but not the fresh 102, so the new lookup turns the answer to false.
TEST_F(PlayerDataTest, CanBeUpgradeUsesTheCostOfTheLastLookupNotAFreshOne) {
  PlayerData p;
  p.remainXP = Cost(1) + Cost(2);  // enough for level 1, then exactly the cost of level 2
  p.UpgradeXP();
  p.UpgradePlayerLevel();
  // The cache still holds level 1's cost until the board looks level 2's up.
  EXPECT_TRUE(p.CanBeUpgrade());
  EXPECT_EQ(p.UpgradeXP(), Cost(2));
  EXPECT_FALSE(p.CanBeUpgrade());
}

struct LevelUpCase {
  int from;
  const char* achievement;  // nullptr: none
  friend void PrintTo(const LevelUpCase& c, std::ostream* os) { *os << "from " << c.from; }
};

class UpgradePlayerLevel : public PlayerDataTest,
                           public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(UpgradePlayerLevel, SpendsTheLevelsCostRaisesLevelAndPowerAndGrantsItsAchievement) {
  const LevelUpCase& c = GetParam();
  PlayerData p;
  p.playerlevels = c.from;
  // Setting playerlevels doesn't move power, so it gets the value reached by from - 1 upgrades
  // from the starting 3: 11 when from is 9.
  p.power = 3 + c.from - 1;
  p.remainXP = 5000;
  p.UpgradePlayerLevel();
  EXPECT_EQ(p.playerlevels, c.from + 1);
  EXPECT_EQ(p.power, 3 + c.from);
  EXPECT_EQ(p.remainXP, 5000 - Cost(c.from));
  // Both messages are checked in every case, so the wrong one of the two fails as well. The null
  // check comes first because building a std::string from nullptr is undefined.
  EXPECT_EQ(Log::Contains("achievement unlocked: Upgrade"),
            c.achievement && std::string(c.achievement) == "Upgrade");
  EXPECT_EQ(Log::Contains("achievement unlocked: Much stronger"),
            c.achievement && std::string(c.achievement) == "Much stronger");
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradePlayerLevel,
                         ::testing::Values(LevelUpCase{1, "Upgrade"}, LevelUpCase{2, nullptr},
                                           LevelUpCase{8, nullptr}, LevelUpCase{9, "Much stronger"},
                                           LevelUpCase{10, nullptr}, LevelUpCase{19, nullptr}),
                         [](const auto& info) { return "From" + std::to_string(info.param.from); });

TEST_F(PlayerDataTest, EachUpgradeAddsTenStabilityEightFuelAndOnePower) {
  PlayerData p;
  p.remainXP = 100000;
  for (int i = 0; i < 4; ++i) p.UpgradePlayerLevel();
  EXPECT_EQ(p.playerlevels, 5);
  EXPECT_EQ(p.Power(), 7);
  EXPECT_EQ(p.StableAddPercentage(), 40.0f);
  EXPECT_EQ(p.FuelAddPercentage(), 32.0f);
}

// The fixture writes no row 21, so the lookup throws. The cost has to be read before the level is
// raised, or a failed call would leave the record changed.
TEST_F(PlayerDataTest, ALevelMissingFromTheTableIsAnErrorOfTheCallingStep) {
  PlayerData p;
  p.playerlevels = PlayerData::kMaxPlayerLevel + 1;
  EXPECT_THROW(p.UpgradeXP(), CellOutOfRange);
  EXPECT_THROW(p.UpgradePlayerLevel(), CellOutOfRange);
  EXPECT_EQ(p.playerlevels, PlayerData::kMaxPlayerLevel + 1);  // nothing changed
}

TEST_F(PlayerDataTest, TraveledGalaxyCountsTheSkiesOfTheLevelGenerator) {
  PlayerData p;
  EXPECT_EQ(p.TraveledGalaxy(), 0);
  PlayLevelManager::instance()->skyboxes.resize(3);
  EXPECT_EQ(p.TraveledGalaxy(), 3);
}

// The two calls fill the kept values in a only, so a comparison that included them would tell the
// records apart.
TEST_F(PlayerDataTest, EqualityComparesStoredFieldsNotCaches) {
  PlayerData a, b;
  a.UpgradeXP();
  a.CanBeUpgrade();
  EXPECT_EQ(a, b);
  b.skyboxesIndexList.push_back(0);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace zv
