// Boost mode and the end-of-level sequences: hops and the boost launch, the reward-zone run,
// the loss step with its revive offer, and the revive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/core/platform_bridge.h"
#include "game/level/reward_zone.h"
#include "player_world.h"

namespace zv::test {
namespace {

// Lands the ship in the field of the power-up planet `k`; it sinks into the core and boosts.
void LandOnPowerUp(PlayerWorld& w, size_t k) {
  w.Fly(w.planet(k).transform().position() - glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));
}

// ---- boost ----------------------------------------------------------------------------------

struct BoostCase {
  const char* name;
  int power;
  int powerUpIndex;
  int planets;
  std::vector<int> smashed;  // planets crossed and removed, in order
  int target;                // planet the boost launches at
  float hopSeconds;
};

class Boost : public ::testing::TestWithParam<BoostCase> {};

TEST_P(Boost, HopsSmashPlanetsThenLaunchesAtTheNextOne) {
  const BoostCase& c = GetParam();
  PlayerWorld w;
  w.record().power = c.power;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddChain(c.planets, glm::vec3(0.0f), 4.0f, c.powerUpIndex);
  w.Frames(1);

  LandOnPowerUp(w, static_cast<size_t>(c.powerUpIndex));
  ASSERT_TRUE(w.RunUntil([&] { return w.player->inGravityEffect; }, 0.2));
  const int passOverBefore = w.counters().passOver;
  const int boostTimes = w.record().boostTimes;
  EXPECT_EQ(Utility::gameStage, GameStage::Stop) << "charging on the power-up planet";
  EXPECT_TRUE(w.planet(static_cast<size_t>(c.powerUpIndex)).chargingEffect->activeSelf());
  ASSERT_TRUE(w.RunUntil([&] { return w.player->boostMode; }, 2.0));
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_FALSE(w.player->currentPlayerSkin->activeSelf());
  EXPECT_EQ(w.player->glowLightDot->transform().localScale(), glm::vec3(2.5f));
  EXPECT_NEAR(w.player->singleBoostTime, c.hopSeconds, 1e-6f);

  const int hops = static_cast<int>(c.smashed.size());
  const int combo = w.player->comboCount;
  const int xp = w.record().currentXP;
  const int visited = w.record().visitedPlanets;
  // One lower than before the boost: the skip to the target must not count.
  EXPECT_EQ(w.counters().passOver, passOverBefore - 1);
  int frames = 0;
  ASSERT_TRUE(w.RunUntil([&] { return ++frames, !w.player->boostMode; }, 5.0));
  // Each hop lasts singleBoostTime (within a frame).
  EXPECT_NEAR((frames - 1) * PlayerWorld::kFrame, hops * c.hopSeconds, 2 * PlayerWorld::kFrame);

  for (int i = 0; i < c.planets; ++i) {
    const bool smashed = std::find(c.smashed.begin(), c.smashed.end(), i) != c.smashed.end();
    EXPECT_EQ(w.planet(static_cast<size_t>(i)).gameObject()->activeSelf(), !smashed)
        << "planet " << i;
  }
  EXPECT_EQ(w.player->comboCount, combo + hops);
  EXPECT_EQ(w.record().currentXP, xp + 2 * hops);
  EXPECT_EQ(w.record().boostTimes, boostTimes + hops);
  EXPECT_EQ(w.record().visitedPlanets, visited + hops);
  EXPECT_EQ(w.counters().boost, hops);
  EXPECT_EQ(w.player->currentIndex, c.smashed.back());
  EXPECT_TRUE(w.player->currentPlayerSkin->activeSelf());
  EXPECT_EQ(w.player->glowLightDot->transform().localScale(), glm::vec3(1.0f));

  const glm::vec3 toTarget = glm::normalize(
      w.planet(static_cast<size_t>(c.target)).transform().position() - w.shipPosition());
  EXPECT_NEAR(glm::length(w.body().velocity), 6.0f, 1e-4f);
  EXPECT_GT(glm::dot(glm::normalize(w.body().velocity), toTarget), 0.9999f);

  // The capture at the target skips planets, which the boost start made up for.
  ASSERT_TRUE(w.RunUntil([&] { return w.player->inGravityEffect; }, 2.0));
  EXPECT_EQ(w.player->currentPlanet.get(), w.field(static_cast<size_t>(c.target)));
  EXPECT_EQ(w.counters().passOver, passOverBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Powers, Boost,
    ::testing::Values(BoostCase{"Power3From2Of6", 3, 2, 6, {3, 4}, 5, 0.22f},
                      BoostCase{"Power22From4Of12", 22, 4, 12, {5, 6, 7, 8, 9, 10}, 11, 0.1f},
                      BoostCase{"Power3From2Of12", 3, 2, 12, {3, 4}, 5, 0.22f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Boost, TheScreenshotComesTwoAndAHalfHopsAfterTheStart) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddChain(6, glm::vec3(0.0f), 4.0f, 2);
  w.Frames(1);
  LandOnPowerUp(w, 2);
  ASSERT_TRUE(w.RunUntil([&] { return w.player->boostMode; }, 2.0));
  // 0.22 s x 2.5 = 0.55 s of real time, even with the game frozen.
  Time::SetTimeScale(0.0f);
  w.Run(0.5);
  EXPECT_EQ(ScreenCapture::Get().captureCount(), 0);
  w.Run(0.1);
  EXPECT_EQ(ScreenCapture::Get().captureCount(), 1);
}

struct ShortBoostCase {
  const char* name;
  int powerUpIndex;
  int planets;
  int target;  // planet the launch aims at; -1: straight up
};

class ShortBoost : public ::testing::TestWithParam<ShortBoostCase> {};

TEST_P(ShortBoost, FewerThanTwoPlanetsAfterThePowerUpStillEndsTheBoost) {
  const ShortBoostCase& c = GetParam();
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddChain(c.planets, glm::vec3(0.0f), 4.0f, c.powerUpIndex);
  w.Frames(1);
  LandOnPowerUp(w, static_cast<size_t>(c.powerUpIndex));
  // No hop to make: the boost starts and ends within one frame.
  ASSERT_TRUE(
      w.RunUntil([&] { return w.effects->callCount(VisualEffectManager::kBoostOn) > 0; }, 2.0));
  EXPECT_FALSE(w.player->boostMode);
  EXPECT_EQ(w.effects->callCount(VisualEffectManager::kBoostOff), 1);
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_NEAR(glm::length(w.body().velocity), 6.0f, 1e-4f);
  const glm::vec3 direction =
      c.target < 0 ? glm::vec3(0.0f, 1.0f, 0.0f)
                   : glm::normalize(w.planet(static_cast<size_t>(c.target)).transform().position() -
                                    w.shipPosition());
  EXPECT_GT(glm::dot(glm::normalize(w.body().velocity), direction), 0.9999f);
  EXPECT_TRUE(w.player->currentPlayerSkin->activeSelf());
  for (int i = 0; i < c.planets; ++i) {
    EXPECT_TRUE(w.planet(static_cast<size_t>(i)).gameObject()->activeSelf()) << "planet " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, ShortBoost,
                         ::testing::Values(ShortBoostCase{"OnePlanetAfter", 2, 4, 3},
                                           ShortBoostCase{"PowerUpIsTheLastPlanet", 3, 4, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- reward-zone run ------------------------------------------------------------------------

TEST(RewardZoneRun, VisitsEveryPointInOrderFromTheOneTouchedThenLaunchesAtThePlanet) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  Planet* planet = w.AddPlanet(0, glm::vec3(0.0f, 0.0f, 0.0f));
  // The "Loop" shape: four points on a square.
  GameObject* zoneObject =
      w.engine.scene().Instantiate(w.templates.rewardZones.at(1), &planet->transform());
  zoneObject->transform().SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
  w.Frames(1);
  RewardZone* zone = zoneObject->GetComponent<RewardZone>();
  ASSERT_EQ(zone->positionList.size(), 4u);
  const glm::vec3 centre = zoneObject->transform().position();
  const glm::vec3 p2 = zone->positionList[2];

  // Come in from outside along the line through point 2.
  w.Fly(centre + 3.0f * (p2 - centre), glm::normalize(centre - p2) * 7.5f);
  w.player->fuelTimeLeft = 0.5f;
  std::vector<int> visits;
  auto nearest = [&] {
    int best = 0;
    for (int i = 1; i < 4; ++i) {
      if (glm::distance(w.shipPosition(), zone->positionList[static_cast<size_t>(i)]) <
          glm::distance(w.shipPosition(), zone->positionList[static_cast<size_t>(best)])) {
        best = i;
      }
    }
    return best;
  };
  ASSERT_TRUE(w.RunUntil([&] { return !w.player->rewardZoneActive; }, 1.0));
  // Full at the touch (less the frame's countdown since), not merely refilling.
  EXPECT_GT(w.player->fuelTimeLeft, w.player->fuelTime - 0.02f);
  visits.push_back(nearest());
  ASSERT_TRUE(w.RunUntil(
      [&] {
        if (nearest() != visits.back()) visits.push_back(nearest());
        return w.player->rewardZoneActive;
      },
      2.0));
  EXPECT_EQ(visits, (std::vector<int>{2, 3, 0, 1, 2}));

  // Out at the zone's planet at 6 units per second; the points are gone.
  const glm::vec3 toPlanet = glm::normalize(planet->transform().position() - w.shipPosition());
  EXPECT_NEAR(glm::length(w.body().velocity), 6.0f, 1e-4f);
  EXPECT_GT(glm::dot(glm::normalize(w.body().velocity), toPlanet), 0.9999f);
  EXPECT_NEAR(glm::distance(w.shipPosition(), p2), 0.0f, 1e-4f);
  EXPECT_FALSE(zoneObject->transform().Find(RewardZone::kPointsName)->gameObject()->activeSelf());
}

TEST(RewardZoneRun, APointOutsideAZoneDoesNothing) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddVolume("RewardPoint", glm::vec3(0.0f, 1.0f, 0.0f));
  w.Fly(glm::vec3(0.0f), glm::vec3(0.0f, 7.5f, 0.0f));
  w.Run(0.3);
  EXPECT_TRUE(w.player->rewardZoneActive);
  EXPECT_EQ(w.body().velocity, glm::vec3(0.0f, 7.5f, 0.0f));
}

// ---- loss and revive ------------------------------------------------------------------------

struct LossCase {
  const char* name;
  int level;
  int planets;
  int captured;  // index of the last capture before the loss; -1: none
  bool revivedAlready;
  bool offer;
};

class Loss : public ::testing::TestWithParam<LossCase> {};

TEST_P(Loss, OffersAReviveOnlyPastTheFirstThirdFromLevelFourOncePerLevel) {
  const LossCase& c = GetParam();
  PlayerWorld w;
  w.level->currentLevel = c.level;
  w.StartLevel();
  w.game->levelStart = false;
  w.game->revived = c.revivedAlready;
  w.AddChain(c.planets, glm::vec3(0.0f), 4.0f);
  w.Frames(1);
  if (c.captured >= 0) {
    // Caught, then left to sink into the planet's body.
    Planet& p = w.planet(static_cast<size_t>(c.captured));
    p.planetData.gravity = 20.0f;  // sinks into the body in a fraction of a second
    w.Fly(p.transform().position() - glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));
  } else {
    w.AddVolume("PlanetMeteor", glm::vec3(-5.0f, 1.0f, 0.0f));
    w.Fly(glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(0.0f, 7.5f, 0.0f));
  }
  ASSERT_TRUE(w.RunUntil([&] { return !w.box().enabled(); }, 2.0)) << "no crash";
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  EXPECT_EQ(w.player->comboCount, 0);
  w.Run(1.5);
  EXPECT_EQ(w.reviveOffered(), c.offer);
  EXPECT_EQ(w.gameOver(), !c.offer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Loss,
    ::testing::Values(LossCase{"Level3NeverOffers", 3, 9, 6, false, false},
                      LossCase{"Level4SixPlanetsReachedThree", 4, 6, 2, false, true},
                      LossCase{"Level4SixPlanetsReachedTwo", 4, 6, 1, false, false},
                      LossCase{"NinePlanetsReachedFour", 10, 9, 3, false, true},
                      LossCase{"NinePlanetsReachedThree", 10, 9, 2, false, false},
                      LossCase{"AlreadyRevived", 10, 9, 6, true, false},
                      LossCase{"NeverCaptured", 10, 9, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Revive, PutsTheShipBackAtItsPlanetOnceAndASecondLossEndsTheRun) {
  PlayerWorld w;
  w.level->currentLevel = 10;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddChain(9, glm::vec3(0.0f), 4.0f);
  Planet& p = w.planet(5);
  p._gravity = 20.0f;  // sinks into the body in a fraction of a second
  p.hasObstacle = true;
  GameObject* meteor = w.engine.scene().Instantiate(w.templates.meteor, &p.transform());
  w.Frames(1);
  w.Fly(p.transform().position() - glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));
  ASSERT_TRUE(w.RunUntil([&] { return !w.box().enabled(); }, 2.0));
  w.Run(1.5);
  ASSERT_TRUE(w.reviveOffered());

  // What a completed revive video does.
  w.player->SetPlayerColor(2);  // changed on the carousel meanwhile: the revive restores it
  w.game->ReviveFromCurrentPlanet();
  const Transform& field = w.field(5)->transform();
  EXPECT_NEAR(glm::distance(w.shipPosition(),
                            field.position() - glm::vec3(0.0f, field.localScale().y * 0.5f, 0.0f)),
              0.0f, 1e-4f);
  EXPECT_TRUE(w.box().enabled());
  EXPECT_EQ(w.body().velocity, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(w.player->fuelTimeLeft, w.player->fuelTime);
  EXPECT_FALSE(meteor->activeSelf());
  EXPECT_EQ(Utility::gameStage, GameStage::Pause);
  EXPECT_EQ(w.player->colorParticleList[0]->main.startColor.min.y, 1.0f);  // green again

  w.ui->OnClickResumeAfterAdsButton();
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  // Caught again by the same field, it sinks in again: this time the run ends.
  ASSERT_TRUE(w.RunUntil([&] { return !w.box().enabled(); }, 3.0));
  EXPECT_EQ(w.player->currentPlanet.get(), w.field(5));
  ASSERT_FALSE(w.gameOver());
  w.Run(0.7);
  EXPECT_TRUE(w.gameOver());
}

}  // namespace
}  // namespace zv::test
