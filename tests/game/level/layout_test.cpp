// The chain of planets: where the planets and the ending area go, the gaps and leans of the
// links, the templates drawn by zone, clearing, and determinism by seed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/data/scene_data.h"
#include "game/level/level_fixture.h"
#include "game/level/level_layout.h"
#include "tests/support/fnv1a.h"

namespace zv::test {
namespace {

constexpr float kEps = 1e-3f;
constexpr std::uint64_t kSeeds = 25;

class ChainByLevel : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ChainByLevel, FirstPlanetCountAndEndingArea) {
  const std::int32_t levelNumber = GetParam();
  LevelScene s;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    s.Generate(levelNumber, seed);
    ASSERT_EQ(s.count(), static_cast<size_t>(PlayLevelManager::PlanetNumOfLevel(levelNumber)));
    EXPECT_EQ(s.level->planetNumInLevel, static_cast<std::int32_t>(s.count()));
    EXPECT_EQ(s.level->zone, PlayLevelManager::ZoneOfLevel(levelNumber));
    const glm::vec3 first = s.position(0);
    EXPECT_NEAR(first.x, 0.0f, kEps);
    EXPECT_NEAR(first.y, -0.5f, kEps);
    EXPECT_NEAR(first.z, 0.0f, kEps);
    for (size_t i = 0; i < s.count(); ++i) ASSERT_EQ(s.planet(i)._index, static_cast<int>(i));
    // 1.2 links beyond the last planet, along the last link.
    const size_t last = s.count() - 1;
    const glm::vec3 link = s.position(last) - s.position(last - 1);
    const glm::vec3 goal = s.level->endingArea->transform().position();
    const glm::vec3 expected = s.position(last) + 1.2f * link;
    EXPECT_NEAR(goal.x, expected.x, kEps) << "seed " << seed;
    EXPECT_NEAR(goal.y, expected.y, kEps) << "seed " << seed;
  }
}

TEST_P(ChainByLevel, GapsLieInTheRangeAndLeansOutsideTheExclusion) {
  const std::int32_t levelNumber = GetParam();
  bool leftSeen = false, rightSeen = false;
  LevelScene s;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    s.Generate(levelNumber, seed);
    for (size_t i = 1; i < s.count(); ++i) {
      // Measured from the spacing radii the rules give (meteors, the power-up planet and
      // bouncy links change them; the fixture's LinkGap undoes that).
      const float gap = s.LinkGap(i);
      EXPECT_GE(gap, s.level->MinY - kEps) << "seed " << seed << " link " << i;
      EXPECT_LE(gap, s.level->MaxY + kEps) << "seed " << seed << " link " << i;
      const float lean = s.Lean(i);
      EXPECT_GE(std::fabs(lean), 10.0f - kEps) << "seed " << seed << " link " << i;
      EXPECT_LE(std::fabs(lean), 45.0f + kEps) << "seed " << seed << " link " << i;
      (lean > 0 ? leftSeen : rightSeen) = true;
    }
  }
  EXPECT_TRUE(leftSeen);
  EXPECT_TRUE(rightSeen);
}

