// Contact handling: capture into orbit and its direction, the combo window and the launch
// bonus, pass-over and go-back counting, crashes and what boost mode ignores, the win, the
// tutorial hint, throws towards planets and portals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/level/planet_assesory.h"
#include "player_world.h"

namespace zv::test {
namespace {

// ---- capture --------------------------------------------------------------------------------

struct SenseCase {
  const char* name;
  glm::vec3 planet;  // planet centre; the ship starts at the origin
  glm::vec3 velocity;
  // True means clockwise, which is expected when the planet lies to the right of the direction of
  // flight. The z of velocity x planet gives it: for velocity (0, 7.5) and planet (0.6, 3) it is
  // -4.5, negative, so right. Zero, the head-on case, counts as left.
  bool turnRight;
};

class OrbitSense : public ::testing::TestWithParam<SenseCase> {};

TEST_P(OrbitSense, FollowsTheWayTheShipMovesAboutThePlanet) {
  const SenseCase& c = GetParam();
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  Planet* p = w.AddPlanet(0, c.planet);
  w.Fly(glm::vec3(0.0f), c.velocity);
  ASSERT_TRUE(w.RunUntil([&] { return w.player->inGravityEffect; }, 1.0));
  EXPECT_EQ(w.player->turnRight, c.turnRight);
  EXPECT_EQ(w.player->currentPlanet.get(), w.field(0));
  // Capture makes the ship a child of the field, so the field's spin is what carries it round the
  // planet.
  EXPECT_EQ(w.ship().transform().parent(), &w.field(0)->transform());
  // The combo window is 3 / spin speed, so three seconds stand for a spin speed of 1.
  EXPECT_NEAR(w.player->xpBonusTimerThreadhold, 3.0f, 1e-6f);

  // The field spins the same way: clockwise turns its x axis below the horizontal.
  w.Run(0.5);
  // The sign of y shows the sense of the spin just for the first half turn, after which it flips,
  // so the run before this line has to stay short.
  const glm::vec3 axis = p->inGravityCollider->transform().rotation() * glm::vec3(1, 0, 0);
  EXPECT_EQ(axis.y < 0.0f, c.turnRight) << "field axis y " << axis.y;
}

INSTANTIATE_TEST_SUITE_P(
    Approaches, OrbitSense,
    ::testing::Values(SenseCase{"UpWithThePlanetToTheRight", {0.6f, 3.0f, 0}, {0, 7.5f, 0}, true},
                      SenseCase{"UpWithThePlanetToTheLeft", {-0.6f, 3.0f, 0}, {0, 7.5f, 0}, false},
                      SenseCase{"HeadOnTurnsLeft", {0.0f, 3.0f, 0}, {0, 7.5f, 0}, false},
                      SenseCase{"RightWithThePlanetBelow", {3.0f, -0.6f, 0}, {7.5f, 0, 0}, true},
                      SenseCase{
                          "DownWithThePlanetToTheLeft", {0.6f, -3.0f, 0}, {0, -7.5f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Capture, FreshPlanetPaysOnceAndARevisitBreaksTheCombo) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddChain(2, glm::vec3(0.0f, 0.0f, 0.0f), 4.0f);
  w.player->comboCount = 3;
  // Put one unit below the centre with no speed, the ship is already inside the field, so two
  // frames are enough for the capture.
  w.Fly(w.planet(0).transform().position() - glm::vec3(0, 1.0f, 0), glm::vec3(0));
  w.Frames(2);
  ASSERT_TRUE(w.player->inGravityEffect);
  EXPECT_EQ(w.record().currentXP, 2);
  EXPECT_EQ(w.record().visitedPlanets, 1);
  // Capturing a planet for the first time leaves the combo alone; it is a launch in time that
  // raises it.
  EXPECT_EQ(w.player->comboCount, 3);
  EXPECT_FALSE(w.planet(0).hasXP);

  w.Fly(w.planet(1).transform().position() - glm::vec3(0, 1.0f, 0), glm::vec3(0));
  w.Frames(2);
  w.Fly(w.planet(0).transform().position() - glm::vec3(0, 1.0f, 0), glm::vec3(0));
  // Set again after the capture by planet 1, so that the zero below can come from nothing but the
  // return to planet 0.
  w.player->comboCount = 3;
  w.Frames(2);
  ASSERT_EQ(w.player->currentPlanet.get(), w.field(0));
  EXPECT_EQ(w.player->comboCount, 0);
  EXPECT_EQ(w.record().currentXP, 4);  // planet 1 paid, planet 0 not again
  EXPECT_EQ(w.record().visitedPlanets, 2);
}

TEST(Capture, AShipCaughtAtTheVeryEdgeOfAFieldIsHeldAndPulledIn) {
  // Flying straight up past a planet: the furthest side offset at which the field still
  // catches the ship is a graze, in the field for a single step.
  auto caughtAt = [](float x, bool* held) {
    // Each try gets a world of its own, so one flight cannot affect the next. The search passes
    // null for held and so skips the extra second of orbiting.
    PlayerWorld w;
    w.StartLevel();
    w.game->levelStart = false;
    Planet* p = w.AddPlanet(0, glm::vec3(0.0f));
    w.Fly(glm::vec3(x, -4.0f, 0.0f), glm::vec3(0.0f, 7.5f, 0.0f));
    // 1.2 seconds at 7.5 units per second cover 9 units, from y = -4 to y = 5, so a ship that is
    // not caught has passed the planet completely.
    const bool caught = w.RunUntil([&] { return w.player->inGravityEffect; }, 1.2);
    if (caught && held) {
      w.Run(1.0);
      const glm::vec3 d = w.ship().transform().position() - p->transform().position();
      // Still at the field's edge (the pull is slow out there), not flown off.
      *held = w.player->inGravityEffect && glm::length(d) < p->TriggerRadius() + 0.3f;
    }
    return caught;
  };
  // The search keeps one rule: at offset in the ship is caught, at offset out it is not. The two
  // asserts establish it before the first halving.
  float in = 0.0f, out = 5.0f;
  ASSERT_TRUE(caughtAt(in, nullptr));
  ASSERT_FALSE(caughtAt(out, nullptr));
  // Each round moves whichever end matches the result at the middle. After 24 halvings the gap is
  // 5 / 2^24, about 3e-7, so in is a catch at the very edge.
  for (int i = 0; i < 24; ++i) {
    const float mid = 0.5f * (in + out);
    (caughtAt(mid, nullptr) ? in : out) = mid;
  }
  bool held = false;
  // The same flight as the last successful try, now repeated with held set so that the orbit after
  // the capture is watched too.
  ASSERT_TRUE(caughtAt(in, &held));
  EXPECT_TRUE(held) << "caught at side offset " << in << " and flown off";
}

TEST(Capture, OnlyTheFieldHoldingTheShipPullsIt) {
  // Two overlapping fields: caught by the lower planet while still inside the upper planet's
  // field, the ship must sink towards the lower planet, not be dragged towards the other one.
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddPlanet(0, glm::vec3(0.0f, 0.0f, 0.0f));
  w.AddPlanet(1, glm::vec3(0.0f, 2.5f, 0.0f));
  // 0.85 from the centre of planet 1 but 1.65 from that of planet 0.
  w.Fly(glm::vec3(0.0f, 1.65f, 0.0f), glm::vec3(0.0f));  // inside field 1 only
  w.Frames(2);
  ASSERT_EQ(w.player->currentPlanet.get(), w.field(1));
  // 1.2 from planet 0 and 1.3 from planet 1, so the distances to the two centres are almost equal
  // and a stray pull from the upper field would show clearly.
  w.Fly(glm::vec3(0.0f, 1.2f, 0.0f), glm::vec3(0.0f, -0.1f, 0.0f));  // now in both
  w.Frames(2);
  ASSERT_EQ(w.player->currentPlanet.get(), w.field(0));
  w.Frames(3);
  // Planet 0 lies below the ship and planet 1 above it, so the sign of the vertical speed tells
  // which of them is pulling.
  EXPECT_LT(w.body().velocity.y, 0.0f) << "pulled towards the planet it does not orbit";
}

// ---- combo window and launch bonus ------------------------------------------------------------

struct ComboCase {
  const char* name;
  float speed;         // the planet's spin speed: window = 3 / speed
  float orbitSeconds;  // time from the capture to the launch
  // Speed 1 gives a window of 3 s, with 2.85 inside and 3.1 outside; speed 2 gives 1.5 s, with 1.4
  // inside and 1.6 outside.
  bool inTime;
};

class ComboWindow : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboWindow, ALaunchWithinOneTurnAddsToTheComboAndPaysABonus) {
  const ComboCase& c = GetParam();
  PlayerWorld w;
  w.StartLevel();
  // The planet is right above the ship because the first press sends it straight up. Unlike most
  // tests here, this one flies by real presses and leaves levelStart as the level start set it.
  w.AddPlanet(0, w.shipPosition() + glm::vec3(0.0f, 3.5f, 0.0f), c.speed);
  w.player->OnClickPlayTouchButton();  // resets the combo, as every first press does
  ASSERT_TRUE(w.RunUntil([&] { return w.player->inGravityEffect; }, 1.0));
  // This has to come after the first press, which clears the combo, and before the window ends.
  w.player->comboCount = 4;  // as if the run had built a combo on earlier planets
  const int xpAfterCapture = w.record().currentXP;
  EXPECT_EQ(xpAfterCapture, 2);

  w.Run(c.orbitSeconds);
  // A window that has passed breaks the combo while the ship still orbits.
  EXPECT_EQ(w.player->comboCount, c.inTime ? 4 : 0);
  w.player->OnClickPlayTouchButton();
  EXPECT_FALSE(w.player->inGravityEffect);
  EXPECT_EQ(w.player->comboCount, c.inTime ? 5 : 0);
  // The 2 here is the launch bonus, separate from the 2 already paid for the capture; a late
  // launch pays nothing.
  EXPECT_EQ(w.record().currentXP, xpAfterCapture + (c.inTime ? 2 : 0));
  // The launch clears the timer in both outcomes, so time spent at this planet does not count
  // against the next one.
  EXPECT_EQ(w.player->bonusXPTimer, 0.0f);
  // The 4 written straight into comboCount was not recorded as a best, so a late launch leaves the
  // record at 0 while one in time records 5.
  EXPECT_EQ(w.record().highestCombo, c.inTime ? 5 : 0);
  EXPECT_EQ(w.counters().combos, c.inTime ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, ComboWindow,
                         ::testing::Values(ComboCase{"Speed1Early", 1.0f, 2.85f, true},
                                           ComboCase{"Speed1Late", 1.0f, 3.1f, false},
                                           ComboCase{"Speed2Early", 2.0f, 1.4f, true},
                                           ComboCase{"Speed2Late", 2.0f, 1.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComboWindow, InBoostModeOrOutsidePlayTheWindowDoesNotBreakTheCombo) {
  for (bool boost : {true, false}) {
    PlayerWorld w;
    w.StartLevel();
    w.game->levelStart = false;
    w.AddPlanet(0, glm::vec3(0.0f, 3.0f, 0.0f), 2.0f);
    w.Fly(glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(0.0f));
    w.Frames(2);
    ASSERT_TRUE(w.player->inGravityEffect);
    w.player->comboCount = 4;
    // Switched on after the capture, because a ship in boost mode ignores gravity fields and would
    // not be caught at all.
    if (boost) {
      w.player->boostMode = true;
    } else {
      Utility::gameStage = GameStage::Stop;
    }
    // Spin speed 2 gives a window of 1.5 s, so two seconds run well past it and would break the
    // combo in normal play.
    w.Run(2.0);
    EXPECT_EQ(w.player->comboCount, 4) << (boost ? "boost" : "stop");
  }
}

// ---- pass-over and go-back counting -----------------------------------------------------------

TEST(CaptureCounting, ZeroThreeTwoOneTwoZero) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddChain(4, glm::vec3(0.0f, 0.0f, 0.0f), 4.0f);
  // The counter values are running totals expected after the capture, not what that one capture
  // adds.
  struct Step {
    int planet;
    int passOver, goBack;
    bool continueCount;
  };
  // From 0 to 3 skips planets and counts one pass-over, however many were skipped. Then 2 and 1
  // are two steps back. Moving forward to 2 again turns the counting off, and the step back to 0
  // adds nothing but turns it on again.
  const Step steps[] = {{0, 0, 0, true}, {3, 1, 0, true},  {2, 1, 1, true},
                        {1, 1, 2, true}, {2, 1, 2, false}, {0, 1, 2, true}};
  for (const Step& s : steps) {
    // Placing the ship by hand inside each field sets the order of captures without depending on
    // launches and flight paths.
    w.Fly(w.planet(static_cast<size_t>(s.planet)).transform().position() - glm::vec3(0, 1, 0),
          glm::vec3(0.0f));
    w.Frames(2);
    ASSERT_EQ(w.player->currentPlanet.get(), w.field(static_cast<size_t>(s.planet)));
    SCOPED_TRACE("capture by planet " + std::to_string(s.planet));
    EXPECT_EQ(w.counters().passOver, s.passOver);
    EXPECT_EQ(w.counters().goBack, s.goBack);
    EXPECT_EQ(w.player->continueCount, s.continueCount);
    EXPECT_EQ(w.player->tempIndex, s.planet);
  }

  // A level start arms the counting again and clears the counters.
  w.StartLevel();
  EXPECT_EQ(w.counters().goBack, 0);
  EXPECT_EQ(w.player->tempIndex, 0);
  EXPECT_TRUE(w.player->continueCount);
}

// ---- crashes, boost mode and the win ------------------------------------------------------------

struct CrashCase {
  const char* name;
  const char* tag;
  bool boostMode;
  bool crashes;
};

class Crash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(Crash, PlanetBodiesAndMeteorsDestroyTheShipOutsideBoostMode) {
  const CrashCase& c = GetParam();
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  // Set before the flight starts, so the flag already holds when the ship touches the volume.
  w.player->boostMode = c.boostMode;
  w.AddVolume(c.tag, glm::vec3(0.0f, 1.0f, 0.0f));
  w.Fly(glm::vec3(0.0f), glm::vec3(0.0f, 7.5f, 0.0f));
  // 0.3 s at 7.5 units per second cover 2.25 units, so the ship reaches the volume at y = 1 and,
  // if it is not destroyed, flies on through it.
  w.Run(0.3);
  // A crash switches the ship's collider off, so a disabled box stands for a destroyed ship here.
  EXPECT_EQ(!w.box().enabled(), c.crashes);
  EXPECT_EQ(w.effects->callCount(VisualEffectManager::kPlayerExplode), c.crashes ? 1 : 0);
  EXPECT_EQ(Utility::gameStage, c.crashes ? GameStage::Stop : GameStage::Play);
}

INSTANTIATE_TEST_SUITE_P(Tags, Crash,
                         ::testing::Values(CrashCase{"PlanetBody", "Planet", false, true},
                                           CrashCase{"Meteor", "PlanetMeteor", false, true},
                                           CrashCase{"PlanetBodyInBoost", "Planet", true, false},
                                           CrashCase{"MeteorInBoost", "PlanetMeteor", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Crash, BoostModeIgnoresGravityFields) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.player->boostMode = true;
  w.AddPlanet(0, glm::vec3(0.0f, 3.0f, 0.0f));
  w.Fly(glm::vec3(0.0f), glm::vec3(0.0f, 7.5f, 0.0f));
  // The ship ends up 0.75 below the planet's centre, closer than the one unit at which other tests
  // here are caught, so it is surely inside the field.
  w.Run(0.3);
  EXPECT_FALSE(w.player->inGravityEffect);
  // A capture would have made the field the ship's parent; having none shows that the ship was
  // left alone.
  EXPECT_EQ(w.ship().transform().parent(), nullptr);
}

struct WinCase {
  const char* name;
  int level;
  bool boostMode;
  glm::vec3 velocity;  // right after the win
  bool skinShown;
};

class Win : public ::testing::TestWithParam<WinCase> {};

TEST_P(Win, TheEndingAreaCoreWinsEvenInBoostMode) {
  const WinCase& c = GetParam();
  PlayerWorld w;
  w.level->currentLevel = c.level;
  w.StartLevel(true);
  w.game->levelStart = false;
  w.player->boostMode = c.boostMode;
  // The template object itself is moved into place here, not a copy of it.
  GameObject* ending = w.templates.endingArea;
  ending->transform().SetPosition(glm::vec3(0.0f, 4.0f, 0.0f));
  w.Fly(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 7.5f, 0.0f));
  // The ship first meets the ending area's field and wins at its core, so the wait is for the
  // stage to change, with time enough to sink in.
  ASSERT_TRUE(w.RunUntil([&] { return Utility::gameStage == GameStage::Win; }, 3.0));
  EXPECT_FALSE(w.box().enabled());
  EXPECT_EQ(w.body().velocity, c.velocity);
  EXPECT_EQ(w.player->currentPlayerSkin->activeSelf(), c.skinShown);
  // Levels with a remainder of 4 when divided by 5 end in a zone pass. Of the cases here that is
  // level 4, so levels 5 and 6 are checked for the enlarged glow and the visible player elements.
  if (c.level % 5 != 4) {
    EXPECT_EQ(w.player->glowLightDot->transform().localScale(), glm::vec3(2.5f));
    EXPECT_TRUE(w.player->playerElements->activeSelf());
  }
  // The level number goes up by one in all the cases, the zone pass included.
  EXPECT_EQ(w.level->currentLevel, c.level + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Win,
    ::testing::Values(WinCase{"OrdinaryWinShootsUpAt30", 5, false, {0, 30, 0}, false},
                      WinCase{"WinInBoostMode", 6, true, {0, 30, 0}, false},
                      WinCase{"ZonePassLeavesTheShipWhereItIs", 4, false, {0, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- tutorial hint ------------------------------------------------------------------------

TEST(Tutorial, EveryThirdMarkerFreezesTheGameForTheTapHint) {
  PlayerWorld w;
  w.data->settingData.tutorialOn = true;
  w.StartLevel();
  w.game->levelStart = false;
  // The markers stand at y = 1, 2.5 and 4, so at 7.5 units per second the ship meets one about
  // every 0.2 s.
  for (int i = 0; i < 3; ++i) w.AddVolume("TutorialCollider", glm::vec3(0.0f, 1.0f + 1.5f * i, 0));
  w.Fly(glm::vec3(0.0f), glm::vec3(0.0f, 7.5f, 0.0f));
  ASSERT_TRUE(w.RunUntil([&] { return w.player->tutorialCollisionCount == 2; }, 1.0));
  // The first two markers are merely counted; time still runs normally until the third.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  ASSERT_TRUE(w.RunUntil([&] { return Time::timeScale() == 0.0f; }, 1.0));
  // The third marker also sets the count back to zero, so the next group of three starts afresh.
  EXPECT_EQ(w.player->tutorialCollisionCount, 0);

  // The press that answers the hint launches nothing here (flying) but unfreezes the game.
  w.player->OnClickPlayTouchButton();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// ---- throws towards planets -------------------------------------------------------------------

struct ThrowCase {
  const char* name;
  const char* tag;
  // The two tags aim differently: a bouncy planet under planet 0 throws at planet 1, the next one,
  // while an info item under planet 1 throws at planet 1 itself.
  int owner;   // planet the volume hangs under
  int target;  // planet the ship is thrown at
};

class Throw : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(Throw, SendsTheShipAtItsPlanetAt11Point25) {
  const ThrowCase& c = GetParam();
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddPlanet(0, glm::vec3(0.0f, 0.0f, 0.0f));
  w.AddPlanet(1, glm::vec3(3.0f, 6.0f, 0.0f));
  const glm::vec3 at(-3.0f, 3.0f, 0.0f);
  w.AddVolume(c.tag, at, 0.3f, &w.planet(static_cast<size_t>(c.owner)).transform());
  w.Fly(at - glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(7.5f, 0.0f, 0.0f));
  // 8 lies between the approach speed of 7.5 and the throw speed of 11.25, so passing it marks the
  // moment of the throw.
  ASSERT_TRUE(w.RunUntil([&] { return glm::length(w.body().velocity) > 8.0f; }, 0.5));
  // Measured from where the ship is now, which still works a frame after the throw because it
  // flies along the line to the target.
  const glm::vec3 toTarget =
      w.planet(static_cast<size_t>(c.target)).transform().position() - w.shipPosition();
  const glm::vec3 v1 = w.body().velocity;
  EXPECT_NEAR(glm::length(v1), 11.25f, 1e-3f);
  EXPECT_GT(glm::dot(glm::normalize(v1), glm::normalize(toTarget)), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Tags, Throw,
                         ::testing::Values(ThrowCase{"BouncyToTheNextPlanet", "BouncyPlanet", 0, 1},
                                           ThrowCase{"InfoItemToItsOwnPlanet", "Info", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Throw, BouncyPlanetCountsAndInfoItemIsTakenAway) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddPlanet(0, glm::vec3(0.0f, 0.0f, 0.0f));
  w.AddPlanet(1, glm::vec3(0.0f, 8.0f, 0.0f));
  w.AddVolume("BouncyPlanet", glm::vec3(3.0f, 2.0f, 0.0f), 0.3f, &w.planet(0).transform());
  // The reference turns false once its object is destroyed, so it can be tested afterwards, which
  // a plain pointer would not allow.
  const Ref<GameObject> infoRef(
      w.AddVolume("Info", glm::vec3(-3.0f, 2.0f, 0.0f), 0.3f, &w.planet(0).transform()));
  w.Fly(glm::vec3(2.0f, 2.0f, 0.0f), glm::vec3(7.5f, 0.0f, 0.0f));
  w.Run(0.3);
  EXPECT_EQ(w.counters().bouncy, 1);
  // The bouncy planet has just thrown the ship off, so it is put back with a new velocity, on
  // course for the info item on the left.
  w.Fly(glm::vec3(-2.0f, 2.0f, 0.0f), glm::vec3(-7.5f, 0.0f, 0.0f));
  w.Run(0.3);
  EXPECT_EQ(w.counters().finding, 1);
  EXPECT_FALSE(infoRef) << "the info item is destroyed";
  EXPECT_EQ(w.ui->infoImageCount(), 1);
}

TEST(Throw, ABouncyPlanetWithoutANextPlanetLeavesTheShipAlone) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddPlanet(0, glm::vec3(0.0f, 0.0f, 0.0f));
  w.AddVolume("BouncyPlanet", glm::vec3(3.0f, 2.0f, 0.0f), 0.3f, &w.planet(0).transform());
  w.Fly(glm::vec3(2.0f, 2.0f, 0.0f), glm::vec3(7.5f, 0.0f, 0.0f));
  w.Run(0.2);
  // Exact equality shows that touching the volume did not steer or slow the ship; 0.2 s take it
  // from x = 2 to 3.5, across the volume at x = 3. The collider check below rules out a crash as
  // well.
  EXPECT_EQ(w.body().velocity, glm::vec3(7.5f, 0.0f, 0.0f));
  EXPECT_TRUE(w.box().enabled());
}

// ---- portals ------------------------------------------------------------------------------

TEST(Portal, JumpsAfterEightTenthsOfARealSecondTowardsTheExitPlanetWithoutItsMeteor) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  Planet* a = w.AddPlanet(0, glm::vec3(0.0f, 0.0f, 0.0f));
  Planet* b = w.AddPlanet(1, glm::vec3(0.0f, 12.0f, 0.0f));
  GameObject* entry = w.AddVolume("Portal", glm::vec3(3.0f, 2.0f, 0.0f), 0.4f, &a->transform());
  GameObject* exit = w.AddVolume("Portal", glm::vec3(3.0f, 10.0f, 0.0f), 0.4f, &b->transform());
  // The two portals are linked through the level's portalSet: entering one brings the ship out at
  // the other.
  w.level->portalSet = {entry, exit};
  GameObject* meteor = w.engine.scene().Instantiate(w.templates.meteor, &b->transform());
  b->hasObstacle = true;
  w.Frames(1);

  w.Fly(glm::vec3(1.5f, 2.0f, 0.0f), glm::vec3(7.5f, 0.0f, 0.0f));
  // The collider goes off for the length of the jump, so its state marks both the start of the
  // jump and its end.
  ASSERT_TRUE(w.RunUntil([&] { return !w.box().enabled(); }, 0.5));
  EXPECT_FALSE(w.player->canPortal);
  EXPECT_EQ(w.body().velocity, glm::vec3(0.0f));
  // Real time: the jump goes on at time scale 0.
  Time::SetTimeScale(0.0f);
  w.Run(0.75);
  EXPECT_FALSE(w.box().enabled());
  // The ship is already at the exit while it waits; what remains of the 0.8 s is the pause before
  // it is released.
  EXPECT_NEAR(glm::distance(w.shipPosition(), exit->transform().position()), 0.0f, 1e-4f);
  Time::SetTimeScale(1.0f);
  // 0.75 s have gone by, so the release is due about 0.05 s from here and 0.2 s leave room for it.
  ASSERT_TRUE(w.RunUntil([&] { return w.box().enabled(); }, 0.2));
  EXPECT_NEAR(w.player->fuelTimeLeft, w.player->fuelTime, 1e-6f);
  const glm::vec3 toPlanet = glm::normalize(b->transform().position() - w.shipPosition());
  EXPECT_NEAR(glm::length(w.body().velocity), 6.0f, 1e-4f);
  EXPECT_GT(glm::dot(glm::normalize(w.body().velocity), toPlanet), 0.9999f);
  // The exit planet's meteor is switched off, since the ship is sent straight at that planet and
  // could run into it.
  EXPECT_FALSE(meteor->activeSelf());
  EXPECT_EQ(w.effects->callCount(VisualEffectManager::kPortal), 2);

  // The arrival portal does not send the ship back.
  w.Run(0.3);
  // A second jump would keep the collider off for 0.8 s, longer than the 0.3 s just run, so an
  // enabled box means that none has begun.
  EXPECT_TRUE(w.box().enabled());
}

}  // namespace
}  // namespace zv::test
