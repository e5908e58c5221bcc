/*
 * Ties a carousel page to its colour record at start and repaints the ring and ship picture at
 * each update, so a change of lock or ship shows without a separate call.
 */
#include "game/ui/color_ui.h"

#include "game/data/configured_lists.h"
#include "game/data/game_data_manager.h"
#include "game/player/player_data.h"
#include "game/player/player_manager.h"

namespace zv {

void ColorUI::Start() {
  GameDataManager* data = GameDataManager::instance();
  colorData = nullptr;
  // The sign is tested before the cast, and a position outside the list leaves the page without a
  // record, which counts as unlocked.
  if (data && index >= 0 && static_cast<std::size_t>(index) < data->colorDataList.size()) {
    colorData = &data->colorDataList[static_cast<std::size_t>(index)];
  }
  UpdateColorUI();
}

void ColorUI::Update() {
  const glm::vec4 tint = PlayerManager::PlayerColor(index);
  const glm::vec4 shown = locked() ? tint * lockedTint : tint;
  // The ring keeps the full colour, so a locked colour still reads as the colour on sale.
  if (Image* r = ring.get()) r->look.borderColor = tint;
  if (Image* p = picture.get()) {
    const PlayerData* player = Player();
    const std::int32_t ship = player ? player->currentSpaceShipIndex : 0;
    // A ship index outside the carousel's pages falls back to ship 0's picture.
    p->sprite = ShipSpritePath(ship >= 0 && ship < kCarouselPages ? ship : 0);
    p->color = shown;
  }
}

void ColorUI::UpdateColorUI() {
  ShowLock();
}

}  // namespace zv
