/*
 * Keeps one table that pairs each listed resource with a function able to parse its struct, and
 * answers two questions from it: which resources are listed, and what problems a given text has.
 * Checking a text parses it into a temporary value that is thrown away, so only the list of
 * problems comes out.
 */
#include "game/scene/scene_data_files.h"

#include <functional>

#include "engine/data/scene_data.h"
#include "game/audio_visuals/audio_visuals_data.h"
#include "game/data/configured_lists.h"
#include "game/effects/effect_scene_data.h"
#include "game/galaxy/sky_scene_data.h"
#include "game/level/level_scene_data.h"
#include "game/player/ship_scene_data.h"
#include "game/tasks/task_table.h"
#include "game/ui/board_scene_data.h"
#include "game/ui/carousel_layout.h"
#include "game/ui/collection_layout.h"
#include "game/ui/hud_scene_data.h"
#include "game/ui/menu_settings.h"
#include "game/ui/menus_layout.h"
#include "game/ui/sponsor_clip_data.h"
#include "game/ui/statistic_shop_layout.h"
#include "game/ui/task_list_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {
namespace {

using Checker = std::function<std::vector<std::string>(std::string_view, std::string_view)>;

struct Entry {
  std::string resource;
  Checker check;
};

// The struct type S survives only inside the lambda, which lets entries for different structs
// share one vector. Each check starts from a fresh S, so one text leaves no values behind for the
// next.
template <class S>
Entry Of(std::string_view resource) {
  return {std::string(resource), [](std::string_view text, std::string_view file) {
            S value{};
            return ReadSceneData(text, file, value);
          }};
}

// Built on the first call and kept from then on, so references to it stay valid. Row order is the
// order SceneDataResources returns.
const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      Of<AudioVisualsData>(kAudioVisualsResource),
      Of<BoardSceneData>(kBoardSceneResource),
      Of<CarouselLayout>(kCarouselLayoutResource),
      Of<CollectionLayout>(kCollectionLayoutResource),
      Of<ColorTable>(kColorListResource),
      Of<EffectSceneData>(kEffectSceneResource),
      Of<HudSceneData>(kHudSceneResource),
      Of<LevelSceneData>(kLevelSceneResource),
      Of<MenuSettings>(kMenuSettingsResource),
      Of<MenusLayout>(kMenusLayoutResource),
      Of<ShipSceneData>(kShipSceneResource),
      Of<ShipTable>(kShipListResource),
      Of<ShopLayout>(kShopLayoutResource),
      Of<SkyTable>(kSkyTableResource),
      Of<SponsorClipData>(kSponsorClipResource),
      Of<StatisticLayout>(kStatisticLayoutResource),
      Of<TaskListLayout>(kTaskListLayoutResource),
      Of<TaskTable>(kTaskTableResource),
      Of<UIKitData>(kUIKitResource),
  };
  return table;
}

}  // namespace

const std::vector<std::string>& SceneDataResources() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& e : Table()) out.push_back(e.resource);
    return out;
  }();
  return names;
}

std::optional<std::vector<std::string>> CheckSceneDataFile(std::string_view fileName,
                                                           std::string_view text) {
  for (const Entry& e : Table()) {
    const std::string file = SceneDataFileName(e.resource);  // "data/level.json"
    // Only the part after the first slash is compared: in "data/level.json" the slash is at index
    // 4, so substr(5) gives "level.json". The reader still gets the full name for its messages.
    if (file.substr(file.find('/') + 1) == fileName) return e.check(text, file);
  }
  return std::nullopt;
}

}  // namespace zv
