#include "game/tasks/task_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/level/play_level_manager.h"

namespace zv {

void TaskManager::Start() {
  // The counters exist from the first start on, so the ship's code can raise them at once.
  if (!targetData) targetData = std::make_shared<TaskTargetData>();
}

void TaskManager::LoadActiveTaskList() {
  InitActiveTaskList();
  // The task list screen rebuilds its items from activedTasks when it joins.
}

void TaskManager::InitActiveTaskList() {
  qualifiedTasks.clear();
  activedTasks.clear();
  achievedTasks.clear();
  GenerateActiveTaskList(presetTaskAmount);
}

void TaskManager::GenerateActiveTaskList(std::int32_t taskAmount) {
  PlayLevelManager* level = PlayLevelManager::instance();
  const std::int32_t L = level ? level->currentLevel : 0;
  auto inRange = [L](const TaskData& t) { return t.unlockLevelMin <= L && L < t.unlockLevelMax; };
  auto listed = [](const std::vector<std::shared_ptr<TaskData>>& list, std::int32_t id) {
    return std::any_of(list.begin(), list.end(),
                       [id](const std::shared_ptr<TaskData>& t) { return t && t->id == id; });
  };
  qualifiedTasks.clear();
  for (const std::shared_ptr<TaskData>& t : allTasks) {
    if (t && inRange(*t) && !listed(achievedTasks, t->id) && !listed(activedTasks, t->id)) {
      qualifiedTasks.push_back(t);
    }
  }
  if (qualifiedTasks.empty()) {
    // Every task of this range was offered: forget the offers and start again.
    achievedTasks.clear();
    for (const std::shared_ptr<TaskData>& t : allTasks) {
      if (t && inRange(*t)) qualifiedTasks.push_back(t);
    }
  }
  for (std::int32_t k = 0; k < taskAmount; ++k) {
    const bool anyFree = std::any_of(qualifiedTasks.begin(), qualifiedTasks.end(),
                                     [](const std::shared_ptr<TaskData>& t) { return !t->actived; });
    if (!anyFree) {
      if (!allTasks.empty()) {
        Log::Info("TaskManager: " + std::to_string(taskAmount - k) +
                  " task(s) not drawn: no free task for level " + std::to_string(L));
      }
      return;
    }
    // The same draw as picking again until a free task turns up, without the endless loop.
    const size_t n = qualifiedTasks.size();
    size_t pick;
    do {
      pick = static_cast<size_t>(Random::Range(0, static_cast<int>(n)));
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
    case TaskType::Combo: return atLeast(c.combos);
    case TaskType::PassOver: return atLeast(c.passOver);
    case TaskType::GoBack: return atLeast(c.goBack);
    case TaskType::Finding: return atLeast(c.finding);
    case TaskType::Planets: return atLeast(c.diamonds);  // watches the diamond counter
    case TaskType::Time: return atMost(c.time);
    case TaskType::Engery: return atLeast(c.energy);
    case TaskType::Diamond: return atLeast(c.diamonds);
    case TaskType::NoBoost: return atMost(c.boost);
    case TaskType::Bouncy: return atMost(c.bouncy);
    default: return false;  // Other and unknown values are never met
  }
}

void TaskManager::CheckAndGiveReward() {
  for (const std::shared_ptr<TaskData>& task : activedTasks) {
    if (!task || !CheckWithData(*task)) continue;
    task->achieved = true;
    task->actived = false;
    completedCount_ += 1;
    // The task list screen shows it, pays it and draws the replacement.
    Log::Info("TaskManager: task " + std::to_string(task->id) + " achieved");
  }
}

void TaskManager::UpdateCurrentCount() {
  for (const std::shared_ptr<TaskData>& task : activedTasks) {
    if (task) CheckWithData(*task);
  }
}

void TaskManager::ResetCurrentCount() {
  for (const std::shared_ptr<TaskData>& task : activedTasks) {
    if (task) task->currentCount = 0;
  }
}

}  // namespace zv
