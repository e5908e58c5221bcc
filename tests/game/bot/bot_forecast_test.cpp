// The bot's look ahead on a real generated level: a launch aimed at a portal, a bouncy planet,
// a reward point or an info item goes where that object sends the ship; one aimed at a meteor
// or a planet's body is lost; one into empty space runs out of fuel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "game/bot/bot_forecast.h"
#include "game/level/bouncy_planet.h"
#include "game/level/planet.h"
#include "game/level/planet_assesory.h"
#include "game/level/reward_zone.h"
#include "tests/game/core/flow_world.h"

namespace zv::test {
namespace {

glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.y};
}

// Level 25 has a power-up planet, meteors, lightning, diamonds, moving planets, reward zones,
// bouncy planets and portals.
class BotForecastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::InitState(5);
    w.StartLevel(kLevel);
    w.Frames(2);  // the level's objects have started (reward zones lay out their pickups)
    forecast.Read(*w.scene.level, glm::vec2(0.15f, 0.225f));
    forecast.Track(*w.scene.level, FlowWorld::kFrame, 1);
    forecast.Refresh();
  }

  // A launch from `distance` units away from `target`, coming in from `side` (a unit vector
  // pointing from the target to the launch point).
  BotForecast::Result AimAt(glm::vec2 target, glm::vec2 side, float distance = 1.2f) {
    BotForecast::Launch l;
    l.from = target + side * distance;
    l.direction = -side;
    l.speed = 7.5f;
    l.fuel = l.fuelFull = 1.2f;
    l.bounceSpeed = 7.5f * 1.5f;
    l.guidedSpeed = 7.5f * 0.8f;
    return forecast.Flight(l, 0.3f);
  }

  template <class T>
  T* First(const std::function<bool(T&)>& pick) {
    for (T* t : w.scene.level->gameObject()->scene()->FindObjectsOfType<T>()) {
      if (t->gameObject()->activeInHierarchy() && pick(*t)) return t;
    }
    return nullptr;
  }

  static constexpr std::int32_t kLevel = 25;
  FlowWorld w{/*tutorialLevel=*/false};
  BotForecast forecast;
};

// Straight down onto the object: the chain climbs along +y, so from above nothing of the
// planets below is in the way.
const glm::vec2 kFromAbove{0.0f, 1.0f};

TEST_F(BotForecastTest, APortalSendsTheShipToThePlanetOfTheOtherPortal) {
  ASSERT_EQ(w.scene.level->portalSet.size(), 2u);
  GameObject* entry = w.scene.level->portalSet[0].get();
  GameObject* exit = w.scene.level->portalSet[1].get();
  const Planet* exitPlanet = PlayerManager::PlanetOf(exit->transform().parent()->gameObject());
  const glm::vec2 at = Flat(entry->transform().position());
  const glm::vec2 side = glm::normalize(glm::vec2(at.x > 0.0f ? 1.0f : -1.0f, 0.0f));
  const BotForecast::Result r = AimAt(at, side);
  EXPECT_EQ(r.redirects, 1);
  ASSERT_EQ(r.outcome, BotForecast::Outcome::Capture);
  EXPECT_EQ(r.targetIndex, exitPlanet->_index);
  EXPECT_GT(r.seconds, 0.8f);  // the jump itself takes 0.8 s
}

TEST_F(BotForecastTest, ABouncyPlanetThrowsTheShipOnToTheNextPlanet) {
  BouncyPlanet* bouncy = First<BouncyPlanet>([](BouncyPlanet&) { return true; });
  ASSERT_NE(bouncy, nullptr);
  const glm::vec2 at = Flat(bouncy->bouncyPlanet->transform().position());
  const Planet* owner = PlayerManager::PlanetOf(bouncy->gameObject());
  // From the side away from the chain's axis, where the body sticks out.
  const glm::vec2 side = glm::normalize(at - Flat(owner->transform().position()));
  const BotForecast::Result r = AimAt(at, glm::vec2(side.x > 0.0f ? 1.0f : -1.0f, 0.0f), 0.9f);
  EXPECT_EQ(r.redirects, 1);
  ASSERT_EQ(r.outcome, BotForecast::Outcome::Capture);
  EXPECT_EQ(r.targetIndex, owner->_index + 1);
}

