// The task table and the stored form of tasks.
//
// A task is one JSON object whose keys are its field names, enumerations as their numbers:
//   {"id": 3, "taskTpye": 1, "description": "Task_PassOver", "currentCount": 0,
//    "requirement": 1, "achieved": false, "actived": false, "rewardType": 0,
//    "rewardAmount": 20, "unlockLevelMax": 20, "unlockLevelMin": 0}
// A list of tasks is a JSON array of such objects, in list order. Writing stores every field;
// reading a record keeps the default of a missing key.
//
// The task table (scene data) is the array in assets/data/tasks.json, read by LoadTaskTable.
// The table is checked entry by entry and a broken entry is left out with one log line naming
// it and the reason, so one bad line never costs the others:
//   - an entry that is not an object, or a key holding the wrong JSON type or an integer
//     outside 32 bits;
//   - an id that an earlier entry already has (tasks are told apart by id);
//   - a type that can never be met (Other, or a number outside the known types) or a reward
//     type that does not exist;
//   - a level range that holds no level (unlockLevelMin >= unlockLevelMax, or a negative
//     minimum), or a negative requirement or reward.
// `currentCount`, `achieved` and `actived` of a table entry are run state: they start at
// 0 / false whatever the file says. A file that is missing or not a JSON array gives an empty
// table (one log line): the game runs without tasks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Checks the entries of a table text as described above. `source` names the text in the log
// lines ("scene data data/tasks").
TaskList ParseTaskTable(std::string_view text, std::string_view source);

// The shipped task table (kTaskTableResource).
TaskList LoadTaskTable(Resources& resources = Resources::Shared());

}  // namespace zv
