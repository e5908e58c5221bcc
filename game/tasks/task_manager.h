// TaskManager: the missions. Three tasks are active at a time, drawn at random from the task
// table (`allTasks`, scene data: assets/data/tasks.json, see task_table.h) among the tasks whose
// level range holds the current game level and that were not offered since the last refill.
// During a run the ship's code raises per-run counters in `targetData`; a won level (raised
// level above 1) compares every active task with its counter, marks the met ones achieved and
// hands each to the task list screen (TaskListManager), which shows it, pays its reward unit by
// unit and, 0.5 s later, has it removed and one replacement drawn.
//
// Records are shared: the four lists hold the table's own TaskData records through
// std::shared_ptr, and the task list screen's rows point at the same records.
//
// The draw, GenerateActiveTaskList(n): candidates are the tasks with unlockLevelMin <= L <
// unlockLevelMax that are neither offered (achievedTasks) nor active; when there are none, the
// offer memory is wiped (the refill) and every task of the range is a candidate again, the
// active ones excepted. Picks are uniform among the candidates. When fewer candidates than `n`
// are free, it draws what there is (with a log line) instead of searching for ever.
//
// Checks, CheckWithData: each type watches one counter.
//   Combo >= combos, PassOver >= passOver, GoBack >= goBack, Finding >= finding,
//   Planets >= planet, Time <= time, Engery >= energy, Diamond >= diamonds,
//   NoBoost <= boost, Bouncy >= bouncy;  Other (or any unknown value): never met, and
//   currentCount is left as it was.
// Every counter is raised during a run (see TaskTargetData); `time` is the level clock: whole
// scaled seconds from the level start to the win (a pause stops it), read while the level runs.
//
// Saving: nothing of the task state is saved by the game flow; every run of the app starts with
// a fresh draw. SaveActiveTaskList stores the active list under "SaveActiveTaskDatakey" for
// callers that want it kept, and LoadActiveTaskList then takes that list (tasks matched to the
// table by id) instead of drawing.
//
// Main thread only; the replacement draw runs from a delayed call of the task list screen.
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

// A limit task is met while its counter stays at or below the requirement (Time, NoBoost); every
// other type is a target, met once its counter reaches the requirement.
inline bool IsLimitTask(TaskType type) {
  return type == TaskType::Time || type == TaskType::NoBoost;
}

// One task of the task table.
struct TaskData {
  std::int32_t id = 0;  // tasks are compared by id
  TaskType taskTpye = TaskType::Other;
  std::string description = "Task0Description";  // localisation term of its text
  std::int32_t currentCount = 0;                 // the watched counter as last seen by a check
  std::int32_t requirement = 0;
  bool achieved = false;  // met at least once; stays set
  bool actived = false;   // in the active list
  RewardType rewardType = RewardType::Diamond;
  std::int32_t rewardAmount = 0;    // units paid, one at a time
  std::int32_t unlockLevelMax = 0;  // offered while the level is below this
  std::int32_t unlockLevelMin = 0;  // offered from this level on

  TaskData() = default;
  // A new record for `id`, with the description term "Task<id>Description".
  explicit TaskData(std::int32_t taskId)
      : id(taskId), description("Task" + std::to_string(taskId) + "Description") {}

  bool operator==(const TaskData&) const = default;
};

// The per-run counters, all 0 when created and after Reset. Not saved.
struct TaskTargetData {
  std::int32_t combos = 0;    // best combo of the run
  std::int32_t passOver = 0;  // captures that skipped at least one planet (-1 per boost start)
  std::int32_t goBack = 0;    // captures by a lower planet than the previous one
  std::int32_t finding = 0;   // info items picked up
  std::int32_t planet = 0;    // captures by a planet not visited before in this level
  std::int32_t time = 0;      // whole scaled seconds of the level (the level clock)
  std::int32_t boost = 0;     // planet hops made in boost mode
  std::int32_t diamonds = 0;  // diamonds picked up (2 per pickup)
  std::int32_t energy = 0;    // XP picked up (2 per pickup, capture or combo bonus)
  std::int32_t bouncy = 0;    // contacts with bouncy planets

