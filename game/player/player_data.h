// PlayerData: the one record of the player's progress (XP, diamonds, player level and its
// upgrades, the chosen ship and colour, the unlocked galaxies, lifetime statistics) and the
// derived values of the upgrade system.
//
// Ownership: the data manager creates or loads the one live record at creation and shares it
// (std::shared_ptr) with the player manager, whose `playerStatus` every other part of the game
// reads and changes in place. It is written whole under "SavePlayerDataKey" at the save points
// only (see GameDataManager).
//
// Stored fields are the public ones; the private members are caches the record recomputes and
// never stores. Equality compares the stored fields only.
#pragma once

#include <cstdint>
#include <vector>

namespace zv {

// The ship colour; its value is also the colour's position in the colour list.
enum class PlayerColorType : std::int32_t {
  Green = 0,
  Red = 1,
  Blue = 2,
  Yellow = 3,
  White = 4,
};

// Number of colours (and of pages of the colour carousel).
inline constexpr int kPlayerColorCount = 5;

class PlayerData {
 public:
  // Player levels run from 1 to this; there is no upgrade past it.
  static constexpr std::int32_t kMaxPlayerLevel = 20;
  // What each upgrade adds, in percentage points.
  static constexpr float kStabilityPerLevel = 10.0f;
  static constexpr float kFuelPerLevel = 8.0f;

  // --- stored fields, in their saved order ---
  std::int32_t totalXP = 0;       // all XP ever collected; never decreases
  std::int32_t currentXP = 0;     // XP of the current run
  std::int32_t remainXP = 0;      // XP collected and not yet spent on upgrades
  std::int32_t currentCoins = 0;  // diamonds of the current run
  std::int32_t coins = 0;         // diamonds owned
  std::int32_t playerlevels = 1;  // player level, 1 to kMaxPlayerLevel
  std::int32_t power = 3;         // base power (planets crossed by a boost); +1 per upgrade
  PlayerColorType playerColorType = PlayerColorType::Green;
  std::int32_t currentSpaceShipIndex = 0;  // position of the chosen ship in the ship list
  std::int32_t highestCombo = 0;
  std::vector<std::int32_t> skyboxesIndexList;  // unlocked galaxy positions, in unlock order
  std::int32_t currentSkyboxIndex = 0;          // position in skyboxesIndexList shown now
  float totalPlayTime = 0.0f;                   // seconds played in stage Play
  std::int32_t boostTimes = 0;                  // planets crossed in boost mode, lifetime
  std::int32_t visitedPlanets = 0;              // planets visited, lifetime
  std::int32_t spaceShipBoostAdd = 0;           // power bonus of the chosen ship
  float spaceShipStabilityAdd = 0.0f;           // stability bonus of the chosen ship, percent
  float spaceShipFuelAdd = 0.0f;                // fuel bonus of the chosen ship, percent

  // --- derived values ---

  // XP needed for the next upgrade; also refreshes the cache CanBeUpgrade() reads.
  std::int32_t UpgradeXP();
  // Column 1, row `playerlevels` of the data manager's level-XP sheet. Throws CellOutOfRange
  // when the table has no such row: the calling step ends there (the table must cover every
  // player level up to kMaxPlayerLevel).
  std::int32_t UpgradeXpEquation() const;
  // remainXP strictly above the XP cached by the last UpgradeXP() or upgrade, below the top
  // level. Deliberately uses the cache, not a fresh lookup: the end-of-run board reads
  // UpgradeXP() first when it refreshes.
  bool CanBeUpgrade();
  std::int32_t Power() const { return power + spaceShipBoostAdd; }
  float StableAddPercentage();
  float FuelAddPercentage();
  // Galaxies unlocked so far: the number of skies the level generator holds.
  std::int32_t TraveledGalaxy() const;

  // One upgrade: spends the XP of the current level, raises the level and the power, and
  // grants "Upgrade" (leaving level 1) or "Much stronger" (leaving level 9). Does not check
  // CanBeUpgrade(); the caller decides.
  void UpgradePlayerLevel();

  bool operator==(const PlayerData& other) const;

 private:
  std::int32_t upgradeXP = 0;
  float stableAddPercentage = 0.0f;
  float fuelAddPercentage = 0.0f;
  bool canBeUpgrade = false;
};

}  // namespace zv
