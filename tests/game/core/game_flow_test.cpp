// The life cycle of a level on the real scene: wins (ordinary and zone pass), the tutorial's end
// by win and by loss, the store-review moment, revives, play time, focus loss and the
// hand-built level override.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/services/analytics.h"
#include "engine/services/game_services.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_access.h"
#include "game/bot/bot.h"
#include "game/core/platform_bridge.h"
#include "game/core/test_level.h"
#include "game/core/test_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/planet.h"
#include "game/services/sound_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

struct WinCase {
  // The level being won. The expected current level, saved level and best score are all this
  // number plus one.
  std::int32_t level;
  bool zonePass;
  const char* achievement;  // nullptr: none of the level achievements
};

class LevelWinTest : public ::testing::TestWithParam<WinCase> {};

// Follows a win from the call to the start of the next level. Progress and score are stored inside
// LevelWin itself, before any frame runs, while the next level waits for kNextLevelDelay.
TEST_P(LevelWinTest, BoostsOrPlaysTheWinEffectThenStartsTheNextLevel) {
  const WinCase c = GetParam();
  FlowWorld w;
  w.StartLevel(c.level);
  const auto startsBefore = w.counts().levelStarts;
  w.Win();

  EXPECT_EQ(Utility::gameStage, GameStage::Win);
  EXPECT_EQ(w.scene.level->currentLevel, c.level + 1);
  EXPECT_EQ(w.store().LoadInt(GameDataManager::SAVELEVELDATAKEY, -1), c.level + 1);
  EXPECT_TRUE(w.store().KeyExists(GameDataManager::SAVEPLAYERDATAKEY));
  EXPECT_EQ(GameServices::Get().BestScore(GameManager::kHighestLevelBoard)->score, c.level + 1);
  // Goes through all the names, not just the expected one, so an achievement unlocked by mistake
  // fails the case as well.
  for (const char* name : {"Amateur Zorvaner", "Skilful Zorvaner", "Hardcore Zorvaner",
                           "Master Zorvaner", "So easy"}) {
    // The null check has to come first: comparing a std::string with a null pointer is undefined
    // behaviour.
    const bool expected = c.achievement && std::string(name) == c.achievement;
    EXPECT_EQ(GameServices::Get().IsUnlocked(name), expected) << name;
  }
  VisualEffectManager& fx = *w.scene.effects;
  SoundManager& sound = *w.scene.sound;
  EXPECT_EQ(fx.winEffectOn(), c.zonePass);
  EXPECT_EQ(fx.boostEffectOn(), !c.zonePass);
  // A win plays exactly one of the two sounds, and the zone pass alone decides which, as it does
  // for the effects above.
  EXPECT_EQ(sound.playCount(SfxType::ZonePassBoost), c.zonePass ? 1 : 0);
  EXPECT_EQ(sound.playCount(SfxType::LevelPassBoost), c.zonePass ? 0 : 1);

  w.Frames(5);
  // A zone pass leaves the ship where it is, switched off; an ordinary win sends it up.
  EXPECT_EQ(w.scene.player->playerElements->activeSelf(), !c.zonePass);
  EXPECT_EQ(w.scene.player->velocity().y > 1.0f, !c.zonePass);

  // 1.5 s of real time, even with the game frozen.
  Time::SetTimeScale(0.0f);
  // Five frames, about 0.08 s, have already run since the win. With 1.3 s more the wait stands
  // near 1.38 s, short of 1.5; the next 0.3 s takes it to about 1.68.
  w.Seconds(GameManager::kNextLevelDelay - 0.2);
  EXPECT_EQ(w.counts().levelStarts, startsBefore);
  w.Seconds(0.3);
  EXPECT_EQ(w.counts().levelStarts, startsBefore + 1);
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_FALSE(fx.winEffectOn());
  EXPECT_FALSE(fx.boostEffectOn());
  EXPECT_FALSE(w.scene.level->planetList.empty());
  EXPECT_EQ(w.scene.level->planetList[0]->_index, 0);
}

