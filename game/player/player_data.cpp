#include "game/player/player_data.h"

#include "game/data/achievements.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"

namespace zv {

std::int32_t PlayerData::UpgradeXP() {
  upgradeXP = UpgradeXpEquation();
  return upgradeXP;
}

std::int32_t PlayerData::UpgradeXpEquation() const {
  // Throws CellOutOfRange past the table's last row; the engine ends the calling step there.
  // Without a running scene there is no table at all, which reads the same way.
  GameDataManager* data = GameDataManager::instance();
  if (!data) throw CellOutOfRange(1, playerlevels);
  return data->levelXPSheet.GetCell(1, playerlevels);
}

bool PlayerData::CanBeUpgrade() {
  canBeUpgrade = remainXP > upgradeXP && playerlevels < kMaxPlayerLevel;
  return canBeUpgrade;
}

float PlayerData::StableAddPercentage() {
  stableAddPercentage =
      spaceShipStabilityAdd + static_cast<float>(playerlevels - 1) * kStabilityPerLevel;
  return stableAddPercentage;
}

float PlayerData::FuelAddPercentage() {
  fuelAddPercentage = spaceShipFuelAdd + static_cast<float>(playerlevels - 1) * kFuelPerLevel;
  return fuelAddPercentage;
}

std::int32_t PlayerData::TraveledGalaxy() const {
  PlayLevelManager* level = PlayLevelManager::instance();
  return level ? static_cast<std::int32_t>(level->skyboxes.size()) : 0;
}

void PlayerData::UpgradePlayerLevel() {
  const std::int32_t from = playerlevels;
  // Look the cost up before the level changes: it is the cost of the level being left.
  upgradeXP = UpgradeXpEquation();
  remainXP -= upgradeXP;
  playerlevels = from + 1;
  power += 1;
  if (from == 9) {
    Achievements::Unlock("Much stronger");
  } else if (from == 1) {
    Achievements::Unlock("Upgrade");
  }
}

bool PlayerData::operator==(const PlayerData& o) const {
  return totalXP == o.totalXP && currentXP == o.currentXP && remainXP == o.remainXP &&
         currentCoins == o.currentCoins && coins == o.coins && playerlevels == o.playerlevels &&
         power == o.power && playerColorType == o.playerColorType &&
         currentSpaceShipIndex == o.currentSpaceShipIndex && highestCombo == o.highestCombo &&
         skyboxesIndexList == o.skyboxesIndexList && currentSkyboxIndex == o.currentSkyboxIndex &&
         totalPlayTime == o.totalPlayTime && boostTimes == o.boostTimes &&
         visitedPlanets == o.visitedPlanets && spaceShipBoostAdd == o.spaceShipBoostAdd &&
         spaceShipStabilityAdd == o.spaceShipStabilityAdd && spaceShipFuelAdd == o.spaceShipFuelAdd;
}

}  // namespace zv
