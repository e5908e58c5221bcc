// The task table as shipped and as a designer might break it, and the stored active list.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/services/localization.h"
#include "game/tasks/task_table.h"
#include "tests/game/tasks/task_world.h"

namespace zv::test {
namespace {

const char* kGood =
    R"({"id": 1, "taskTpye": 0, "description": "Task_Combo", "requirement": 3,
        "rewardType": 0, "rewardAmount": 10, "unlockLevelMin": 0, "unlockLevelMax": 10})";

struct BrokenCase {
  const char* name;
  const char* entry;
  const char* logged;  // part of the log line that explains it
};

class TaskTableBrokenEntry : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(TaskTableBrokenEntry, IsLeftOutWithAReasonAndTheOthersStay) {
  Log::SetEcho(false);
  Log::ClearRecent();
  const std::string text = std::string("[") + kGood + ", " + GetParam().entry + "]";
  const TaskList table = ParseTaskTable(text, "tasks.json");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0]->id, 1);
  EXPECT_TRUE(Log::Contains(GetParam().logged)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskTableBrokenEntry,
    ::testing::Values(
        BrokenCase{"NotAnObject", "7", "entry 1 is not a task"},
        BrokenCase{"NoId", R"({"taskTpye": 0, "unlockLevelMax": 5})", "entry 1 has no id"},
        BrokenCase{"WrongType", R"({"id": 2, "requirement": "three", "unlockLevelMax": 5})",
                   "entry 1.requirement: expected an integer"},
        BrokenCase{"TooLarge", R"({"id": 2, "rewardAmount": 9999999999, "unlockLevelMax": 5})",
                   "integer outside 32 bits"},
        BrokenCase{"DuplicateId", R"({"id": 1, "taskTpye": 1, "unlockLevelMax": 5})",
                   "id 1 is already taken"},
        BrokenCase{"NeverMet", R"({"id": 2, "taskTpye": 10, "unlockLevelMax": 5})",
                   "type 10 can never be met"},
        BrokenCase{"NoSuchReward", R"({"id": 2, "taskTpye": 0, "rewardType": 4, "unlockLevelMax": 5})",
                   "reward type 4 does not exist"},
        BrokenCase{"EmptyRange", R"({"id": 2, "taskTpye": 0, "unlockLevelMin": 5, "unlockLevelMax": 5})",
                   "level range [5, 5) holds no level"},
        BrokenCase{"NegativeReward", R"({"id": 2, "taskTpye": 0, "rewardAmount": -5, "unlockLevelMax": 5})",
                   "reward -5 is negative"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskTable, RunStateNeverComesFromTheFileAndNonListsGiveNoTable) {
  Log::SetEcho(false);
  const TaskList table = ParseTaskTable(
      R"([{"id": 4, "taskTpye": 9, "currentCount": 8, "achieved": true, "actived": true,
           "unlockLevelMax": 3}])",
      "tasks.json");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0]->currentCount, 0);
  EXPECT_FALSE(table[0]->achieved);
  EXPECT_FALSE(table[0]->actived);
  EXPECT_TRUE(ParseTaskTable("{\"id\": 1}", "tasks.json").empty());
  EXPECT_TRUE(ParseTaskTable("not json", "tasks.json").empty());
}

TEST(TaskTable, ShippedTableKeepsEveryLevelSuppliedWithTasksThatCanBeMet) {
  TaskWorld w;  // an engine for the translations
  Log::ClearRecent();
  const TaskList table = LoadTaskTable();
  EXPECT_FALSE(Log::Contains("scene data data/tasks"));  // no entry was left out
  ASSERT_GE(table.size(), 20u);
  // Only the types whose counters the ship raises.
  const std::set<TaskType> raised = {TaskType::Combo,  TaskType::PassOver, TaskType::GoBack,
                                     TaskType::Finding, TaskType::NoBoost, TaskType::Bouncy};
  const LocalizationTable& terms = Localization::Get().table();
  const int german = terms.LanguageIndex("de");
  for (const auto& t : table) {
    EXPECT_TRUE(raised.count(t->taskTpye)) << "task " << t->id;
    EXPECT_GT(t->rewardAmount, 0) << "task " << t->id;
    const LocalizationTable::Lookup de = terms.Find(t->description, german);
    EXPECT_TRUE(de.known && de.text && !de.fellBack) << t->description;
  }
  // The first draw needs three free tasks, a refill a fourth to rotate.
  for (std::int32_t level = 0; level <= 100; ++level) {
    int inRange = 0;
    for (const auto& t : table) inRange += t->unlockLevelMin <= level && level < t->unlockLevelMax;
    EXPECT_GE(inRange, 4) << "level " << level;
  }
}

// ---- the stored active list -----------------------------------------------------------------

TEST(StoredTasks, ASavedActiveListIsTakenBackWithItsProgress) {
  std::set<std::int32_t> saved;
  std::string text;
  {
    TaskWorld w;
    for (std::int32_t id = 0; id < 6; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
    w.FirstPlay(2);
    w.tasks->activedTasks[0]->currentCount = 4;
    saved = w.ActiveIds();
    w.tasks->SaveActiveTaskList();
    text = w.store().Load(TaskManager::SAVEACTIVETASKDATAKEY).value_or("");
  }
  // The next run of the app finds the stored list (in its own fresh folder, put there by hand).
  TaskWorld next;
  for (std::int32_t id = 0; id < 6; ++id) next.AddTask(id, TaskType::Combo, 9, 0, 10);
  next.store().Save(TaskManager::SAVEACTIVETASKDATAKEY, text);
  next.FirstPlay(2, /*seed=*/99);
  EXPECT_EQ(next.ActiveIds(), saved);
  EXPECT_EQ(next.tasks->activedTasks[0]->currentCount, 4);
  for (const auto& t : next.tasks->activedTasks) EXPECT_TRUE(t->actived);
  // The offered memory holds them, so the next draw offers one of the other three.
  next.tasks->RemoveActiveTask(next.tasks->activedTasks[0]->id);
  next.tasks->GenerateActiveTaskList(1);
  EXPECT_FALSE(saved.count(next.tasks->activedTasks.back()->id));
}

TEST(StoredTasks, StoredTasksTheTableNoLongerHasAreDroppedAndTheListFilledUp) {
  TaskWorld w;
  for (std::int32_t id = 0; id < 5; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
  w.store().Save(TaskManager::SAVEACTIVETASKDATAKEY, R"([{"id": 3}, {"id": 77}])");
  Log::ClearRecent();
  w.FirstPlay(2);
  EXPECT_TRUE(Log::Contains("stored active task 77 is not in the task table"));
  EXPECT_EQ(w.tasks->activedTasks.size(), 3u);  // task 3, and two drawn to fill up
  EXPECT_TRUE(w.Active(3));
}

TEST(StoredTasks, AnUnreadableStoredListFallsBackToADraw) {
  TaskWorld w;
  for (std::int32_t id = 0; id < 5; ++id) w.AddTask(id, TaskType::Combo, 9, 0, 10);
  w.store().Save(TaskManager::SAVEACTIVETASKDATAKEY, "{\"id\": 3}");
  Log::ClearRecent();
  w.FirstPlay(2);
  EXPECT_TRUE(Log::Contains("stored active tasks are unreadable"));
  EXPECT_EQ(w.tasks->activedTasks.size(), 3u);
}

}  // namespace
}  // namespace zv::test
