// Difficulty scaling: zones, planet counts, gap ranges, and each planet's speed and gravity.
#include <gtest/gtest.h>

#include <string>

#include "game/level/level_fixture.h"

namespace zv::test {
namespace {

// Pins down how a level number becomes difficulty: planet count, zone, gap range, and the factors
// on planet speed and gravity. The level formulas are tested on a bare PlayLevelManager, where
// currentLevel has to be set before Zone() is called. The player formulas need a LevelScene,
// because they depend on the player record and the level-XP table. A planet's values are products
// of its fixed value, the zone factor and the player factor, and the last test follows a change of
// ship through planets that are already running.
struct CountCase {
  std::int32_t level;
  std::int32_t planets;
};

class PlanetCount : public ::testing::TestWithParam<CountCase> {};

// The instantiated suite is called Levels/PlanetCount, so the plain tests named PlanetCount can
// stand beside it without mixing fixtures.
TEST_P(PlanetCount, MatchesTheTable) {
  EXPECT_EQ(PlayLevelManager::PlanetNumOfLevel(GetParam().level), GetParam().planets);
}

// Numbers below the first level are covered too: level -3 gives the same 2 planets as level 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, PlanetCount,
    ::testing::Values(CountCase{0, 2}, CountCase{1, 3}, CountCase{2, 4}, CountCase{3, 5},
                      CountCase{4, 6}, CountCase{5, 6}, CountCase{9, 8}, CountCase{10, 9},
                      CountCase{14, 11}, CountCase{15, 11}, CountCase{19, 13}, CountCase{20, 14},
                      CountCase{24, 18}, CountCase{29, 20}, CountCase{30, 21}, CountCase{34, 23},
                      CountCase{39, 25}, CountCase{40, 26}, CountCase{44, 28}, CountCase{45, 29},
                      CountCase{49, 33}, CountCase{50, 34}, CountCase{55, 35}, CountCase{100, 44},
                      CountCase{-3, 2}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the minus sign is spelled
      // out: -3 becomes LevelMinus3.
      const auto l = info.param.level;
      return l < 0 ? "LevelMinus" + std::to_string(-l) : "Level" + std::to_string(l);
    });

// Compares each level with the one five later, so the step holds from whichever level of a group
// you start. Level 50 has 34 planets, 55 has 35, and 100 has 34 + 50 / 5 = 44.
TEST(PlanetCount, FromLevel50OnePlanetMoreEveryFiveLevels) {
  for (std::int32_t level = 50; level < 400; ++level) {
    const std::int32_t n = PlayLevelManager::PlanetNumOfLevel(level);
    const std::int32_t later = PlayLevelManager::PlanetNumOfLevel(level + 5);
    ASSERT_EQ(later, n + 1) << "level " << level;
  }
}

TEST(PlanetCount, IsLoggedWhenComputed) {
  Log::SetEcho(false);
  // Cleared so that a line left by an earlier test cannot satisfy the check below.
  Log::ClearRecent();
  PlayLevelManager level;
  EXPECT_EQ(level.CaculatePlanetNumInLevel(100), 44);
  EXPECT_TRUE(Log::Contains("PlanetNum 44"));
}

// The zone is level / 5 rounded down, plus 1: level 24 gives 4 + 1 = 5 and level 25 gives 5 + 1 =
// 6. Zone() both returns the value and stores it in the zone field, so the two are checked
// together.
TEST(Zone, FollowsGroupsOfFiveLevels) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {24, 5}, {25, 6}, {99, 20}, {100, 21}, {1000, 201}};
  for (auto [level, zone] : cases) {
    PlayLevelManager m;
    m.currentLevel = level;
    EXPECT_EQ(m.Zone(), zone) << "level " << level;
    EXPECT_EQ(m.zone, zone) << "level " << level;
  }
}

// ---- gap ranges -------------------------------------------------------------------------------

struct GapCase {
  std::int32_t level;
  // Both bounds are the base pair (0.5, 0.8) times the zone factor times a factor for the place
  // within the zone. Level 5 opens zone 2: 0.5 x 1.08 x 1 = 0.54. Level 24 closes zone 5: 0.5 x
  // 1.5 x 1.32 = 0.99.
  float minY;
  float maxY;
};

