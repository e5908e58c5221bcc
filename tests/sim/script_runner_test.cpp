// The script runner on the real game: the scenario scripts of tests/scripts (menu, bot, pause
// board, shots, the revive offer's paths), key and tap routing, run-time failures with their line,
// and the same bytes for the same script.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdl/rgba_image.h"
#include "sim/script_runner.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/sim/script_run.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(ScriptRunner, TheMainMenuStartsTheTutorialAndTheBotFliesOn) {
  const ScriptRun run = RunText(ScenarioText("bot_flies_the_tutorial.zvs"));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // At the menu: its play control and the entries to the other screens, all pressable.
  const json& controls = lines[0]["controls"];
  std::set<std::string> names;
  for (const json& c : controls) {
    names.insert(c["name"].get<std::string>());
    EXPECT_EQ(c["interactable"], true) << c["name"];
  }
  EXPECT_EQ(names, (std::set<std::string>{
                       "MainMenuUIManager.playButton", "MainMenuUIManager.settingsButton",
                       "MainMenuUIManager.statisticsButton", "MainMenuUIManager.shopButton",
                       "MainMenuUIManager.characterButton", "MainMenuUIManager.dailyButton",
                       "MainMenuUIManager.codeButton"}));
  const json& state = lines[1];
  EXPECT_EQ(state["stage"], "Play");
  EXPECT_EQ(state["level"], 0);
  EXPECT_EQ(state["texts"]["UIManager.levelText"], "Tutorial");
  EXPECT_GT(state["player"]["visitedPlanets"].get<int>(), 0);
  EXPECT_TRUE(Contains(state["sfx"], "BlastOff"));
  EXPECT_TRUE(state["ship"].is_array());
  // The HUD lists what is drawn; the invisible touch area is not.
  EXPECT_TRUE(state["hud"].contains("UIManager.PauseButton"));
  EXPECT_FALSE(state["hud"].contains("UIManager.playTouchButton"));
}

TEST(ScriptRunner, StoredSoundAndVibrationOffHoldFromLaunchAndTheSettingsScreenSwitchesThem) {
  const ScriptRun run = RunText(ScenarioText("settings_off_at_launch.zvs"), {}, 540, 960,
                                "settings_off_at_launch.save.json");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 4u);
  const json& launch = lines[0];
  EXPECT_EQ(launch["settings"],
            json::parse(R"({"soundOn": false, "musicOn": true, "viberationOn": false,
                            "colorBlindOn": false, "reducedMotionOn": false,
                            "largeTextOn": false, "scanModeOn": false})"));
  EXPECT_EQ(launch["applied"],
            json::parse(R"({"sfxMuted": true, "musicMuted": false, "hapticsEnabled": false,
                            "textScale": 1.0, "colorBlindLook": false})"));
  // The screen's switches are all there to press.
  std::set<std::string> pressable;
  for (const json& c : lines[1]["controls"]) {
    if (c["interactable"] == true) pressable.insert(c["name"].get<std::string>());
  }
  for (const char* name : {"SettingUIManager.soundToggle", "SettingUIManager.musicToggle",
                           "SettingUIManager.viberationToggle", "SettingUIManager.closeButton"}) {
    EXPECT_TRUE(pressable.count(name)) << name;
  }
  EXPECT_FALSE(pressable.count("MainMenuUIManager.playButton")) << "the screen covers the menu";
  const json& switched = lines[2];
  EXPECT_TRUE(Contains(switched["open"], "SettingUIManager"));
  EXPECT_EQ(switched["settings"]["soundOn"], true);
  EXPECT_EQ(switched["applied"]["sfxMuted"], false);
  EXPECT_EQ(switched["applied"]["hapticsEnabled"], false);
  EXPECT_FALSE(Contains(lines[3]["open"], "SettingUIManager"));
}

