// CharacterUIManager: the character screen — the ship and colour carousels at the top (built
// into `carouselArea` by their own builder) and the collection grid with two tabs, galaxies
// and info items, which share one grid (`galaxyUIGrid`, three columns in a vertical scroll
// view). Each cell (GalaxyItem, InfoItem) shows one record of the data manager's lists, in
// list order.
//
// Opening (UIMoiveIn) slides the panel in, sets up the carousels, rebuilds the grid of the tab
// that is on (none with neither on) and refreshes the notification dots. Closing (UIMoiveOut)
// slides it out, refreshes the end-of-run board's status figures after a ship change and saves,
// in this order: the player record, the colours, the galaxies, the info items, the ships.
//
// Grid height: with 7 records or more the grid becomes one row of kRowHeight per three cells,
// keeping its width; below 7 it keeps the height it has (the layout's first height, or the last
// one set), so switching from a long tab to a short one leaves it as tall as before.
//
// Elements are scene objects set by the builder (character_ui.h) and may be empty; an
// operation then skips what it would have done with them. The panel rests off screen and
// slides to its local origin (open) with its Move ElementAnimation. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class Button;
class GalaxyItem;
class InfoItem;
class ScrollRect;
class Toggle;
class UIRect;

class CharacterUIManager : public Singleton<CharacterUIManager> {
  ZV_COMPONENT(CharacterUIManager)

 public:
  static constexpr float kRowHeight = 350.0f;       // canvas pixels per row of three cells
  static constexpr std::size_t kColumns = 3;        // cells per row
  static constexpr std::size_t kTallFromCount = 7;  // records from which the grid is resized

  CharacterUIManager() = default;
  CharacterUIManager(const CharacterUIManager&) = default;

  // --- scene elements ---
  Ref<GameObject> panel;  // the screen; carries a Move ElementAnimation
  Ref<Button> closeButton;
  Ref<GameObject> carouselArea;        // where the ship and colour carousels are built
  Ref<GameObject> galaxyItemTemplate;  // carries a GalaxyItem
  Ref<GameObject> infoItemTemplate;    // carries an InfoItem
  Ref<UIRect> galaxyUIGrid;            // parent of the cells; a three-column grid layout
  Ref<Toggle> galyxyItemTab;
  Ref<Toggle> infoItemTab;
  Ref<ScrollRect> scrollRect;
  // The cells shown now (one tab's at a time), in list order.
  std::vector<Ref<GalaxyItem>> galaxyItems;
  std::vector<Ref<InfoItem>> infoItems;
  // Shows a new diamond balance on the colour carousel's totalCoinText (scene wiring: the
  // carousel is another builder's). Empty: nothing beyond the grid shows it.
  std::function<void(std::int32_t coins)> showCoins;

  void UIMoiveIn();
  void UIMoiveOut();
  // A tab turning on rebuilds its grid; turning off does nothing.
  void OnGalaxyToggleValueChange(bool on);
  void OnInfoItemToggleValueChange(bool on);
  void RefleshGalaxyUIGrid();
  void RefleshInfoItemUIGrid();
  void LoadGalaxyUIGrid();
  void LoadInfoItemUIGrid();
  // Destroys every child of galaxyUIGrid (removed at the end of the frame).
  void ClearTheUIGrid();

  // After a purchase: `coins` on the carousel (showCoins) and every cell's price control in
  // step with it, so no cell offers what the balance cannot pay.
  void ShowCoins(std::int32_t coins);

  // The panel stands at its local origin.
  bool IsOpen() const;

  // The grid height for `count` records when the grid is `current` high (see above).
  static float GridHeight(std::size_t count, float current);

  // Every UI field above by its name (named_elements.h): the panel as the own panel, each
  // cell as "galaxyItems[i]" / "infoItems[i]" with its fields.
  void NamedElements(NamedElementList& out) const;

  // Grids built since creation (tests).
  std::int32_t gridBuilds() const { return gridBuilds_; }

 private:
  // Ends a rebuild: the height for `count` cells, the layout, the view at its top.
  void FinishGrid(std::size_t count);

  std::int32_t gridBuilds_ = 0;
};

}  // namespace zv
