#include "game/ui/task_list_ui.h"

#include <string>

#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_rect.h"
#include "game/tasks/task_list_manager.h"
#include "game/tasks/ui_task_item.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

using namespace ui_builder;

constexpr const char* kCloseTerm = "TaskList_Close";
constexpr const char* kTitleTerm = "Tasks";

UIRect* Placed(const char* name, Transform* parent, const TaskListBox& box) {
  return Element(name, parent, box.size, box.at);
}

// One row: its text on the left, the reward on the right, the check mark over the text's start.
GameObject* RowTemplate(Scene& scene, const TaskListLayout::Row& l) {
  GameObject* row = scene.CreateTemplate("TaskItem");
  auto* rect = row->AddComponent<UIRect>();
  rect->sizeDelta = l.size;
  Image* background = row->AddComponent<Image>();
  background->color = l.color;
  background->sprite = l.sprite;
  background->raycastTarget = false;
  ElementAnimation::AddPulse(*row, glm::vec3(1.0f), glm::vec3(l.pulseScale), l.pulseSeconds);

  Transform* t = &row->transform();
  AddText(Placed(UITaskItem::kDescriptionName, t, l.description), "", l.textSize, false,
          TextAlignment::MiddleLeft);
  // A diamond reward keeps this symbol; XP rewards get their own sprite.
  Image* symbol =
      AddImage(Placed(UITaskItem::kRewardImgName, t, l.rewardImg), l.diamondColor, l.diamondSprite);
  symbol->raycastTarget = false;
  AddText(Placed(UITaskItem::kRewardAmountName, t, l.rewardAmount), "", l.textSize, true);
  UIRect* track = Placed("ProgressTrack", t, l.progressBar);
  AddImage(track, l.progressTrackColor)->raycastTarget = false;
  Image* fill =
      AddImage(Placed(UITaskItem::kProgressFillName, t, l.progressBar), l.progressFillColor);
  fill->raycastTarget = false;
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->set_fillAmount(0.0f);
  UIRect* check = Placed(UITaskItem::kCheckMarkName, t, l.checkMark);
  AddImage(check, l.checkColor, l.checkSprite)->raycastTarget = false;
  check->gameObject()->SetActive(false);

  UITaskItem* item = row->AddComponent<UITaskItem>();
  item->ResolveOwnReferences();
  return row;
}

}  // namespace

GameObject* BuildTaskListUI(Scene& scene, const GameUI& ui, const UIManager& hud,
                            TaskListManager& list, const TaskListLayout& layout) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  if (!canvas) return nullptr;

  const TaskListLayout::Panel& p = layout.panel;
  UIRect* panel = AddPanel(ui_names::kTaskList, canvas, p.color, p.rest, p.slideSeconds);
  AddText(Placed("Title", &panel->transform(), layout.title.box),
          Localization::Translate(kTitleTerm), layout.title.textSize, true);

  UIRect* grid = Placed("Grid", &panel->transform(), layout.grid.box);
  auto* gridLayout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  gridLayout->cellSize = layout.row.size;
  gridLayout->spacing = {0.0f, layout.grid.rowSpacing};
  gridLayout->constraintCount = 1;

  Button* close = AddButton("CloseButton", &panel->transform(), Localization::Translate(kCloseTerm),
                            layout.close.textSize, layout.close.box.at, layout.close.box.size);
  close->onClick.AddListener([] {
    if (TaskListManager* l = TaskListManager::instance()) l->UIMovieOut();
  });

  // The control that opens the list sits on the HUD, below the diamond counter.
  if (GameObject* hudRoot = hud.inGameUI.get()) {
    const TaskListLayout::OpenButton& o = layout.openButton;
    const glm::vec2 at{-kScreen.x * 0.5f + o.fromTopLeft.x, kScreen.y * 0.5f - o.fromTopLeft.y};
    Button* open = AddButton("TaskListButton", &hudRoot->transform(),
                             Localization::Translate(kTitleTerm), o.textSize, at, o.size);
    open->onClick.AddListener([] {
      if (TaskListManager* l = TaskListManager::instance()) l->OnclickTaskListButton();
    });
  }

  list.panel = panel->gameObject();
  list.gridView = grid->gameObject();
  list.taskItemTemplate = RowTemplate(scene, layout.row);
  list.closeButton = close;
  return panel->gameObject();
}

}  // namespace zv
