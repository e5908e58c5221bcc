#include "game/ui/space_ship_ui.h"

#include "game/data/game_data_manager.h"
#include "game/player/player_data.h"
#include "game/player/player_manager.h"

namespace zv {

void SpaceShipUI::Start() {
  GameDataManager* data = GameDataManager::instance();
  spaceShipData = nullptr;
  if (data && index >= 0 && static_cast<std::size_t>(index) < data->spaceShipDataList.size()) {
    spaceShipData = &data->spaceShipDataList[static_cast<std::size_t>(index)];
  }
  UpdateSpaceShipUI();
  if (Image* p = picture.get()) p->sprite = ShipSpritePath(index);
}

void SpaceShipUI::Update() {
  Image* p = picture.get();
  if (!p) return;
  const PlayerData* player = Player();
  const glm::vec4 tint =
      PlayerManager::PlayerColor(player ? static_cast<std::int32_t>(player->playerColorType) : 0);
  // A locked ship is a grey silhouette: the colour in use is not its colour yet.
  p->color = locked() ? lockedTint : tint;
}

void SpaceShipUI::UpdateSpaceShipUI() {
  ShowLock();
}

}  // namespace zv
