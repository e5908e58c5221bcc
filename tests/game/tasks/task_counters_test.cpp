// Every task type as a designer adds one to the table: the ship plays the event for real
// (captures, pickups, bounces, a boost, the level clock) and then wins through the ending
// area; the task is met, or not, at that win.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/time.h"
#include "tests/game/player/player_world.h"

namespace zv::test {
namespace {

constexpr float kGap = 4.0f;  // planets of the fixture chain, straight up from the origin
const glm::vec3 kAway{12.0f, 0.0f, 0.0f};  // pickups and the goal lie far from every field

void Capture(PlayerWorld& w, size_t i) {
  w.Fly(w.planet(i).transform().position() - glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));
  w.Frames(2);
  ASSERT_EQ(w.player->currentPlanet.get(), w.field(i)) << "planet " << i;
}

// The ship flies through a pickup volume `tag` (a coin, an XP orb).
void PickUp(PlayerWorld& w, const char* tag, int k) {
  const glm::vec3 at = kAway + glm::vec3(0.0f, 2.0f * static_cast<float>(k), 0.0f);
  w.AddVolume(tag, at);
  w.Fly(at, glm::vec3(0.0f));
  w.Frames(2);
}

// A volume under planet 0 (a bouncy planet, an info item) that the ship flies into.
void Touch(PlayerWorld& w, const char* tag) {
  w.AddVolume(tag, glm::vec3(3.0f, 2.0f, 0.0f), 0.3f, &w.planet(0).transform());
  w.Fly(glm::vec3(2.0f, 2.0f, 0.0f), glm::vec3(7.5f, 0.0f, 0.0f));
  w.Run(0.3);
}

void Boost(PlayerWorld& w) {
  w.Fly(w.planet(1).transform().position() - glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));
  ASSERT_TRUE(w.RunUntil([&] { return w.player->boostMode; }, 2.0));
  ASSERT_TRUE(w.RunUntil([&] { return !w.player->boostMode; }, 5.0));
}

// Seconds of play in orbit (no fuel is spent there), hopping between planets 0 and 2 before
// the pull of either brings the ship down onto it.
void Orbit(PlayerWorld& w, double seconds) {
  for (size_t k = 0; seconds > 0.0; ++k, seconds -= 1.5) {
    Capture(w, k % 2 ? 2 : 0);
    w.Run(std::min(seconds, 1.5));
  }
}

struct CounterCase {
  const char* name;
  TaskType type;
  std::int32_t requirement;
  std::function<void(PlayerWorld&)> play;
  bool met;
};

class TaskCounters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(TaskCounters, TheEventPlayedMeetsTheTaskAtTheWinAsDesigned) {
  const CounterCase& c = GetParam();
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  // Planet 1 is a power-up planet; only the boost case lands on it.
  w.AddChain(4, glm::vec3(0.0f), kGap, /*powerUpIndex=*/1);
  auto task = std::make_shared<TaskData>(7);
  task->taskTpye = c.type;
  task->requirement = c.requirement;
  task->actived = true;
  w.tasks->allTasks = {task};
  w.tasks->activedTasks = {task};
  w.Frames(1);

  c.play(w);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  GameObject* goal = w.templates.endingArea;
  goal->transform().SetPosition(kAway + glm::vec3(0.0f, 30.0f, 0.0f));
  w.Fly(kAway + glm::vec3(0.0f, 27.0f, 0.0f), glm::vec3(0.0f, 7.5f, 0.0f));
  ASSERT_TRUE(w.RunUntil([&] { return Utility::gameStage == GameStage::Win; }, 3.0));
  EXPECT_EQ(task->achieved, c.met) << "counter seen: " << task->currentCount;
}

