// The behaviours of the level's objects: planets (spin, flags, flash), meteors, the bouncy
// planet and the reward zone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/tween/tween.h"
#include "game/level/bouncy_planet.h"
#include "game/level/level_fixture.h"
#include "game/level/planet_assesory.h"
#include "game/level/reward_zone.h"

namespace zv::test {
namespace {

// glm's quaternion constructor takes w first, so this is the identity and not a half turn about x.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Angle of a transform's +y about z, degrees in (-180, 180].
float Heading(const Transform& t) {
  // The swapped, negated arguments put zero at +y and make anticlockwise positive: an up axis of
  // (1, 0), a quarter turn clockwise, gives atan2(-1, 0) = -90 degrees.
  const glm::vec3 up = t.up();
  return glm::degrees(std::atan2(-up.x, up.y));
}

// Copies a template into the scene unturned. Start code of the copy runs in the next frame, so
// many tests run 1/60 s before they read what it sets up.
GameObject* Place(LevelScene& s, GameObject* original, const glm::vec3& at,
                  Transform* parent = nullptr) {
  return s.engine.scene().Instantiate(original, at, kNoTurn, parent);
}

// ---- Planet ----------------------------------------------------------------------------------

struct SpinCase {
  // Three seconds divided by this is the time of one full turn: 2.0 gives 1.5 s, 0.5 gives 6 s.
  float speed;
  bool right;
};

// Each case follows a full turn through a quarter, a half and the end, so a wrong direction, a
// wrong speed or a wrong end angle each shows at one of the stops.
class CaptureSpin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(CaptureSpin, OneTurnTakesThreeSecondsOverTheSpinSpeed) {
  LevelScene s;
  Planet* p = Place(s, s.templates.planets[0], {0, 0, 0})->GetComponent<Planet>();
  // Has to be written before the first frame, because the start code copies it into planetData;
  // the assertion below confirms that the spin will use it.
  p->_speed = GetParam().speed;
  s.Run(1.0f / 60.0f);  // starts: planetData takes _speed
  ASSERT_FLOAT_EQ(p->planetData.spinSpeed, GetParam().speed);
  GetParam().right ? p->ColliderTurnRight() : p->ColliderTurnLeft();
  // At speed 2 a turn takes 1.5 s, which is 4 degrees a frame, so the tolerance below comes to 4.5
  // degrees. That also covers Run's rounding to whole frames: a quarter turn of 0.375 s is 22.5
  // frames and runs as 23.
  const float turn = 3.0f / GetParam().speed;
  const Transform& field = p->inGravityCollider->transform();
  // The tween may start one frame after the call: allow one frame of turning.
  const float tolerance = 360.0f / turn / 60.0f + 0.5f;
  s.Run(turn * 0.25f);
  // A quarter turn: clockwise (right) ends at -90 degrees, anticlockwise at +90.
  EXPECT_NEAR(Heading(field), GetParam().right ? -90.0f : 90.0f, tolerance);
  s.Run(turn * 0.25f);
  // Half a turn may read as just under +180 or just over -180, depending on the side it is reached
  // from, so the sign is dropped.
  EXPECT_NEAR(std::fabs(Heading(field)), 180.0f, tolerance);
  s.Run(turn * 0.5f);
  EXPECT_NEAR(Heading(field), 0.0f, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CaptureSpin,
                         ::testing::Values(SpinCase{1.0f, true}, SpinCase{2.0f, true},
                                           SpinCase{2.0f, false}, SpinCase{0.5f, false}),
                         [](const auto& info) {
                           // Test names may not hold a decimal point, so the speed is written in
                           // tenths: 0.5 to the left becomes LeftSpeed5.
                           return std::string(info.param.right ? "Right" : "Left") + "Speed" +
                                  std::to_string(static_cast<int>(info.param.speed * 10));
                         });

TEST(Planet, ANewCaptureReplacesTheRunningSpin) {
  LevelScene s;
  Planet* p = Place(s, s.templates.planets[0], {0, 0, 0})->GetComponent<Planet>();
  s.Run(1.0f / 60.0f);
  p->ColliderTurnRight();
  s.Run(0.75f);  // a quarter turn clockwise: -90
  // The new spin has to start from the heading the old one has reached: from -90 a quarter turn
  // anticlockwise ends at 0, while a start from the unturned pose would end near +90. At 2 degrees
  // a frame, the tolerance of 4 allows one late frame for each of the two spins.
  p->ColliderTurnLeft();
  s.Run(0.75f);  // a quarter turn back
  EXPECT_NEAR(Heading(p->inGravityCollider->transform()), 0.0f, 4.0f);
}

// A template refers to its own children, and each copy must refer to its own instead, or turning
// one planet's field would turn the template's. No frame runs before the checks, so the copying
// itself has to redirect the references.
TEST(Planet, CopiesPointAtTheirOwnChildren) {
  LevelScene s;
  GameObject* o = Place(s, s.templates.planets[1], {5, 5, 0});
  Planet* p = o->GetComponent<Planet>();
  ASSERT_TRUE(p->inGravityCollider);
  EXPECT_EQ(p->inGravityCollider->gameObject()->transform().parent(), &o->transform());
  EXPECT_EQ(p->inGravityCollider->gameObject()->tag(), "GravityCollider");
  ASSERT_TRUE(p->flash);
  EXPECT_EQ(p->flash->transform().parent(), &o->transform());
  // Child 0 is the gravity field: the meteors copy its scale.
  EXPECT_EQ(o->transform().GetChild(0), &p->inGravityCollider->transform());
}

TEST(Planet, OnlyThePowerUpPlanetFindsItsChargingEffect) {
  LevelScene s;
  Planet* ordinary = Place(s, s.templates.planets[0], {0, 0, 0})->GetComponent<Planet>();
  GameObject* pu = Place(s, s.templates.powerUp, {9, 0, 0});
  Planet* powerUp = pu->GetComponent<Planet>();
  s.Run(1.0f / 60.0f);
  EXPECT_FALSE(ordinary->chargingEffect);
  ASSERT_TRUE(powerUp->chargingEffect);
  // Comparing addresses shows that the effect is the copy's own child and not the one under the
  // template.
  EXPECT_EQ(&powerUp->chargingEffect->transform(), pu->transform().GetChild(1));
  EXPECT_FALSE(powerUp->chargingEffect->activeSelf());  // off until the ship lands
}

TEST(Planet, TheLandingFlashSwellsAndFadesBackToNothing) {
  LevelScene s;
  Planet* p = Place(s, s.templates.planets[2], {0, 0, 0})->GetComponent<Planet>();
  s.Run(1.0f / 60.0f);
  ASSERT_TRUE(p->flash);
  // At rest the flash has scale zero, so it is present in the scene but has no size to be seen.
  EXPECT_EQ(p->flash->transform().localScale(), glm::vec3(0.0f));
  p->ContactFlash();
  s.Run(0.2f);
  EXPECT_GT(p->flash->transform().localScale().x, 0.5f);
  // By now 0.7 s have passed since the landing, enough for both the swelling and the fading.
  s.Run(0.5f);
  EXPECT_NEAR(p->flash->transform().localScale().x, 0.0f, 1e-4f);
  p->ContactFlash();  // it plays again on the next landing
  s.Run(0.2f);
  EXPECT_GT(p->flash->transform().localScale().x, 0.5f);
}

// ---- meteors ---------------------------------------------------------------------------------

TEST(MovingMeteor, TurnsBetween40And80DegreesPerSecondEitherWay) {
  LevelScene s;
  Planet* host = Place(s, s.templates.planets[1], {0, 0, 0})->GetComponent<Planet>();
  std::set<int> directions;
  std::vector<PlanetAssesory*> meteors;
  // Seeded before the meteors are placed, so their random speeds and directions are the same in
  // each run. Forty of them are enough for both directions to turn up.
  Random::InitState(5);
  for (int i = 0; i < 40; ++i) {
    meteors.push_back(Place(s, s.templates.meteor, {0, 0, 0}, &host->transform())
                          ->GetComponent<PlanetAssesory>());
  }
  s.Run(1.0f / 60.0f);
  for (PlanetAssesory* m : meteors) {
    EXPECT_GE(m->speed, 40.0f);
    EXPECT_LE(m->speed, 80.0f);
    directions.insert(m->direction);
    // The meteor's orbit matches its planet's size: it took the gravity field's scale.
    EXPECT_EQ(m->transform().localScale(), host->inGravityCollider->transform().localScale());
  }
  EXPECT_EQ(directions, (std::set<int>{-1, 1}));
  // Its turn runs at its own speed.
  PlanetAssesory* m = meteors.front();
  // The frame already run may have turned the meteor, so the turn is measured from the present
  // heading and not from zero.
  const float start = Heading(m->transform());
  s.Run(0.5f);
  // remainder folds the difference into -180 to 180, so crossing the half-turn mark does no harm:
  // from 170 to -160 is -330, which becomes 30. The true turn is at most 40 degrees here, so the
  // folded value is unambiguous.
  const float turned = std::fabs(std::remainder(Heading(m->transform()) - start, 360.0f));
  EXPECT_NEAR(turned, m->speed * 0.5f, 2.0f);
}

TEST(LightningMeteor, StandsStillUnlessToldToTurnAt20DegreesPerSecond) {
  LevelScene s;
  Planet* host = Place(s, s.templates.planets[0], {0, 0, 0})->GetComponent<Planet>();
  auto* still = Place(s, s.templates.lightningMeteor, {0, 0, 0}, &host->transform())
                    ->GetComponent<PlanetAssesory>();
  auto* turning = Place(s, s.templates.lightningMeteor, {0, 0, 0}, &host->transform())
                      ->GetComponent<PlanetAssesory>();
  s.Run(1.0f / 60.0f);
  turning->RotateLightningMeteror();
  still->InitTheAssesory();  // does nothing for a lightning meteor
  // Lets the turn get under way before the start heading is read. One frame at 20 degrees per
  // second is a third of a degree, which leaves little room in the tolerance of 0.5 for a late
  // start.
  s.Run(1.0f / 60.0f);
  const float a0 = Heading(turning->transform());
  s.Run(1.0f);
  EXPECT_NEAR(std::fabs(std::remainder(Heading(turning->transform()) - a0, 360.0f)), 20.0f, 0.5f);
  EXPECT_FLOAT_EQ(turning->speed, 20.0f);
  EXPECT_NEAR(Heading(still->transform()), 0.0f, 1e-3f);
}

// ---- bouncy planet ---------------------------------------------------------------------------

TEST(BouncyPlanet, StaysInPlaceWhenItsPlanetMoves) {
  LevelScene s;
  GameObject* host = Place(s, s.templates.planets[0], {0, 0, 0});
  auto* bouncy = Place(s, s.templates.bouncyPlanet, {1, 2, 0}, &host->transform())
                     ->GetComponent<BouncyPlanet>();
  s.Run(1.0f / 60.0f);
  // A child moves along with its parent at once, which would put the bouncy planet at (4, 2). The
  // frame that follows gives it the chance to return to (1, 2).
  host->transform().SetPosition({3, 0, 0});
  s.Run(1.0f / 60.0f);
  const glm::vec3 at = bouncy->transform().position();
  EXPECT_NEAR(at.x, 1.0f, 1e-4f);
  EXPECT_NEAR(at.y, 2.0f, 1e-4f);
}

TEST(BouncyPlanet, InitPlanetPutsTheBodyOnEitherSide) {
  LevelScene s;
  auto* a = Place(s, s.templates.bouncyPlanet, {0, 0, 0})->GetComponent<BouncyPlanet>();
  auto* b = Place(s, s.templates.bouncyPlanet, {0, 0, 0})->GetComponent<BouncyPlanet>();
  // Called before any frame has run, so InitPlanet must work on a copy whose start code has not
  // run yet.
  a->InitPlanet(6.0f, false);
  b->InitPlanet(6.0f, true);
  EXPECT_EQ(a->bouncyPlanet->transform().localPosition(), glm::vec3(6, 0, 0));
  EXPECT_EQ(b->bouncyPlanet->transform().localPosition(), glm::vec3(-6, 0, 0));
  // Reversed: turned half round x, so its up axis points down.
  EXPECT_NEAR((b->bouncyPlanet->transform().localRotation() * glm::vec3(0, 1, 0)).y, -1.0f, 1e-4f);
  EXPECT_EQ(b->bouncyPlanet->tag(), "BouncyPlanet");
}

TEST(BouncyPlanet, TheRingPulsesAndComesBackEvenWhenHitTwice) {
  LevelScene s;
  auto* b = Place(s, s.templates.bouncyPlanet, {0, 0, 0})->GetComponent<BouncyPlanet>();
  s.Run(1.0f / 60.0f);
  // The size at rest is read from the copy, so the test holds for whatever ring scale the template
  // has.
  const glm::vec3 rest = b->ring->transform().localScale();
  b->PulseRing();
  s.Run(0.2f);
  EXPECT_NEAR(b->ring->transform().localScale().x, rest.x + 0.3f, 0.02f);
  b->PulseRing();  // hit again while swollen
  s.Run(0.5f);
  // A second pulse that took the swollen scale as its base would settle near rest.x + 0.3, and the
  // ring would grow with further hits.
  EXPECT_NEAR(b->ring->transform().localScale().x, rest.x, 1e-4f);
}

// ---- reward zone -----------------------------------------------------------------------------

TEST(RewardZone, ReadsItsWaypointsAfterTurningAndFillsEverySpotWithOneType) {
  LevelScene s;
  GameObject* host = Place(s, s.templates.planets[0], {0, 0, 0});
  std::set<std::string> typesSeen;
  // The type of pickup is drawn at random, so a dozen seeds are tried, and the set outside the
  // loop gathers the types seen over all rounds.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Random::InitState(seed);
    // Without this, the log line of an earlier round could satisfy the check for this round's
    // message.
    Log::ClearRecent();
    GameObject* zoneObject = Place(s, s.templates.rewardZones[0], {4, 1, 0}, &host->transform());
    auto* zone = zoneObject->GetComponent<RewardZone>();
    s.Run(1.0f / 60.0f);
    ASSERT_EQ(zone->positionList.size(), zone->rewardObjectList.size());
    for (size_t i = 0; i < zone->positionList.size(); ++i) {
      const glm::vec3 now = zone->rewardObjectList[i]->transform().position();
      // Both are world positions. Waypoints recorded before the zone took its random tilt would
      // lie away from the turned spots and fail here.
      EXPECT_NEAR(glm::length(zone->positionList[i] - now), 0.0f, 1e-4f);
    }
    EXPECT_LE(std::fabs(Heading(zoneObject->transform())), 45.0f + 1e-3f);
    // One pickup per spot, all diamonds or all energy.
    std::set<std::string> tags;
    size_t pickups = 0;
    for (Transform* child : zoneObject->transform().children()) {
      const std::string& tag = child->gameObject()->tag();
      if (tag == "Coin" || tag == "Energy") {
        tags.insert(tag);
        ++pickups;
      }
    }
    EXPECT_EQ(pickups, zone->generatedRewardObjectList.size());
    // A size of exactly one rules out a mixed zone and also an empty one, whose set would have no
    // tag at all.
    EXPECT_EQ(tags.size(), 1u);
    typesSeen.insert(tags.begin(), tags.end());
    EXPECT_TRUE(Log::Contains("RewardZone Generated!"));
    // It hangs under its planet but stays put when the planet moves.
    const glm::vec3 at = zoneObject->transform().position();
    host->transform().Translate({0.5f, 0, 0});
    s.Run(1.0f / 60.0f);
    EXPECT_NEAR(glm::length(zoneObject->transform().position() - at), 0.0f, 1e-4f);
    // Takes the zone away so that the next round starts without it; the host stays, half a unit
    // further along x each time.
    s.engine.scene().Destroy(zoneObject);
  }
  // Each zone holds one type, so seeing both here shows that the choice really varies with the
  // seed.
  EXPECT_EQ(typesSeen, (std::set<std::string>{"Coin", "Energy"}));
}

}  // namespace
}  // namespace zv::test
