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

// ---- layout values (canvas pixels, seconds) ----
constexpr float kTitleSize = 40.0f;
constexpr float kRowTextSize = 24.0f;
constexpr glm::vec2 kGridBox{480.0f, 420.0f};
constexpr glm::vec2 kRowBox{480.0f, 116.0f};
constexpr float kRowSpacing = 16.0f;
constexpr glm::vec2 kOpenButtonBox{88.0f, 72.0f};  // well above the 44 px a thumb needs
constexpr glm::vec2 kIconBox{48.0f, 48.0f};
constexpr float kSlideSeconds = 0.3f;
constexpr float kRowPulseSeconds = 0.35f;
const glm::vec3 kLeftOfScreen{-1400.0f, 0.0f, 0.0f};
const glm::vec4 kPanelColor{0.05f, 0.06f, 0.16f, 0.94f};
const glm::vec4 kRowColor{1.0f, 1.0f, 1.0f, 0.08f};
const glm::vec4 kDiamondColor{0.4f, 0.85f, 1.0f, 1.0f};
const glm::vec4 kCheckColor{0.45f, 1.0f, 0.55f, 1.0f};
constexpr const char* kCloseTerm = "TaskList_Close";
constexpr const char* kTitleTerm = "Tasks";

// One row: its text on the left, the reward on the right, the check mark over the text's start.
GameObject* RowTemplate(Scene& scene) {
  GameObject* row = scene.CreateTemplate("TaskItem");
  auto* rect = row->AddComponent<UIRect>();
  rect->sizeDelta = kRowBox;
  Image* background = row->AddComponent<Image>();
  background->color = kRowColor;
  background->raycastTarget = false;
  ElementAnimation::AddPulse(*row, glm::vec3(1.0f), glm::vec3(1.08f), kRowPulseSeconds);

  Transform* t = &row->transform();
  AddText(Element(UITaskItem::kDescriptionName, t, {340, 100}, {-60, 0}), "", kRowTextSize, false,
          TextAlignment::MiddleLeft);
  // A diamond reward keeps this plain diamond-coloured symbol; XP rewards get their sprite.
  Image* symbol =
      AddImage(Element(UITaskItem::kRewardImgName, t, kIconBox, {180, 18}), kDiamondColor);
  symbol->raycastTarget = false;
  AddText(Element(UITaskItem::kRewardAmountName, t, {110, 40}, {180, -28}), "", kRowTextSize, true);
  UIRect* check = Element(UITaskItem::kCheckMarkName, t, kIconBox, {-215, 30});
  AddImage(check, kCheckColor)->raycastTarget = false;
  check->gameObject()->SetActive(false);

  UITaskItem* item = row->AddComponent<UITaskItem>();
  item->ResolveOwnReferences();
  return row;
}

}  // namespace

GameObject* BuildTaskListUI(Scene& scene, const GameUI& ui, const UIManager& hud,
                            TaskListManager& list) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  if (!canvas) return nullptr;

  UIRect* panel = AddPanel(ui_names::kTaskList, canvas, kPanelColor, kLeftOfScreen, kSlideSeconds);
  AddText(Element("Title", &panel->transform(), {460, 70}, {0, 340}),
          Localization::Translate(kTitleTerm), kTitleSize, true);

  UIRect* grid = Element("Grid", &panel->transform(), kGridBox, {0, 60});
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = kRowBox;
  layout->spacing = {0.0f, kRowSpacing};
  layout->constraintCount = 1;

  Button* close = AddButton("CloseButton", &panel->transform(), Localization::Translate(kCloseTerm),
                            kRowTextSize, {0, -300});
  close->onClick.AddListener([] {
    if (TaskListManager* l = TaskListManager::instance()) l->UIMovieOut();
  });

  // The control that opens the list sits on the HUD, below the diamond counter.
  if (GameObject* hudRoot = hud.inGameUI.get()) {
    Button* open =
        AddButton("TaskListButton", &hudRoot->transform(), Localization::Translate(kTitleTerm),
                  kRowTextSize, {-kScreen.x * 0.5f + 60, kScreen.y * 0.5f - 150}, kOpenButtonBox);
    open->onClick.AddListener([] {
      if (TaskListManager* l = TaskListManager::instance()) l->OnclickTaskListButton();
    });
  }

  list.panel = panel->gameObject();
  list.gridView = grid->gameObject();
  list.taskItemTemplate = RowTemplate(scene);
  list.closeButton = close;
  return panel->gameObject();
}

}  // namespace zv
