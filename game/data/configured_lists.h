// The colours and ships on sale: scene data kept in assets/data/colors.json and
// assets/data/ships.json. Each file is a JSON list of exactly kCarouselPages records in their
// stored form (record_json.h), one per carousel page, in page order, every key required:
//   [{"index": 0, "isLock": false, "unlockCost": 0}, {"index": 1, "isLock": true, ...}, ...]
//
// A file reads whole or not at all (engine/data/scene_data.h): a missing or damaged one is
// logged and the shipped list compiled into the game is used. A new player starts on colour 0
// and ship 0, so position 0 must be unlocked and free: a file that locks it or prices it is
// corrected, with a log line. An `index` that differs from its position is logged (positions
// are what the game uses).
#pragma once

#include <vector>

#include "engine/data/scene_fields.h"
#include "engine/storage/resources.h"
#include "game/data/saved_records.h"

namespace zv {

// Pages of each carousel; also the number of PlayerColorType values.
inline constexpr int kCarouselPages = 5;
inline constexpr const char* kColorListResource = "data/colors";
inline constexpr const char* kShipListResource = "data/ships";

struct ColorTable {
  static constexpr bool kSceneDataIsList = true;
  std::vector<ColorData> list;
};
struct ShipTable {
  static constexpr bool kSceneDataIsList = true;
  std::vector<SpaceShipData> list;
};
void VisitSceneFields(SceneFields& f, ColorData& c);
void VisitSceneFields(SceneFields& f, SpaceShipData& s);
void VisitSceneFields(SceneFields& f, ColorTable& t);
void VisitSceneFields(SceneFields& f, ShipTable& t);

// The lists with the rules above applied.
std::vector<ColorData> LoadConfiguredColors(Resources& resources = Resources::Shared());
std::vector<SpaceShipData> LoadConfiguredShips(Resources& resources = Resources::Shared());

}  // namespace zv