// Achievements go by the level just won, not by the one that follows: winning 4 moves the player
// to 5 and winning 99 to 100, yet neither unlocks anything here. The first unlock comes with
// winning 5.
INSTANTIATE_TEST_SUITE_P(
    GameFlow, LevelWinTest,
    ::testing::Values(WinCase{3, false, nullptr}, WinCase{4, true, nullptr},
                      WinCase{5, false, "Amateur Zorvaner"}, WinCase{9, true, nullptr},
                      WinCase{20, false, "Skilful Zorvaner"},
                      WinCase{50, false, "Hardcore Zorvaner"}, WinCase{99, true, nullptr},
                      WinCase{100, false, "Master Zorvaner"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A level is a zone pass when its number plus one divides by five: 4 gives 5 and 99 gives 100,
// while 0, 5 and 10 leave a remainder of 1.
TEST(GameFlow, ZonePassRuleFollowsTheSignOfTheDividend) {
  for (std::int32_t level : {0, 1, 2, 3, 5, 8, 10}) EXPECT_FALSE(GameManager::IsZonePass(level));
  for (std::int32_t level : {4, 9, 14, 99}) EXPECT_TRUE(GameManager::IsZonePass(level));
}

// A task that any win meets (its counter never moves), to see whether tasks were checked.
std::shared_ptr<TaskData> AlwaysMetTask() {
  auto task = std::make_shared<TaskData>();
  task->id = 7;
  task->taskTpye = TaskType::Time;
  task->requirement = 0;
  // The test puts the task straight into the active list, past the draw that would normally set
  // this flag.
  task->actived = true;
  return task;
}

// Wins twice with the same task in the list. The tutorial's win must leave it untouched and the
// win of level 1 must complete it, which shows that the task could have been met the first time.
TEST(GameFlow, WinningTheTutorialEndsItAndChecksNoTasks) {
  FlowWorld w;
  ASSERT_TRUE(w.scene.data->settingData.tutorialOn);  // a new player starts in the tutorial
  w.scene.tasks->activedTasks = {AlwaysMetTask()};
  // Called directly because FlowWorld::StartLevel switches the tutorial off before it starts.
  w.scene.game->LevelStart(false);
  EXPECT_TRUE(w.scene.tutorialLevel->activeSelf());
  EXPECT_TRUE(w.scene.level->planetList.empty());  // the tutorial is hand-built
  w.Win();

  EXPECT_TRUE(GameServices::Get().IsUnlocked("So easy"));
  EXPECT_FALSE(w.scene.data->settingData.tutorialOn);
  // A settings record that was never saved becomes an empty string, so the search below fails with
  // a readable message.
  const std::string settings = w.store().Load(GameDataManager::SAVESETTINGDATAKEY).value_or("");
  EXPECT_NE(settings.find("\"tutorialOn\":false"), std::string::npos) << settings;
  EXPECT_EQ(w.scene.tasks->completedCount(), 0);
  EXPECT_TRUE(w.scene.tasks->activedTasks[0]->actived);

  w.Seconds(1.6);
  EXPECT_EQ(w.scene.level->currentLevel, 1);
  EXPECT_FALSE(w.scene.tutorialLevel->activeSelf());
  EXPECT_FALSE(w.scene.level->planetList.empty());

  // From level 1 on a win checks the tasks.
  w.Win();
  EXPECT_EQ(w.scene.tasks->completedCount(), 1);
  EXPECT_TRUE(w.scene.tasks->activedTasks[0]->achieved);
}

// A loss ends the tutorial as a win does, but at once: level, settings and saves are checked
// straight after GameOver with no frame in between.
TEST(GameFlow, LosingTheTutorialStillMovesOnToLevelOne) {
  FlowWorld w;
  w.scene.game->LevelStart(false);
  w.scene.game->GameOver();
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  EXPECT_EQ(w.scene.level->currentLevel, 1);
  EXPECT_FALSE(w.scene.data->settingData.tutorialOn);
  EXPECT_FALSE(w.scene.hud->tutorialUI->activeSelf());
  EXPECT_FALSE(w.scene.hud->playTouchButton->gameObject()->activeSelf());
  EXPECT_EQ(w.store().LoadInt(GameDataManager::SAVELEVELDATAKEY, -1), 1);
  const std::string settings = w.store().Load(GameDataManager::SAVESETTINGDATAKEY).value_or("");
  EXPECT_NE(settings.find("\"tutorialOn\":false"), std::string::npos) << settings;
}

TEST(GameFlow, LosingOutsideTheTutorialSavesTheRecordButNotTheLevel) {
  FlowWorld w;
  w.StartLevel(7);
  w.scene.game->GameOver();
  EXPECT_EQ(w.scene.level->currentLevel, 7);
  // StartLevel sets the level in memory only and the save folder is new, so a key found here could
  // only come from GameOver.
  EXPECT_FALSE(w.store().KeyExists(GameDataManager::SAVELEVELDATAKEY));
  EXPECT_TRUE(w.store().KeyExists(GameDataManager::SAVEPLAYERDATAKEY));
  EXPECT_TRUE(w.scene.level->planetList.empty());  // cleared while the board shows
  w.Frames(30);
  EXPECT_TRUE(w.scene.board->IsOpen());
}

class StoreReviewTest : public ::testing::TestWithParam<std::int32_t> {};

// The request belongs to the start of the following level, so it is looked for on both sides of
// the 1.5 s wait: none after 1.0 s, and after 1.6 s one if level 99 was won.
TEST_P(StoreReviewTest, AskedOnlyAfterWinningLevel99) {
  const std::int32_t won = GetParam();
  FlowWorld w;
  w.StartLevel(won);
  w.Win();
  w.Seconds(1.0);
  EXPECT_EQ(StoreReview::Get().requestCount(), 0);  // not before the next level starts
  w.Seconds(0.6);
  EXPECT_EQ(StoreReview::Get().requestCount(), won == 99 ? 1 : 0);
}

// 98 and 100 are the neighbours of 99. 199 ends a later hundred and shows that the request does
// not come round again.
INSTANTIATE_TEST_SUITE_P(GameFlow, StoreReviewTest, ::testing::Values(98, 99, 100, 199));

// Plays with the bot until the ship orbits a planet past the first third of the chain, so a
// loss there is offered a revive; then the ship is left to sink into that planet.
void PlayPastTheFirstThird(FlowWorld& w) {
  Bot bot;
  const std::int32_t third = w.scene.level->planetNumInLevel / 3;
  // At most 3600 frames, one minute of game time at 60 frames a second, so a bot that gets stuck
  // fails the test instead of hanging it.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    const Planet* p = PlayerManager::PlanetOf(w.scene.player->currentPlanet.get());
    // Indices count from 0, so the planet's place in the chain is _index + 1. With 20 planets a
    // third is 6 and the place must be above 7, so the first planet that ends the loop has index
    // 7.
    if (w.scene.player->inGravityEffect && p && p->_index + 1 > third + 1) return;
    bot.Think();
    w.Frames(1);
  }
  // FAIL returns from the function it stands in, which is why this helper returns void.
  FAIL() << "the bot never got past the first third";
}

// Runs frames until the condition holds and returns how many it took, or -1 after the limit, by
// default 1200 frames or 20 s. The condition is tested before the first frame, so 0 is a valid
// answer and callers check for at least 0.
int FramesUntil(FlowWorld& w, const std::function<bool()>& done, int limit = 60 * 20) {
  for (int frame = 0; frame < limit; ++frame) {
    if (done()) return frame;
    w.Frames(1);
  }
  return -1;
}

TEST(GameFlow, OneRevivePerLevel) {
  FlowWorld w;
  w.StartLevel(10);
  PlayPastTheFirstThird(w);
  UIManager& hud = *w.scene.hud;
  // The bot stopped thinking when the helper returned, so no more presses come and the ship is
  // lost where it orbits.
  ASSERT_GE(FramesUntil(w, [&] { return hud.IsAdsPopUpOpen(); }), 0) << "no revive offer";
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);

  ASSERT_TRUE(UI::Click("AdsPopUp/WatchVideoButton"));
  // Reviving leaves the game frozen in stage Pause at time scale 0 until the player presses
  // resume, so the ship does not start sinking while the video closes.
  ASSERT_GE(FramesUntil(w, [&] { return w.scene.game->revived; }), 0);
  EXPECT_EQ(Utility::gameStage, GameStage::Pause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(hud.resumeAfterAdsButton->activeSelf());
  w.Frames(10);
  ASSERT_TRUE(UI::Click("ResumeAfterAdsButton"));
  w.Frames(3);
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(hud.resumeAfterAdsButton->activeSelf());

  // Left alone, the ship sinks into its planet again: straight to the board this time.
  const auto overs = w.counts().gameOvers;
  ASSERT_GE(FramesUntil(w, [&] { return w.counts().gameOvers > overs; }), 0);
  EXPECT_FALSE(hud.IsAdsPopUpOpen());
  EXPECT_FALSE(w.scene.game->revived);
  EXPECT_EQ(w.counts().revives, 1);

  // The next attempt may revive again, once the board has shown the run's transfer.
  ASSERT_GE(
      FramesUntil(
          w, [&] { return w.scene.board->IsOpen() && w.scene.board->playButton->interactable; }),
      0);
  ASSERT_TRUE(UI::Click("GameStopBoard/PlayButton"));
  ASSERT_GE(FramesUntil(w, [&] { return Utility::gameStage == GameStage::Play; }), 0);
  PlayPastTheFirstThird(w);
  EXPECT_GE(FramesUntil(w, [&] { return hud.IsAdsPopUpOpen(); }), 0);
}

// Sets the flag by hand to stand for a run already revived; the win has to clear it, or the next
// level would begin with its revive spent.
TEST(GameFlow, WinClearsTheRevive) {
  FlowWorld w;
  w.StartLevel(6);
  w.scene.game->revived = true;
  w.Win();
  EXPECT_FALSE(w.scene.game->revived);
}

TEST(GameFlow, PlayTimeGrowsOnlyInPlay) {
  FlowWorld w;
  const PlayerData& p = *w.scene.player->playerStatus;
  w.Frames(60);
  EXPECT_EQ(p.totalPlayTime, 0.0f);  // main menu: stage Stop
  w.StartLevel(3);                   // the ship waits for its first press: still in play
  w.Frames(60);
  // Sixty frames of 1/60 s add up to one second, with a small tolerance for rounding in the sum.
  EXPECT_NEAR(p.totalPlayTime, 1.0f, 1e-3f);
  w.scene.hud->OnClickPauseButton();
  w.Frames(60);
  EXPECT_NEAR(p.totalPlayTime, 1.0f, 1e-3f);
}

TEST(GameFlow, FocusLossSendsTheLevelEventWithSixEntries) {
  FlowWorld w;
  w.StartLevel(12);
  PlayerData& p = *w.scene.player->playerStatus;
  p.playerlevels = 3;
  p.coins = 41;
  p.highestCombo = 9;
  w.Frames(30);
  const std::filesystem::path file = w.folder / Analytics::kFileName;
  InputEvent gain;
  gain.type = InputEvent::Type::Focus;
  gain.focused = true;
  Input::Queue(gain);
  w.Frames(1);
  EXPECT_FALSE(std::filesystem::exists(file));  // regaining focus sends nothing

  InputEvent loss = gain;
  loss.focused = false;
  Input::Queue(loss);
  // Taken before the frame that handles the loss, since that frame adds its own time once the
  // event has been sent.
  const float playedBefore = p.totalPlayTime;  // the event comes before the frame's play time
  w.Frames(1);
  std::ifstream in(file);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The ordered kind of JSON keeps the entries as they stand in the file; the plain kind would
  // sort them by name, and the comparison below checks their order too.
  const auto event = nlohmann::ordered_json::parse(line);
  EXPECT_EQ(event["event"], "LevelWin");
  std::vector<std::string> keys;
  for (const auto& item : event["params"].items()) keys.push_back(item.key());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"CurrentLevel", "PlayerLevel", "Coins", "PlayeTimesInSecond",
                                      "GalaxiesFound", "HighestCombos"}));
  EXPECT_EQ(event["params"]["CurrentLevel"], 12);
  EXPECT_EQ(event["params"]["PlayerLevel"], 3);
  EXPECT_EQ(event["params"]["Coins"], 41);
  // 30 frames and the one with the focus gain make 31, about 0.517 s, so the reported time is
  // known to be more than nothing.
  EXPECT_GT(playedBefore, 0.5f);
  EXPECT_NEAR(event["params"]["PlayeTimesInSecond"].get<double>(), playedBefore, 1e-5);
  EXPECT_EQ(event["params"]["HighestCombos"], 9);
  // Each event takes one line of the file, so a second line would mean a second event.
  EXPECT_FALSE(std::getline(in, line));  // one event, nothing saved
}

