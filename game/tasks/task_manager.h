// TaskManager: the missions. Three tasks are active at a time; during a run the ship's code
// raises per-run counters in `targetData`; a won level compares every active task with its
// counter and hands the met ones on.
//
// What exists now: the records (TaskData, TaskTargetData), `targetData` (created when the
// manager is first started), the draw (LoadActiveTaskList, InitActiveTaskList,
// GenerateActiveTaskList) and the checks (CheckWithData, CheckAndGiveReward, UpdateCurrentCount,
// ResetCurrentCount). The scene's task table is empty until the task screens configure it, so
// nothing is drawn yet. The task list screen that shows a met task, pays it and draws its
// replacement 0.5 s later comes with the task screens; until then a met task only becomes
// achieved and inactive.
//
// The draw takes tasks whose level range holds the current level, not offered since the last
// refill and not active; when there are fewer such tasks than asked for, it draws what there is
// (with a log line) instead of searching for ever.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/singleton.h"

namespace zv {

enum class TaskType : std::int32_t {
  Combo = 0,
  PassOver = 1,
  GoBack = 2,
  Finding = 3,
  Planets = 4,
  Time = 5,
  Engery = 6,
  Diamond = 7,
  NoBoost = 8,
  Bouncy = 9,
  Other = 10,
};

enum class RewardType : std::int32_t { Diamond = 0, Energy = 1 };

// One task of the task table.
struct TaskData {
  std::int32_t id = 0;
  TaskType taskTpye = TaskType::Other;
  std::string description = "Task0Description";  // localisation term
  std::int32_t currentCount = 0;   // the watched counter as last seen by a check
  std::int32_t requirement = 0;
  bool achieved = false;
  bool actived = false;
  RewardType rewardType = RewardType::Diamond;
  std::int32_t rewardAmount = 0;
  std::int32_t unlockLevelMax = 0;  // offered while the level is below this
  std::int32_t unlockLevelMin = 0;  // offered from this level on
};

// The per-run counters, all 0 when created and after Reset. Not saved.
struct TaskTargetData {
  std::int32_t combos = 0;    // best combo of the run
  std::int32_t passOver = 0;  // captures that skipped at least one planet (-1 per boost start)
  std::int32_t goBack = 0;    // captures by a lower planet than the previous one
  std::int32_t finding = 0;   // info items picked up
  std::int32_t planet = 0;    // nothing raises it
  std::int32_t time = 0;      // nothing raises it
  std::int32_t boost = 0;     // planet hops made in boost mode
  std::int32_t diamonds = 0;  // nothing raises it
  std::int32_t energy = 0;    // nothing raises it
  std::int32_t bouncy = 0;    // contacts with bouncy planets

  void Reset() { *this = TaskTargetData{}; }
};

class TaskManager : public Singleton<TaskManager> {
  ZV_COMPONENT(TaskManager)

 public:
  static constexpr std::int32_t presetTaskAmount = 3;

  TaskManager() = default;
  TaskManager(const TaskManager&) = default;

  // Counters of the current run; exists from the manager's first start (null before).
  std::shared_ptr<TaskTargetData> targetData;
  // The task table (scene data) and the lists drawn from it; the lists share its records.
  std::vector<std::shared_ptr<TaskData>> allTasks;
  std::vector<std::shared_ptr<TaskData>> qualifiedTasks;
  std::vector<std::shared_ptr<TaskData>> activedTasks;
  std::vector<std::shared_ptr<TaskData>> achievedTasks;

  // The main menu's play: a fresh active list for this run of the app.
  void LoadActiveTaskList();
  // New empty lists, then presetTaskAmount tasks drawn.
  void InitActiveTaskList();
  // Draws `taskAmount` tasks for the current level and appends them to the active list.
  void GenerateActiveTaskList(std::int32_t taskAmount);
  // Copies the watched counter into data.currentCount and returns whether the task is met.
  bool CheckWithData(TaskData& data);
  // A won level (raised level above 1): every met active task becomes achieved and inactive.
  void CheckAndGiveReward();
  void UpdateCurrentCount();
  // Every level start: currentCount of every active task back to 0.
  void ResetCurrentCount();

  void Start() override;

  // Tasks handed on as met since creation (read by tests until the task list screen exists).
  std::int32_t completedCount() const { return completedCount_; }

 private:
  std::int32_t completedCount_ = 0;
};

}  // namespace zv
