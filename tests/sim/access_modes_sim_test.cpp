// The accessibility settings change looks and cues only: the bot plays the very same run with
// every one of them on as with all off.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/storage/save_store.h"
#include "game/data/game_data_manager.h"
#include "game/data/record_json.h"
#include "sim/sim_runner.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

std::string Report(bool modesOn) {
  test::TempFolder folder;
  if (modesOn) {
    SettingData s;
    s.colorBlindOn = s.reducedMotionOn = s.largeTextOn = s.scanModeOn = true;
    SaveStore store(folder.path());
    EXPECT_TRUE(store.Save(GameDataManager::SAVESETTINGDATAKEY, ToJsonText(s)));
  }
  SimOptions o;
  o.levels = 6;
  o.seed = 3;
  o.saveDir = folder.path();
  Log::SetEcho(false);
  const SimResult result = RunSim(o);
  EXPECT_TRUE(result.completed) << result.error;
  return SimReportJson(o.seed, result);
}

TEST(AccessModesSim, EveryModeOnPlaysTheSameRunAsAllOff) {
  const std::string off = Report(false);
  ASSERT_FALSE(off.empty());
  EXPECT_EQ(Report(true), off);
}

}  // namespace
}  // namespace zv
