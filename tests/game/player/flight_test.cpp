// Flight control: the first press, launches along the orbit, the fuel timer and its refill,
// and the level-start settings of the ship (models, colours, boost time, helping arrow).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/data/scene_data.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/services/haptics.h"
#include "game/player/player_manager.h"
#include "player_world.h"

namespace zv::test {
namespace {

// Compares component by component with an absolute tolerance, so a failure names the axis that is
// off. The default of 1e-4 leaves room for rounding in positions and velocities.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The colour channels get a small absolute tolerance because some expected values are divided out
// of bytes. The alpha must match to within float rounding.
void ExpectColor(const glm::vec4& actual, const glm::vec3& rgb, float alpha) {
  ExpectVec(glm::vec3(actual), rgb, 1e-5f);
  EXPECT_FLOAT_EQ(actual.w, alpha);
}

// ---- the first press --------------------------------------------------------------------------

TEST(FirstPress, LaunchesStraightUpOnceAndHidesTheStartParticles) {
  PlayerWorld w;
  w.StartLevel();
  w.Frames(2);
  // The pointer is taken before the press so that the same object can be checked afterwards. The
  // assertion stops the test if it is missing, and also proves the particles were showing, without
  // which the later hidden check would mean nothing.
  GameObject* startParticles = w.player->startParticleAfterSpaceShip.get();
  ASSERT_TRUE(startParticles && startParticles->activeSelf());

  w.player->OnClickPlayTouchButton();
  ExpectVec(w.body().velocity, {0.0f, 7.5f, 0.0f});
  EXPECT_FALSE(w.game->levelStart);
  EXPECT_FALSE(startParticles->activeSelf());
  EXPECT_EQ(w.sound->playCount(SfxType::BlastOff), 1);

  // A second press before any capture does nothing.
  w.Frames(3);
  // The ship is already climbing at 7.5, so a repeated launch would leave the same velocity. The
  // sound count, still 1, is what tells an ignored press from a second launch.
  w.player->OnClickPlayTouchButton();
  ExpectVec(w.body().velocity, {0.0f, 7.5f, 0.0f});
  EXPECT_EQ(w.sound->playCount(SfxType::BlastOff), 1);
}

TEST(FirstPress, IsIgnoredOutsidePlay) {
  PlayerWorld w;
  w.StartLevel();
  // The stage is shared state outside the world object, changed here after the level start so that
  // the press is the only thing that meets Stop. An ignored press must also leave levelStart set,
  // or the real first press would be lost.
  Utility::gameStage = GameStage::Stop;
  w.player->OnClickPlayTouchButton();
  ExpectVec(w.body().velocity, {0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(w.game->levelStart);
}

// ---- launch along the orbit ------------------------------------------------------------------

struct LaunchCase {
  const char* name;
  // A unit vector that the test scales by 3, so {1, 0, 0} puts the planet three units to the right
  // of the ship.
  glm::vec3 planetOffset;  // planet centre relative to the ship
  bool turnRight;
  glm::vec3 expected;
};

class LaunchDirection : public ::testing::TestWithParam<LaunchCase> {};

// Turning right means circling clockwise. For an offset (x, y) the launch velocity is 7.5 * (-y,
// x), and turning left negates it. With the planet above, (0, 1) gives (-7.5, 0) when turning
// right: a ship below the centre moves left.
TEST_P(LaunchDirection, LeavesAlongTheOrbitTangentAt7Point5) {
  const LaunchCase& c = GetParam();
  PlayerWorld w;
  w.StartLevel();
  // The first press clears this flag, so clearing it by hand puts the ship past the straight-up
  // launch and into ordinary flight.
  w.game->levelStart = false;
  // Far enough that the ship is not inside the field already.
  w.AddPlanet(0, w.shipPosition() + 3.0f * c.planetOffset);
  w.Frames(1);
  // The capture is written in by hand instead of flown, which fixes the offset and the turn
  // exactly. It comes after the frame has run, so no step moves the ship between this setup and
  // the launch.
  w.player->inGravityEffect = true;
  w.player->currentPlanet = w.field(0);
  w.player->turnRight = c.turnRight;

  w.player->BlastOff();
  ExpectVec(w.body().velocity, c.expected);
  EXPECT_FALSE(w.player->inGravityEffect);
}

INSTANTIATE_TEST_SUITE_P(
    Orbit, LaunchDirection,
    ::testing::Values(LaunchCase{"PlanetRightTurningRight", {1, 0, 0}, true, {0, 7.5f, 0}},
                      LaunchCase{"PlanetRightTurningLeft", {1, 0, 0}, false, {0, -7.5f, 0}},
                      LaunchCase{"PlanetAboveTurningRight", {0, 1, 0}, true, {-7.5f, 0, 0}},
                      LaunchCase{"PlanetAboveTurningLeft", {0, 1, 0}, false, {7.5f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- fuel -------------------------------------------------------------------------------------

struct FuelCase {
  const char* name;
  int playerLevel;
  float shipFuelBonus;  // percent
  float expectedFuel;   // seconds
};

class FuelRunsOut : public ::testing::TestWithParam<FuelCase> {};

TEST_P(FuelRunsOut, AfterTheFuelTimeOfFlightWithoutContact) {
  const FuelCase& c = GetParam();
  PlayerWorld w;
  // The record is filled before the level start because fuelTime is checked straight after it,
  // with no frame run in between.
  w.record().playerlevels = c.playerLevel;
  w.record().spaceShipFuelAdd = c.shipFuelBonus;
  w.StartLevel();
  EXPECT_NEAR(w.player->fuelTime, c.expectedFuel, 1e-5f);
  // A combo above zero makes the reset at the explosion visible.
  w.player->comboCount = 4;
  w.player->OnClickPlayTouchButton();

  // The two runs bracket the end of the tank by 0.05 s on each side. With 1.25 s of fuel the ship
  // must be whole at 1.20 s and gone at 1.30 s.
  w.Run(c.expectedFuel - 0.05f);
  EXPECT_TRUE(w.box().enabled()) << "exploded early";
  EXPECT_EQ(Utility::gameStage, GameStage::Play);

  w.Run(0.1);
  // The disabled collision box is the mark of an exploded ship here, and other fuel tests read an
  // enabled box as survival.
  EXPECT_FALSE(w.box().enabled());
  EXPECT_FALSE(w.player->playerElements->activeSelf());
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  EXPECT_EQ(w.effects->callCount(VisualEffectManager::kPlayerExplode), 1);
  EXPECT_EQ(w.sound->playCount(SfxType::Explosion), 1);
  EXPECT_EQ(w.player->comboCount, 0);
}

// The expected times fit 1.25 s plus 0.1 s for each level after the first, plus the ship's
// percentage of the 1.25 s base. Level 5 with 20 percent gives 1.25 + 0.4 + 0.25 = 1.9; taking the
// percentage of the levelled 1.65 s would give 1.98.
INSTANTIATE_TEST_SUITE_P(Levels, FuelRunsOut,
                         ::testing::Values(FuelCase{"Level1NoBonus", 1, 0.0f, 1.25f},
                                           FuelCase{"Level2", 2, 0.0f, 1.35f},
                                           FuelCase{"Level5Ship20", 5, 20.0f, 1.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefillCase {
  const char* tag;
  std::function<void(PlayerWorld&)> check;  // what else the contact did
};

class FuelRefill : public ::testing::TestWithParam<RefillCase> {};

// The same refill is expected whatever the tag of the volume, and the check of each case then
// covers what that tag adds on top.
TEST_P(FuelRefill, AnyContactTopsTheFuelUpWithinAThirdOfASecond) {
  PlayerWorld w;
  w.StartLevel();
  w.player->OnClickPlayTouchButton();
  // The ship climbs at 7.5 units per second from y = -4; the volume waits where it is at 1 s.
  w.AddVolume(GetParam().tag, w.shipPosition() + glm::vec3(0.0f, 7.6f, 0.0f));
  // After 0.9 s the ship has climbed 6.75 of the 7.6 units and about 0.35 s of fuel is left, so
  // the contact is still ahead and the tank is low enough for a refill to stand out.
  w.Run(0.9);
  const float before = w.player->fuelTimeLeft;
  ASSERT_LT(before, 0.4f);
  // Fuel only falls in free flight, so a rise is the sign of contact. The 0.3 s limit ends at 1.2
  // s, just before the untouched tank would run dry.
  ASSERT_TRUE(w.RunUntil([&] { return w.player->fuelTimeLeft > before; }, 0.3)) << "no contact";
  // Full by the end of the 0.3 s refill (the timer then counts down again).
  float highest = w.player->fuelTimeLeft;
  // The highest value is kept because the peak may fall between the start and the end of the loop,
  // and the last frame can already be lower.
  for (int i = 0; i < 18; ++i) {
    w.Frames(1);
    highest = std::max(highest, w.player->fuelTimeLeft);
  }
  EXPECT_FLOAT_EQ(highest, w.player->fuelTime);
  w.Run(0.4);  // past the 1.25 s the tank held at the press
  EXPECT_TRUE(w.box().enabled());
  GetParam().check(w);
}

INSTANTIATE_TEST_SUITE_P(Tags, FuelRefill,
                         ::testing::Values(RefillCase{"Coin",
                                                      [](PlayerWorld& w) {
                                                        // One coin contact adds 2 both to the lasting total
                                                        // and to the count of the current run.
                                                        EXPECT_EQ(w.record().coins, 2);
                                                        EXPECT_EQ(w.record().currentCoins, 2);
                                                      }},
                                           RefillCase{"Energy",
                                                      [](PlayerWorld& w) {
                                                        // One energy contact adds 2 to all three XP
                                                        // counters, which are zero before it.
                                                        EXPECT_EQ(w.record().currentXP, 2);
                                                        EXPECT_EQ(w.record().totalXP, 2);
                                                        EXPECT_EQ(w.record().remainXP, 2);
                                                      }},
                                           RefillCase{"Untagged",
                                                      [](PlayerWorld& w) {
                                                        // A volume with no special tag refills the tank but
                                                        // earns no XP.
                                                        EXPECT_EQ(w.record().currentXP, 0);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(LowFuelCue, BeepsAndBuzzesOnceEachTimeTheFuelFallsUnderTheMark) {
  PlayerWorld w;
  // An output that does nothing stands in for the device. The counts below are absolute, so the
  // count of light impacts has to be zero when the flight begins.
  Haptics::Get().SetOutput([](HapticImpact) {});
  const auto buzzes = [] { return Haptics::Get().delivered(HapticImpact::Light); };
  w.StartLevel();
  w.player->lowFuelThreshold = 0.4f;  // 0.5 s of the 1.25 s tank
  w.player->OnClickPlayTouchButton();
  // A contact refills the tank about 1 s after the press (the ship climbs 7.5 units a second).
  w.AddVolume("Untagged", w.shipPosition() + glm::vec3(0.0f, 7.6f, 0.0f));
  // At 0.7 s there are 0.55 s of fuel left, above the 0.5 s mark. The next 0.15 s brings it to
  // 0.40 s, so exactly one crossing lies between the two checks.
  w.Run(0.7);
  EXPECT_EQ(w.sound->playCount(SfxType::LowFuel), 0) << "above the mark";
  w.Run(0.15);
  EXPECT_EQ(w.sound->playCount(SfxType::LowFuel), 1) << "crossed 0.75 s after the press";
  EXPECT_EQ(buzzes(), 1);
  // A level of 0.9 s is well above the mark, so reaching it proves that the refill has carried the
  // fuel back over the mark and that a new crossing is possible.
  ASSERT_TRUE(w.RunUntil([&] { return w.player->fuelTimeLeft > 0.9f; }, 0.5)) << "no refill";
  EXPECT_EQ(w.sound->playCount(SfxType::LowFuel), 1) << "once per crossing, not per frame";
  // Full again, it falls under the mark a second time on the way on.
  ASSERT_TRUE(w.RunUntil([&] { return w.sound->playCount(SfxType::LowFuel) == 2; }, 1.5));
  EXPECT_EQ(buzzes(), 2);
  EXPECT_EQ(Utility::gameStage, GameStage::Play) << "a cue, not the end of the run";
  // The haptics object is shared and outlives this test, so the output is taken out again before
  // other tests use it.
  Haptics::Get().SetOutput({});
}

struct StillCase {
  const char* name;
  std::function<void(PlayerWorld&)> setUp;  // from a level start, before the measured time
};

class FuelStandsStill : public ::testing::TestWithParam<StillCase> {};

// Two seconds is longer than the full 1.25 s tank, so a timer that kept running would both change
// the value and explode the ship.
TEST_P(FuelStandsStill, ForTwoSeconds) {
  PlayerWorld w;
  w.StartLevel();
  GetParam().setUp(w);
  const float before = w.player->fuelTimeLeft;
  w.Run(2.0);
  EXPECT_FLOAT_EQ(w.player->fuelTimeLeft, before);
  EXPECT_TRUE(w.box().enabled());
}

// The short flight leaves about 1.05 s of the 1.25 s tank. A partly used tank lets the test notice
// an unwanted refill as well as an unwanted countdown.
void PressAndWait(PlayerWorld& w) {
  w.player->OnClickPlayTouchButton();
  w.Run(0.2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuelStandsStill,
    ::testing::Values(StillCase{"BeforeTheFirstPress", [](PlayerWorld& w) { w.Run(0.5); }},
                      StillCase{"WhileOrbiting",
                                [](PlayerWorld& w) {
                                  // At 7.5 units a second the ship would reach the planet's centre
                                  // in 0.4 s, so the capture has to come well within the 1 s
                                  // limit.
                                  w.AddPlanet(0, w.shipPosition() + glm::vec3(0.0f, 3.0f, 0.0f));
                                  w.player->OnClickPlayTouchButton();
                                  // A failed assertion leaves only this lambda; the test body goes
                                  // on with its own checks, though the test is still reported as
                                  // failed.
                                  ASSERT_TRUE(
                                      w.RunUntil([&] { return w.player->inGravityEffect; }, 1.0));
                                  w.Run(0.4);  // the capture's refill is over
                                }},
                      StillCase{"InStop",
                                [](PlayerWorld& w) {
                                  PressAndWait(w);
                                  // The stage changes only after the timer has been running in
                                  // flight, so the stage alone must be what stops it. The Pause
                                  // and Win cases work the same way.
                                  Utility::gameStage = GameStage::Stop;
                                }},
                      StillCase{"InPause",
                                [](PlayerWorld& w) {
                                  PressAndWait(w);
                                  Utility::gameStage = GameStage::Pause;
                                }},
                      StillCase{"InWin",
                                [](PlayerWorld& w) {
                                  PressAndWait(w);
                                  Utility::gameStage = GameStage::Win;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- level-start settings -------------------------------------------------------------------

struct BoostTimeCase {
  int power;
  int shipBonus;
  float expected;
};

class SingleBoostTime : public ::testing::TestWithParam<BoostTimeCase> {};

TEST_P(SingleBoostTime, ShrinksWithPowerDownToATenth) {
  PlayerWorld w;
  w.record().power = GetParam().power;
  w.record().spaceShipBoostAdd = GetParam().shipBonus;
  w.StartLevel();
  EXPECT_NEAR(w.player->singleBoostTime, GetParam().expected, 1e-6f);
}

// The values fit 0.25 - 0.01 * (power + ship bonus), never below 0.1. Power 3 with bonus 2 gives
// 0.20, power 15 lands exactly on the floor, and power 20 would give 0.05 but is held at 0.1.
INSTANTIATE_TEST_SUITE_P(Powers, SingleBoostTime,
                         ::testing::Values(BoostTimeCase{3, 0, 0.22f}, BoostTimeCase{3, 2, 0.20f},
                                           BoostTimeCase{14, 0, 0.11f}, BoostTimeCase{15, 0, 0.1f},
                                           BoostTimeCase{20, 0, 0.1f}, BoostTimeCase{40, 5, 0.1f}));

struct ColorCase {
  const char* name;
  std::int32_t value;
  glm::vec3 rgb;
};

class ShipColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ShipColor, TintsParticlesAtAThirdAndFlashesAtAFifth) {
  const ColorCase& c = GetParam();
  PlayerWorld w;
  // The ending area's particles and flash must be linked before the colour is set, since the tint
  // is applied to whatever the player holds at that call.
  LinkEndingAreaTint(*w.player, w.templates.endingAreaParticles, w.templates.endingAreaFlash);
  w.player->SetPlayerColor(c.value);

  // An empty list would let the loop below pass without checking a single particle system, so it
  // is ruled out first. The ending area's list gets the same guard.
  ASSERT_FALSE(w.player->colorParticleList.empty());
  for (const auto& ps : w.player->colorParticleList) {
    ExpectColor(ps->main.startColor.min, c.rgb, 0.3f);
    // With the random range off, the min colour is the one that counts, which is why the check
    // above reads only that end.
    EXPECT_FALSE(ps->main.startColor.random);
  }
  ASSERT_FALSE(w.player->colorParticleListOnEndingArea.empty());
  for (const auto& ps : w.player->colorParticleListOnEndingArea) {
    ExpectColor(ps->main.startColor.min, c.rgb, 0.3f);
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
    // Over a particle's life the ship's colour fades in from clear, is fully opaque at 15 percent,
    // and ends as clear white.
    ExpectColor(ps->colorOverLifetime.color.Evaluate(0.0f), c.rgb, 0.0f);
    EXPECT_NEAR(ps->colorOverLifetime.color.Evaluate(0.15f).w, 1.0f, 1e-5f);
    EXPECT_EQ(ps->colorOverLifetime.color.Evaluate(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  }
  for (MeshRenderer* flash : {w.player->colorFlash.get(), w.player->colorFlashOfEndingArea.get()}) {
    ASSERT_NE(flash, nullptr);
    ExpectColor(flash->material().GetColor(Material::kTintColor), c.rgb, 0.2f);
  }
}

// Scales a byte channel to the 0 to 1 range, so 0xFD becomes 253 / 255, about 0.992.
constexpr float kByte = 1.0f / 255.0f;
// The last two cases sit above and below the known values 0 to 4, and both must fall back to
// green.
INSTANTIATE_TEST_SUITE_P(
    Colors, ShipColor,
    ::testing::Values(ColorCase{"Green", 0, {0.0f, 1.0f, 0.0f}},
                      ColorCase{"Red", 1, {0xFD * kByte, 0x4B * kByte, 0x3B * kByte}},
                      ColorCase{"Blue", 2, {0x4E * kByte, 0x49 * kByte, 0xF6 * kByte}},
                      ColorCase{"Yellow", 3, {0x9D * kByte, 0xB5 * kByte, 0x03 * kByte}},
                      ColorCase{"White", 4, {0xD3 * kByte, 0xD4 * kByte, 0xD3 * kByte}},
                      ColorCase{"UnknownIsGreen", 7, {0.0f, 1.0f, 0.0f}},
                      ColorCase{"NegativeIsGreen", -1, {0.0f, 1.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShipModels, OnlyTheChosenModelShowsAndAnUnknownIndexShowsNone) {
  PlayerWorld w;
  // The index counts from zero, so 3 picks the fourth model.
  w.player->ChangeSpaceShip(3);
  for (size_t i = 0; i < w.player->spaceShipList.size(); ++i) {
    EXPECT_EQ(w.player->spaceShipList[i]->activeSelf(), i == 3) << "model " << i;
  }
  EXPECT_EQ(w.record().currentSpaceShipIndex, 3);

  // An index with no model hides the whole list but leaves the stored choice at 3, so a bad value
  // does not overwrite the player's ship.
  w.player->ChangeSpaceShip(7);
  for (const auto& model : w.player->spaceShipList) EXPECT_FALSE(model->activeSelf());
  EXPECT_EQ(w.record().currentSpaceShipIndex, 3);
}

class HelpingArrow : public ::testing::TestWithParam<int> {};

TEST_P(HelpingArrow, ShowsInTheFirstFourLevelsOnly) {
  PlayerWorld w;
  w.level->currentLevel = GetParam();
  w.StartLevel();
  EXPECT_EQ(w.player->directionArrow->activeSelf(), GetParam() < 4);
}

// Levels count from zero, so 3 is the fourth level and the last with the arrow, and 4 is the first
// without it.
INSTANTIATE_TEST_SUITE_P(Levels, HelpingArrow, ::testing::Values(0, 3, 4, 12));

TEST(ResetPlayer, KeepsTheRunsPickupsOnlyAfterAWin) {
  // Each pass builds a new world, so what the first reset does to the record cannot carry over
  // into the second.
  for (bool win : {false, true}) {
    PlayerWorld w;
    w.record().currentXP = 10;
    w.record().currentCoins = 6;
    w.record().totalXP = 10;
    w.StartLevel(win);
    // Without a win the run's XP and coins go back to zero, while totalXP stays at 10 either way.
    EXPECT_EQ(w.record().currentXP, win ? 10 : 0);
    EXPECT_EQ(w.record().currentCoins, win ? 6 : 0);
    EXPECT_EQ(w.record().totalXP, 10);
    // The expected position is read from the shipped scene data, so moving the ship in the scene
    // does not break this check.
    ExpectVec(w.shipPosition(),
              ShippedSceneData<ShipSceneData>(kShipSceneResource).body.startPosition);
  }
}

}  // namespace
}  // namespace zv::test
