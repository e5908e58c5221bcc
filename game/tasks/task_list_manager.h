// TaskListManager: the task list screen — a panel with one row (UITaskItem) per active task.
// The player opens it with its control, which freezes the game; the task engine opens it by
// itself when a won level completes a task, marks that task's row and pays the reward.
//
// Completion, UpdateCompletedTask(task): the list comes in (the time scale is left alone), the
// task's row shows its final progress, and 0.5 s later (real time) the task leaves the engine's
// active list, one replacement is drawn (GenerateActiveTaskList(1)) and the reward is paid one
// unit at a time: the row's check mark and icons, unit j of n landing j / n + 0.2 s after the
// payout starts. This happens once per completed task, also when no row shows it (a task drawn
// after the rows were last built): its reward is then paid on the same timing without icons.
// The replacement gets its row at the next rebuild, 0.5 s after the list closes.
//
// Elements (`panel`, `gridView`, `taskItemTemplate`, `closeButton`) are scene objects set by
// the scene (game/ui/task_list_ui.h); each may be empty, and the operation then skips what
// it would have done with it. The panel rests off screen and slides to its local origin (open)
// with its Move ElementAnimation.
//
// Time scale: opening by the control sets it to 0; closing sets it back to 1 only when the
// list's own opening had frozen the game, so closing the list never unfreezes a pause, a revive
// or a tutorial hint that froze the game for its own reasons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/tasks/task_manager.h"

namespace zv {

class NamedElementList;
class Button;
class UITaskItem;

class TaskListManager : public Singleton<TaskListManager> {
  ZV_COMPONENT(TaskListManager)

 public:
  // Seconds (real time) from a completion to its removal, replacement and payout, and from the
  // list closing to the rebuild of its rows.
  static constexpr float kCompletedTaskDelay = 0.5f;
  static constexpr float kRebuildDelay = 0.5f;

  TaskListManager() = default;
  TaskListManager(const TaskListManager&) = default;

  // --- scene elements ---
  Ref<GameObject> panel;             // the screen; carries a Move ElementAnimation
  Ref<GameObject> gridView;          // the rows are its children
  Ref<GameObject> taskItemTemplate;  // one row, carrying a UITaskItem
  Ref<Button> closeButton;
  // The rows shown now, in the active list's order.
  std::vector<Ref<UITaskItem>> uiTaskItemList;

  // Rebuilds every row from the engine's active list.
  void GenerateUiTaskItemList();
  // Refreshes every task's progress, then every row.
  void UpdateUI();
  void UIMovieIn();
  // Closes the list, rebuilds the rows 0.5 s later and saves the player record.
  void UIMovieOut();
  void OnclickTaskListButton();
  void UpdateCompletedTask(const std::shared_ptr<TaskData>& data);
  // Destroys every child of gridView (removed at the end of the frame).
  void ClearTheUIGrid();

  // The panel stands at its local origin.
  bool IsOpen() const;

  void Start() override;

  // Every UI field above by its name (named_elements.h): the panel as the own panel, the open
  // control of the HUD as "taskListButton", each row as "rows[i]" with its texts and images.
  void NamedElements(NamedElementList& out) const;

  // Completions whose removal, replacement and payout have run (tests and the sim).
  std::int32_t rewardsStarted() const { return rewardsStarted_; }

 private:
  void FinishCompletedTask(const std::shared_ptr<TaskData>& data);

  bool frozeGame_ = false;  // the list's control set the time scale to 0
  std::int32_t rewardsStarted_ = 0;
};

}  // namespace zv
