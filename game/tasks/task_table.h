// The task table and the stored form of tasks.
//
// A task is one JSON object whose keys are its field names, enumerations as their numbers:
//   {"id": 3, "taskTpye": 1, "description": "Task_PassOver", "currentCount": 0,
//    "requirement": 1, "achieved": false, "actived": false, "rewardType": 0,
//    "rewardAmount": 20, "unlockLevelMax": 20, "unlockLevelMin": 0}
// A list of tasks is a JSON array of such objects, in list order. Writing stores every field;
// reading a record keeps the default of a missing key.
//
// The task table (scene data) is the array in assets/data/tasks.json: entries with the keys
// id, taskTpye, description, requirement, rewardType, rewardAmount, unlockLevelMin and
// unlockLevelMax, all required. It reads whole or not at all (engine/data/scene_data.h): a type
// that can never be met (Other, or past the known types), a reward type that does not exist, a
// level range that holds no level, a negative requirement or reward, or two tasks with one id
// reject the file and the shipped table is used. The run state of a task (currentCount,
// achieved, actived) is not part of the table: it starts at 0 / false.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/scene_fields.h"
#include "engine/storage/resources.h"
#include "game/tasks/task_manager.h"

namespace zv {

inline constexpr const char* kTaskTableResource = "data/tasks";

using TaskList = std::vector<std::shared_ptr<TaskData>>;

// The JSON text of a list of tasks (null entries are skipped).
std::string TaskListToJson(const TaskList& tasks);

// Reads a list of tasks as stored: every entry that is an object becomes a record (wrong-typed
// keys keep their defaults, each described in `problems`). False when the text is not a JSON
// array (then `out` is untouched and `problems` says why).
bool TaskListFromJson(std::string_view text, std::vector<TaskData>& out,
                      std::vector<std::string>* problems = nullptr);

// One entry of the table: a task as the table gives it.
struct TaskTableEntry {
  TaskData task;
};
struct TaskTable {
  static constexpr bool kSceneDataIsList = true;
  std::vector<TaskTableEntry> entries;
};
void VisitSceneFields(SceneFields& f, TaskTableEntry& e);
void VisitSceneFields(SceneFields& f, TaskTable& table);

// The task table (kTaskTableResource), each task its own record.
TaskList LoadTaskTable(Resources& resources = Resources::Shared());

}  // namespace zv
