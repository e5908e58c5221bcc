// Every data file of assets/data is compiled in and reads with zero problems through its field
// list; what the game writes back reads to the same values.
#include <gtest/gtest.h>

#include "engine/data/embedded_texts.h"
#include "engine/data/scene_data.h"
#include "game/audio_visuals/audio_visuals_data.h"
#include "game/data/configured_lists.h"
#include "game/effects/effect_scene_data.h"
#include "game/level/level_scene_data.h"
#include "game/player/ship_scene_data.h"
#include "game/tasks/task_table.h"
#include "game/ui/statistic_shop_layout.h"
#include "game/ui/task_list_layout.h"

namespace zv {
namespace {

// Compares the two values by the text written from them, so S needs no equality operator. A failed
// ASSERT leaves just this helper, so the files after it are still checked.
template <class S>
void ExpectShippedReadsAndRoundTrips(const char* resource) {
  SCOPED_TRACE(resource);
  const std::optional<std::string_view> text = FindEmbeddedText(resource);
  // The text is dereferenced below, which an empty optional wouldn't allow.
  ASSERT_TRUE(text);
  S value;
  // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
  // problems found.
  ASSERT_EQ(ReadSceneData(*text, SceneDataFileName(resource), value), std::vector<std::string>{});
  S back;
  ASSERT_EQ(ReadSceneData(WriteSceneData(value), "written", back), std::vector<std::string>{});
  EXPECT_TRUE(WriteSceneData(back) == WriteSceneData(value));
}

// Each call pairs a resource with the type that reads it. The list is kept by hand, so a new data
// file is covered here once it gets its own line.
TEST(ShippedSceneData, EveryEmbeddedFileReadsWithZeroProblems) {
  ExpectShippedReadsAndRoundTrips<LevelSceneData>(kLevelSceneResource);
  ExpectShippedReadsAndRoundTrips<SkyTable>(kSkyTableResource);
  ExpectShippedReadsAndRoundTrips<ShipSceneData>(kShipSceneResource);
  ExpectShippedReadsAndRoundTrips<EffectSceneData>(kEffectSceneResource);
  ExpectShippedReadsAndRoundTrips<AudioVisualsData>(kAudioVisualsResource);
  ExpectShippedReadsAndRoundTrips<TaskTable>(kTaskTableResource);
  ExpectShippedReadsAndRoundTrips<ShipTable>(kShipListResource);
  ExpectShippedReadsAndRoundTrips<ColorTable>(kColorListResource);
  ExpectShippedReadsAndRoundTrips<TaskListLayout>(kTaskListLayoutResource);
  ExpectShippedReadsAndRoundTrips<StatisticLayout>(kStatisticLayoutResource);
  ExpectShippedReadsAndRoundTrips<ShopLayout>(kShopLayoutResource);
}

}  // namespace
}  // namespace zv
