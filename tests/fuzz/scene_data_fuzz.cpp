// The scene-data files (assets/data/*.json) as any text, through the one reader of scene data
// (engine/data/scene_data.h) and the real structs of the game.
//
// Each input that is JSON is read as every struct the game loads. Checks, besides "never crashes":
// a read that reports problems leaves the struct untouched; a value read without problems writes
// back as text that reads again, without problems, to the same value; and LoadSceneData of the file
// on disk gives either exactly what was read or exactly the shipped values.
#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_document.h"
#include "engine/data/scene_data.h"
#include "engine/storage/resources.h"
#include "game/audio_visuals/audio_visuals_data.h"
#include "game/data/configured_lists.h"
#include "game/effects/effect_scene_data.h"
#include "game/galaxy/sky_scene_data.h"
#include "game/level/level_scene_data.h"
#include "game/player/ship_scene_data.h"
#include "game/services/access_scene_data.h"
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
#include "tests/fuzz/fuzz_support.h"

namespace zv::fuzz {
namespace {

Resources& ScratchResources() {
  static Resources resources(ScratchFolder() / "assets");
  return resources;
}

constexpr std::size_t kStructs = 20;

// `index` is the struct's place in the list below; the file on disk is loaded as the struct
// whose place is the text's length modulo kStructs (each gets its turn, the same one for the
// same input).
template <class S>
void ReadAs(std::string_view resource, std::string_view text, std::size_t index) {
  const std::string file = SceneDataFileName(resource);
  static const std::string untouched = WriteSceneData(S{});
  static const std::string shipped = WriteSceneData(ShippedSceneData<S>(resource));
  S value{};
  const std::vector<std::string> problems = ReadSceneData(text, file, value);
  if (!problems.empty()) {
    Check(WriteSceneData(value) == untouched, "a refused read changed the struct");
  } else {
    const std::string written = WriteSceneData(value);
    S back{};
    Check(ReadSceneData(written, "written", back).empty(), "written scene data does not read");
    Check(WriteSceneData(back) == written, "written scene data reads back as another value");
  }

  if (index != text.size() % kStructs) return;
  const std::filesystem::path path = ScratchFolder() / "assets" / file;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<long>(text.size()));
  const std::string loaded = WriteSceneData(LoadSceneData<S>(resource, ScratchResources()));
  const std::string expected = problems.empty() ? WriteSceneData(value) : shipped;
  Check(loaded == expected, "LoadSceneData gave neither the file's values nor the shipped ones");
}

void ReadAsEveryStruct(std::string_view text) {
  // Text that is not JSON fails the same way for every struct: once is enough, and keeps the
  // harness fast on the many mutations that break the syntax.
  if (!ParseJson(text).value) {
    LevelSceneData value{};
    Check(!ReadSceneData(text, "data/level.json", value).empty(), "broken JSON was read");
    return;
  }
  std::size_t i = 0;
  ReadAs<AudioVisualsData>(kAudioVisualsResource, text, i++);
  ReadAs<BoardSceneData>(kBoardSceneResource, text, i++);
  ReadAs<ColorTable>(kColorListResource, text, i++);
  ReadAs<EffectSceneData>(kEffectSceneResource, text, i++);
  ReadAs<HudSceneData>(kHudSceneResource, text, i++);
  ReadAs<LevelSceneData>(kLevelSceneResource, text, i++);
  ReadAs<ShipSceneData>(kShipSceneResource, text, i++);
  ReadAs<ShipTable>(kShipListResource, text, i++);
  ReadAs<SkyTable>(kSkyTableResource, text, i++);
  ReadAs<SponsorClipData>(kSponsorClipResource, text, i++);
  ReadAs<TaskListLayout>(kTaskListLayoutResource, text, i++);
  ReadAs<MenuSettings>(kMenuSettingsResource, text, i++);
  ReadAs<MenusLayout>(kMenusLayoutResource, text, i++);
  ReadAs<StatisticLayout>(kStatisticLayoutResource, text, i++);
  ReadAs<ShopLayout>(kShopLayoutResource, text, i++);
  ReadAs<CollectionLayout>(kCollectionLayoutResource, text, i++);
  ReadAs<CarouselLayout>(kCarouselLayoutResource, text, i++);
  ReadAs<TaskTable>(kTaskTableResource, text, i++);
  ReadAs<UIKitData>(kUIKitResource, text, i++);
  ReadAs<AccessSceneData>(kAccessSceneResource, text, i++);
  Check(i == kStructs, "kStructs does not count the structs");
}

}  // namespace
}  // namespace zv::fuzz

ZV_FUZZ_TEXT_HARNESS(zv::fuzz::ReadAsEveryStruct)
