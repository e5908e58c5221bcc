// The task table as shipped and as a designer might break it, and the stored active list.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/data/scene_data.h"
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
  const char* problem;  // the problem line that explains it
};

class TaskTableBrokenEntry : public ::testing::TestWithParam<BrokenCase> {};

// Any broken entry rejects the whole table (the shipped one is then used).
TEST_P(TaskTableBrokenEntry, RejectsTheTableWithALineNamingTheEntry) {
  const std::string text = std::string("[") + kGood + ",\n" + GetParam().entry + "]";
  TaskTable table;
  const std::vector<std::string> problems = ReadSceneData(text, "data/tasks.json", table);
  ASSERT_FALSE(problems.empty()) << GetParam().name;
  EXPECT_EQ(problems[0], GetParam().problem);
  EXPECT_TRUE(table.entries.empty());
}

#define ZV_ENTRY(extra)                                                                 \
  R"({"id": 2, "taskTpye": 0, "description": "T", "requirement": 1, "rewardType": 0, )" \
  R"("rewardAmount": 1, "unlockLevelMin": 0, )" extra "}"

INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskTableBrokenEntry,
    ::testing::Values(
        BrokenCase{"NotAnObject", "7",
                   "data/tasks.json:3: [1]: expected an object, found a number"},
        BrokenCase{"WrongType", ZV_ENTRY(R"("unlockLevelMax": "five")"),
                   "data/tasks.json:3: [1].unlockLevelMax: expected a whole number, found a text"},
        BrokenCase{"TooLarge", ZV_ENTRY(R"("unlockLevelMax": 9999999999)"),
                   "data/tasks.json:3: [1].unlockLevelMax: out of range [-2147483648, 2147483647]"},
        BrokenCase{"RunStateIsNotTableData", ZV_ENTRY(R"("unlockLevelMax": 5, "achieved": true)"),
                   "data/tasks.json:3: [1].achieved: unknown key"},
        BrokenCase{
            "DuplicateId",
            R"({"id": 1, "taskTpye": 0, "description": "T", "requirement": 1, "rewardType": 0,
                       "rewardAmount": 1, "unlockLevelMin": 0, "unlockLevelMax": 5})",
            "data/tasks.json:1: two tasks have the same id"},
        BrokenCase{"EmptyRange", ZV_ENTRY(R"("unlockLevelMax": 0)"),
                   "data/tasks.json:3: [1].unlockLevelMax: the level range holds no level "
                   "(unlockLevelMin must be below unlockLevelMax)"}),
    [](const auto& info) { return std::string(info.param.name); });
#undef ZV_ENTRY

TEST(TaskTable, ShippedTableKeepsEveryLevelSuppliedWithTasksThatCanBeMet) {
  TaskWorld w;  // an engine for the translations
  Log::ClearRecent();
  const TaskList table = LoadTaskTable();
  EXPECT_FALSE(Log::Contains("scene data data/tasks"));  // no entry was left out
  ASSERT_GE(table.size(), 20u);
  // Every type but Other watches a counter the ship raises.
  const LocalizationTable& terms = Localization::Get().table();
  const int german = terms.LanguageIndex("de");
  for (const auto& t : table) {
    EXPECT_NE(t->taskTpye, TaskType::Other) << "task " << t->id;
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
