// A level code means one level: the level the game plays from a code is the one `zorvane
// generate` prints for that code's level and seed.
#include <gtest/gtest.h>

#include "game/level/level_layout.h"
#include "sim/level_generation.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

TEST(CodedLevel, ThePlayedLevelIsTheGeneratedOne) {
  for (const LevelCodeValue v :
       {LevelCodeValue{12, 3}, LevelCodeValue{40, 3}, LevelCodeValue{27, 0xFFFFFFFFu}}) {
    HeadlessLevelRequest request;
    request.level = v.level;
    request.seed = v.seed;
    const HeadlessLevelResult generated = GenerateLevelHeadless(request);
    ASSERT_EQ(generated.exitCode, 0) << generated.error;

    test::FlowWorld w;
    w.scene.data->settingData.tutorialOn = false;
    w.scene.game->StartCodedLevel(v, {});
    ASSERT_TRUE(w.scene.level->codedRun);
    EXPECT_EQ(LevelLayoutJson(CollectLevelLayout(*w.scene.level, v.seed)),
              LevelLayoutJson(generated.layout))
        << v.level << " " << v.seed;
  }
}

}  // namespace
}  // namespace zv
