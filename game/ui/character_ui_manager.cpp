/*
 * Slides the character screen in and out and fills its one shared grid with cells copied from a
 * template, one per data record. Opening the screen and turning a tab on run the same chain: empty
 * the grid and both cell lists, create and initialise the new cells, then settle height, layout
 * and scroll position. The cell lists later feed price updates and element names, so they have to
 * match what the grid holds.
 */
#include "game/ui/character_ui_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/data/game_data_manager.h"
#include "game/ui/color_board_strollview_controller.h"
#include "game/ui/galaxy_item.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/info_item.h"
#include "game/ui/named_elements.h"
#include "game/ui/space_ship_board_strollview_controller.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

bool IsOn(const Ref<Toggle>& tab) {
  const Toggle* t = tab.get();
  return t && t->isOn();
}

// Makes `count` cells of `original` under `grid`, each set up by `init` with its position.
template <class Cell, class Init>
void FillGrid(UIRect* grid, GameObject* original, std::size_t count, std::vector<Ref<Cell>>& cells,
              Init init) {
  // With no grid or no template the cell list stays empty, yet the caller still runs FinishGrid
  // with the full record count.
  if (!grid || !original) return;
  Scene* scene = grid->gameObject()->scene();
  for (std::size_t id = 0; id < count; ++id) {
    GameObject* copy = scene->Instantiate(original, &grid->transform());
    Cell* cell = copy->GetComponent<Cell>();
    // All copies come from the same template, so the first one without the component ends the
    // loop; going on would only repeat the warning for each record.
    if (!cell) {
      Log::Warning(std::string("CharacterUIManager: the cell template has no ") + Cell::kTypeName +
                   "; no cells shown");
      zv::Destroy(copy);
      return;
    }
    init(*cell, static_cast<int>(id));
    cells.emplace_back(cell);
  }
}

template <class Cell>
void AddCells(NamedElementList& out, const char* list, const std::vector<Ref<Cell>>& cells) {
  // Declared even with no cells, so the list is named while the other tab is showing.
  out.DeclareList(list);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell* c = cells[i].get();
    const std::string name = NamedElementList::Indexed(list, i);
    out.Add(name, cells[i]);
    // A cell that no longer exists still lists its fields, as empty references, so the set of
    // names depends on the list's length alone.
    out.Add(name + ".itemImage", c ? c->itemImage : Ref<Image>());
    out.Add(name + ".coverImage", c ? c->coverImage : Ref<Image>());
    out.Add(name + ".buyButton", c ? c->buyButton : Ref<Button>());
    out.Add(name + ".showInfoButton", c ? c->showInfoButton : Ref<Button>());
    out.Add(name + ".requirmentText", c ? c->requirmentText : Ref<Text>());
    out.Add(name + ".redDot", c ? c->redDot : Ref<Image>());
    out.Add(name + ".unlockCostText", c ? c->unlockCostText : Ref<Text>());
  }
}

}  // namespace

void CharacterUIManager::UIMoiveIn() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayForward();
  // The carousels show the colour and the ship in use, the colour's first.
  if (ColorBoardStrollviewController* colors = ColorBoardStrollviewController::instance())
    colors->SetUpPage();
  if (SpaceShipBoardStrollviewController* ships = SpaceShipBoardStrollviewController::instance())
    ships->SetUpPage();
  // Opening the screen changes no tab, so the tab listeners do not rebuild the grid; this does,
  // and picks up records changed since the last visit.
  if (IsOn(galyxyItemTab)) {
    RefleshGalaxyUIGrid();
  } else if (IsOn(infoItemTab)) {
    RefleshInfoItemUIGrid();
  }
  if (UIManager* hud = UIManager::instance()) hud->RefleshNotiDots();
}

void CharacterUIManager::UIMoiveOut() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayBackwards();
  if (GameStopUIManager* board = GameStopUIManager::instance()) board->UpdateStatusUI();
  if (GameDataManager* data = GameDataManager::instance()) {
    data->SavePlayerData();
    data->SaveColorData();
    data->SaveGalaxyData();
    data->SaveInfoItemData();
    data->SaveSpaceShipData();
  }
}

void CharacterUIManager::OnGalaxyToggleValueChange(bool on) {
  if (on) RefleshGalaxyUIGrid();
}