TEST(ScriptRunner, AReviveFreezesBehindAResumeButtonThatTakesAPressAtOnce) {
  const ScriptRun run = RunText(ScenarioText("revive_and_resume.zvs"));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["stage"], "Stop");
  EXPECT_TRUE(Contains(lines[0]["open"], "UIManager.adsPopUpUI"));
  // The video completed: frozen behind the resume button, the offer on its way out.
  const json& frozen = lines[1];
  EXPECT_EQ(frozen["stage"], "Pause");
  EXPECT_EQ(frozen["timeScale"], 0.0);
  EXPECT_TRUE(frozen["hud"].contains("UIManager.resumeAfterAdsButton"));
  EXPECT_TRUE(frozen["hud"].contains("UIManager.adsPopUpUI"));  // still sliding
  // The press in the very next frame resumed play.
  EXPECT_EQ(lines[2]["stage"], "Play");
  EXPECT_EQ(lines[2]["timeScale"], 1.0);
  EXPECT_FALSE(lines[2]["hud"].contains("UIManager.resumeAfterAdsButton"));
  EXPECT_EQ(lines[3]["stage"], "Play");
  EXPECT_NE(lines[3]["ship"], lines[2]["ship"]);  // the ship flies on
}

// The ship flies where the player looks: over the tutorial and the first levels with the bot,
// at a phone's and a desktop's shape, it hardly ever lies under a HUD element. (The win flash,
// which covers the whole screen by design, is counted apart.)
class HudCoverRun : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HudCoverRun, TheShipStaysClearOfTheHud) {
  const auto [w, h] = GetParam();
  const ScriptRun run =
      RunText("wait 1\nclick MainMenuUIManager.playButton\nbot on\nwait 60\n", {}, w, h, {}, true);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.error;
  const HudCover& c = run.result.hudCover;
  ASSERT_GT(run.result.level, 3);
  ASSERT_GT(c.shipFrames, 3000);
  EXPECT_LE(c.fullScreenFrames, c.coveredFrames);
  const double share =
      static_cast<double>(c.coveredFrames - c.fullScreenFrames) / static_cast<double>(c.shipFrames);
  EXPECT_LT(share, 0.01) << "covered by: " << json(c.byElement).dump();
  EXPECT_LT(static_cast<double>(c.coveredPlayFrames), 0.01 * static_cast<double>(c.playFrames));
}

INSTANTIATE_TEST_SUITE_P(Screens, HudCoverRun,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

TEST(ScriptRunner, ThePauseControlBringsInTheBoardAndItsPlayResumes) {
  test::TempFolder shots;
  const ScriptRun run = RunText(ScenarioText("pause_and_resume.zvs"), shots.path());
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["stage"], "Play");
  const json& paused = lines[1];
  EXPECT_EQ(paused["stage"], "Pause");
  EXPECT_EQ(paused["timeScale"], 0.0);
  EXPECT_TRUE(Contains(paused["open"], "GameStopUIManager"));
  EXPECT_FALSE(paused["texts"].value("GameStopUIManager.levelStatusText", std::string()).empty());
  // On the board the play control answers; the HUD's pause control lies under the board.
  std::map<std::string, bool> interactable;
  for (const json& c : lines[2]["controls"]) interactable[c["name"]] = c["interactable"];
  EXPECT_TRUE(interactable.at("GameStopUIManager.playButton"));
  EXPECT_FALSE(interactable.at("UIManager.PauseButton"));
  EXPECT_EQ(interactable.count("GameStopUIManager.playButtonImage"),
            0u);  // named by its control field
  EXPECT_EQ(lines[3]["stage"], "Play");
  EXPECT_FALSE(Contains(lines[3]["open"], "GameStopUIManager"));

  ASSERT_EQ(run.result.shots.size(), 1u);
  EXPECT_EQ(run.result.shots[0], shots.path() / "paused.png");
  const RgbaImage img = ReadPng(run.result.shots[0]);
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  std::set<std::uint32_t> colours;
  for (size_t i = 0; i + 3 < img.pixels.size() && colours.size() < 16; i += 4) {
    colours.insert(static_cast<std::uint32_t>(img.pixels[i]) << 16 | img.pixels[i + 1] << 8 |
                   img.pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 8u);
}

TEST(ScriptRunner, AWinThatMeetsATaskOpensTheListPaysItAndTheControlReopensIt) {
  const ScriptRun run = RunText(ScenarioText("task_completed_at_a_win.zvs"));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 4u);
  auto rowTexts = [](const json& state) {
    std::vector<std::string> rows;
    for (const auto& [name, text] : state["texts"].items()) {
      if (name.find(".description") != std::string::npos) rows.push_back(text);
    }
    return rows;
  };
  // The win opened the list without freezing the game; the met task reads its full progress.
  const json& won = lines[0];
  EXPECT_TRUE(Contains(won["open"], "TaskListManager"));
  EXPECT_EQ(won["timeScale"], 1.0);
  const std::vector<std::string> before = rowTexts(won);
  ASSERT_EQ(before.size(), 3u);
  EXPECT_TRUE(std::count(before.begin(), before.end(), "Skip planets (1/1)")) << won["texts"];
  const int coins = won["player"]["coins"];
  // 2 s later the 20 diamonds have landed one by one, and the list is still open.
  EXPECT_EQ(lines[1]["player"]["coins"].get<int>() - coins, 20);
  EXPECT_TRUE(Contains(lines[1]["open"], "TaskListManager"));
  // Closed: the game runs on; reopened by its control: frozen, with the replacement's row.
  EXPECT_FALSE(Contains(lines[2]["open"], "TaskListManager"));
  EXPECT_EQ(lines[2]["timeScale"], 1.0);
  EXPECT_TRUE(Contains(lines[3]["open"], "TaskListManager"));
  EXPECT_EQ(lines[3]["timeScale"], 0.0);
  const std::vector<std::string> after = rowTexts(lines[3]);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_FALSE(std::count(after.begin(), after.end(), "Skip planets (1/1)"));
}

