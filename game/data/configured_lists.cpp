#include "game/data/configured_lists.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/data/record_json.h"

namespace zv {
namespace {

template <class T>
std::vector<T> LoadList(Resources& resources, const char* resource, std::vector<T> (*builtIn)()) {
  const std::string where = std::string("scene data ") + resource;
  std::optional<std::string> text = resources.LoadText(resource);
  if (!text) {
    Log::Error(where + " is missing; using the built-in list");
    return builtIn();
  }
  std::vector<T> list;
  std::vector<std::string> problems;
  if (!FromJsonText(*text, list, &problems)) {
    Log::Error(where + " is unreadable (" + (problems.empty() ? "?" : problems.front()) +
               "); using the built-in list");
    return builtIn();
  }
  if (static_cast<int>(list.size()) != kCarouselPages) {
    Log::Error(where + " holds " + std::to_string(list.size()) + " entries, " +
               std::to_string(kCarouselPages) + " are needed; using the built-in list");
    return builtIn();
  }
  for (const std::string& p : problems) Log::Warning(where + ": " + p);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].index != static_cast<int>(i)) {
      Log::Warning(where + ": entry " + std::to_string(i) + " has index " +
                   std::to_string(list[i].index) + "; its position is what the game uses");
    }
  }
  if (list[0].isLock || list[0].unlockCost != 0) {
    Log::Warning(where + ": entry 0 is what a new player starts with; made it unlocked and free");
    list[0].isLock = false;
    list[0].unlockCost = 0;
  }
  return list;
}

}  // namespace

std::vector<ColorData> BuiltInColors() {
  return {
      {0, false, 0}, {1, true, 200}, {2, true, 300}, {3, true, 400}, {4, true, 600},
  };
}

std::vector<SpaceShipData> BuiltInShips() {
  // index, isLock, unlockCost, boostAdd, speedAdd (stability %), fuelAdd (fuel %)
  return {
      {0, false, 0, 0, 0.0f, 0.0f},     {1, true, 300, 0, 10.0f, 10.0f},
      {2, true, 600, 1, 5.0f, 15.0f},   {3, true, 1000, 1, 15.0f, 20.0f},
      {4, true, 1500, 2, 20.0f, 25.0f},
  };
}

std::vector<ColorData> LoadConfiguredColors(Resources& resources) {
  return LoadList(resources, kColorListResource, &BuiltInColors);
}

std::vector<SpaceShipData> LoadConfiguredShips(Resources& resources) {
  return LoadList(resources, kShipListResource, &BuiltInShips);
}

}  // namespace zv