void CharacterUIManager::OnInfoItemToggleValueChange(bool on) {
  if (on) RefleshInfoItemUIGrid();
}

void CharacterUIManager::RefleshGalaxyUIGrid() {
  ClearTheUIGrid();
  LoadGalaxyUIGrid();
}

void CharacterUIManager::RefleshInfoItemUIGrid() {
  ClearTheUIGrid();
  LoadInfoItemUIGrid();
}

void CharacterUIManager::ClearTheUIGrid() {
  // Both lists are emptied whichever tab comes next, because the grid is shared, and this happens
  // even when the grid itself is missing.
  galaxyItems.clear();
  infoItems.clear();
  UIRect* grid = galaxyUIGrid.get();
  if (!grid) return;
  // The layout skips cells destroyed this frame, so the new cells take the old places at once.
  const std::vector<Transform*> cells = grid->transform().children();
  // The loop walks a copy of the child list, so it stays valid whatever Destroy does to the grid's
  // own list.
  for (Transform* cell : cells) zv::Destroy(cell->gameObject());
}

void CharacterUIManager::LoadGalaxyUIGrid() {
  GameDataManager* data = GameDataManager::instance();
  const std::size_t count = data ? data->galaxyDataList.size() : 0;
  FillGrid(galaxyUIGrid.get(), galaxyItemTemplate.get(), count, galaxyItems,
           [](GalaxyItem& cell, int id) { cell.InitGalaxyItem(id); });
  FinishGrid(count);
}

void CharacterUIManager::LoadInfoItemUIGrid() {
  GameDataManager* data = GameDataManager::instance();
  const std::size_t count = data ? data->infoItemDataList.size() : 0;
  FillGrid(galaxyUIGrid.get(), infoItemTemplate.get(), count, infoItems,
           [](InfoItem& cell, int id) { cell.InitInfoItem(id); });
  FinishGrid(count);
}

float CharacterUIManager::GridHeight(std::size_t count, float current) {
  if (count < kTallFromCount) return current;
  // Subtracting one before the division rounds up to whole rows: 7 to 9 records give 3 rows, 1050
  // high, and 10 give 4 rows, 1400 high. The early return above also keeps a count of 0 from
  // wrapping around.
  return static_cast<float>((count - 1) / kColumns + 1) * kRowHeight;
}

void CharacterUIManager::FinishGrid(std::size_t count) {
  gridBuilds_ += 1;
  if (UIRect* grid = galaxyUIGrid.get()) {
    const glm::vec2 size = grid->size();
    // The size is set before ApplyLayout so the cells are placed in the grid's final rectangle.
    grid->SetSize({size.x, GridHeight(count, size.y)});
    if (auto* layout = grid->gameObject()->GetComponent<GridLayoutGroup>()) layout->ApplyLayout();
  }
  // Comes last because a normalized position is relative to the content's height, which may just
  // have changed; 1 is the top.
  if (ScrollRect* scroll = scrollRect.get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void CharacterUIManager::ShowCoins(std::int32_t coins) {
  // Calling an empty std::function throws, so an unwired callback is skipped and the cells are
  // still updated.
  if (showCoins) showCoins(coins);
  for (const Ref<GalaxyItem>& cell : galaxyItems) {
    if (GalaxyItem* c = cell.get()) c->RefleshBuyButton(coins);
  }
  for (const Ref<InfoItem>& cell : infoItems) {
    if (InfoItem* c = cell.get()) c->RefleshBuyButton(coins);
  }
}

bool CharacterUIManager::IsOpen() const {
  const GameObject* p = panel.get();
  return p && IsPanelOpen(p->transform());
}

void CharacterUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(panel);
  out.Add("closeButton", closeButton);
  out.Add("carouselArea", carouselArea);
  out.Add("galaxyItemTemplate", galaxyItemTemplate);
  out.Add("infoItemTemplate", infoItemTemplate);
  out.Add("galaxyUIGrid", galaxyUIGrid);
  out.Add("galyxyItemTab", galyxyItemTab);
  out.Add("infoItemTab", infoItemTab);
  out.Add("scrollRect", scrollRect);
  // Each rebuild replaces the cells, so names gathered before a tab switch refer to destroyed
  // cells afterwards.
  AddCells(out, "galaxyItems", galaxyItems);
  AddCells(out, "infoItems", infoItems);
}

}  // namespace zv
