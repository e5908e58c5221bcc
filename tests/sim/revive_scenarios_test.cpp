// The revive offer's three paths as scripts play them (tests/scripts/revive_video_*.zvs), on a
// save past the tutorial at level 6: the sponsor clip watched to the end revives the ship
// behind the resume button; closed early it ends the run; with no video ready the offer's
// video control is disabled and "No thanks" ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/storage_service.h"
#include "game/data/game_data_manager.h"
#include "game/data/record_json.h"
#include "game/data/saved_records.h"
#include "sim/script_parser.h"
#include "sim/script_runner.h"
#include "tests/engine/storage/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A save at level 6 with the tutorial done, where a loss a third into the level offers a revive.
void WriteLevelSixSave(const fs::path& folder) {
  Engine engine;
  StorageService::Get().SetFolder(folder);
  SettingData settings;
  settings.tutorialOn = false;
  ASSERT_TRUE(StorageService::Get().store().SaveInt(GameDataManager::SAVELEVELDATAKEY, 6));
  ASSERT_TRUE(StorageService::Get().store().Save(GameDataManager::SAVESETTINGDATAKEY,
                                                 ToJsonText(settings)));
}

std::vector<json> RunScenario(const std::string& name, const fs::path& shots) {
  std::ifstream in(fs::path(ZV_SOURCE_DIR) / "tests" / "scripts" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const ScriptParseResult parsed = ParseScript(text.str());
  EXPECT_TRUE(parsed.ok()) << parsed.errorLine << ": " << parsed.error;
  test::TempFolder save;
  Log::SetEcho(false);
  WriteLevelSixSave(save.path());
  std::vector<json> lines;
  ScriptRunOptions o;
  o.saveDir = save.path();
  o.shotsDir = shots;
  o.print = [&lines](const std::string& line) { lines.push_back(json::parse(line)); };
  const ScriptRunResult result = RunScript(parsed.commands, o);
  Log::SetFolder({});
  EXPECT_EQ(result.exitCode, 0) << result.errorLine << ": " << result.error;
  return lines;
}

bool IsOpen(const json& state, const std::string& panel) {
  const json& open = state["open"];
  return std::find(open.begin(), open.end(), panel) != open.end();
}

TEST(ReviveScenarios, TheClipWatchedToTheEndRevivesBehindTheResumeButton) {
  test::TempFolder shots;
  const std::vector<json> s = RunScenario("revive_video_complete.zvs", shots.path());
  EXPECT_TRUE(fs::exists(shots.path() / "clip.png"));
  ASSERT_EQ(s.size(), 4u);
  EXPECT_TRUE(IsOpen(s[0], "UIManager.adsPopUpUI"));
  EXPECT_EQ(s[0]["stage"], "Stop");
  // Two seconds into the clip: the game frozen behind its countdown.
  EXPECT_EQ(s[1]["timeScale"], 0.0);
  EXPECT_EQ(s[1]["texts"]["SponsorClipUIManager.countdownText"], "Reward in 3");
  // Over: revived, paused behind the resume button, the offer closed.
  EXPECT_EQ(s[2]["stage"], "Pause");
  EXPECT_FALSE(IsOpen(s[2], "UIManager.adsPopUpUI"));
  EXPECT_FALSE(s[2]["texts"].contains("SponsorClipUIManager.countdownText"));
  EXPECT_EQ(s[3]["stage"], "Play");
  EXPECT_EQ(s[3]["timeScale"], 1.0);
  EXPECT_EQ(s[3]["level"], 6);
}

TEST(ReviveScenarios, TheClipClosedEarlyEndsTheRun) {
  const std::vector<json> s = RunScenario("revive_video_skip.zvs", {});
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0]["texts"]["SponsorClipUIManager.countdownText"], "Reward in 3");
  EXPECT_EQ(s[1]["stage"], "Stop");
  EXPECT_EQ(s[1]["timeScale"], 1.0);
  EXPECT_TRUE(IsOpen(s[1], "GameStopUIManager"));
  EXPECT_FALSE(IsOpen(s[1], "UIManager.adsPopUpUI"));
}

TEST(ReviveScenarios, WithNoVideoReadyOnlyNoThanksAnswers) {
  const std::vector<json> s = RunScenario("revive_video_unready.zvs", {});
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(IsOpen(s[0], "UIManager.adsPopUpUI"));
  bool watchListed = false;
  for (const json& c : s[1]["controls"]) {
    if (c["name"] == "UIManager.playRewardVideoButton") {
      watchListed = true;
      EXPECT_FALSE(c["interactable"]);
    }
    if (c["name"] == "UIManager.adsCancelButton") {
      EXPECT_TRUE(c["interactable"]);
    }
  }
  EXPECT_TRUE(watchListed);
  EXPECT_EQ(s[2]["stage"], "Stop");
  EXPECT_TRUE(IsOpen(s[2], "GameStopUIManager"));
}

}  // namespace
}  // namespace zv
