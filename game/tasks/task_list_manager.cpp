/*
 * Shows the task engine's active tasks as rows in a sliding panel and runs the steps that follow
 * closing the panel or completing a task. GenerateUiTaskItemList clones the template for the
 * active tasks, while UpdateUI only refreshes rows that exist, so a task drawn later has no row
 * until the next rebuild. Closing and completion both finish in delayed calls that hold a Ref to
 * the manager, since it may be gone when they fire. Completion finds its row by task id, not by
 * position.
 */
#include "game/tasks/task_list_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_access.h"
#include "game/data/game_data_manager.h"
#include "game/tasks/ui_task_item.h"
#include "game/ui/named_elements.h"
#include "game/ui/task_list_ui.h"

namespace zv {
namespace {

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

}  // namespace

void TaskListManager::Start() {
  uiTaskItemList = {};
}

void TaskListManager::ClearTheUIGrid() {
  GameObject* grid = gridView.get();
  if (!grid) return;
  // The grid lays out only the rows not yet destroyed, so the new rows take the old cells.
  const std::vector<Transform*> rows = grid->transform().children();
  // The loop walks a copy of the child list, so it does not depend on what Destroy does to the
  // original.
  for (Transform* row : rows) zv::Destroy(row->gameObject());
}

void TaskListManager::GenerateUiTaskItemList() {
  ClearTheUIGrid();
  // Emptied before the checks below, so a missing grid, template or task engine leaves no
  // references to old rows.
  uiTaskItemList.clear();
  GameObject* grid = gridView.get();
  GameObject* original = taskItemTemplate.get();
  TaskManager* tasks = TaskManager::instance();
  if (!grid || !original || !tasks) return;
  Scene* scene = grid->scene();
  for (const std::shared_ptr<TaskData>& task : tasks->activedTasks) {
    // Skipped entries get no row, so a row's index can differ from the task's index in
    // activedTasks.
    if (!task) continue;
    GameObject* row = scene->Instantiate(original, &grid->transform());
    UITaskItem* item = row->GetComponent<UITaskItem>();
    // Each row is cloned from the same template, so one failure ends the rebuild; the unusable
    // clone is destroyed first.
    if (!item) {
      Log::Warning("TaskListManager: the row template has no UITaskItem; no rows shown");
      zv::Destroy(row);
      return;
    }
    item->RefleshTaskItem(task);
    uiTaskItemList.emplace_back(item);
  }
  if (auto* layout = grid->GetComponent<GridLayoutGroup>()) layout->ApplyLayout();
}

void TaskListManager::UpdateUI() {
  // Counts are brought up to date first so that the rows below draw current progress.
  if (TaskManager* tasks = TaskManager::instance()) tasks->UpdateCurrentCount();
  for (const Ref<UITaskItem>& ref : uiTaskItemList) {
    if (UITaskItem* item = ref.get()) item->RefleshTaskItem(item->taskData);
  }
}

void TaskListManager::UIMovieIn() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayForward();
  UpdateUI();
}

void TaskListManager::UIMovieOut() {
  // Clearing the flag makes a repeated close leave the time scale alone.
  if (frozeGame_) {
    Time::SetTimeScale(1.0f);
    frozeGame_ = false;
  }
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayBackwards();
  const Ref<TaskListManager> self(this);
  Tween::DelayedCall(kRebuildDelay, [self] {
    if (TaskListManager* list = self.get()) list->GenerateUiTaskItemList();
  });
  // Runs at once, before the delayed rebuild.
  if (GameDataManager* data = GameDataManager::instance()) data->SavePlayerData();
}

void TaskListManager::OnclickTaskListButton() {
  UIMovieIn();
  // The game stands still while the list is open; only a freeze made here is undone on close.
  if (Time::timeScale() != 0.0f) {
    // A second press while frozen finds the scale at 0 and skips this block, so frozeGame_ keeps
    // its value.
    Time::SetTimeScale(0.0f);
    frozeGame_ = true;
  }
}

void TaskListManager::UpdateCompletedTask(const std::shared_ptr<TaskData>& data) {
  if (!data) return;
  // Goes first because it refreshes the rows from their own task data; the loop then puts the
  // completed data on the matching row.
  UIMovieIn();
  for (const Ref<UITaskItem>& ref : uiTaskItemList) {
    UITaskItem* item = ref.get();
    if (item && item->taskData && item->taskData->id == data->id) item->RefleshTaskItem(data);
  }
  const Ref<TaskListManager> self(this);
  // Capturing the shared pointer by value keeps the task alive until the payout, even after it
  // leaves the active list.
  Tween::DelayedCall(kCompletedTaskDelay, [self, data] {
    if (TaskListManager* list = self.get()) list->FinishCompletedTask(data);
  });
}

void TaskListManager::FinishCompletedTask(const std::shared_ptr<TaskData>& data) {
  if (TaskManager* tasks = TaskManager::instance()) {
    // Removal precedes the draw, so with three active tasks the list goes to two and a replacement
    // can bring it back to three.
    tasks->RemoveActiveTask(data->id);
    tasks->GenerateActiveTaskList(1);
  }
  rewardsStarted_ += 1;
  // The row that shows the task now: the list may have been rebuilt since the completion.
  UITaskItem* row = nullptr;
  for (const Ref<UITaskItem>& ref : uiTaskItemList) {
    UITaskItem* item = ref.get();
    if (item && item->taskData && item->taskData->id == data->id) row = item;
  }
  if (row) {
    // GetRewardAnimation takes no argument, so the row must hold the completed task before the
    // call.
    row->taskData = data;
    row->GetRewardAnimation();
  } else {
    UITaskItem::PayRewardWithoutIcons(data);
  }
}

bool TaskListManager::IsOpen() const {
  const GameObject* p = panel.get();
  if (!p) return false;
  const glm::vec3 at = p->transform().localPosition();
  // Compares the squared distance, so open means within 0.00001 units of the origin; a panel still
  // 0.001 away gives 0.000001 and counts as closed.
  return glm::dot(at, at) < 1e-10f;
}

void TaskListManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(panel);
  out.Add("gridView", gridView);
  out.Add("taskItemTemplate", taskItemTemplate);
  out.Add("closeButton", closeButton);
  // The HUD's control that opens the list belongs to no manager's fields; it is this screen's.
  out.Add("taskListButton", Scene::Current() ? UI::Find(ui_names::kTaskListButton) : nullptr);
  out.DeclareList("rows");
  for (std::size_t i = 0; i < uiTaskItemList.size(); ++i) {
    const UITaskItem* row = uiTaskItemList[i].get();
    const std::string name = NamedElementList::Indexed("rows", i);
    out.Add(name, uiTaskItemList[i]);
    // A destroyed row still adds its names, with empty references, so the set of names depends
    // only on the list's length.
    out.Add(name + ".description", row ? row->description : Ref<Text>());
    out.Add(name + ".rewardAmount", row ? row->rewardAmount : Ref<Text>());
    out.Add(name + ".checkMark", row ? row->checkMark : Ref<Image>());
    out.Add(name + ".rewardImg", row ? row->rewardImg : Ref<Image>());
    out.Add(name + ".progressFill", row ? row->progressFill : Ref<Image>());
  }
}

}  // namespace zv
