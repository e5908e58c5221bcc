/*
 * Reads the colour and ship lists through the scene-data loader, then repairs what the field rules
 * cannot express. The VisitSceneFields overloads give the loader each key, its target and its
 * allowed range. The loaded list then passes through CheckedList, which both kinds share, before a
 * caller sees it.
 */
#include "game/data/configured_lists.h"

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/data/scene_data.h"

namespace zv {
namespace {

// A double holds 2147483647 exactly, so the upper bound is not rounded.
constexpr double kMaxCost = std::numeric_limits<std::int32_t>::max();

// Takes the list by value, so corrections touch only the returned copy, never the file.
template <class T>
std::vector<T> CheckedList(std::vector<T> list, const char* resource) {
  const std::string where = SceneDataFileName(resource);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A mismatch is only logged: the entry keeps both its place and its stored index.
    if (list[i].index != static_cast<int>(i)) {
      Log::Warning(where + ": entry " + std::to_string(i) + " has index " +
                   std::to_string(list[i].index) + "; its position is what the game uses");
    }
  }
  // The empty test must come first, because list[0] does not exist in an empty list.
  if (!list.empty() && (list[0].isLock || list[0].unlockCost != 0)) {
    Log::Warning(where + ": entry 0 is what a new player starts with; made it unlocked and free");
    list[0].isLock = false;
    list[0].unlockCost = 0;
  }
  return list;
}

}  // namespace

void VisitSceneFields(SceneFields& f, ColorData& c) {
  f("index", c.index);
  f("isLock", c.isLock);
  f("unlockCost", c.unlockCost, In(0, kMaxCost));
}

void VisitSceneFields(SceneFields& f, SpaceShipData& s) {
  f("index", s.index);
  f("isLock", s.isLock);
  f("unlockCost", s.unlockCost, In(0, kMaxCost));
  f("boostAdd", s.boostAdd, In(0, 100));
  f("speedAdd", s.speedAdd, In(0, 100));
  f("fuelAdd", s.fuelAdd, In(0, 100));
}

// There is no key name because the file's top level is the list itself; equal bounds demand
// exactly kCarouselPages entries.
void VisitSceneFields(SceneFields& f, ColorTable& t) {
  f(nullptr, t.list, Items(kCarouselPages, kCarouselPages));
}

void VisitSceneFields(SceneFields& f, ShipTable& t) {
  f(nullptr, t.list, Items(kCarouselPages, kCarouselPages));
}

std::vector<ColorData> LoadConfiguredColors(Resources& resources) {
  return CheckedList(LoadSceneData<ColorTable>(kColorListResource, resources).list,
                     kColorListResource);
}

std::vector<SpaceShipData> LoadConfiguredShips(Resources& resources) {
  return CheckedList(LoadSceneData<ShipTable>(kShipListResource, resources).list,
                     kShipListResource);
}

}  // namespace zv