TEST(ScriptRunner, TheBoardAfterALossClimbsTwoPlayerLevels) {
  test::TempFolder shots;
  const ScriptRun run = RunText(ScenarioText("board_upgrade_climb.zvs"), shots.path(), 540, 960,
                                "board_upgrade_climb.save.json");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  std::vector<json> states;
  for (const json& j : run.Lines()) {
    if (j.contains("stage")) states.push_back(j);
  }
  ASSERT_EQ(states.size(), 4u);
  std::vector<int> levels;
  int upgrades = 0;
  for (const json& s : states) {
    EXPECT_EQ(s["stage"], "Stop");
    levels.push_back(s["player"]["playerlevels"].get<int>());
    upgrades += static_cast<int>(std::count(s["sfx"].begin(), s["sfx"].end(), "Upgrade"));
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(upgrades, 2);
  EXPECT_EQ(states[3]["texts"]["GameStopUIManager.playerLvText"], "Lv. 3");
  EXPECT_FALSE(states[3]["texts"].value("GameStopUIManager.lossCauseText", std::string()).empty());
}

TEST(ScriptRunner, KeysPressWhereTheWindowPresses) {
  // Space is a press on the touch area while it is shown, as in the window.
  const ScriptRun run = RunText(
      "wait 1\n"
      "click MainMenuUIManager.playButton\n"
      "wait 1.5\n"
      "key space\n"
      "wait 0.2\n"
      "state\n"
      "wait 0.2\n"
      "state\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["stage"], "Play");
  EXPECT_EQ(lines[0]["sfx"], json::array({"BlastOff"}));
  EXPECT_FALSE(Contains(lines[1]["sfx"], "BlastOff"));  // effects are reported once
}

// ---- the menus' screens (tests/scripts/statistics_screens.zvs, shop_free_diamonds.zvs) ----

std::vector<json> States(const ScriptRun& run) {
  std::vector<json> states;
  for (const json& j : run.Lines()) {
    if (j.contains("stage")) states.push_back(j);
  }
  return states;
}

TEST(ScriptRunner, StatisticsShowTheTotalsThenTheLeaderboardAndTheAchievements) {
  test::TempFolder shots;
  const ScriptRun run = RunText(ScenarioText("statistics_screens.zvs"), shots.path(), 540, 960,
                                "statistics_screens.save.json");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  for (const char* shot : {"statistics.png", "leaderboard.png", "achievements.png"})
    EXPECT_TRUE(fs::exists(shots.path() / shot)) << shot;
  const std::vector<json> s = States(run);
  ASSERT_EQ(s.size(), 5u);
  const json& texts = s[0]["texts"];
  EXPECT_TRUE(Contains(s[0]["open"], "StatisticUIManager"));
  EXPECT_EQ(texts["StatisticUIManager.playTimeText"], "25h:02m:05s");
  EXPECT_EQ(texts["StatisticUIManager.highestLevelText"], "27");
  EXPECT_EQ(texts["StatisticUIManager.titleText"], "Skillful Zorvaner");
  EXPECT_EQ(texts["StatisticUIManager.traveledGalaxyText"], "5");
  // The first press only starts the game services; the second shows the board.
  EXPECT_FALSE(Contains(s[1]["open"], "StatisticUIManager.leaderboardView"));
  EXPECT_TRUE(Contains(s[2]["open"], "StatisticUIManager.leaderboardView"));
  EXPECT_TRUE(Contains(s[3]["open"], "StatisticUIManager.achievementView"));
  EXPECT_FALSE(Contains(s[3]["open"], "StatisticUIManager.leaderboardView"));
  EXPECT_EQ(s[3]["texts"]["StatisticUIManager.achievementCountText"], "11 of 15 unlocked");
  EXPECT_FALSE(Contains(s[4]["open"], "StatisticUIManager"));
  EXPECT_FALSE(Contains(s[4]["open"], "StatisticUIManager.achievementView"));
}

TEST(ScriptRunner, TheShopsVideoPaysThirtyDiamondsAndANotReadyOneNothing) {
  const ScriptRun run =
      RunText(ScenarioText("shop_free_diamonds.zvs"), {}, 540, 960, "shop_free_diamonds.save.json");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const std::vector<json> s = States(run);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["player"]["coins"], 480);  // no video ready: the press did nothing
  EXPECT_EQ(s[1]["player"]["coins"], 510);
  EXPECT_EQ(s[1]["texts"]["ShopUIManager.totalCoinText"], "510");
  EXPECT_EQ(std::count(s[1]["sfx"].begin(), s[1]["sfx"].end(), "CoinCollect"), 30);
  EXPECT_FALSE(Contains(s[2]["open"], "ShopUIManager"));
}

TEST(ScriptRunner, KeysMoveTheFocusAndEnterPressesIt) {
  // The menu's play control has the focus from the start; Enter presses it. In a level Enter is
  // the one-touch key, as Space is. The pause board opened with a click puts the focus on its
  // play control with the ring hidden; Tab shows it, moves it and comes back with Shift+Tab.
  const ScriptRun run = RunText(
      "wait 1\n"
      "state\n"
      "key enter\n"
      "wait 1.5\n"
      "state\n"
      "key enter\n"
      "wait 0.2\n"
      "state\n"
      "click UIManager.PauseButton\n"
      "wait 0.6\n"
      "state\n"
      "key tab\n"
      "key tab\n"
      "state\n"
      "key shift+tab\n"
      "key enter\n"
      "wait 0.5\n"
      "state\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto s = run.Lines();
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0]["focus"], "MainMenuUIManager.playButton");
  EXPECT_EQ(s[0]["focusShown"], false);
  EXPECT_EQ(s[1]["stage"], "Play");
  EXPECT_EQ(s[1]["focusShown"], true);
  EXPECT_EQ(s[2]["sfx"], json::array({"BlastOff"}));
  EXPECT_EQ(s[3]["stage"], "Pause");
  EXPECT_EQ(s[3]["focus"], "GameStopUIManager.playButton");
  EXPECT_EQ(s[3]["focusShown"], false);  // the click hid it
  EXPECT_EQ(s[4]["focusShown"], true);
  EXPECT_NE(s[4]["focus"], "GameStopUIManager.playButton");
  EXPECT_EQ(s[5]["stage"], "Play");  // back on play, Enter resumed
}