TEST_P(ChainByLevel, OrdinaryPlanetsTakeTheirTemplatesRadiusAndScaledValues) {
  LevelScene s;
  s.Generate(GetParam(), 3);
  ASSERT_EQ(s.level->planetTemplateIndexList.size(), s.count());
  const float zf = PlayLevelManager::SpeedGravityZoneFactor(s.level->zone);
  for (size_t i = 0; i < s.count(); ++i) {
    const std::int32_t t = s.level->planetTemplateIndexList[i];
    if (t == PlayLevelManager::kPowerUpTemplate) {
      // The power-up planet keeps its template's own values.
      EXPECT_TRUE(s.planet(i).isPowerUp) << i;
      EXPECT_EQ(static_cast<std::int32_t>(i), s.level->powerUpIdx);
      EXPECT_NEAR(s.planet(i).TriggerRadius(), s.templates.data.powerUp.fieldRadius, kEps);
      EXPECT_FLOAT_EQ(s.planet(i)._gravity, s.templates.data.powerUp.gravity);
      continue;
    }
    ASSERT_GE(t, 0);
    const PlanetTemplateData& d = s.templates.data.planets[static_cast<size_t>(t)];
    EXPECT_NEAR(s.planet(i).TriggerRadius(), d.fieldRadius, kEps) << i;
    EXPECT_NEAR(s.planet(i)._speed, zf * d.spinSpeed * 1.05f, kEps) << i;  // new player: k 1.05
    EXPECT_NEAR(s.planet(i)._gravity, zf * d.gravity * 1.05f, kEps) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ChainByLevel, ::testing::Values(1, 4, 5, 9, 24, 49, 100),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Level 4: planet 2 carries a meteor, so both gaps beside it are measured from its widened
// radius — unless it is the power-up planet (always so with the default powerUpEnableLevel 4):
// then the gap into it uses the power-up spacing and only the gap after it is widened.
struct LevelFourCase {
  const char* name;
  int powerUpEnableLevel;
  bool planetTwoIsPowerUp;
};

class LevelFour : public ::testing::TestWithParam<LevelFourCase> {};

TEST_P(LevelFour, WidensTheGapsBesidePlanetTwo) {
  LevelSceneData data = LoadLevelSceneData(/*shipped=*/true);
  data.generator.powerUpEnableLevel = GetParam().powerUpEnableLevel;
  LevelScene s(data);
  const float widen = 1.0f + 0.65f / 2.25f;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    s.Generate(4, seed);
    const auto dist = [&](size_t i) { return glm::length(s.position(i) - s.position(i - 1)); };
    const float r1 = s.planet(1).TriggerRadius();
    const float r2 = s.planet(2).TriggerRadius();
    const float r3 = s.planet(3).TriggerRadius();
    ASSERT_EQ(s.planet(2).isPowerUp, GetParam().planetTwoIsPowerUp) << "seed " << seed;
    const float into =
        GetParam().planetTwoIsPowerUp ? s.templates.data.powerUp.fieldRadius * 1.3f : r2 * widen;
    const float before = dist(2) - r1 - into;
    const float after = dist(3) - r2 * widen - r3;
    EXPECT_GE(before, s.level->MinY - kEps) << "seed " << seed;
    EXPECT_LE(before, s.level->MaxY + kEps) << "seed " << seed;
    EXPECT_GE(after, s.level->MinY - kEps) << "seed " << seed;
    EXPECT_LE(after, s.level->MaxY + kEps) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelFour,
                         ::testing::Values(LevelFourCase{"PowerUpOnPlanetTwo", 4, true},
                                           LevelFourCase{"NoPowerUpYet", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The link into the planet at powerUpIdx is spaced for the power-up planet, whether or not the
// power-up is on; the link after it uses the plain radius of the planet placed there.
struct PowerUpSpacingCase {
  std::int32_t level;
  float factor;
};

class PowerUpSpacing : public ::testing::TestWithParam<PowerUpSpacingCase> {};

TEST_P(PowerUpSpacing, UsesThePowerUpRadiusTimesTheZoneFactor) {
  LevelScene s;
  s.level->powerUpIdx = 2;  // kept where the power-up is off (level 3), drawn elsewhere
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    s.Generate(GetParam().level, seed);
    const auto pu = static_cast<size_t>(s.level->powerUpIdx);
    ASSERT_GE(pu, 1u);
    ASSERT_LT(pu + 1, s.count());
    EXPECT_EQ(s.planet(pu).isPowerUp, s.level->powerUpEnable);
    const float rPowerUp = s.templates.data.powerUp.fieldRadius * GetParam().factor;
    float previous = s.planet(pu - 1).TriggerRadius();
    if (s.planet(pu - 1).hasObstacle) previous *= 1.0f + 0.65f / 2.25f;
    float into = glm::length(s.position(pu) - s.position(pu - 1));
    if (LevelScene::Contains(s.level->bouncyPlanetIndexList, s.level->powerUpIdx)) into /= 1.6f;
    into -= previous + rPowerUp;
    EXPECT_GE(into, s.level->MinY - kEps) << "seed " << seed;
    EXPECT_LE(into, s.level->MaxY + kEps) << "seed " << seed;
    EXPECT_GE(s.LinkGap(pu + 1), s.level->MinY - kEps) << "seed " << seed;
    EXPECT_LE(s.LinkGap(pu + 1), s.level->MaxY + kEps) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, PowerUpSpacing,
    ::testing::Values(PowerUpSpacingCase{3, 1.3f}, PowerUpSpacingCase{9, 1.3f},
                      PowerUpSpacingCase{10, 1.5f}, PowerUpSpacingCase{25, 1.7f},
                      PowerUpSpacingCase{30, 1.9f}, PowerUpSpacingCase{90, 1.9f}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// ---- leans ------------------------------------------------------------------------------------

struct LeanCase {
  const char* name;
  float minAngle, maxAngle, exclude;
  float lo, hi;    // every lean must lie in [lo, hi] or [-hi, -lo]...
  bool bothSides;  // ...and leans on both sides must occur
  bool warns;      // the bounds leave no admissible lean
};

class LeanBounds : public ::testing::TestWithParam<LeanCase> {};

TEST_P(LeanBounds, DrawsOnlyAdmissibleLeansAndNeverHangs) {
  const LeanCase& c = GetParam();
  LevelScene s;
  s.level->MinAngle = c.minAngle;
  s.level->MaxAngle = c.maxAngle;
  s.level->excludeAngle = c.exclude;
  Log::ClearRecent();
  Random::InitState(11);
  bool left = false, right = false;
  for (int i = 0; i < 2000; ++i) {
    const float a = s.level->RandomLeanAngle();
    const float m = std::fabs(a);
    ASSERT_GE(m, c.lo - 1e-5f) << a;
    ASSERT_LE(m, c.hi + 1e-5f) << a;
    (a > 0 ? left : right) = true;
  }
  if (c.bothSides) {
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
  }
  EXPECT_EQ(Log::Contains("no lean in"), c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, LeanBounds,
    ::testing::Values(
        LeanCase{"Defaults", -45.0f, 45.0f, 10.0f, 10.0f, 45.0f, true, false},
        // Exactly +-excludeAngle is admissible.
        LeanCase{"ExactlyTheExclusionLeft", 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, false, false},
        LeanCase{"ExactlyTheExclusionRight", -10.0f, -10.0f, 10.0f, 10.0f, 10.0f, false, false},
        // Little room beside the exclusion: drawn within it directly.
        LeanCase{"NarrowRoom", -10.5f, 10.5f, 10.0f, 10.0f, 10.5f, true, false},
        LeanCase{"OnlyTheEndPoints", -10.0f, 10.0f, 10.0f, 10.0f, 10.0f, true, false},
        // 9.99 lies inside the exclusion and nothing else is offered.
        LeanCase{"NothingAdmissible", 9.99f, 9.99f, 10.0f, 9.99f, 9.99f, false, true},
        LeanCase{"SwappedBounds", 45.0f, -45.0f, 10.0f, 10.0f, 45.0f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- templates by zone ------------------------------------------------------------------------

struct ShareCase {
  std::int32_t zone;
  std::array<float, 3> share;  // templates 0, 1, 2
};

class TemplateShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(TemplateShares, MatchTheZonesMix) {
  PlayLevelManager m;
  m.zone = GetParam().zone;
  constexpr int kDraws = 40000;
  std::array<int, 3> counts{};
  Random::InitState(static_cast<std::uint64_t>(1000 + GetParam().zone));
  for (int i = 0; i < kDraws; ++i) {
    const std::int32_t t = m.RandomPlanetIndex();
    ASSERT_GE(t, 0);
    ASSERT_LE(t, 2);
    ++counts[static_cast<size_t>(t)];
  }
  for (size_t t = 0; t < 3; ++t) {
    const float share = static_cast<float>(counts[t]) / kDraws;
    if (GetParam().share[t] == 0.0f) {
      EXPECT_EQ(counts[t], 0) << "template " << t;
    } else {
      // 40,000 draws: one standard deviation is at most 0.25 %.
      EXPECT_NEAR(share, GetParam().share[t], 0.015f) << "template " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TemplateShares,
    ::testing::Values(ShareCase{1, {1.0f, 0.0f, 0.0f}}, ShareCase{2, {0.6f, 0.4f, 0.0f}},
                      ShareCase{3, {0.46f, 0.30f, 0.24f}}, ShareCase{4, {0.28f, 0.40f, 0.32f}},
                      ShareCase{5, {0.20f, 0.40f, 0.40f}}, ShareCase{6, {0.12f, 0.40f, 0.48f}},
                      ShareCase{7, {0.10f, 0.40f, 0.50f}}, ShareCase{40, {0.10f, 0.40f, 0.50f}}),
    [](const auto& info) { return "Zone" + std::to_string(info.param.zone); });

TEST(TemplateShares, GeneratedLevelsOfZoneTwoUseTemplatesZeroAndOne) {
  std::array<int, 3> counts{};
  LevelScene s;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    s.Generate(7, seed);
    for (std::int32_t t : s.level->planetTemplateIndexList) {
      // The power-up planet is made from its own template, not one of the three ordinary ones.
      if (t == PlayLevelManager::kPowerUpTemplate) continue;
      ASSERT_GE(t, 0);
      ASSERT_LE(t, 2);
      ++counts[static_cast<size_t>(t)];
    }
  }
  const int total = counts[0] + counts[1] + counts[2];
  EXPECT_EQ(counts[2], 0);
  EXPECT_NEAR(static_cast<float>(counts[1]) / total, 0.4f, 0.08f);
}

// ---- clearing and determinism -----------------------------------------------------------------

TEST(ClearLevel, RemovesEveryPlanetWithItsChildrenAndKeepsTheEndingArea) {
  LevelScene s;
  const size_t objectsBefore = s.engine.scene().objectCount();
  s.Generate(30, 2);
  s.Run(0.05f);
  std::vector<Ref<Planet>> planets = s.level->planetList;
  // Something attached to a planet goes with it.
  Ref<GameObject> attached = s.engine.scene().CreateObject("Attached", &planets[3]->transform());
  const glm::vec3 goal = s.level->endingArea->transform().position();
  Log::ClearRecent();
  s.level->ClearLevel();
  EXPECT_TRUE(s.level->planetList.empty());
  EXPECT_TRUE(Log::Contains("planetList is cleared!"));
  s.Run(1.0f / 60.0f);
  for (const Ref<Planet>& p : planets) EXPECT_FALSE(p);
  EXPECT_FALSE(attached);
  EXPECT_EQ(s.engine.scene().objectCount(), objectsBefore);
  ASSERT_TRUE(s.level->endingArea);
  EXPECT_EQ(s.level->endingArea->transform().position(), goal);
}

TEST(ClearLevel, GeneratingOverALevelOnScreenClearsItFirst) {
  size_t oneLevel = 0;
  {
    LevelScene s;
    const size_t before = s.engine.scene().objectCount();
    s.Generate(10, 2);
    s.Run(1.0f / 60.0f);
    oneLevel = s.engine.scene().objectCount() - before;
  }
  LevelScene s;
  const size_t before = s.engine.scene().objectCount();
  s.Generate(10, 1);
  Log::ClearRecent();
  Random::InitState(2);
  s.level->GenerateLevel();  // the first level is still on screen
  EXPECT_TRUE(Log::Contains("still on screen"));
  s.Run(1.0f / 60.0f);
  EXPECT_EQ(s.engine.scene().objectCount() - before, oneLevel);
}

TEST(ClearLevel, TheNextLevelsEndingAreaPaysItsFirstCaptureAgain) {
  // The ending area is one scene object for every level: a capture on one level must not
  // leave it spent for the next (each level's ending capture pays XP once).
  LevelScene s;
  s.Generate(10, 1);
  Planet* goal = s.level->endingArea->GetComponent<Planet>();
  ASSERT_NE(goal, nullptr);
  EXPECT_TRUE(goal->hasXP);
  goal->hasXP = false;  // what its capture does
  s.level->ClearLevel();
  s.Run(1.0f / 60.0f);
  s.Generate(11, 1);
  EXPECT_TRUE(goal->hasXP);
}

TEST(Determinism, TheSameSeedGivesTheSameLayoutAndAnotherSeedAnother) {
  std::string a, b, c;
  {
    LevelScene s;
    s.Generate(37, 99);
    a = LevelLayoutJson(CollectLevelLayout(*s.level, 99));
  }
  {
    LevelScene s;
    s.Generate(37, 99);
    b = LevelLayoutJson(CollectLevelLayout(*s.level, 99));
  }
  {
    LevelScene s;
    s.Generate(37, 100);
    c = LevelLayoutJson(CollectLevelLayout(*s.level, 100));
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a.substr(a.find("\"planets\"")), c.substr(c.find("\"planets\"")));
}

// The layouts (places, templates, features, speeds) of levels 1 to 118 of seeds 1 to 3 for a
// new player, as recorded before the gap range stopped growing (and recorded again when the
// generator's trigonometry became the game's own, which moved a few places by the last bit):
// a cap on the gaps of the late levels must leave every earlier level as it was.
constexpr std::uint64_t kEarlyLayoutsHash = 0xd5da21525aa0458dull;

TEST(Determinism, LevelsUpTo118KeepTheirRecordedLayouts) {
  std::uint64_t h = test::Fnv1a64("");
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    LevelScene s;
    for (std::int32_t levelNumber = 1; levelNumber <= 118; ++levelNumber) {
      s.Generate(levelNumber, seed);
      h = test::Fnv1a64(LevelLayoutJson(CollectLevelLayout(*s.level, seed)), h);
    }
  }
  EXPECT_EQ(h, kEarlyLayoutsHash) << std::hex << "0x" << h;
}

TEST(Chain, WithoutAnyPlanetTemplateNothingIsPlacedAndTheGoalSitsAtTheStart) {
  LevelScene s;
  s.level->planetTemplateList.clear();
  Log::ClearRecent();
  s.Generate(12, 1);
  EXPECT_TRUE(s.level->planetList.empty());
  EXPECT_TRUE(Log::Contains("no usable planet template"));
  const glm::vec3 goal = s.level->endingArea->transform().position();
  EXPECT_NEAR(goal.x, 0.0f, kEps);
  EXPECT_NEAR(goal.y, -0.5f, kEps);
}

TEST(Chain, ANegativeLevelGeneratesNothing) {
  LevelScene s;
  Log::ClearRecent();
  s.Generate(-1, 1);
  EXPECT_TRUE(s.level->planetList.empty());
  EXPECT_TRUE(Log::Contains("is not a level"));
}

TEST(Chain, AMissingLargerTemplateFallsBackToAnExistingOne) {
  LevelScene s;
  s.level->planetTemplateList.resize(1);  // only template 0 left
  s.Generate(60, 4);                      // a zone where templates 1 and 2 are drawn most
  ASSERT_EQ(s.count(), static_cast<size_t>(PlayLevelManager::PlanetNumOfLevel(60)));
  for (size_t i = 0; i < s.count(); ++i) {
    if (s.planet(i).isPowerUp) continue;  // made from its own template
    EXPECT_NEAR(s.planet(i).TriggerRadius(), s.templates.data.planets[0].fieldRadius, kEps);
  }
}

}  // namespace
}  // namespace zv::test