TEST(GameFlow, EditLevelKeepsTheHandBuiltLevel) {
  FlowWorld w(false);
  GameObject* handBuilt = w.engine.scene().CreateObject("HandBuiltLevel");
  handBuilt->AddComponent<TestLevel>();
  // The component needs a frame to take effect; after it editLevel is on, and it has to be on
  // before the level starts.
  w.Frames(1);
  ASSERT_TRUE(w.scene.test->editLevel);
  w.StartLevel(8);
  // No planets are generated around the hand-built level, although the stage still goes to Play as
  // in an ordinary start.
  EXPECT_TRUE(w.scene.level->planetList.empty());
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_TRUE(handBuilt->activeSelf());
}

TEST(GameFlow, ScreenshotArrivesAfterTheFrameIsDrawn) {
  FlowWorld w;
  // This call only asks for the picture: tempTexture stays empty until a frame has run, and the
  // same frame hands the texture to the board as a new screenshot.
  w.scene.game->StartCaptureScreen();
  EXPECT_FALSE(w.scene.game->tempTexture);
  w.Frames(1);
  ASSERT_TRUE(w.scene.game->tempTexture);
  EXPECT_EQ(w.scene.board->shareTexture, w.scene.game->tempTexture);
  EXPECT_TRUE(w.scene.board->isNewScreenShot);
  EXPECT_TRUE(w.scene.board->shareImage->gameObject()->activeSelf());
  const auto first = w.scene.game->tempTexture;
  w.scene.game->StartCaptureScreen();  // the previous picture is let go at once
  EXPECT_FALSE(w.scene.game->tempTexture);
  w.Frames(1);
  EXPECT_NE(w.scene.game->tempTexture, first);
}

}  // namespace
}  // namespace zv