struct Failure {
  const char* text;
  int line;
  const char* says;
};

class ScriptRunnerFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(ScriptRunnerFailure, StopsAtTheLineWithExitStatusOne) {
  const ScriptRun run = RunText(GetParam().text);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_EQ(run.result.errorLine, GetParam().line);
  EXPECT_NE(run.result.error.find(GetParam().says), std::string::npos) << run.result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ScriptRunnerFailure,
    ::testing::Values(Failure{"wait 1\nclick GameStopUIManager.playButton\n", 2, "is not shown"},
                      Failure{"state\nclick UIManager.PauseButton\n", 2, "is not shown (inactive)"},
                      Failure{"wait 1\nclick TaskListManager.rows[7]\n", 2, "unknown control"},
                      Failure{"wait 1\nclick NoSuchPanel/NoButton\n", 2, "unknown control"},
                      Failure{"wait 1\npress\n", 2, "UIManager.playTouchButton"}));

// ---- the carousels in their stand-in screen (tests/scripts/carousels.zvs) ----

TEST(ScriptRunner, TheCarouselsBuyAFlickedShipAndEarnAColourByVideo) {
  const ScriptRun run = RunText(ScenarioText("carousels.zvs"), {}, 540, 960, "carousels.save.json");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The flick brought the second ship, still locked: its bonuses and its price.
  EXPECT_EQ(lines[0]["player"]["currentSpaceShipIndex"], 0);
  EXPECT_EQ(lines[0]["texts"]["SpaceShipBoardStrollviewController.specialText"],
            "Stability: +10%\nFuel: +10%\n");
  EXPECT_FALSE(lines[0]["texts"].contains("SpaceShipBoardStrollviewController.selectedText"));
  // Bought for 300 of 450 and in use, its bonuses in the record.
  EXPECT_EQ(lines[1]["player"]["coins"], 150);
  EXPECT_EQ(lines[1]["player"]["currentSpaceShipIndex"], 1);
  EXPECT_EQ(lines[1]["player"]["spaceShipStabilityAdd"], 10.0);
  EXPECT_EQ(lines[1]["texts"]["ColorBoardStrollviewController.totalCoinText"], "150");
  // The second colour costs 200: its price control shows, disabled.
  std::map<std::string, bool> interactable;
  for (const json& c : lines[2]["controls"]) interactable[c["name"]] = c["interactable"];
  ASSERT_EQ(interactable.count("ColorBoardStrollviewController.buyButton"), 1u);
  EXPECT_FALSE(interactable.at("ColorBoardStrollviewController.buyButton"));
  EXPECT_EQ(interactable.count("ColorBoardStrollviewController.rewardVideoButton"), 0u);
  // The third colour's video was watched to its end: blue, for nothing.
  EXPECT_EQ(lines[3]["player"]["playerColorType"], 2);
  EXPECT_EQ(lines[3]["player"]["coins"], 150);
  EXPECT_EQ(lines[3]["texts"]["ColorBoardStrollviewController.colorNameText"], "Blue");
}

