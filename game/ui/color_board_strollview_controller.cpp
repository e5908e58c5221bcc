/*
 * Answers the questions a shared carousel asks about its items: which record and page stand at a
 * position, which colour is in use and how another is put in use. The records and the pages are
 * two separate lists read with the same position. The choice itself is kept in the player's data.
 */
#include "game/ui/color_board_strollview_controller.h"

#include "engine/services/localization.h"
#include "game/data/game_data_manager.h"
#include "game/player/player_data.h"
#include "game/player/player_manager.h"

namespace zv {

StrollviewController::PageRecord ColorBoardStrollviewController::Record(int page) const {
  GameDataManager* data = GameDataManager::instance();
  return data ? RecordIn(data->colorDataList, page) : PageRecord{};
}

CarouselPage* ColorBoardStrollviewController::PageItem(int page) const {
  return PageIn(colorUIList, page);
}

std::int32_t ColorBoardStrollviewController::ItemInUse() const {
  const PlayerData* player = Player();
  return player ? static_cast<std::int32_t>(player->playerColorType) : 0;
}

void ColorBoardStrollviewController::PutInUse() {
  // The choice is recorded before the ship is painted, and without player data neither happens.
  PlayerData* player = Player();
  if (!player) return;
  player->playerColorType = static_cast<PlayerColorType>(currentIndex);
  if (PlayerManager* ship = PlayerManager::instance()) ship->SetPlayerColor(currentIndex);
}

const char* ColorBoardStrollviewController::ColorNameTerm(int playerColor) {
  static constexpr const char* kTerms[] = {"Color_Green", "Color_Red", "Color_Blue", "Color_Yellow",
                                           "Color_White"};
  // The table is indexed by the colour's value: 2 gives "Color_Blue", while -1 or 5 gives ""
  // instead of reading outside it.
  if (playerColor < 0 || playerColor >= static_cast<int>(std::size(kTerms))) return "";
  return kTerms[playerColor];
}

void ColorBoardStrollviewController::UpdateBuyButtonOrPlayerColor() {
  UpdateButtonsAndItem();
  if (Text* name = colorNameText.get())
    name->text = Localization::Translate(ColorNameTerm(currentIndex));
}

void ColorBoardStrollviewController::NamedElements(NamedElementList& out) const {
  NameLeadingFields(out);
  NamePages(out, "colorUIList", colorUIList);
  out.Add("totalCoinText", totalCoinText);
  out.Add("colorNameText", colorNameText);
}

}  // namespace zv
