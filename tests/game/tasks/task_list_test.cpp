// The task list screen: what a row reads, opening and closing by the control (time scale and
// save), and rewards that must arrive whole whatever happens to the rows on the way.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/services/localization.h"
#include "engine/ui/graphic.h"
#include "game/data/game_data_manager.h"
#include "game/tasks/ui_task_item.h"
#include "game/ui/ui_manager.h"
#include "tests/game/tasks/task_world.h"

namespace zv::test {
namespace {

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
  w.counters().combos = 2;
  w.list->UIMovieIn();  // opening refreshes the progress

  UITaskItem* combo = RowOf(*w.list, 0);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->description->text, "Build a combo (2/5)");
  EXPECT_EQ(combo->rewardAmount->text, "+10");
  EXPECT_TRUE(combo->rewardImg->sprite.empty());  // a diamond keeps the row's own symbol
  UITaskItem* finding = RowOf(*w.list, 1);
  ASSERT_NE(finding, nullptr);
  EXPECT_EQ(finding->rewardAmount->text, "+25");
  EXPECT_EQ(finding->rewardImg->sprite, UITaskItem::kEnergySprite);
  EXPECT_FALSE(finding->checkMark->gameObject()->activeSelf());
}

TEST(TaskList, TheControlFreezesTheGameAndClosingResumesSavesAndRebuilds) {
  TaskWorld w;
  for (std::int32_t id = 0; id < 4; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(3);
  w.list->OnclickTaskListButton();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  w.Seconds(0.5);  // the panel slides in on real time
  EXPECT_TRUE(w.list->IsOpen());

  w.player().coins = 321;
  w.tasks->RemoveActiveTask(w.tasks->activedTasks[0]->id);
  w.tasks->GenerateActiveTaskList(1);
  w.list->UIMovieOut();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  const std::string saved = w.store().Load(GameDataManager::SAVEPLAYERDATAKEY).value_or("");
  EXPECT_NE(saved.find("\"coins\":321"), std::string::npos) << saved;
  w.Seconds(0.6);
  EXPECT_FALSE(w.list->IsOpen());
  ASSERT_EQ(w.list->uiTaskItemList.size(), 3u);
  for (const auto& t : w.tasks->activedTasks) EXPECT_NE(RowOf(*w.list, t->id), nullptr);
}

TEST(TaskList, ClosingNeverUnfreezesAFreezeItDidNotMake) {
  TaskWorld w;
  w.AddTask(0, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(3);
  w.scene.hud->OnClickPauseButton();
  ASSERT_EQ(Time::timeScale(), 0.0f);
  w.list->OnclickTaskListButton();
  w.list->UIMovieOut();
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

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
  w.Seconds(0.6);   // the rows were rebuilt while icons were still flying
  EXPECT_EQ(RowOf(*w.list, met->id), nullptr);
  w.Seconds(1.0);
  EXPECT_EQ(w.player().coins - coins, 10);
}

TEST(TaskList, ATaskCompletedWithoutARowIsStillRemovedReplacedAndPaid) {
  TaskWorld w;
  for (std::int32_t id = 0; id < 6; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
  w.FirstPlay(3);
  w.tasks->activedTasks[0]->requirement = 0;
  w.Win();
  w.Seconds(1.6);  // replaced; the list was never closed, so the replacement has no row
  const std::shared_ptr<TaskData> replacement = w.tasks->activedTasks.back();
  ASSERT_EQ(RowOf(*w.list, replacement->id), nullptr);
  replacement->requirement = 0;
  replacement->rewardType = RewardType::Energy;
  replacement->rewardAmount = 3;
  const std::int32_t xp = w.player().totalXP;
  w.Win();
  w.Seconds(1.5);
  EXPECT_FALSE(w.Active(replacement->id));
  EXPECT_EQ(w.tasks->activedTasks.size(), 3u);
  EXPECT_EQ(w.player().totalXP - xp, 3);
}

}  // namespace
}  // namespace zv::test
