// The task list screen: what a row reads, opening and closing by the control (time scale and
// save), and rewards that must arrive whole whatever happens to the rows on the way.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/time.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/graphic.h"
#include "game/data/game_data_manager.h"
#include "game/services/sound_manager.h"
#include "game/tasks/ui_task_item.h"
#include "game/ui/ui_manager.h"
#include "tests/game/tasks/task_world.h"

namespace zv::test {
namespace {

// Searches by task id, passing over empty rows and rows without a task, and returns null when no
// row shows the task. The pointer is not owned and should not be kept across a close, which
// rebuilds the rows.
UITaskItem* RowOf(TaskListManager& list, std::int32_t id) {
  for (const Ref<UITaskItem>& row : list.uiTaskItemList) {
    if (row && row->taskData && row->taskData->id == id) return row.get();
  }
  return nullptr;
}

TEST(TaskList, ARowReadsTheTranslatedTextWithProgressAndTheReward) {
  TaskWorld w;
  Localization::Get().SetLanguage("en");
  w.AddTask(0, TaskType::Combo, 5, 0, 10, RewardType::Diamond, 10)->description = "Task_Combo";
  w.AddTask(1, TaskType::Finding, 1, 0, 10, RewardType::Energy, 25);
  w.FirstPlay(3);
  // Two of the five required combos give both the "(2/5)" in the text and the 2 / 5 = 0.4 fill.
  w.counters().combos = 2;
  w.list->UIMovieIn();  // opening refreshes the progress

  UITaskItem* combo = RowOf(*w.list, 0);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->description->text, "Build a combo (2/5)");
  EXPECT_EQ(combo->rewardAmount->text, "+10");
  EXPECT_NE(combo->rewardImg->sprite, UITaskItem::kEnergySprite);  // a diamond keeps its symbol
  ASSERT_TRUE(combo->progressFill);
  EXPECT_FLOAT_EQ(combo->progressFill->fillAmount(), 0.4f);
  UITaskItem* finding = RowOf(*w.list, 1);
  ASSERT_NE(finding, nullptr);
  EXPECT_EQ(finding->rewardAmount->text, "+25");
  EXPECT_EQ(finding->rewardImg->sprite, UITaskItem::kEnergySprite);
  EXPECT_FALSE(finding->checkMark->gameObject()->activeSelf());
}

// A task's type, target and current count, with the bar fill expected for them between 0 and 1.
struct ProgressCase {
  const char* name;
  TaskType type;
  std::int32_t requirement, count;
  float shown;
};

class TaskRowProgress : public ::testing::TestWithParam<ProgressCase> {};

// Counting tasks show count / requirement held within 0 and 1, so 9 of 4 is 1 and -1 of 1 is 0.
// Limit tasks such as Time and NoBoost show only 1 while the limit holds and 0 once it is broken.
TEST_P(TaskRowProgress, TheBarShowsTheShareReachedOrWhetherALimitHolds) {
  const ProgressCase& c = GetParam();
  TaskData task(1);
  task.taskTpye = c.type;
  task.requirement = c.requirement;
  EXPECT_FLOAT_EQ(UITaskItem::Progress(task, c.count), c.shown);
}

// A target of 0 must give a full bar rather than a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskRowProgress,
    ::testing::Values(ProgressCase{"PartWay", TaskType::Combo, 5, 2, 0.4f},
                      ProgressCase{"BeyondTheTargetIsFull", TaskType::Diamond, 4, 9, 1.0f},
                      ProgressCase{"BelowZeroIsEmpty", TaskType::PassOver, 1, -1, 0.0f},
                      ProgressCase{"NoTargetIsFull", TaskType::Planets, 0, 0, 1.0f},
                      ProgressCase{"NoBoostHolds", TaskType::NoBoost, 0, 0, 1.0f},
                      ProgressCase{"NoBoostBroken", TaskType::NoBoost, 0, 1, 0.0f},
                      ProgressCase{"TimeWithinTheLimit", TaskType::Time, 30, 12, 1.0f},
                      ProgressCase{"TimeOverTheLimit", TaskType::Time, 30, 31, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskList, TheControlFreezesTheGameAndClosingResumesSavesAndRebuilds) {
  TaskWorld w;
  // Three of the four tasks become active; the fourth is the spare that replaces the one removed
  // below.
  for (std::int32_t id = 0; id < 4; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(3);
  w.list->OnclickTaskListButton();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  w.Seconds(0.5);  // the panel slides in on real time
  EXPECT_TRUE(w.list->IsOpen());

  // Changed only in memory, so finding it in the stored text proves that closing the list saved
  // the player data.
  w.player().coins = 321;
  // The active tasks change while the list is open, so its rows are out of date until the close
  // rebuilds them.
  w.tasks->RemoveActiveTask(w.tasks->activedTasks[0]->id);
  w.tasks->GenerateActiveTaskList(1);
  w.list->UIMovieOut();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // An absent save becomes an empty string, which fails the search below instead of reading an
  // empty optional.
  const std::string saved = w.store().Load(GameDataManager::SAVEPLAYERDATAKEY).value_or("");
  EXPECT_NE(saved.find("\"coins\":321"), std::string::npos) << saved;
  // Lets the panel finish sliding out; the rows are compared with the active tasks only after
  // that.
  w.Seconds(0.6);
  EXPECT_FALSE(w.list->IsOpen());
  ASSERT_EQ(w.list->uiTaskItemList.size(), 3u);
  for (const auto& t : w.tasks->activedTasks) EXPECT_NE(RowOf(*w.list, t->id), nullptr);
}

TEST(TaskList, ClosingNeverUnfreezesAFreezeItDidNotMake) {
  TaskWorld w;
  w.AddTask(0, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(3);
  // The pause sets the time scale to 0 before the list opens, so the list finds the game already
  // frozen and must leave it so on closing.
  w.scene.hud->OnClickPauseButton();
  ASSERT_EQ(Time::timeScale(), 0.0f);
  w.list->OnclickTaskListButton();
  w.list->UIMovieOut();
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The icons of a reward still in flight: the row's children that its template does not have.
int IconsInFlight(const TaskListManager& list, const UITaskItem& row) {
  // Icons are told apart by name, so one named like a child of the template would not be counted.
  std::set<std::string> own;
  for (const Transform* child : list.taskItemTemplate->transform().children()) {
    own.insert(child->gameObject()->name());
  }
  int n = 0;
  for (const Transform* child : row.transform().children()) {
    const GameObject* go = child->gameObject();
    // A landed icon may still hang under the row while it waits to be destroyed, so marked objects
    // are left out.
    if (!own.count(go->name()) && !go->isDestroyMarked()) n += 1;
  }
  return n;
}

// The amount is at once the number of icons, the units paid and the number of times the sound
// plays.
struct StreamCase {
  const char* name;
  RewardType type;
  std::int32_t amount;
  SfxType sound;
};

class TaskRewardStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(TaskRewardStream, OneIconPerUnitLeavingOneNthOfASecondApartEachPayingOneUnit) {
  const StreamCase& c = GetParam();
  TaskWorld w;
  for (std::int32_t id = 0; id < 4; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(3);
  // The shared pointer keeps the task alive after it leaves the active list.
  const std::shared_ptr<TaskData> met = w.tasks->activedTasks[0];
  // A requirement of 0 is met by a combo count of 0, so the next win completes this task and
  // leaves the others, which need 9, open.
  met->requirement = 0;
  met->rewardType = c.type;
  met->rewardAmount = c.amount;
  UITaskItem* row = RowOf(*w.list, met->id);
  ASSERT_NE(row, nullptr);
  // Energy is paid into totalXP and diamonds into coins; the balance is read anew on each call.
  auto units = [&] { return c.type == RewardType::Energy ? w.player().totalXP : w.player().coins; };
  const std::int32_t before = units();
  const std::int32_t sounds = w.scene.sound->playCount(c.sound);

  w.Win();
  w.Frames(1);
  EXPECT_FALSE(row->checkMark->gameObject()->activeSelf()) << "marked when the payout starts";
  EXPECT_EQ(IconsInFlight(*w.list, *row), 0);
  w.Seconds(0.5);  // the payout starts: the row pulses, is marked and sends every icon
  ASSERT_TRUE(row->checkMark->gameObject()->activeSelf());
  EXPECT_TRUE(row->gameObject()->GetComponent<ElementAnimation>()->IsPlaying())
      << "the completion pulse";
  EXPECT_EQ(IconsInFlight(*w.list, *row), c.amount);
  EXPECT_EQ(units(), before);

  // Unit j lands j / n + 0.2 s after the start: count them at each landing.
  const double step = 1.0 / c.amount;
  for (std::int32_t landed = 1; landed <= c.amount; ++landed) {
    // The first wait ends half a step after the first landing and each later one is a whole step,
    // so every check falls between two landings. With ten units the step is 0.1 s: unit 0 lands at
    // 0.2 s and is checked near 0.25 s, unit 1 lands at 0.3 s and is checked near 0.35 s.
    w.Seconds(landed == 1 ? 0.2 + 0.5 * step : step);
    EXPECT_EQ(units() - before, landed) << "after landing " << landed;
    EXPECT_EQ(IconsInFlight(*w.list, *row), c.amount - landed);
  }
  // Compared with the count taken before the win, so earlier plays of the same sound do not
  // matter.
  EXPECT_EQ(w.scene.sound->playCount(c.sound) - sounds, c.amount);
  w.Seconds(1.0);
  EXPECT_EQ(units() - before, c.amount) << "nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskRewardStream,
    ::testing::Values(StreamCase{"TenDiamonds", RewardType::Diamond, 10, SfxType::CoinCollect},
                      StreamCase{"ThreeXp", RewardType::Energy, 3, SfxType::XPCollect},
                      StreamCase{"OneDiamond", RewardType::Diamond, 1, SfxType::CoinCollect}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskList, ARewardArrivesWholeWhenTheListClosesDuringThePayout) {
  TaskWorld w;
  for (std::int32_t id = 0; id < 4; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(3);
  const std::shared_ptr<TaskData> met = w.tasks->activedTasks[0];
  met->requirement = 0;
  met->rewardAmount = 10;
  const std::int32_t coins = w.player().coins;
  w.Win();
  w.Seconds(0.55);  // payout started: ten icons, 0.1 s apart
  w.list->UIMovieOut();
  w.Seconds(0.6);  // the rows were rebuilt while icons were still flying
  EXPECT_EQ(RowOf(*w.list, met->id), nullptr);
  // The last of ten icons lands 0.9 + 0.2 = 1.1 s after the payout starts, so this wait takes the
  // test past every landing, and an exact 10 rules out both lost and doubled units.
  w.Seconds(1.0);
  EXPECT_EQ(w.player().coins - coins, 10);
}

TEST(TaskList, ATaskCompletedWithoutARowIsStillRemovedReplacedAndPaid) {
  TaskWorld w;
  // Six tasks leave three spares beside the three active ones, enough for both replacements.
  for (std::int32_t id = 0; id < 6; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(3);
  w.tasks->activedTasks[0]->requirement = 0;
  w.Win();
  w.Seconds(1.6);  // replaced; the list was never closed, so the replacement has no row
  // A replacement is appended, so the newest task is the last one in the active list.
  const std::shared_ptr<TaskData> replacement = w.tasks->activedTasks.back();
  ASSERT_EQ(RowOf(*w.list, replacement->id), nullptr);
  replacement->requirement = 0;
  replacement->rewardType = RewardType::Energy;
  replacement->rewardAmount = 3;
  const std::int32_t xp = w.player().totalXP;
  w.Win();
  // With three units the last lands 2/3 + 0.2 s, about 0.87 s, after the payout starts, which
  // leaves room for the delay between the win and that start.
  w.Seconds(1.5);
  EXPECT_FALSE(w.Active(replacement->id));
  // Still three, because the completed task was both removed and replaced.
  EXPECT_EQ(w.tasks->activedTasks.size(), 3u);
  EXPECT_EQ(w.player().totalXP - xp, 3);
}

}  // namespace
}  // namespace zv::test
