// The colours and ships on sale: scene data kept in assets/data/colors.json and
// assets/data/ships.json. Each file is a JSON array of records in their stored form
// (record_json.h), one entry per carousel page, in page order:
//   [{"index": 0, "isLock": false, "unlockCost": 0}, {"index": 1, "isLock": true, ...}, ...]
//
// A file that is missing, is not JSON, or does not hold exactly kCarouselPages records is
// reported with one log line naming the file and the reason, and the built-in list is used, so
// the game still starts. Inside a readable file a field of the wrong type keeps its record
// default (logged). A new player starts on colour 0 and ship 0, so position 0 must be unlocked
// and free: a file that locks it or prices it is corrected, with a log line. An `index` that
// differs from its position is logged (positions are what the game uses).
#pragma once

#include <vector>

#include "engine/storage/resources.h"
#include "game/data/saved_records.h"

namespace zv {

// Pages of each carousel; also the number of PlayerColorType values.
inline constexpr int kCarouselPages = 5;
inline constexpr const char* kColorListResource = "data/colors";
inline constexpr const char* kShipListResource = "data/ships";

std::vector<ColorData> LoadConfiguredColors(Resources& resources = Resources::Shared());
std::vector<SpaceShipData> LoadConfiguredShips(Resources& resources = Resources::Shared());

// The lists used when the files cannot be read: position 0 free, the others at rising prices.
std::vector<ColorData> BuiltInColors();
std::vector<SpaceShipData> BuiltInShips();

}  // namespace zv
