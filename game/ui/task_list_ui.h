// The task list screen's UI model objects, wired to the TaskListManager:
//   "Canvas"
//     "InGameUI"
//       "TaskListButton"       opens the list (freezes the game)
//     "TaskList"               the panel (a Move ElementAnimation from the left; open at its
//                              local origin, blocking presses only while on screen)
//       "Card" (the kit's panel), "Title", "Grid" (one column of rows), "CloseButton"
// and the row template "TaskItem" (CheckSlot, Description, RewardImg, RewardAmount,
// ProgressTrack/ProgressFill, CheckMark; a pulse as its completion animation; a UITaskItem).
//
// Call after BuildGameUI, so the panel lies on top of the other screens and the button on top
// of the HUD's touch area.
#pragma once

#include "engine/core/scene.h"
#include "game/ui/task_list_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {

class TaskListManager;
class UIManager;
struct GameUI;

namespace ui_names {
inline constexpr const char* kTaskList = "TaskList";
inline constexpr const char* kTaskListButton = "InGameUI/TaskListButton";
inline constexpr const char* kTaskListClose = "TaskList/CloseButton";
inline constexpr const char* kTaskListGrid = "TaskList/Grid";
}  // namespace ui_names

// Builds the panel, the button and the row template as `layout` places them (scene data:
// task_list_layout.h), drawn in the looks of `kit`, and sets the manager's element fields.
// Returns the panel.
GameObject* BuildTaskListUI(Scene& scene, const GameUI& ui, const UIManager& hud,
                            TaskListManager& list, const TaskListLayout& layout,
                            const UIKitData& kit);

}  // namespace zv
