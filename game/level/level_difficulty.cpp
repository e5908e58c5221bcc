// Difficulty scaling: the zone of a level, its planet count and gap range, and each planet's
// spin speed and gravity, which climb with the zone and the XP the player gathers and fall
// with the player's stability (player level and ship bonus).
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/spreadsheet.h"
#include "game/data/game_data_manager.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_data.h"
#include "game/player/player_manager.h"

namespace zv {
namespace {

// The speed-add percentage of a first-level player, whatever the XP.
constexpr float kFirstLevelSpeedAdd = 5.0f;
// The zone factor of speed and gravity never exceeds this.
constexpr float kMaxZoneFactor = 1.2f;
// Below this the planets would stop or push the ship away; only a damaged record gets there.
constexpr float kMinPlayerFactor = 0.1f;

// Cell (column, row) of the level-XP table; `fallback` with `ok` cleared when it is missing.
std::int32_t CellOr(const Spreadsheet& sheet, int column, int row, std::int32_t fallback,
                    bool& ok) {
  if (sheet.HasCell(column, row)) return sheet.GetCell(column, row);
  ok = false;
  return fallback;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pure rules

std::int32_t PlayLevelManager::ZoneOfLevel(std::int32_t level) {
  // Single precision on purpose: every part of the game computes the zone this same way.
  return static_cast<std::int32_t>(static_cast<float>(level) / 5.0f) + 1;
}

std::int32_t PlayLevelManager::PlanetNumOfLevel(std::int32_t level) {
  std::int32_t count = 2;
  for (std::int32_t i = 1; i <= level; ++i) {
    const std::int32_t z = i / 5;
    const bool always = z == 0 || z == 4 || z == 9;
    const bool evenOnly = (z >= 1 && z <= 3) || (z >= 5 && z <= 8);
    if (always || (evenOnly && i % 2 == 0) || (z >= 10 && i % 5 == 0)) ++count;
  }
  return count;
}

float PlayLevelManager::ZoneGapFactor(std::int32_t z) {
  const float sq = static_cast<float>(z) * static_cast<float>(z);
  if (z <= 5) return sq / 100.0f * 2.0f + 1.0f;
  if (z <= 10) return sq / 100.0f * 1.2f + 1.0f;
  return sq / 150.0f * 1.5f + 1.0f;
}

float PlayLevelManager::LevelGapFactor(std::int32_t level) {
  // The remainder keeps the dividend's sign; levels are never negative.
  const float m = static_cast<float>((level + 5) % 5);
  return m * m / 100.0f * 2.0f + 1.0f;
}

float PlayLevelManager::SpeedGravityZoneFactor(std::int32_t z) {
  return std::min(static_cast<float>(z) * 0.01f + 1.0f, kMaxZoneFactor);
}

float PlayLevelManager::PowerUpRadiusFactor(std::int32_t z) {
  if (z <= 2) return 1.3f;
  if (z <= 4) return 1.5f;
  if (z <= 6) return 1.7f;
  return 1.9f;
}

// ---------------------------------------------------------------------------------------------
// Operations

std::int32_t PlayLevelManager::Zone() {
  zone = ZoneOfLevel(currentLevel);
  return zone;
}

void PlayLevelManager::MaxMinYEquation(std::int32_t _zone, std::int32_t _currentLevel) {
  const float scale = std::min(LevelGapFactor(_currentLevel) * ZoneGapFactor(_zone), kMaxGapScale);
  MinY = scale * baseMaxMinY.x;
  MaxY = scale * baseMaxMinY.y;
}

std::int32_t PlayLevelManager::CaculatePlanetNumInLevel(std::int32_t _currentLevel) {
  const std::int32_t n = PlanetNumOfLevel(_currentLevel);
  Log::Info("PlanetNum " + std::to_string(n));
  return n;
}

float PlayLevelManager::SpeedAddPercentage() {
  PlayerManager* players = PlayerManager::instance();
  PlayerData* record = players ? players->playerStatus.get() : nullptr;
  if (!record) {
    speedAddPercentage = kFirstLevelSpeedAdd;
    return speedAddPercentage;
  }
  const std::int32_t level = record->playerlevels;
  bool tableOk = true;
  std::int64_t spent = 0;
  if (level == 1) {
    speedAddPercentage = kFirstLevelSpeedAdd;
  } else {
    // The table is only needed past the first player level; asking for the data manager
    // earlier would make one where the scene has none.
    GameDataManager* data = GameDataManager::instance();
    static const Spreadsheet kNoTable;
    const Spreadsheet& sheet = data ? data->levelXPSheet : kNoTable;
    for (std::int32_t row = 1; row <= level - 1; ++row) {
      spent += CellOr(sheet, 1, row, 0, tableOk);
    }
    float gathered = static_cast<float>(record->totalXP - spent);
    const std::int32_t need = CellOr(sheet, 1, level, 0, tableOk);
    // The top player level is never left, so its XP would pile up past its cost for ever and
    // the planets would spin and pull without bound: there it counts as full at its cost.
    if (level >= PlayerData::kMaxPlayerLevel && need > 0) {
      gathered = std::min(gathered, static_cast<float>(need));
    }
    const std::int32_t base = CellOr(sheet, 2, level, 0, tableOk);
    // A table without this player level (or with a zero cost) cannot place the XP within the
    // level: the level's base alone is used then.
    if (need == 0) tableOk = false;
    speedAddPercentage =
        (need != 0 ? gathered * 10.0f / static_cast<float>(need) : 0.0f) + static_cast<float>(base);
  }
  const std::int64_t gathered = record->totalXP - spent;

  // The diagnostic line repeats only when something it reports has changed, so a level of
  // two hundred planets does not write two hundred equal lines.
  const float stability = record->StableAddPercentage();
  std::string line = "SpeedAddPercentage: player level " + std::to_string(level) + ", total XP " +
                     std::to_string(record->totalXP) + ", spent XP " + std::to_string(spent) +
                     ", gathered XP " + std::to_string(gathered) + ", speed add " +
                     std::to_string(speedAddPercentage) + "%, stability " +
                     std::to_string(stability) + "%";
  if (!tableOk) line += " (the level-XP table has no usable row for this player level)";
  if (line != lastSpeedLog_) {
    if (tableOk) {
      Log::Info(line);
    } else {
      Log::Warning(line);
    }
    lastSpeedLog_ = std::move(line);
  }
  return speedAddPercentage;
}

void PlayLevelManager::AdjustSpeedAndGravity(Planet& p) {
  const float zf = SpeedGravityZoneFactor(zone);
  float stability = 0.0f;
  if (PlayerManager* players = PlayerManager::instance(); players && players->playerStatus) {
    stability = players->playerStatus->StableAddPercentage();
  }
  float k = (SpeedAddPercentage() - stability) * 0.01f + 1.0f;
  if (k < kMinPlayerFactor) {
    Log::Warning("AdjustSpeedAndGravity: player factor " + std::to_string(k) +
                 " would stop the planets; using " + std::to_string(kMinPlayerFactor));
    k = kMinPlayerFactor;
  }
  p._gravity = zf * p.fixedGravity * k;
  p._speed = zf * p.fixedSpinSpeed * k;
}

void PlayLevelManager::AdjustAllSpeedAndGravity() {
  for (const Ref<Planet>& ref : planetList) {
    if (Planet* p = ref.get(); p && !p->isPowerUp) AdjustSpeedAndGravity(*p);
  }
  for (const Ref<Planet>& ref : planetList) {
    if (Planet* p = ref.get()) p->InitPlanetWithSpeedAndGravity(p->_speed, p->_gravity);
  }
}

}  // namespace zv
