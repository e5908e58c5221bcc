/*
 * Supplies the ship-specific steps of the shared carousel: which record and page belong to an
 * index, which ship is in use, and what using one changes. Ships are addressed by their index in
 * spaceShipDataList, and the same index is stored in the player record. The bonus text is rebuilt
 * from the shown ship's record on each update step, whether or not that ship is in use.
 */
#include "game/ui/space_ship_board_strollview_controller.h"

#include "engine/core/float_text.h"
#include "engine/services/localization.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_data.h"
#include "game/player/player_manager.h"

namespace zv {
namespace {

// Bonuses read like "+5" or "-2.5": a sign only for a positive value (a negative one brings its
// own), floats in their shortest form of up to seven significant digits.
constexpr int kBonusDigits = 7;

// Zero gets no sign, but SpecialText leaves zero bonuses out before calling this.
std::string Signed(const std::string& number, bool positive) {
  return (positive ? "+" : "") + number;
}

}  // namespace

StrollviewController::PageRecord SpaceShipBoardStrollviewController::Record(int page) const {
  GameDataManager* data = GameDataManager::instance();
  return data ? RecordIn(data->spaceShipDataList, page) : PageRecord{};
}

CarouselPage* SpaceShipBoardStrollviewController::PageItem(int page) const {
  return PageIn(spaceShipUIList, page);
}

// Without a player record the first ship counts as the one in use.
std::int32_t SpaceShipBoardStrollviewController::ItemInUse() const {
  const PlayerData* player = Player();
  return player ? player->currentSpaceShipIndex : 0;
}

// Everything is checked before anything changes, so a bad index leaves the ship and the record
// untouched. The cast covers negative indexes too: -1 becomes a huge unsigned value and fails the
// size test.
void SpaceShipBoardStrollviewController::PutInUse() {
  GameDataManager* data = GameDataManager::instance();
  PlayerData* player = Player();
  if (!data || !player || static_cast<std::size_t>(currentIndex) >= data->spaceShipDataList.size())
    return;
  const SpaceShipData& r = data->spaceShipDataList[static_cast<std::size_t>(currentIndex)];
  if (PlayerManager* ship = PlayerManager::instance()) ship->ChangeSpaceShip(currentIndex);
  player->currentSpaceShipIndex = currentIndex;
  player->spaceShipBoostAdd = r.boostAdd;
  // The ship's speedAdd is the player's stability bonus, the same value SpecialText lists under
  // "Stability:".
  player->spaceShipStabilityAdd = r.speedAdd;
  player->spaceShipFuelAdd = r.fuelAdd;
  // Runs last, so whatever it reads from the player record already belongs to the new ship.
  if (PlayLevelManager* level = PlayLevelManager::instance()) level->AdjustAllSpeedAndGravity();
}

void SpaceShipBoardStrollviewController::UpdateBuyButtonOrSpaceShip() {
  UpdateButtonsAndItem();
  UpdateSpecialText();
}

// Each line appears only for a bonus other than 0. A ship with boostAdd 1, speedAdd 0 and fuelAdd
// -2.5 gets two lines, one with +1 and one with -2.5%.
std::string SpaceShipBoardStrollviewController::SpecialText(const SpaceShipData& ship) {
  std::string text;
  if (ship.boostAdd != 0) {
    text = Localization::Translate("Boosts:") +
           Signed(std::to_string(ship.boostAdd), ship.boostAdd > 0) + "\n";
  }
  if (ship.speedAdd != 0.0f) {
    text += Localization::Translate("Stability:") +
            Signed(GeneralFloatText(ship.speedAdd, kBonusDigits), ship.speedAdd > 0.0f) + "%\n";
  }
  if (ship.fuelAdd != 0.0f) {
    text += Localization::Translate("Fuel:") +
            Signed(GeneralFloatText(ship.fuelAdd, kBonusDigits), ship.fuelAdd > 0.0f) + "%\n";
  }
  return text;
}

void SpaceShipBoardStrollviewController::UpdateSpecialText() {
  Text* t = specialText.get();
  if (!t) return;
  // Cleared before the checks, so that a missing record leaves the text empty instead of showing
  // the previous ship's bonuses.
  t->text.clear();
  GameDataManager* data = GameDataManager::instance();
  if (!data || static_cast<std::size_t>(currentIndex) >= data->spaceShipDataList.size()) return;
  t->text = SpecialText(data->spaceShipDataList[static_cast<std::size_t>(currentIndex)]);
}

void SpaceShipBoardStrollviewController::NamedElements(NamedElementList& out) const {
  NameLeadingFields(out);
  NamePages(out, "spaceShipUIList", spaceShipUIList);
  out.Add("totalCoinText", totalCoinText);
  out.Add("specialText", specialText);
}

}  // namespace zv