class GapRange : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapRange, MatchesTheEquation) {
  PlayLevelManager m;
  // Has to come first, because Zone() works from currentLevel. The equation then leaves its result
  // in MinY and MaxY.
  m.currentLevel = GetParam().level;
  m.MaxMinYEquation(m.Zone(), m.currentLevel);
  EXPECT_NEAR(m.MinY, GetParam().minY, 1e-3f);
  EXPECT_NEAR(m.MaxY, GetParam().maxY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GapRange,
    ::testing::Values(GapCase{1, 0.5202f, 0.83232f}, GapCase{4, 0.6732f, 1.07712f},
                      GapCase{5, 0.54f, 0.864f}, GapCase{24, 0.99f, 1.584f},
                      GapCase{49, 1.45186f, 2.32298f}, GapCase{50, 1.105f, 1.768f},
                      // The last level below the cap, and levels past it: 9 x (0.5, 0.8).
                      GapCase{119, 4.4616f, 7.13856f}, GapCase{124, 4.5f, 7.2f},
                      GapCase{1000, 4.5f, 7.2f}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The factor does not rise steadily: it climbs to 1.5 in zone 5, falls to 1.432 in zone 6 and
// climbs again from there. Zones count from 1, hence the z - 1 into the table.
TEST(GapRange, ZoneFactorDropsFromZoneFiveToSix) {
  const float expected[] = {1.02f,  1.08f,  1.18f, 1.32f, 1.5f,  1.432f, 1.588f,
                            1.768f, 1.972f, 2.2f,  2.21f, 2.44f, 2.69f};
  for (int z = 1; z <= 13; ++z) {
    EXPECT_NEAR(PlayLevelManager::ZoneGapFactor(z), expected[z - 1], 1e-4f) << "zone " << z;
  }
}

// A new zone starts with a narrower gap than its later levels have, until the cap makes them
// equal. The four later levels are each compared with the first, not with one another.
TEST(GapRange, FirstLevelOfEachZoneIsTheNarrowest) {
  for (std::int32_t first = 5; first <= 200; first += 5) {
    PlayLevelManager m;
    m.currentLevel = first;
    m.MaxMinYEquation(m.Zone(), first);
    const float narrowest = m.MaxY;
    for (std::int32_t l = first + 1; l < first + 5; ++l) {
      m.currentLevel = l;
      m.MaxMinYEquation(m.Zone(), l);
      // Once the whole zone is at the cap its levels are alike.
      const float cap = PlayLevelManager::kMaxGapScale * m.baseMaxMinY.y;
      // The cap is 9 x 0.8 = 7.2. The margin keeps a first level that reaches the cap with a small
      // rounding error out of the strict comparison, which equal values would fail.
      if (narrowest < cap - 1e-4f) {
        EXPECT_LT(narrowest, m.MaxY) << "level " << l;
      } else {
        EXPECT_FLOAT_EQ(m.MaxY, narrowest) << "level " << l;
      }
    }
  }
  // Entering zone 2 also eases the gap: the upper bound goes from 1.07712 at level 4 down to 0.864
  // at level 5.
  PlayLevelManager four, five;
  four.MaxMinYEquation(1, 4);
  five.MaxMinYEquation(2, 5);
  EXPECT_LT(five.MaxY, four.MaxY);
}

// ---- speed and gravity ------------------------------------------------------------------------

TEST(GapRange, TheWidestGapStaysWithinTheReachOfAShipWithNoUpgrade) {
  // 1.25 s of fuel at 7.5 units/s, less the way out from an orbit deep inside a field of
  // the largest template's radius (2) to its edge.
  const float reach = 1.25f * 7.5f - 2.0f;
  // The reach is 1.25 x 7.5 - 2 = 7.375 and MaxY is capped at 7.2, which leaves 0.175 to spare.
  // The fuel, speed and radius are written out above, so they have to be updated by hand when the
  // game's values change.
  for (std::int32_t levelNumber = 1; levelNumber <= 2000; ++levelNumber) {
    PlayLevelManager m;
    m.currentLevel = levelNumber;
    m.MaxMinYEquation(m.Zone(), levelNumber);
    ASSERT_LE(m.MaxY, reach) << "level " << levelNumber;
    ASSERT_LT(m.MinY, m.MaxY) << "level " << levelNumber;
  }
}

// The factor is 1 + zone / 100, held at 1.2 from zone 20 on, so zone 201 is no faster than zone
// 20.
TEST(SpeedGravityZoneFactor, IsCappedAt1Point2) {
  const std::pair<std::int32_t, float> cases[] = {{1, 1.01f}, {10, 1.1f}, {19, 1.19f},
                                                  {20, 1.2f}, {21, 1.2f}, {201, 1.2f}};
  for (auto [zone, factor] : cases) {
    EXPECT_NEAR(PlayLevelManager::SpeedGravityZoneFactor(zone), factor, 1e-5f) << "zone " << zone;
  }
}

// A player record, and the factor k it must give with the shipped level-XP table
// (row L: XP to leave level L, base speed add of level L).
struct PlayerCase {
  const char* name;
  std::int32_t playerLevel;
  // Counted over the player's whole progress; the cost of the levels already left is taken off to
  // get the XP within the current one.
  std::int32_t totalXP;
  float shipStability;
  float speedAdd;  // expected SpeedAddPercentage
};

class SpeedAdd : public ::testing::TestWithParam<PlayerCase> {};

// Above level 1 the result is the level's base plus 10 times the share of its cost gathered so
// far. Level 3 with 145 XP: 145 - 40 - 60 = 45 of 90 is one half, so 27 + 10 x 0.5 = 32. The share
// stops at 1, which is why 90000 XP at level 20 still gives 224. At level 1 the result is 5
// whatever the XP.
TEST_P(SpeedAdd, FollowsTheXPGatheredWithinThePlayerLevel) {
  LevelScene s;
  s.player().playerlevels = GetParam().playerLevel;
  s.player().totalXP = GetParam().totalXP;
  s.player().spaceShipStabilityAdd = GetParam().shipStability;
  EXPECT_NEAR(s.level->SpeedAddPercentage(), GetParam().speedAdd, 1e-4f);
  EXPECT_NEAR(s.level->speedAddPercentage, GetParam().speedAdd, 1e-4f);
}

// Shipped table: level 1 costs 40, level 2 costs 60 (base 16), level 3 costs 90 (base 27).
INSTANTIATE_TEST_SUITE_P(Players, SpeedAdd,
                         ::testing::Values(PlayerCase{"FirstLevelNoXP", 1, 0, 0.0f, 5.0f},
                                           PlayerCase{"FirstLevelLotsOfXP", 1, 5000, 0.0f, 5.0f},
                                           PlayerCase{"SecondLevelStart", 2, 40, 0.0f, 16.0f},
                                           PlayerCase{"SecondLevelHalfWay", 2, 70, 0.0f, 21.0f},
                                           PlayerCase{"ThirdLevelHalfWay", 3, 145, 0.0f, 32.0f},
                                           // Levels 1 to 19 cost 9430 XP; level 20 costs 1330
                                           // (base 214) and is never left.
                                           PlayerCase{"TopLevelHalfWay", 20, 10095, 0.0f, 219.0f},
                                           PlayerCase{"TopLevelFull", 20, 10760, 0.0f, 224.0f},
                                           PlayerCase{"TopLevelFarPastItsCost", 20, 90000, 0.0f,
                                                      224.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player level without a row falls back to 0 and is logged; it does not borrow the nearest row.
TEST(SpeedAdd, APlayerLevelMissingFromTheTableUsesNoRowAndSaysSo) {
  LevelScene s;
  s.player().playerlevels = 40;  // the table stops at 20
  Log::ClearRecent();
  EXPECT_FLOAT_EQ(s.level->SpeedAddPercentage(), 0.0f);
  EXPECT_TRUE(Log::Contains("no usable row"));
}

struct AdjustCase {
  const char* name;
  std::int32_t level;  // game level: sets the zone
  std::int32_t playerLevel;
  std::int32_t totalXP;
  float shipStability;
  float k;  // expected player factor
};

class AdjustSpeedAndGravity : public ::testing::TestWithParam<AdjustCase> {};

// The fixed values 1.5 and 4 differ, so swapped fields would show. ThirdLevelHalfWay: stability is
// 0 + 10 x 2 = 20, k = (32 - 20) / 100 + 1 = 1.12, and zone 3 gives 1.03, so the speed is 1.03 x
// 1.5 x 1.12 = 1.7304.
TEST_P(AdjustSpeedAndGravity, ScalesTheFixedValuesByZoneAndPlayer) {
  const AdjustCase& c = GetParam();
  LevelScene s;
  s.player().playerlevels = c.playerLevel;
  s.player().totalXP = c.totalXP;
  s.player().spaceShipStabilityAdd = c.shipStability;
  s.level->currentLevel = c.level;
  // Called for its side effect: it fills the zone field that zf is taken from below.
  s.level->Zone();
  Planet p;
  p.fixedSpinSpeed = 1.5f;
  p.fixedGravity = 4.0f;
  s.level->AdjustSpeedAndGravity(p);
  const float zf = PlayLevelManager::SpeedGravityZoneFactor(s.level->zone);
  EXPECT_NEAR(p._speed, zf * 1.5f * c.k, 1e-4f);
  EXPECT_NEAR(p._gravity, zf * 4.0f * c.k, 1e-4f);
}

// k = (speed add - stability) / 100 + 1, stability = ship bonus + 10 per player level above 1.
INSTANTIATE_TEST_SUITE_P(
    Players, AdjustSpeedAndGravity,
    ::testing::Values(AdjustCase{"NewPlayerZone1", 1, 1, 0, 0.0f, 1.05f},
                      AdjustCase{"NewPlayerZone10", 45, 1, 0, 0.0f, 1.05f},
                      AdjustCase{"NewPlayerZoneCapped", 500, 1, 0, 0.0f, 1.05f},
                      AdjustCase{"ThirdLevelHalfWay", 10, 3, 145, 0.0f, 1.12f},
                      // Stability above the speed add: planets slower and weaker than the template.
                      AdjustCase{"StableShipSlowsPlanets", 10, 3, 100, 30.0f, 0.77f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdjustAllSpeedAndGravity, AShipChangeReachesEveryOrdinaryPlanetAtOnce) {
  LevelScene s;
  s.Generate(12, 7);
  // A power-up planet among them keeps its template's values; it is only re-read.
  GameObject* pu = s.engine.scene().Instantiate(s.templates.powerUp, {30.0f, 0.0f, 0.0f},
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Planet* powerUp = pu->GetComponent<Planet>();
  powerUp->isPowerUp = true;
  s.level->planetList.emplace_back(powerUp);
  s.Run(0.1f);  // every planet starts and takes its values
  const float powerUpGravity = powerUp->_gravity;
  std::vector<float> before;
  // The power-up planet added by hand is the last entry, so i + 1 < count() leaves it out here and
  // in the loop below; it is checked by itself at the end.
  for (size_t i = 0; i + 1 < s.count(); ++i) before.push_back(s.planet(i).planetData.gravity);

  s.player().spaceShipStabilityAdd = 20.0f;  // k drops by 0.2
  s.level->AdjustAllSpeedAndGravity();
  for (size_t i = 0; i + 1 < s.count(); ++i) {
    const Planet& p = s.planet(i);
    if (p.isPowerUp) {
      EXPECT_FLOAT_EQ(p.planetData.gravity, before[i]) << i;  // the chain's own power-up planet
      continue;
    }
    // The old gravity already contains the fixed value and the zone factor, so the ratio of the
    // two player factors, 0.85 / 1.05, is enough to get the new one.
    EXPECT_NEAR(p.planetData.gravity, before[i] * (1.05f - 0.2f) / 1.05f, 1e-4f) << i;
    // The running values have to follow at once, with no further Run between the adjustment and
    // this check.
    EXPECT_FLOAT_EQ(p.planetData.spinSpeed, p._speed) << i;
  }
  EXPECT_FLOAT_EQ(powerUp->_gravity, powerUpGravity);
  EXPECT_FLOAT_EQ(powerUp->planetData.gravity, powerUpGravity);
}

}  // namespace
}  // namespace zv::test