// ---- the revive offer's three paths (tests/scripts/revive_video_*.zvs) ----
// On a save past the tutorial at level 6 (revive_offer.save.json), where the bot's loss a third
// into the level offers a revive: the sponsor clip watched to the end revives the ship behind
// the resume button; closed early it ends the run; with no video ready the offer's video
// control is disabled and "No thanks" ends the run.

constexpr const char* kReviveSave = "revive_offer.save.json";

bool IsOpenIn(const json& state, const std::string& panel) {
  const json& open = state["open"];
  return std::find(open.begin(), open.end(), panel) != open.end();
}

TEST(ScriptRunner, ReviveTheClipWatchedToTheEndRevivesBehindTheResumeButton) {
  test::TempFolder shots;
  const std::vector<json> s =
      RunText(ScenarioText("revive_video_complete.zvs"), shots.path(), 540, 960, kReviveSave)
          .Lines();
  EXPECT_TRUE(fs::exists(shots.path() / "clip.png"));
  ASSERT_EQ(s.size(), 4u);
  EXPECT_TRUE(IsOpenIn(s[0], "UIManager.adsPopUpUI"));
  EXPECT_EQ(s[0]["stage"], "Stop");
  // Two seconds into the clip: the game frozen behind its countdown.
  EXPECT_EQ(s[1]["timeScale"], 0.0);
  EXPECT_EQ(s[1]["texts"]["SponsorClipUIManager.countdownText"], "Reward in 3");
  // Over: revived, paused behind the resume button, the offer closed.
  EXPECT_EQ(s[2]["stage"], "Pause");
  EXPECT_FALSE(IsOpenIn(s[2], "UIManager.adsPopUpUI"));
  EXPECT_FALSE(s[2]["texts"].contains("SponsorClipUIManager.countdownText"));
  EXPECT_EQ(s[3]["stage"], "Play");
  EXPECT_EQ(s[3]["timeScale"], 1.0);
  EXPECT_EQ(s[3]["level"], 6);
}

