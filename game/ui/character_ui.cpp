// The character screen: header, the room kept for the carousels, the two tabs with their
// notification dots and the scrolling grid; and BuildCollectionUI, which builds all three
// collection screens.
#include "game/ui/character_ui.h"

#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/character_ui_manager.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/galaxy_item.h"
#include "game/ui/game_ui.h"
#include "game/ui/info_item.h"
#include "game/ui/info_message_ui_manager.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

using namespace ui_builder;

constexpr const char* kTitleTerm = "Character_Title";
constexpr const char* kGalaxyTabTerm = "Galaxies";
constexpr const char* kInfoTabTerm = "Collectibles";
// The HUD builds the tab dots in this holder before the tabs exist.
constexpr const char* kTabDotsHolder = "CollectionTabDots";
// The stand-in entry on the main menu: round, at the corner where the main page's dot sits.

UIRect* Placed(const char* name, Transform* parent, const CollectionBox& box) {
  return Element(name, parent, box.size, box.at);
}

Toggle* Tab(const char* name, Transform* parent, const CollectionBox& box, const std::string& label,
            float textSize, ToggleGroup* group, bool on, const UIKitData& kit) {
  return kit_widgets::Tab(kit, name, parent, box.size, box.at, label, textSize, group, on);
}

// Moves a HUD notification dot onto the upper right corner of `tab`.
void AdoptDot(const Ref<Image>& dot, Toggle* tab, glm::vec2 fromCorner) {
  Image* d = dot.get();
  UIRect* r = d ? d->gameObject()->GetComponent<UIRect>() : nullptr;
  if (!r || !tab) return;
  r->transform().SetParent(&tab->transform(), false);
  r->anchorMin = r->anchorMax = glm::vec2(1.0f, 1.0f);
  r->SetAnchoredPosition(fromCorner);
}

}  // namespace

namespace collection_ui {

void BuildCharacterScreen(Scene& scene, Transform* canvas, UIManager& hud, CharacterUIManager& m,
                          const CollectionLayout& layout, const UIKitData& kit) {
  const CollectionLayout::Character& c = layout.character;
  UIRect* panel = AddPanel(ui_names::kCharacterScreen, canvas, c.color, c.rest, kit);
  Transform* p = &panel->transform();

  // The bar runs the screen's whole width, also where it is wider than the reference canvas.
  UIRect* bar = Placed("Header", p, c.header);
  bar->anchorMin = {0.0f, 0.5f};
  bar->anchorMax = {1.0f, 0.5f};
  bar->sizeDelta = {c.header.size.x - kScreen.x, c.header.size.y};
  Image* header = AddImage(bar, c.headerColor);
  header->look.shadow.offset = {0.0f, kit.panel.shadowOffsetY * 0.5f};
  header->look.shadow.blur = kit.panel.shadowBlur * 0.5f;
  header->look.shadow.color = kit.panel.shadowColor;
  header->look.borderWidth = kit.panel.borderWidth;
  header->look.borderColor = kit.panel.border;
  kit_widgets::Caption(kit, p, "Title", Localization::Translate(kTitleTerm), c.titleSize,
                       c.title.size, c.title.at);
  // The close control hangs from the bar's right end, so on a wide screen it sits at the
  // screen's edge with the bar rather than floating inside it; on 540 x 960 it is where the
  // data puts it.
  Button* close = kit_widgets::KitButton(kit, kit.iconButton, "CloseButton", &bar->transform(),
                                         c.close.size, {0.0f, 0.0f}, "", "close");
  if (auto* cr = close->gameObject()->GetComponent<UIRect>()) {
    cr->anchorMin = cr->anchorMax = glm::vec2(1.0f, 0.5f);
    cr->SetAnchoredPosition(c.close.at - glm::vec2(kScreen.x * 0.5f, 0.0f) - c.header.at);
  }
  close->onClick.AddListener([] {
    if (CharacterUIManager* s = CharacterUIManager::instance()) s->UIMoiveOut();
  });
  UIRect* carousels = Placed("CarouselArea", p, c.carouselArea);

  auto* group = panel->gameObject()->AddComponent<ToggleGroup>();
  Toggle* galaxyTab = Tab("GalaxyTab", p, c.galaxyTab, Localization::Translate(kGalaxyTabTerm),
                          c.tabTextSize, group, true, kit);
  Toggle* infoTab = Tab("InfoItemTab", p, c.infoTab, Localization::Translate(kInfoTabTerm),
                        c.tabTextSize, group, false, kit);
  galaxyTab->onValueChanged.AddListener([](bool on) {
    if (CharacterUIManager* s = CharacterUIManager::instance()) s->OnGalaxyToggleValueChange(on);
  });
  infoTab->onValueChanged.AddListener([](bool on) {
    if (CharacterUIManager* s = CharacterUIManager::instance()) s->OnInfoItemToggleValueChange(on);
  });
  AdoptDot(hud.notiDotGalaxy, galaxyTab, c.tabDot);
  AdoptDot(hud.notiDotInfoItem, infoTab, c.tabDot);
  if (GameObject* holder = UI::Find(kTabDotsHolder)) zv::Destroy(holder);

  // The view clips the cells to its rectangle; the grid hangs from its top edge and grows down.
  UIRect* view = Placed("ScrollView", p, c.scroll);
  AddImage(view, kit.counter.chip * glm::vec4(1.0f, 1.0f, 1.0f, 0.5f))->look.cornerRadius =
      kit.panel.cornerRadius * 0.5f;
  view->gameObject()->AddComponent<RectMask>();
  UIRect* grid = Element("Grid", &view->transform(), {c.scroll.size.x, c.gridHeight});
  grid->anchorMin = grid->anchorMax = grid->pivot = glm::vec2(0.5f, 1.0f);
  grid->SetAnchoredPosition({0.0f, 0.0f});
  auto* cells = grid->gameObject()->AddComponent<GridLayoutGroup>();
  cells->cellSize = layout.cell.size;
  cells->spacing = c.gridSpacing;
  cells->padding.top = c.gridTopPadding;
  cells->constraintCount = static_cast<int>(CharacterUIManager::kColumns);
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = grid;
  scroll->horizontal = false;
  scroll->vertical = true;

  m.panel = panel->gameObject();
  m.closeButton = close;
  m.carouselArea = carousels->gameObject();
  m.galaxyItemTemplate = BuildCellTemplate<GalaxyItem>(scene, layout.cell, kit);
  m.infoItemTemplate = BuildCellTemplate<InfoItem>(scene, layout.cell, kit);
  m.galaxyUIGrid = grid;
  m.galyxyItemTab = galaxyTab;
  m.infoItemTab = infoTab;
  m.scrollRect = scroll;
}

}  // namespace collection_ui

void BuildCollectionUI(Scene& scene, const GameUI& ui, UIManager& hud,
                       const CollectionManagers& managers, const CollectionLayout& layout,
                       const UIKitData& kit) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  if (!canvas) return;
  if (managers.character) {
    collection_ui::BuildCharacterScreen(scene, canvas, hud, *managers.character, layout, kit);
  }
  if (managers.infoMessage) {
    collection_ui::BuildInfoMessageBoard(canvas, hud, *managers.infoMessage, layout.message, kit);
  }
  if (managers.galaxyInfo) {
    collection_ui::BuildGalaxyInfoPanel(canvas, *managers.galaxyInfo, layout.info, kit);
  }
}

}  // namespace zv
