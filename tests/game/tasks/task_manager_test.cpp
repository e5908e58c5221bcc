// The task engine on the real scene: which tasks a draw may offer, the refill, the counter each
// task type watches, and what a won level does with met tasks — removal after 0.5 s, one
// replacement each, the reward paid unit by unit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "game/data/game_data_manager.h"
#include "tests/game/tasks/task_world.h"

namespace zv::test {
namespace {

// ---- the draw -------------------------------------------------------------------------------

struct RangeCase {
  std::int32_t level;
  bool offered;
};

class TaskDrawRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TaskDrawRange, OffersATaskFromItsMinimumUpToBelowItsMaximum) {
  TaskWorld w;
  w.AddTask(0, TaskType::Combo, 3, 3, 6);
  w.FirstPlay(GetParam().level);
  EXPECT_EQ(w.Active(0) != nullptr, GetParam().offered) << "level " << GetParam().level;
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskDrawRange,
                         ::testing::Values(RangeCase{2, false}, RangeCase{3, true},
                                           RangeCase{5, true}, RangeCase{6, false}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

TEST(TaskDraw, WithTooFewFreeTasksDrawsWhatThereIs) {
  TaskWorld w;
  w.AddTask(0, TaskType::Combo, 3, 0, 10);
  w.AddTask(1, TaskType::Combo, 5, 0, 10);
  w.AddTask(2, TaskType::Combo, 5, 20, 30);  // out of range
  Log::ClearRecent();
  w.FirstPlay(4);
  EXPECT_EQ(w.ActiveIds(), (std::set<std::int32_t>{0, 1}));
  EXPECT_TRUE(Log::Contains("1 task(s) not drawn: no free task for level 4"));

  // A refill that finds only active tasks draws nothing and leaves the list as it was.
  w.tasks->GenerateActiveTaskList(1);
  EXPECT_EQ(w.ActiveIds(), (std::set<std::int32_t>{0, 1}));
  for (const auto& t : w.tasks->activedTasks) EXPECT_TRUE(t->actived);
}

TEST(TaskDraw, TheRefillBringsCompletedTasksBackButNeverAnActiveOne) {
  std::set<std::int32_t> drawnAfterRefill;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    TaskWorld w;
    for (std::int32_t id = 0; id < 4; ++id) w.AddTask(id, TaskType::Combo, 1, 0, 50);
    w.FirstPlay(5, seed);
    ASSERT_EQ(w.tasks->activedTasks.size(), 3u);
    std::set<std::int32_t> first = w.ActiveIds();
    std::int32_t fourth = 0;
    while (first.count(fourth)) ++fourth;

    // Completing one draws the one task of the range not offered yet.
    const std::int32_t a = *first.begin();
    w.Active(a)->requirement = 0;  // met by any win
    w.Win();
    w.Seconds(0.6);
    EXPECT_FALSE(w.Active(a));
    ASSERT_TRUE(w.Active(fourth)) << "seed " << seed;

    // Completing another finds every task offered: the refill may bring back either completed
    // task, never one that is still active.
    w.Seconds(1.0);  // the next level has started
    const std::set<std::int32_t> before = w.ActiveIds();
    const std::int32_t b = *before.begin();
    w.Active(b)->requirement = 0;
    for (const auto& t : w.tasks->activedTasks) {
      if (t->id != b) t->requirement = 100;
    }
    w.Win();
    w.Seconds(0.6);
    ASSERT_EQ(w.tasks->activedTasks.size(), 3u) << "seed " << seed;
    std::set<std::int32_t> stillActive = before;
    stillActive.erase(b);
    std::int32_t drawn = -1;
    for (std::int32_t id : w.ActiveIds()) {
      if (!stillActive.count(id)) drawn = id;
    }
    EXPECT_TRUE(drawn == a || drawn == b) << "seed " << seed << " drew " << drawn;
    for (std::int32_t id : stillActive) EXPECT_TRUE(w.Active(id)) << "seed " << seed;
    drawnAfterRefill.insert(drawn);
  }
  // Both completed tasks come back over the seeds: the draw is not stuck on one.
  EXPECT_EQ(drawnAfterRefill.size(), 2u);
}

// ---- the checks ------------------------------------------------------------------------------

struct CheckCase {
  const char* name;
  TaskType type;
  std::int32_t requirement;
  TaskTargetData counters;
  bool met;
  std::int32_t seen;  // currentCount afterwards
};

TaskTargetData With(std::int32_t TaskTargetData::*counter, std::int32_t value) {
  TaskTargetData c;
  c.*counter = value;
  // Every other counter high, so reading the wrong one shows.
  for (std::int32_t TaskTargetData::*other :
       {&TaskTargetData::combos, &TaskTargetData::passOver, &TaskTargetData::goBack,
        &TaskTargetData::finding, &TaskTargetData::planet, &TaskTargetData::time,
        &TaskTargetData::boost, &TaskTargetData::diamonds, &TaskTargetData::energy,
        &TaskTargetData::bouncy}) {
    if (other != counter) c.*other = 50;
  }
  return c;
}

class TaskCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TaskCheck, ReadsItsOwnCounterAndComparesTheDesignedWay) {
  const CheckCase& c = GetParam();
  TaskWorld w;
  w.counters() = c.counters;
  TaskData task(1);
  task.taskTpye = c.type;
  task.requirement = c.requirement;
  task.currentCount = -7;
  EXPECT_EQ(w.tasks->CheckWithData(task), c.met);
  EXPECT_EQ(task.currentCount, c.seen);
}

using T = TaskTargetData;
INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskCheck,
    ::testing::Values(
        // A best combo of 5 meets a combo task of 5 even if the combo broke later.
        CheckCase{"ComboReached", TaskType::Combo, 5, With(&T::combos, 5), true, 5},
        CheckCase{"ComboShort", TaskType::Combo, 6, With(&T::combos, 5), false, 5},
        CheckCase{"PassOver", TaskType::PassOver, 2, With(&T::passOver, 2), true, 2},
        CheckCase{"PassOverAfterBoost", TaskType::PassOver, 1, With(&T::passOver, -1), false, -1},
        CheckCase{"GoBack", TaskType::GoBack, 1, With(&T::goBack, 0), false, 0},
        CheckCase{"Finding", TaskType::Finding, 1, With(&T::finding, 1), true, 1},
        // Visiting planets is counted by the planet counter, not the diamond one.
        CheckCase{"PlanetsReadsPlanets", TaskType::Planets, 1, With(&T::planet, 0), false, 0},
        CheckCase{"PlanetsMet", TaskType::Planets, 2, With(&T::planet, 2), true, 2},
        CheckCase{"TimeAtMost", TaskType::Time, 0, With(&T::time, 0), true, 0},
        CheckCase{"Energy", TaskType::Engery, 1, With(&T::energy, 0), false, 0},
        CheckCase{"Diamond", TaskType::Diamond, 3, With(&T::diamonds, 3), true, 3},
        CheckCase{"NoBoostWithout", TaskType::NoBoost, 0, With(&T::boost, 0), true, 0},
        CheckCase{"NoBoostWithAHop", TaskType::NoBoost, 0, With(&T::boost, 1), false, 1},
        // Bouncing off bouncy planets is met by bouncing, not by staying away from them.
        CheckCase{"BouncyReached", TaskType::Bouncy, 2, With(&T::bouncy, 3), true, 3},
        CheckCase{"BouncyNone", TaskType::Bouncy, 1, With(&T::bouncy, 0), false, 0},
        CheckCase{"OtherNever", TaskType::Other, 0, With(&T::combos, 0), false, -7},
        CheckCase{"UnknownNever", static_cast<TaskType>(42), 0, With(&T::combos, 0), false, -7}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- completing tasks at a win --------------------------------------------------------------

TEST(TaskCompletion, AMetTaskIsReplacedOneForOneAndPaysUnitByUnit) {
  TaskWorld w;
  for (std::int32_t id = 0; id < 4; ++id) w.AddTask(id, TaskType::Combo, 3, 0, 50);
  w.FirstPlay(6);
  const std::shared_ptr<TaskData> met = w.tasks->activedTasks[1];
  met->rewardAmount = 4;
  met->rewardType = RewardType::Diamond;
  const std::int32_t coins = w.player().coins;
  w.counters().combos = 3;
  for (const auto& t : w.tasks->activedTasks) {
    if (t != met) t->requirement = 9;
  }
  w.Win();
  EXPECT_TRUE(met->achieved);
  EXPECT_FALSE(met->actived);
  EXPECT_EQ(w.tasks->completedCount(), 1);
  EXPECT_TRUE(w.Active(met->id)) << "the task stays listed until 0.5 s have passed";

  w.Seconds(0.45);
  EXPECT_TRUE(w.list->IsOpen());
  EXPECT_TRUE(w.Active(met->id));
  w.Seconds(0.1);  // 0.55 s after the win: gone, replaced, payout started
  EXPECT_FALSE(w.Active(met->id));
  EXPECT_EQ(w.tasks->activedTasks.size(), 3u);
  EXPECT_EQ(w.player().coins, coins);  // the first unit lands 0.2 s after the payout starts
  w.Seconds(0.2);
  EXPECT_GT(w.player().coins, coins);
  EXPECT_LT(w.player().coins, coins + 4) << "units arrive one at a time";
  w.Seconds(0.8);
  EXPECT_EQ(w.player().coins, coins + 4);
  EXPECT_EQ(w.player().currentCoins, 4);
}

TEST(TaskCompletion, TwoTasksMetAtOneWinEachGetTheirMarkPayoutAndReplacement) {
  TaskWorld w;
  for (std::int32_t id = 0; id < 6; ++id) {
    w.AddTask(id, TaskType::Finding, 1, 0, 50, id % 2 ? RewardType::Energy : RewardType::Diamond,
              2);
  }
  w.FirstPlay(6);
  const std::set<std::int32_t> before = w.ActiveIds();
  std::vector<std::shared_ptr<TaskData>> met = {w.tasks->activedTasks[0], w.tasks->activedTasks[2]};
  w.tasks->activedTasks[1]->requirement = 2;
  w.counters().finding = 1;
  const std::int32_t xp = w.player().totalXP;
  const std::int32_t coins = w.player().coins;
  w.Win();
  EXPECT_EQ(w.tasks->completedCount(), 2);
  w.Seconds(0.6);
  std::int32_t marks = 0;
  for (const Ref<UITaskItem>& row : w.list->uiTaskItemList) {
    if (row && row->checkMark && row->checkMark->gameObject()->activeSelf()) marks += 1;
  }
  EXPECT_EQ(marks, 2);
  EXPECT_EQ(w.list->rewardsStarted(), 2);
  ASSERT_EQ(w.tasks->activedTasks.size(), 3u);
  for (const auto& t : met) EXPECT_FALSE(w.Active(t->id));
  std::int32_t newOnes = 0;
  for (std::int32_t id : w.ActiveIds()) newOnes += before.count(id) ? 0 : 1;
  EXPECT_EQ(newOnes, 2);
  w.Seconds(1.5);
  std::int32_t expectXp = 0, expectCoins = 0;
  for (const auto& t : met) (t->rewardType == RewardType::Energy ? expectXp : expectCoins) += 2;
  EXPECT_EQ(w.player().totalXP - xp, expectXp);
  EXPECT_EQ(w.player().coins - coins, expectCoins);
}

TEST(TaskCompletion, WinningTheFirstLevelChecksButALossKeepsTheTasks) {
  TaskWorld w;
  w.AddTask(0, TaskType::NoBoost, 0, 0, 10);
  w.AddTask(1, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(1);
  w.scene.game->GameOver();  // a loss checks nothing
  EXPECT_EQ(w.tasks->completedCount(), 0);
  EXPECT_EQ(w.tasks->activedTasks.size(), 2u);
  w.StartLevel(1);
  w.counters().boost = 1;  // one boost hop: the no-boost task is not met
  w.Win();
  EXPECT_EQ(w.tasks->completedCount(), 0);
  w.Seconds(1.6);  // level 2 starts: the counters are back at 0
  EXPECT_EQ(w.counters().boost, 0);
  w.Win();
  EXPECT_EQ(w.tasks->completedCount(), 1);
}

}  // namespace
}  // namespace zv::test
