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
#include "game/ui/kit_widgets.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

using namespace ui_builder;

constexpr const char* kCloseTerm = "TaskList_Close";
constexpr const char* kTitleTerm = "Tasks";

UIRect* Placed(const char* name, Transform* parent, const TaskListBox& box) {
  return Element(name, parent, box.size, box.at);
}

// A plain Image shaped as a rounded card with a border (the rows and the check's slot).
void Shape(Image& image, float cornerRadius, float borderWidth, const glm::vec4& border) {
  image.look.cornerRadius = cornerRadius;
  image.look.borderWidth = borderWidth;
  image.look.borderColor = border;
}

// One row: the check's slot on the left, the text with its progress bar, the reward on the right.
GameObject* RowTemplate(Scene& scene, const TaskListLayout::Row& l, const UIKitData& kit) {
  GameObject* row = scene.CreateTemplate("TaskItem");
  auto* rect = row->AddComponent<UIRect>();
  rect->sizeDelta = l.size;
  Image* background = row->AddComponent<Image>();
  background->color = l.color;
  background->sprite = l.sprite;
  background->raycastTarget = false;
  Shape(*background, l.cornerRadius, l.borderWidth, l.borderColor);
  ElementAnimation::AddPulse(*row, glm::vec3(1.0f), glm::vec3(l.pulseScale), l.pulseSeconds);

  Transform* t = &row->transform();
  Image* slot = AddImage(Placed("CheckSlot", t, l.checkMark), l.checkSlotColor);
  slot->raycastTarget = false;
  Shape(*slot, l.checkMark.size.y, l.borderWidth, l.borderColor);
  Text* description = AddText(Placed(UITaskItem::kDescriptionName, t, l.description), "",
                              l.textSize, false, TextAlignment::MiddleLeft);
  description->color = kit.text;
  // A diamond reward keeps this symbol; XP rewards get their own sprite.
  Image* symbol =
      AddImage(Placed(UITaskItem::kRewardImgName, t, l.rewardImg), l.diamondColor, l.diamondSprite);
  symbol->raycastTarget = false;
  symbol->preserveAspect = true;
  ui_kit::ApplyCaption(
      *AddText(Placed(UITaskItem::kRewardAmountName, t, l.rewardAmount), "", l.textSize, true),
      kit);
  Image* fill = kit_widgets::Bar(kit, UITaskItem::kProgressTrackName, t, l.progressBar.size,
                                 l.progressBar.at);
  fill->SetFillAmount(0.0f);
  UIRect* check = Placed(UITaskItem::kCheckMarkName, t, l.checkMark);
  Image* mark = AddImage(check, l.checkColor, l.checkSprite);
  mark->raycastTarget = false;
  mark->preserveAspect = true;
  check->gameObject()->SetActive(false);

  UITaskItem* item = row->AddComponent<UITaskItem>();
  item->ResolveOwnReferences();
  return row;
}

// A labelled button in the kit's look of `kind`, its caption at the layout's size (the kit's
// buttons size theirs by the height, too large for the small HUD control in German).
Button* KitButton(const char* name, Transform* parent, const std::string& caption, float size,
                  glm::vec2 at, glm::vec2 box, const UIKitButtonData& kind, const UIKitData& kit) {
  Button* button = AddButton(name, parent, caption, size, at, box);
  if (Image* face = button->gameObject()->GetComponent<Image>()) {
    ui_kit::ApplyButton(*button, *face, kind);
  }
  if (Transform* label = button->transform().Find("Label")) {
    if (Text* text = label->gameObject()->GetComponent<Text>()) ui_kit::ApplyCaption(*text, kit);
  }
  return button;
}

}  // namespace

GameObject* BuildTaskListUI(Scene& scene, const GameUI& ui, const UIManager& hud,
                            TaskListManager& list, const TaskListLayout& layout,
                            const UIKitData& kit) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  if (!canvas) return nullptr;

  // The panel dims the game behind it; the card on it holds the list.
  const TaskListLayout::Panel& p = layout.panel;
  UIRect* panel = AddPanel(ui_names::kTaskList, canvas, p.color, p.rest, kit);
  Image* card = AddImage(Placed("Card", &panel->transform(), p.card), glm::vec4(1.0f));
  card->raycastTarget = false;
  ui_kit::ApplyPanel(*card, kit);
  ui_kit::ApplyCaption(*AddText(Placed("Title", &panel->transform(), layout.title.box),
                                Localization::Translate(kTitleTerm), layout.title.textSize, true),
                       kit);

  UIRect* grid = Placed("Grid", &panel->transform(), layout.grid.box);
  auto* gridLayout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  gridLayout->cellSize = layout.row.size;
  gridLayout->spacing = {0.0f, layout.grid.rowSpacing};
  gridLayout->constraintCount = 1;

  Button* close = KitButton("CloseButton", &panel->transform(), Localization::Translate(kCloseTerm),
                            layout.close.textSize, layout.close.box.at, layout.close.box.size,
                            kit.primaryButton, kit);
  close->onClick.AddListener([] {
    if (TaskListManager* l = TaskListManager::instance()) l->UIMovieOut();
  });

  // The control that opens the list sits on the HUD under the pause control, hanging from the
  // screen's top left corner as that one does, so a wide screen keeps the two together.
  if (GameObject* hudRoot = hud.inGameUI.get()) {
    const TaskListLayout::OpenButton& o = layout.openButton;
    Button* open =
        KitButton("TaskListButton", &hudRoot->transform(), Localization::Translate(kTitleTerm),
                  o.textSize, {0.0f, 0.0f}, o.size, kit.secondaryButton, kit);
    if (auto* r = open->gameObject()->GetComponent<UIRect>()) {
      r->anchorMin = r->anchorMax = glm::vec2(0.0f, 1.0f);
      r->SetAnchoredPosition({o.fromTopLeft.x, -o.fromTopLeft.y});
    }
    open->onClick.AddListener([] {
      if (TaskListManager* l = TaskListManager::instance()) l->OnclickTaskListButton();
    });
  }

  list.panel = panel->gameObject();
  list.gridView = grid->gameObject();
  list.taskItemTemplate = RowTemplate(scene, layout.row, kit);
  list.closeButton = close;
  close->defaultFocus = true;
  return panel->gameObject();
}

}  // namespace zv
