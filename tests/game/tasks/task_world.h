// The real game scene for the task tests (FlowWorld: built-in scene data, so no task table of
// its own), with a hand-made table and helpers to win levels and watch the task list.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "game/player/player_manager.h"
#include "game/tasks/task_list_manager.h"
#include "game/tasks/task_manager.h"
#include "game/tasks/ui_task_item.h"
#include "tests/game/core/flow_world.h"

namespace zv::test {

class TaskWorld : public FlowWorld {
 public:
  TaskWorld() : FlowWorld(/*tutorialLevel=*/false) {
    tasks = scene.tasks;
    list = scene.taskList;
  }

  // A table entry; requirement and counters are chosen by the test.
  std::shared_ptr<TaskData> AddTask(std::int32_t id, TaskType type, std::int32_t requirement,
                                    std::int32_t min, std::int32_t max,
                                    RewardType reward = RewardType::Diamond,
                                    std::int32_t amount = 10) {
    auto t = std::make_shared<TaskData>(id);
    t->taskTpye = type;
    t->requirement = requirement;
    t->unlockLevelMin = min;
    t->unlockLevelMax = max;
    t->rewardType = reward;
    t->rewardAmount = amount;
    tasks->allTasks.push_back(t);
    return t;
  }

  // The main menu's first play at `level`: a level start, then the first draw.
  void FirstPlay(std::int32_t level, std::uint64_t seed = 1) {
    Random::InitState(seed);
    StartLevel(level);
    tasks->LoadActiveTaskList();
  }

  std::shared_ptr<TaskData> Active(std::int32_t id) const {
    for (const auto& t : tasks->activedTasks) {
      if (t->id == id) return t;
    }
    return nullptr;
  }
  std::set<std::int32_t> ActiveIds() const {
    std::set<std::int32_t> ids;
    for (const auto& t : tasks->activedTasks) ids.insert(t->id);
    return ids;
  }

  PlayerData& player() { return *scene.player->playerStatus; }
  TaskTargetData& counters() { return *tasks->targetData; }

  TaskManager* tasks = nullptr;
  TaskListManager* list = nullptr;
};

}  // namespace zv::test