TEST_F(BotForecastTest, ARewardPointRunsTheZoneAndSendsTheShipToItsPlanet) {
  RewardZone* zone = First<RewardZone>([](RewardZone& z) { return !z.rewardObjectList.empty(); });
  ASSERT_NE(zone, nullptr);
  const Planet* planet = PlayerManager::PlanetOf(zone->transform().parent()->gameObject());
  const glm::vec2 at = Flat(zone->rewardObjectList.front()->transform().position());
  const BotForecast::Result r = AimAt(
      at, glm::vec2(at.x > Flat(planet->transform().position()).x ? 1.0f : -1.0f, 0.0f), 0.8f);
  EXPECT_EQ(r.redirects, 1);
  ASSERT_EQ(r.outcome, BotForecast::Outcome::Capture);
  EXPECT_EQ(r.target, planet);
  // The run visits every point and comes back: 0.15 s per move.
  EXPECT_GT(r.seconds, 0.15f * static_cast<float>(zone->rewardObjectList.size() + 1));
}

TEST_F(BotForecastTest, AMeteorOrABodyInThePathLosesTheShip) {
  PlanetAssesory* meteor = First<PlanetAssesory>(
      [](PlanetAssesory& a) { return a.assesoryType == AssesoryType::MovingMeteror; });
  ASSERT_NE(meteor, nullptr);
  const Planet* planet = PlayerManager::PlanetOf(meteor->gameObject());
  GameObject* rock = meteor->transform().Find(PlanetAssesory::kMeteorName)->gameObject();
  // Launched from inside the field, just beside the rock, straight across its orbit.
  const glm::vec2 centre = Flat(planet->transform().position());
  const glm::vec2 out = glm::normalize(Flat(rock->transform().position()) - centre);
  BotForecast::Launch l;
  l.from = Flat(rock->transform().position()) - out * 0.5f;
  l.direction = out;
  l.speed = 7.5f;
  l.fuel = l.fuelFull = 1.2f;
  l.leaving = planet;
  EXPECT_EQ(forecast.Flight(l, 0.3f).outcome, BotForecast::Outcome::Crash);

  // A body: aimed at the centre of a planet from well outside its field, the field catches
  // the ship first — so from inside the field, towards the body.
  l.from = centre + glm::vec2(0.0f, planet->TriggerRadius() * 0.8f);
  l.direction = glm::vec2(0.0f, -1.0f);
  EXPECT_EQ(forecast.Flight(l, 0.3f).outcome, BotForecast::Outcome::Crash);
}

TEST_F(BotForecastTest, EmptySpaceRunsOutOfFuelAndAFieldCatches) {
  BotForecast::Launch l;
  l.from = glm::vec2(-60.0f, 0.0f);
  l.direction = glm::vec2(-1.0f, 0.0f);
  l.speed = 7.5f;
  l.fuel = l.fuelFull = 1.2f;
  const BotForecast::Result lost = forecast.Flight(l, 0.3f);
  EXPECT_EQ(lost.outcome, BotForecast::Outcome::OutOfFuel);
  EXPECT_NEAR(lost.seconds, 1.2f, 1e-4f);

  // The highest planet with nothing dangerous about it.
  const Planet* last = nullptr;
  for (const Ref<Planet>& p : w.scene.level->planetList) {
    if (!p->hasObstacle && !p->hasLightningObstacle && !p->isPowerUp) last = p.get();
  }
  ASSERT_NE(last, nullptr);
  const BotForecast::Result caught =
      AimAt(Flat(last->transform().position()), kFromAbove, last->TriggerRadius() + 1.0f);
  ASSERT_EQ(caught.outcome, BotForecast::Outcome::Capture);
  EXPECT_EQ(caught.target, last);
  EXPECT_NEAR(caught.depth, last->TriggerRadius() + 0.19f, 1e-3f);  // straight at the centre
}

}  // namespace
}  // namespace zv::test
