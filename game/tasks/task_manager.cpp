#include "game/tasks/task_manager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/storage/storage_service.h"
#include "game/level/play_level_manager.h"
#include "game/tasks/task_list_manager.h"
#include "game/tasks/task_table.h"

namespace zv {
namespace {

bool Listed(const std::vector<std::shared_ptr<TaskData>>& list, std::int32_t id) {
  return std::any_of(list.begin(), list.end(),
                     [id](const std::shared_ptr<TaskData>& t) { return t && t->id == id; });
}

}  // namespace

void TaskManager::Start() {
  // The counters exist from the first start on, so the ship's code can raise them at once.
  if (!targetData) targetData = std::make_shared<TaskTargetData>();
}

void TaskManager::LoadActiveTaskList() {
  if (!LoadStoredActiveTaskList()) InitActiveTaskList();
  if (TaskListManager* list = TaskListManager::instance()) list->GenerateUiTaskItemList();
}

void TaskManager::InitActiveTaskList() {
  // The tasks of the old list are no longer active; left flagged, no draw could offer them
  // again.
  for (const std::shared_ptr<TaskData>& t : activedTasks) {
    if (t) t->actived = false;
  }
  qualifiedTasks = {};
  activedTasks = {};
  achievedTasks = {};
  GenerateActiveTaskList(presetTaskAmount);
}

void TaskManager::GenerateActiveTaskList(std::int32_t taskAmount) {
  PlayLevelManager* level = PlayLevelManager::instance();
  const std::int32_t L = level ? level->currentLevel : 0;
  auto inRange = [L](const TaskData& t) { return t.unlockLevelMin <= L && L < t.unlockLevelMax; };

  qualifiedTasks.clear();
  for (const std::shared_ptr<TaskData>& t : allTasks) {
    if (t && inRange(*t) && !Listed(achievedTasks, t->id) && !Listed(activedTasks, t->id)) {
      qualifiedTasks.push_back(t);
    }
  }
  if (qualifiedTasks.empty()) {
    // Every task of this range was offered: forget the offers and start again. The active
    // ones come along but are never picked.
    achievedTasks.clear();
    for (const std::shared_ptr<TaskData>& t : allTasks) {
      if (t && inRange(*t)) qualifiedTasks.push_back(t);
    }
  }
  for (std::int32_t k = 0; k < taskAmount; ++k) {
    const bool anyFree =
        std::any_of(qualifiedTasks.begin(), qualifiedTasks.end(),
                    [](const std::shared_ptr<TaskData>& t) { return !t->actived; });
    if (!anyFree) {
      if (!allTasks.empty()) {
        Log::Info("TaskManager: " + std::to_string(taskAmount - k) +
                  " task(s) not drawn: no free task for level " + std::to_string(L));
      }
      return;
    }
    // Picking again until a free task turns up, as designed; a free one exists, so it ends.
    const int n = static_cast<int>(qualifiedTasks.size());
    size_t pick;
    do {
      pick = static_cast<size_t>(Random::Range(0, n));
    } while (qualifiedTasks[pick]->actived);
    const std::shared_ptr<TaskData> task = qualifiedTasks[pick];
    qualifiedTasks.erase(qualifiedTasks.begin() + static_cast<std::ptrdiff_t>(pick));
    activedTasks.push_back(task);
    achievedTasks.push_back(task);
    task->actived = true;
  }
}

bool TaskManager::CheckWithData(TaskData& data) {
  if (!targetData) return false;
  const TaskTargetData& c = *targetData;
  auto atLeast = [&](std::int32_t counter) {
    data.currentCount = counter;
    return counter >= data.requirement;
  };
  auto atMost = [&](std::int32_t counter) {
    data.currentCount = counter;
    return counter <= data.requirement;
  };
  switch (data.taskTpye) {
    case TaskType::Combo:
      return atLeast(c.combos);
    case TaskType::PassOver:
      return atLeast(c.passOver);
    case TaskType::GoBack:
      return atLeast(c.goBack);
    case TaskType::Finding:
      return atLeast(c.finding);
    // "Visit planets" counts planets, not diamonds.
    case TaskType::Planets:
      return atLeast(c.planet);
    case TaskType::Time:
      return atMost(c.time);
    case TaskType::Engery:
      return atLeast(c.energy);
    case TaskType::Diamond:
      return atLeast(c.diamonds);
    case TaskType::NoBoost:
      return atMost(c.boost);
    // "Bounce off bouncy planets": met once the ship has bounced often enough.
    case TaskType::Bouncy:
      return atLeast(c.bouncy);
    default:
      return false;  // Other and unknown values are never met
  }
}

void TaskManager::CheckAndGiveReward() {
  // Over a copy, so a screen that removed a task at once could not upset the loop.
  const std::vector<std::shared_ptr<TaskData>> active = activedTasks;
  for (const std::shared_ptr<TaskData>& task : active) {
    if (!task || !CheckWithData(*task)) continue;
    task->achieved = true;
    task->actived = false;
    completedCount_ += 1;
    Log::Info("TaskManager: task " + std::to_string(task->id) + " achieved");
    if (TaskListManager* list = TaskListManager::instance()) {
      // Without the list screen nobody pays the reward, so it is owed only when handed on.
      const std::int32_t units = std::max(task->rewardAmount, 0);
      (task->rewardType == RewardType::Energy ? rewardsOwed_.xp : rewardsOwed_.coins) += units;
      list->UpdateCompletedTask(task);
    }
  }
}

void TaskManager::NoteRewardUnitPaid(RewardType type) {
  (type == RewardType::Energy ? rewardsPaid_.xp : rewardsPaid_.coins) += 1;
}

void TaskManager::UpdateCurrentCount() {
  UpdateLevelTime();
  for (const std::shared_ptr<TaskData>& task : activedTasks) {
    if (task) CheckWithData(*task);
  }
}

void TaskManager::ResetCurrentCount() {
  for (const std::shared_ptr<TaskData>& task : activedTasks) {
    if (task) task->currentCount = 0;
  }
}

void TaskManager::StartLevelClock() {
  levelStartTime_ = Time::time();
  levelClockRunning_ = true;
  if (targetData) targetData->time = 0;
}

void TaskManager::StopLevelClock() {
  UpdateLevelTime();
  if (levelClockRunning_) stoppedSeconds_ = levelSeconds();
  levelClockRunning_ = false;
}

double TaskManager::levelSeconds() const {
  if (!levelClockRunning_) return stoppedSeconds_;
  return std::max(0.0, Time::time() - levelStartTime_);
}

void TaskManager::UpdateLevelTime() {
  if (!levelClockRunning_ || !targetData) return;
  // Whole seconds, rounded down: a level won after 29.9 s took 29 s.
  const double seconds = std::max(0.0, Time::time() - levelStartTime_);
  targetData->time = static_cast<std::int32_t>(std::min(seconds, 2.0e9));
}

bool TaskManager::RemoveActiveTask(std::int32_t id) {
  const auto it =
      std::find_if(activedTasks.begin(), activedTasks.end(),
                   [id](const std::shared_ptr<TaskData>& t) { return t && t->id == id; });
  if (it == activedTasks.end()) return false;
  activedTasks.erase(it);
  return true;
}

void TaskManager::SaveActiveTaskList() {
  if (!StorageService::Get().store().Save(SAVEACTIVETASKDATAKEY, TaskListToJson(activedTasks))) {
    Log::Error("TaskManager: the active tasks could not be saved");
  }
}

bool TaskManager::LoadStoredActiveTaskList() {
  SaveStore& store = StorageService::Get().store();
  const std::optional<std::string> text = store.Load(SAVEACTIVETASKDATAKEY);
  if (!text) return false;
  std::vector<TaskData> stored;
  std::vector<std::string> problems;
  if (!TaskListFromJson(*text, stored, &problems)) {
    Log::Warning(std::string("TaskManager: the stored active tasks are unreadable (") +
                 (problems.empty() ? "?" : problems.front()) + "); drawing new ones");
    return false;
  }
  // The table is what a task is; the stored list only says which tasks were active and how
  // far they had got. Tasks the table no longer has are dropped.
  std::vector<std::shared_ptr<TaskData>> active;
  for (const TaskData& s : stored) {
    const auto it =
        std::find_if(allTasks.begin(), allTasks.end(),
                     [&s](const std::shared_ptr<TaskData>& t) { return t && t->id == s.id; });
    if (it == allTasks.end() || Listed(active, s.id)) {
      Log::Warning("TaskManager: stored active task " + std::to_string(s.id) +
                   " is not in the task table (or listed twice); dropped");
      continue;
    }
    (*it)->currentCount = s.currentCount;
    active.push_back(*it);
  }
  if (active.empty()) return false;
  for (const std::shared_ptr<TaskData>& t : activedTasks) {
    if (t) t->actived = false;
  }
  qualifiedTasks = {};
  activedTasks = active;
  achievedTasks = active;  // what InitActiveTaskList's draw would have noted as offered
  for (const std::shared_ptr<TaskData>& t : activedTasks) t->actived = true;
  const auto missing = presetTaskAmount - static_cast<std::int32_t>(activedTasks.size());
  if (missing > 0) GenerateActiveTaskList(missing);
  return true;
}

}  // namespace zv