TEST(ScriptRunner, ReviveTheClipClosedEarlyEndsTheRun) {
  const std::vector<json> s =
      RunText(ScenarioText("revive_video_skip.zvs"), {}, 540, 960, kReviveSave).Lines();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0]["texts"]["SponsorClipUIManager.countdownText"], "Reward in 3");
  EXPECT_EQ(s[1]["stage"], "Stop");
  EXPECT_EQ(s[1]["timeScale"], 1.0);
  EXPECT_TRUE(IsOpenIn(s[1], "GameStopUIManager"));
  EXPECT_FALSE(IsOpenIn(s[1], "UIManager.adsPopUpUI"));
}

TEST(ScriptRunner, ReviveWithNoVideoReadyOnlyNoThanksAnswers) {
  const std::vector<json> s =
      RunText(ScenarioText("revive_video_unready.zvs"), {}, 540, 960, kReviveSave).Lines();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(IsOpenIn(s[0], "UIManager.adsPopUpUI"));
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
  EXPECT_TRUE(IsOpenIn(s[2], "GameStopUIManager"));
}

TEST(ScriptRunner, AShotWithoutAFolderForPicturesWritesNothing) {
  const fs::path beside = fs::current_path() / "zv-shot-without-folder.png";
  const ScriptRun run = RunText("wait 0.1\nshot zv-shot-without-folder\n");
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_TRUE(run.result.shots.empty());
  EXPECT_FALSE(fs::exists(beside));
}

TEST(ScriptRunner, SameScriptSameBytes) {
  const std::string text = ScenarioText("bot_flies_the_tutorial.zvs") + "controls\nstate\n";
  const ScriptRun a = RunText(text), b = RunText(text);
  ASSERT_EQ(a.result.exitCode, 0);
  EXPECT_EQ(a.lines, b.lines);
}

TEST(ScriptRunner, ShotsHaveTheScreensSize) {
  test::TempFolder shots;
  const ScriptRun run = RunText("wait 1\nshot menu\n", shots.path(), 270, 480);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.error;
  const RgbaImage img = ReadPng(shots / "menu.png");
  EXPECT_EQ(img.width, 270);
  EXPECT_EQ(img.height, 480);
}

// ---- the collection screens (tests/scripts/collection_screens.zvs, info_found.zvs) ----

TEST(ScriptRunner, TheCharacterScreenOpensOnTheGalaxiesAndItsPanelsCloseAgain) {
  test::TempFolder shots;
  const ScriptRun run = RunText(ScenarioText("collection_screens.zvs"), shots.path(), 540, 960,
                                "collection_some_unlocked.save.json");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Contains(lines[0]["open"], "CharacterUIManager"));
  EXPECT_EQ(lines[0]["texts"]["CharacterUIManager.galaxyItems[2].requirmentText"], "Triangulum");
  EXPECT_FALSE(Contains(lines[1]["open"], "CharacterUIManager"));
  EXPECT_FALSE(Contains(lines[1]["open"], "GalaxyInfoUI"));
  for (const char* shot : {"character", "character_items", "galaxy_info"}) {
    EXPECT_TRUE(fs::exists(shots.path() / (std::string(shot) + ".png"))) << shot;
  }
}

TEST(ScriptRunner, AnInfoItemFoundInPlayIsAnnouncedAndTheBoardLeaves) {
  test::TempFolder shots;
  const ScriptRun run = RunText(ScenarioText("info_found.zvs"), shots.path(), 540, 960,
                                "info_found.save.json", false, 3);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.errorLine << ": " << run.result.error;
  const auto lines = run.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Contains(lines[0]["open"], "InfoMessageUIManager"));
  EXPECT_EQ(lines[0]["texts"]["InfoMessageUIManager.text"], "Found \"The Sun\"");
  EXPECT_FALSE(Contains(lines[1]["open"], "InfoMessageUIManager"));
}

}  // namespace
}  // namespace zv
