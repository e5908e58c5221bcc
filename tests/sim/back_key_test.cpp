// The back key on the real game: every situation it knows, pressed as a real key event in a
// script (tests/scripts/back_key.zvs, back_key_quit.zvs) and checked state by state; the cases a
// script cannot reach (a key held down, the cross-promotion pop-up, which the shipped settings
// switch off) on the scene built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/services/application.h"
#include "game/core/utility.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"
#include "tests/sim/script_run.h"

namespace zv {
namespace {

using nlohmann::json;

constexpr const char* kSave = "back_key.save.json";

// One state line of back_key.zvs: the stage, the time scale and exactly the panels open.
struct Expected {
  const char* situation;
  const char* stage;
  double timeScale;
  std::vector<std::string> open;
};

const std::vector<Expected>& BackKeyStates() {
  static const std::vector<Expected> states{
      {"information panel over the character screen",
       "Stop",
       1,
       {"CharacterUIManager", "GalaxyInfoUI", "MainMenuUIManager"}},
      {"-> the panel closed, the screen stays",
       "Stop",
       1,
       {"CharacterUIManager", "MainMenuUIManager"}},
      {"-> the character screen closed, no quit", "Stop", 1, {"MainMenuUIManager"}},
      {"statistics open", "Stop", 1, {"MainMenuUIManager", "StatisticUIManager"}},
      {"-> closed, no quit", "Stop", 1, {"MainMenuUIManager"}},
      {"shop open", "Stop", 1, {"MainMenuUIManager", "ShopUIManager"}},
      {"-> closed by the gamepad's B, no quit", "Stop", 1, {"MainMenuUIManager"}},
      {"settings open", "Stop", 1, {"MainMenuUIManager", "SettingUIManager"}},
      {"-> closed, no quit", "Stop", 1, {"MainMenuUIManager"}},
      {"playing", "Play", 1, {}},
      {"-> paused behind the pause board", "Pause", 0, {"GameStopUIManager", "MainMenuUIManager"}},
      {"-> resumed through the board's play", "Play", 1, {}},
      {"task list opened by its control", "Play", 0, {"TaskListManager"}},
      {"-> the list sliding out, the game runs on", "Play", 1, {}},
      {"-> a press during the slide goes on: paused",
       "Pause",
       0,
       {"GameStopUIManager", "MainMenuUIManager"}},
      {"the ship lost, the revive offer coming in", "Stop", 1, {}},
      {"-> nothing", "Stop", 1, {}},
      {"revive offer in (the press did not decline it)", "Stop", 1, {"UIManager.adsPopUpUI"}},
      {"frozen after a revive", "Pause", 0, {}},
      {"-> resumed at time scale 1", "Play", 1, {}},
      {"end-of-run board after a loss, the later menu",
       "Stop",
       1,
       {"GameStopUIManager", "MainMenuUIManager"}},
      {"-> nothing", "Stop", 1, {"GameStopUIManager", "MainMenuUIManager"}},
      {"settings from the later menu",
       "Stop",
       1,
       {"GameStopUIManager", "MainMenuUIManager", "SettingUIManager"}},
      {"-> closed", "Stop", 1, {"GameStopUIManager", "MainMenuUIManager"}},
      {"revive offer shown", "Stop", 1, {"UIManager.adsPopUpUI"}},
      {"-> declined: the run ends on the board",
       "Stop",
       1,
       {"GameStopUIManager", "MainMenuUIManager"}},
  };
  return states;
}

TEST(BackKey, EverySituationInOneRun) {
  const ScriptRun run = RunText(ScenarioText("back_key.zvs"), {}, 540, 960, kSave);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  EXPECT_FALSE(run.result.quit) << "only the first main menu with no screen open quits";
  const std::vector<json> s = run.Lines();
  const std::vector<Expected>& want = BackKeyStates();
  ASSERT_EQ(s.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(std::to_string(i) + ": " + want[i].situation);
    EXPECT_EQ(s[i]["stage"], want[i].stage);
    EXPECT_EQ(s[i]["timeScale"], want[i].timeScale);
    EXPECT_EQ(s[i]["open"], json(want[i].open));
  }
  // The revive: frozen behind the resume button, which the press took away.
  EXPECT_TRUE(s[18]["hud"].contains("UIManager.resumeAfterAdsButton"));
  EXPECT_FALSE(s[19]["hud"].contains("UIManager.resumeAfterAdsButton"));
  // Pressed on the board nothing moved: the same level, the same diamonds.
  EXPECT_EQ(s[21]["level"], s[20]["level"]);
  EXPECT_EQ(s[21]["player"]["coins"], s[20]["player"]["coins"]);
}

int LineOf(const std::string& text, const std::string& command, int nth) {
  int line = 0, seen = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    ++line;
    if (text.compare(at, (end == std::string::npos ? text.size() : end) - at, command) == 0 &&
        ++seen == nth)
      return line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return 0;
}

TEST(BackKey, TheFirstMenuClosesItsScreenThenQuitsOnTheNextPress) {
  const std::string text = ScenarioText("back_key_quit.zvs");
  const ScriptRun run = RunText(text, {}, 540, 960, kSave);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const std::vector<json> s = run.Lines();
  ASSERT_EQ(s.size(), 3u) << "the state after the quitting press does not run";
  EXPECT_TRUE(Contains(s[0]["open"], "SettingUIManager"));
  EXPECT_FALSE(Contains(s[1]["open"], "SettingUIManager"));
  EXPECT_TRUE(run.result.quit);
  EXPECT_EQ(run.result.quitLine, LineOf(text, "key escape", 2));
}

TEST(BackKey, APressWhileTheFirstMenusScreenSlidesOutQuits) {
  // The second press finds the settings screen away from its origin already.
  const ScriptRun run = RunText(
      "wait 1\nclick MainMenuUIManager.settingsButton\nwait 1\nkey escape\nkey escape\nstate\n", {},
      540, 960, kSave);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  EXPECT_TRUE(run.result.quit);
  EXPECT_EQ(run.result.quitLine, 5);
}

// ---- on the scene itself ----

TEST(BackKey, HeldDownItDoesNothingUntilReleased) {
  test::FlowWorld w;
  // Started from the main menu, which brings in the HUD.
  w.scene.level->currentLevel = 3;
  w.scene.data->settingData.tutorialOn = false;
  w.scene.menu->OnClickPlayButton();
  w.Seconds(1.0);
  ASSERT_EQ(Utility::gameStage, GameStage::Play);
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = KeyCode::Escape;
  Input::Queue(down);
  w.Seconds(1.0);
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  Input::Queue(up);
  w.Frames(2);
  EXPECT_EQ(Utility::gameStage, GameStage::Pause);
  w.Seconds(1.0);
  EXPECT_EQ(Utility::gameStage, GameStage::Pause) << "one release is one press";
}

TEST(BackKey, TheCrossPromotionPopUpClosesFirstThenTheMenuQuits) {
  test::FlowWorld w;
  // Switched on as the settings can (the shipped ones keep it off), past its level threshold.
  w.scene.menu->showAdsPopUpAtBegining = true;
  w.scene.level->currentLevel = 3;
  w.Seconds(1.5);
  ASSERT_TRUE(w.scene.menu->IsAdsPopUpOpen());
  w.backend.PressKey(KeyCode::Escape);
  w.Frames(3);
  EXPECT_FALSE(Application::Get().quitRequested());
  w.Seconds(1.0);
  EXPECT_FALSE(w.scene.menu->IsAdsPopUpOpen());
  EXPECT_FALSE(w.scene.menu->adsPopUpIsClick) << "closing is not following it";
  w.backend.PressKey(KeyCode::Escape);
  w.Frames(3);
  EXPECT_TRUE(Application::Get().quitRequested());
}

}  // namespace
}  // namespace zv