  void Reset() { *this = TaskTargetData{}; }
};

class TaskManager : public Singleton<TaskManager> {
  ZV_COMPONENT(TaskManager)

 public:
  static constexpr std::int32_t presetTaskAmount = 3;
  static constexpr const char* SAVEACTIVETASKDATAKEY = "SaveActiveTaskDatakey";

  TaskManager() = default;
  TaskManager(const TaskManager&) = default;

  // Counters of the current run; exists from the manager's first start (null before).
  std::shared_ptr<TaskTargetData> targetData;
  // The task table (scene data) and the lists drawn from it; the lists share its records.
  std::vector<std::shared_ptr<TaskData>> allTasks;
  std::vector<std::shared_ptr<TaskData>> qualifiedTasks;  // candidates of the draw in progress
  std::vector<std::shared_ptr<TaskData>> activedTasks;    // in drawing order; the list shown
  std::vector<std::shared_ptr<TaskData>> achievedTasks;   // offered since the last refill

  // The main menu's play: the stored active list when there is a usable one, otherwise a fresh
  // draw; then the task list screen rebuilds its rows.
  void LoadActiveTaskList();
  // New empty lists (the tasks that were active are no longer flagged so), then
  // presetTaskAmount tasks drawn.
  void InitActiveTaskList();
  // Draws up to `taskAmount` tasks for the current level and appends them to the active list.
  void GenerateActiveTaskList(std::int32_t taskAmount);
  // Copies the watched counter into data.currentCount and returns whether the task is met.
  // False (and nothing copied) before the counters exist.
  bool CheckWithData(TaskData& data);
  // A won level (raised level above 1): every met active task becomes achieved and inactive
  // and goes to the task list screen, which removes it, pays it and draws its replacement.
  void CheckAndGiveReward();
  // currentCount of every active task := its counter now (the task list screen opening).
  void UpdateCurrentCount();
  // Every level start: currentCount of every active task back to 0.
  void ResetCurrentCount();
  // The level clock behind the `time` counter: started at every level start (scaled time, so
  // a pause or the frozen task list stops it), stopped at the win, which writes its whole
  // seconds into `time`. While it runs, UpdateLevelTime writes the seconds so far.
  void StartLevelClock();
  void StopLevelClock();
  void UpdateLevelTime();
  // The level clock in scaled seconds with their fraction: so far while it runs, at the stop
  // once stopped (the daily level's time).
  double levelSeconds() const;
  // Stores activedTasks under SAVEACTIVETASKDATAKEY. Nothing in the game flow calls it.
  void SaveActiveTaskList();

  // Removes the task with `id` from the active list; false when it is not there. The task list
  // screen's step 0.5 s after a completion.
  bool RemoveActiveTask(std::int32_t id);

  void Start() override;

  // Tasks handed on as met since creation (the sim and tests count completions with it).
  std::int32_t completedCount() const { return completedCount_; }

  // Reward units since creation: `owed` when a met task is handed on at a win, `paid` as each
  // unit lands in the player record. The payout streams in over a second or more after the
  // win, into the next level; owed minus paid is what is still in flight.
  struct RewardUnits {
    std::int32_t xp = 0;
    std::int32_t coins = 0;
  };
  const RewardUnits& rewardsOwed() const { return rewardsOwed_; }
  const RewardUnits& rewardsPaid() const { return rewardsPaid_; }
  // Called by the payout for each unit it adds to the record.
  void NoteRewardUnitPaid(RewardType type);

 private:
  // Takes the stored active list; false when there is none or nothing in it is usable.
  bool LoadStoredActiveTaskList();

  std::int32_t completedCount_ = 0;
  RewardUnits rewardsOwed_, rewardsPaid_;
  double levelStartTime_ = 0.0;  // Time::time() at the level start
  bool levelClockRunning_ = false;
  double stoppedSeconds_ = 0.0;
};

}  // namespace zv