using W = PlayerWorld;
INSTANTIATE_TEST_SUITE_P(
    EveryType, TaskCounters,
    ::testing::Values(
        CounterCase{"ComboReached", TaskType::Combo, 3,
                    [](W& w) {
                      for (int i = 0; i < 3; ++i) w.player->AddCombo();
                    },
                    true},
        CounterCase{"ComboShort", TaskType::Combo, 4,
                    [](W& w) {
                      for (int i = 0; i < 3; ++i) w.player->AddCombo();
                    },
                    false},
        CounterCase{"PassOverSkipsAPlanet", TaskType::PassOver, 1,
                    [](W& w) {
                      Capture(w, 0);
                      Capture(w, 2);
                    },
                    true},
        CounterCase{"PassOverStepByStep", TaskType::PassOver, 1,
                    [](W& w) {
                      Capture(w, 0);
                      Capture(w, 1);
                    },
                    false},
        CounterCase{"GoBackToAnEarlierPlanet", TaskType::GoBack, 1,
                    [](W& w) {
                      Capture(w, 0);
                      Capture(w, 2);
                      Capture(w, 0);
                    },
                    true},
        CounterCase{"GoBackNever", TaskType::GoBack, 1,
                    [](W& w) {
                      Capture(w, 0);
                      Capture(w, 2);
                    },
                    false},
        CounterCase{"FindingAnInfoItem", TaskType::Finding, 1, [](W& w) { Touch(w, "Info"); },
                    true},
        CounterCase{"FindingNothing", TaskType::Finding, 1, [](W& w) { Capture(w, 0); }, false},
        // Three new planets (the ending area is no planet); coming back to one is no new visit.
        CounterCase{"PlanetsVisited", TaskType::Planets, 3,
                    [](W& w) {
                      Capture(w, 0);
                      Capture(w, 2);
                      Capture(w, 3);
                    },
                    true},
        CounterCase{"PlanetsRevisitedDoNotCount", TaskType::Planets, 3,
                    [](W& w) {
                      Capture(w, 0);
                      Capture(w, 2);
                      Capture(w, 0);
                    },
                    false},
        CounterCase{"PlanetsTheGoalIsNone", TaskType::Planets, 2, [](W& w) { Capture(w, 0); },
                    false},
        // The level clock: whole scaled seconds up to the win.
        CounterCase{"TimeWithinTheLimit", TaskType::Time, 5, [](W& w) { Orbit(w, 3.0); }, true},
        CounterCase{"TimeOverTheLimit", TaskType::Time, 5, [](W& w) { Orbit(w, 6.5); }, false},
        CounterCase{"TimeStandsStillInAPause", TaskType::Time, 5,
                    [](W& w) {
                      Capture(w, 0);
                      Time::SetTimeScale(0.0f);
                      w.Run(20.0);
                      Time::SetTimeScale(1.0f);
                      w.Run(2.0);
                    },
                    true},
        // Every XP orb gives 2, and so does every new planet (the goal's capture too: 2).
        CounterCase{"EnergyFromOrbs", TaskType::Engery, 6,
                    [](W& w) {
                      PickUp(w, "Energy", 0);
                      PickUp(w, "Energy", 1);
                    },
                    true},
        CounterCase{"EnergyFromNewPlanets", TaskType::Engery, 6,
                    [](W& w) {
                      Capture(w, 0);
                      Capture(w, 2);
                    },
                    true},
        CounterCase{"EnergyShort", TaskType::Engery, 6, [](W& w) { PickUp(w, "Energy", 0); },
                    false},
        CounterCase{"DiamondsPickedUp", TaskType::Diamond, 4,
                    [](W& w) {
                      PickUp(w, "Coin", 0);
                      PickUp(w, "Coin", 1);
                    },
                    true},
        CounterCase{"DiamondsShort", TaskType::Diamond, 4, [](W& w) { PickUp(w, "Coin", 0); },
                    false},
        CounterCase{"NoBoostWithout", TaskType::NoBoost, 0, [](W& w) { Capture(w, 0); }, true},
        CounterCase{"NoBoostWithABoost", TaskType::NoBoost, 0, [](W& w) { Boost(w); }, false},
        CounterCase{"BouncyBounced", TaskType::Bouncy, 1, [](W& w) { Touch(w, "BouncyPlanet"); },
                    true},
        CounterCase{"BouncyNever", TaskType::Bouncy, 1, [](W& w) { Capture(w, 0); }, false},
        CounterCase{"OtherNeverMet", TaskType::Other, 0, [](W& w) { Capture(w, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskCounters, EveryLevelStartsThemAgainFromZero) {
  PlayerWorld w;
  w.StartLevel();
  w.game->levelStart = false;
  w.AddChain(3, glm::vec3(0.0f), kGap);
  Capture(w, 0);
  Capture(w, 2);
  PickUp(w, "Coin", 0);
  w.Run(2.0);
  ASSERT_GT(w.counters().planet, 0);
  w.tasks->UpdateCurrentCount();  // the list opening mid-level reads the clock so far
  EXPECT_EQ(w.counters().time, 2);
  w.StartLevel();
  EXPECT_EQ(w.counters().planet, 0);
  EXPECT_EQ(w.counters().diamonds, 0);
  EXPECT_EQ(w.counters().energy, 0);
  EXPECT_EQ(w.counters().time, 0);
}

}  // namespace
}  // namespace zv::test
