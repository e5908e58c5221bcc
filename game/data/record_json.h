// The stored form of the saved records: each record is one JSON object whose keys are its field
// names ("playerlevels", "viberationOn", "rarityPercetage", ...); a list is a JSON array of
// such objects in list order; PlayerColorType is stored as its number.
//
// Writing stores every stored field. Reading is forgiving, field by field, so an old, newer or
// hand-edited value still loads:
// - unknown keys are ignored;
// - a missing key keeps the record's default;
// - a key holding the wrong JSON type keeps the default too, and so does an integer outside
//   32 bits, a non-finite or out-of-range decimal, or a colour number outside PlayerColorType;
//   each such field is described in `problems` ("[2].unlockCost: expected an integer, found
//   string");
// - a list entry that is not an object reads as a default record (positions matter, so it is
//   kept), and an entry of an integer list that is not an integer is dropped; both are
//   described in `problems`.
// A value that is not JSON, or whose top level is not an object (record) or an array (list),
// is unusable: FromJsonText returns false, leaves `out` untouched and says why in `problems`.
//
// Supported T: PlayerData, SettingData, ColorData, SpaceShipData, GalaxyData, InfoItemData, and
// std::vector of the last four. Reading what was written gives a record equal field for field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/saved_records.h"
#include "game/player/player_data.h"

namespace zv {

template <class T>
std::string ToJsonText(const T& value);

template <class T>
bool FromJsonText(std::string_view text, T& out, std::vector<std::string>* problems = nullptr);

}  // namespace zv
