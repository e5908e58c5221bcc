// The managers the game flow drives, on the real scene: the HUD's stage and time-scale writes,
// travel marks and fuel gauge; the music editions and effect identifiers; the task checks and
// draw; the rewarded-video outcomes; the effects' timed copies and the title gate.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "game/effects/visual_effect_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/sound_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using test::FlowWorld;

// ---- HUD: stage and time scale ----

struct StageCase {
  // Becomes the suffix of the generated test's name, so it has to be unique among the cases and
  // made of letters, digits or underscores.
  const char* name;
  // The operations listed take no arguments and return nothing, so one test body can call any of
  // them through this pointer.
  void (UIManager::*operation)();
  GameStage stage;
  float timeScale;  // < 0: unchanged
};

class HudStageTest : public ::testing::TestWithParam<StageCase> {};

// Runs one HUD operation on a level in play and checks the two globals the rest of the game reads,
// the stage and the time scale. Each case starts from a fresh world, so no operation depends on
// what an earlier one left behind.
TEST_P(HudStageTest, WritesStageAndTimeScale) {
  const StageCase c = GetParam();
  FlowWorld w;
  w.StartLevel(6);
  // Half speed is a value no case expects to be written (those are 0 and 1), so an operation that
  // leaves the scale alone can be told from one that sets it.
  Time::SetTimeScale(0.5f);
  (w.scene.hud->*c.operation)();
  EXPECT_EQ(Utility::gameStage, c.stage);
  EXPECT_EQ(Time::timeScale(), c.timeScale < 0 ? 0.5f : c.timeScale);
}

INSTANTIATE_TEST_SUITE_P(
    FlowManagers, HudStageTest,
    ::testing::Values(StageCase{"Pause", &UIManager::OnClickPauseButton, GameStage::Pause, 0.0f},
                      StageCase{"ShowAdsPopUP", &UIManager::ShowAdsPopUP, GameStage::Stop, -1.0f},
                      StageCase{"HideAdsPopUP", &UIManager::HideAdsPopUP, GameStage::Play, -1.0f},
                      StageCase{"ReviveFreeze", &UIManager::ShowResumeAfterAdsButtonAndPause,
                                GameStage::Pause, 0.0f},
                      StageCase{"Resume", &UIManager::OnClickResumeAfterAdsButton, GameStage::Play,
                                1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Pausing writes time scale 0 and stage Pause; here the press comes after the win and must change
// neither, so the wait for the next level runs on to its end.
TEST(FlowManagers, PauseOnlyDuringPlaySoTheWinSequenceCannotHang) {
  FlowWorld w;
  w.StartLevel(6);
  w.Win();
  w.scene.hud->OnClickPauseButton();
  EXPECT_EQ(Utility::gameStage, GameStage::Win);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  w.Seconds(1.6);  // the next level starts and plays
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_FALSE(w.scene.board->IsOpen());
}

// Brackets the delay rather than fixing it: the offer is still closed at 0.7 s and open by 1.3 s.
// The video button is already settled when ShowAdsPopUP returns, which is why readiness is set
// before the call.
TEST(FlowManagers, ReviveOfferOpensAfterItsDelayWithTheVideoButtonAsReady) {
  FlowWorld w;
  w.StartLevel(6);
  RewardedVideoService::Get().SetReady(false);
  UIManager& hud = *w.scene.hud;
  hud.ShowAdsPopUP();
  EXPECT_FALSE(hud.playRewardVideoButton->interactable);
  w.Seconds(0.7);
  EXPECT_FALSE(hud.IsAdsPopUpOpen());
  w.Seconds(0.6);
  EXPECT_TRUE(hud.IsAdsPopUpOpen());
  hud.OnClickAdsCancel();  // declining still ends the run
  EXPECT_EQ(w.counts().gameOvers, 1);
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
}

// One row of the progress marks. Both expected numbers are the level's remainder by five: level 7
// gives 2, so mark 2 is on and marks 0 and 1 show as passed.
struct MarkCase {
  std::int32_t level;
  GameStage stage;
  std::int32_t on;      // the mark switched on
  std::int32_t passed;  // marks 0..passed-1 show their passed marker
};

class TravelMarkTest : public ::testing::TestWithParam<MarkCase> {};

// Writes level and stage directly and calls UpdateInGameUI, so the marks are checked without a
// level start or a win changing anything else.
TEST_P(TravelMarkTest, FollowTheLevelWithinItsGroupOfFive) {
  const MarkCase c = GetParam();
  FlowWorld w;
  UIManager& hud = *w.scene.hud;
  w.scene.level->currentLevel = c.level;
  Utility::gameStage = c.stage;
  hud.UpdateInGameUI();
  auto passed = [&](int i) {
    // The passed marker is the second child of a mark, so the order of a mark's children matters
    // to this lookup.
    return hud.travelMarkList[static_cast<size_t>(i)]
        ->transform()
        .GetChild(1)
        ->gameObject()
        ->activeSelf();
  };
  EXPECT_TRUE(hud.travelMarkList[static_cast<size_t>(c.on)]->isOn());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(passed(i), i < c.passed) << "mark " << i;
}

// Level 10 is here in Play, where it opens a new group with no mark passed. The same level in
// stage Win looks different and has its own test below.
INSTANTIATE_TEST_SUITE_P(FlowManagers, TravelMarkTest,
                         ::testing::Values(MarkCase{0, GameStage::Stop, 0, 0},
                                           MarkCase{7, GameStage::Play, 2, 2},
                                           MarkCase{10, GameStage::Play, 0, 0},
                                           MarkCase{14, GameStage::Win, 4, 4}));

// A win raises currentLevel before the marks are drawn, so level 10 in stage Win means that level
// 9, the last of the group 5 to 9, was just won. The full row shows first, then the marks of the
// new group.
TEST(FlowManagers, CompletedGroupLightsAllMarksForOneAndAHalfSeconds) {
  FlowWorld w;
  UIManager& hud = *w.scene.hud;
  w.scene.level->currentLevel = 10;
  Utility::gameStage = GameStage::Win;
  hud.UpdateInGameUI();
  auto passed = [&](int i) {
    return hud.travelMarkList[static_cast<size_t>(i)]
        ->transform()
        .GetChild(1)
        ->gameObject()
        ->activeSelf();
  };
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(passed(i));
  EXPECT_FALSE(hud.travelMarkList[0]->isOn());
  // Just past the hold of 1.5 s; by now the row has been reset to mark 0 on and none passed.
  w.Seconds(1.6);
  EXPECT_TRUE(hud.travelMarkList[0]->isOn());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(passed(i));
}

// The gauge is refreshed by an ordinary frame, with no level started. 7.5 of 10 seconds gives a
// fill of 0.75 and the caption 750/1000.
TEST(FlowManagers, FuelGaugeClampsTheTimerAndShowsHundredths) {
  FlowWorld w;
  w.scene.player->fuelTime = 10.0f;
  w.scene.player->fuelTimeLeft = 7.5f;
  w.Frames(1);
  EXPECT_NEAR(w.scene.hud->fuelFill->fillAmount(), 0.75f, 1e-6f);
  EXPECT_NE(w.scene.hud->fuelFillText->text.find("750/1000"), std::string::npos)
      << w.scene.hud->fuelFillText->text;
  // A timer that has run below zero is written back to the player as 0, not just drawn as empty,
  // so code reading fuelTimeLeft after the frame sees no negative time.
  w.scene.player->fuelTimeLeft = -0.3f;
  w.Frames(1);
  EXPECT_EQ(w.scene.player->fuelTimeLeft, 0.0f);
  EXPECT_EQ(w.scene.hud->fuelFill->fillAmount(), 0.0f);
  EXPECT_NE(w.scene.hud->fuelFillText->text.find("0/1000"), std::string::npos);
}

TEST(FlowManagers, ComboCaptionShowsTheCount) {
  FlowWorld w;
  w.scene.hud->ShowComboText(4);
  EXPECT_TRUE(w.scene.hud->comboText->gameObject()->activeSelf());
  EXPECT_EQ(w.scene.hud->comboText->text, "Combos + 4");
  w.scene.hud->HideComboText();
  EXPECT_FALSE(w.scene.hud->comboText->gameObject()->activeSelf());
}

// Follows an icon through its two phases: straight up from the ship by kIconRise, then across to
// the counter. At 0.45 s the height has changed and x has not; by 0.95 s both icons have left
// their parent.
TEST(FlowManagers, PickupIconFliesFromTheShipToItsCounter) {
  FlowWorld w;
  w.StartLevel(6);
  UIManager& hud = *w.scene.hud;
  Transform& icons = hud.playerUITransform->transform();
  hud.GenerateXpPlus();
  hud.GenerateXpPlus();  // quick pickups fly side by side
  ASSERT_EQ(icons.childCount(), 2);
  const glm::vec3 start = icons.GetChild(0)->position();
  w.Seconds(0.45);  // nearly risen (eased out), not yet on its way
  ASSERT_EQ(icons.childCount(), 2);
  EXPECT_NEAR(icons.GetChild(0)->position().y - start.y, UIManager::kIconRise, 2.0f);
  EXPECT_NEAR(icons.GetChild(0)->position().x, start.x, 1e-3f);
  w.Seconds(0.5);
  EXPECT_EQ(icons.childCount(), 0);  // arrived and gone
  // The animation sits on the parent of the counter's text and is still running when the icons are
  // gone, so it is the arrival that sets it off.
  EXPECT_TRUE(hud.XpTest->transform()
                  .parent()
                  ->gameObject()
                  ->GetComponent<ElementAnimation>()
                  ->IsPlaying());
}

// ---- sound ----

TEST(FlowManagers, MusicEditionFollowsTheZoneInCyclesOfFive) {
  // The edition is level / 5 in whole numbers, taken modulo 5, plus 1. Level 24 gives 4 and so
  // edition 5; level 25 gives 5, wraps to 0 and is edition 1 again; level 49 gives 9, then 4, then
  // 5.
  for (auto [level, edition] : std::vector<std::pair<int, int>>{
           {0, 1}, {4, 1}, {5, 2}, {9, 2}, {20, 5}, {24, 5}, {25, 1}, {29, 1}, {49, 5}}) {
    EXPECT_EQ(SoundManager::EditionForLevel(level), edition) << level;
  }
  FlowWorld w;
  EXPECT_EQ(w.scene.sound->currentEdition(), 0);  // from launch until the first level
  w.StartLevel(12);
  EXPECT_EQ(w.scene.sound->currentEdition(), 3);
  EXPECT_EQ(w.scene.level->zone, 3);
}

TEST(FlowManagers, EachEffectPlaysItsOwnEntry) {
  FlowWorld w;
  for (int v = 0; v < kSfxTypeCount; ++v) {
    w.scene.sound->PlaySFX(static_cast<SfxType>(v));
    EXPECT_EQ(w.scene.sound->lastSfx(), v);
  }
  // One past the last entry. The request is ignored and lastSfx keeps the value from the loop's
  // final pass.
  w.scene.sound->PlaySFX(static_cast<SfxType>(kSfxTypeCount));  // no such entry
  EXPECT_EQ(w.scene.sound->lastSfx(), kSfxTypeCount - 1);
}

// ---- tasks ----

struct TaskCase {
  TaskType type;
  std::int32_t requirement;
  bool met;
};

class TaskCheckTest : public ::testing::TestWithParam<TaskCase> {};

// Checks one task against counters set by hand. CheckWithData both returns the verdict and copies
// the watched counter into the task, so the task itself changes.
TEST_P(TaskCheckTest, ComparesTheWatchedCounter) {
  const TaskCase c = GetParam();
  FlowWorld w;
  TaskTargetData& counters = *w.scene.tasks->targetData;
  counters.combos = 5;
  counters.boost = 1;
  counters.passOver = 2;
  TaskData task;
  task.taskTpye = c.type;
  task.requirement = c.requirement;
  // A value no counter holds here, so any write by CheckWithData shows.
  task.currentCount = -9;
  EXPECT_EQ(w.scene.tasks->CheckWithData(task), c.met);
  if (c.type != TaskType::Other) {
    EXPECT_NE(task.currentCount, -9);
  }
}

// Combo, Planets and PassOver need the counter to reach the requirement: 5 combos meet 5 but not
// 6. NoBoost works the other way, as a limit: with one boost used, 0 fails and 1 is met. Other is
// never met, even at 0.
INSTANTIATE_TEST_SUITE_P(
    FlowManagers, TaskCheckTest,
    ::testing::Values(TaskCase{TaskType::Combo, 5, true}, TaskCase{TaskType::Combo, 6, false},
                      TaskCase{TaskType::NoBoost, 0, false}, TaskCase{TaskType::NoBoost, 1, true},
                      TaskCase{TaskType::Time, 0, true}, TaskCase{TaskType::Planets, 1, false},
                      TaskCase{TaskType::PassOver, 2, true}, TaskCase{TaskType::Other, 0, false}));

// Walks the active list through its three calls: LoadActiveTaskList fills it with three,
// GenerateActiveTaskList adds to it, and InitActiveTaskList starts it afresh for the current
// level.
TEST(FlowManagers, TaskDrawKeepsToTheLevelRangeAndNeverRepeatsAnActiveTask) {
  FlowWorld w;
  TaskManager& tasks = *w.scene.tasks;
  for (std::int32_t id = 0; id < 5; ++id) {
    auto t = std::make_shared<TaskData>();
    t->id = id;
    t->unlockLevelMin = id == 4 ? 6 : 3;  // task 4 only from level 6
    t->unlockLevelMax = 6;
    tasks.allTasks.push_back(t);
  }
  w.scene.level->currentLevel = 5;
  // A fixed seed makes the draw the same on each run; the checks below hold for whichever three
  // tasks come out.
  Random::InitState(3);
  tasks.LoadActiveTaskList();
  ASSERT_EQ(tasks.activedTasks.size(), 3u);
  for (const auto& t : tasks.activedTasks) {
    EXPECT_TRUE(t->actived);
    EXPECT_NE(t->id, 4);
  }
  tasks.GenerateActiveTaskList(1);  // the fourth task of the range
  ASSERT_EQ(tasks.activedTasks.size(), 4u);
  tasks.GenerateActiveTaskList(1);  // refill, but all four are active: nothing to draw
  EXPECT_EQ(tasks.activedTasks.size(), 4u);
  w.scene.level->currentLevel = 6;  // out of every range but task 4's... which is empty
  // unlockLevelMax is exclusive: tasks 0 to 3 run from 3 up to 6, so level 6 is already outside,
  // and task 4's range from 6 to 6 holds no level.
  tasks.InitActiveTaskList();
  EXPECT_TRUE(tasks.activedTasks.empty());
}

// ---- rewarded videos ----

TEST(FlowManagers, SkippedReviveVideoEndsTheRunAndOtherSkipsGrantNothing) {
  FlowWorld w;
  w.StartLevel(6);
  RewardedVideoService::Get().SetOutcome(RewardedVideoService::Outcome::Skip);
  // The doubling video goes first, so a run ended by it would show in the count before the revive
  // video adds its own.
  w.scene.ads->ShowRewardVideo(RewardVideoType::doubleItem);
  EXPECT_EQ(w.counts().gameOvers, 0);
  EXPECT_FALSE(w.scene.ads->musicMuted());
  w.scene.ads->ShowRewardVideo(RewardVideoType::revive);
  EXPECT_EQ(w.counts().gameOvers, 1);
  EXPECT_EQ(w.counts().revives, 0);
}

TEST(FlowManagers, NoVideoReadyShowsNothingAndMutesNothing) {
  FlowWorld w;
  RewardedVideoService::Get().SetReady(false);
  // Music has to be on, or a wrongly muted track could not be told from music the player had
  // switched off.
  w.scene.data->settingData.musicOn = true;
  w.scene.ads->ShowRewardVideo(RewardVideoType::revive);
  EXPECT_EQ(RewardedVideoService::Get().shownCount(), 0);
  EXPECT_FALSE(w.scene.ads->musicMuted());
  EXPECT_EQ(w.counts().revives, 0);
}

// The run's 6 coins and 4 XP are added a second time: 16 + 6 = 22 coins, 40 + 4 = 44 total XP and
// 4 + 4 = 8 remaining XP. GameOver has to come first, since the video adds what the board noted
// there.
TEST(FlowManagers, CompletedDoublingVideoAddsTheRunsRewardsOnceMore) {
  FlowWorld w;
  w.StartLevel(6);
  PlayerData& p = *w.scene.player->playerStatus;
  p.currentCoins = 6;
  p.coins = 16;
  p.currentXP = 4;
  p.totalXP = 40;
  p.remainXP = 4;
  w.scene.game->GameOver();  // the board notes the run's rewards
  w.scene.ads->ShowRewardVideo(RewardVideoType::doubleItem);
  EXPECT_EQ(p.coins, 22);
  EXPECT_EQ(p.totalXP, 44);
  EXPECT_EQ(p.remainXP, 8);
}

// ---- visual effects ----

TEST(FlowManagers, ExplosionCopiesLiveTwoAndAHalfSecondsOfRealTime) {
  FlowWorld w;
  auto countCopies = [&] {
    int n = 0;
    for (ParticleSystem* p : w.engine.scene().FindObjectsOfType<ParticleSystem>()) {
      n += p->gameObject()->name() == "CharacterExplode" ? 1 : 0;
    }
    return n;
  };
  // The two copies start one second apart. After 2.6 s the first is past its 2.5 s and the second
  // is 1.6 s old; one second later the second is 2.6 s old and gone too.
  w.scene.effects->PlayerExplodeEffect();
  w.Seconds(1.0);
  w.scene.effects->PlayerExplodeEffect();
  EXPECT_EQ(countCopies(), 2);
  Time::SetTimeScale(0.0f);  // real time: frozen play does not keep them
  w.Seconds(1.6);
  EXPECT_EQ(countCopies(), 1);
  w.Seconds(1.0);
  EXPECT_EQ(countCopies(), 0);
}

// The gate starts open and the first title closes it, so the request for 3 is dropped, not kept
// for later: callCount stays 1 and the last title stays 2.
TEST(FlowManagers, GalaxyTitlePlaysOncePerOpeningOfTheGate) {
  FlowWorld w;
  VisualEffectManager& fx = *w.scene.effects;
  fx.PlayGalaxyTitleEffect(2);
  fx.PlayGalaxyTitleEffect(3);
  EXPECT_EQ(fx.callCount(VisualEffectManager::kGalaxyTitle), 1);
  EXPECT_EQ(fx.lastGalaxyTitle(), 2);
  fx.canPlayGalaxyTitleEffect = true;  // a sky change opens it again
  fx.PlayGalaxyTitleEffect(3);
  EXPECT_EQ(fx.lastGalaxyTitle(), 3);
}

// Compares two readings instead of a fixed length: with the hop time unchanged, raising power from
// 2 to 4 has to double the trail.
TEST(FlowManagers, BoostTrailLastsTwiceTheHopTimeTimesPower) {
  FlowWorld w;
  w.scene.player->singleBoostTime = 0.25f;
  w.scene.player->playerStatus->power = 2;
  w.scene.effects->BoostModeEffectOn();
  const float once = w.scene.effects->boostEffectTime();
  w.scene.player->playerStatus->power = 4;
  w.scene.effects->BoostModeEffectOn();
  EXPECT_NEAR(w.scene.effects->boostEffectTime(), 2.0f * once, 1e-5f);
}

// ---- menus ----

TEST(FlowManagers, MainMenuPlayStartsTheLevelAndIsNotOfferedAgain) {
  FlowWorld w;
  w.Seconds(0.5);
  EXPECT_TRUE(w.scene.menu->IsOpen());
  w.scene.menu->OnClickPlayButton();
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_TRUE(w.scene.hud->inGameUI->activeSelf());
  EXPECT_FALSE(w.scene.menu->playButton->gameObject()->activeSelf());
  w.scene.game->GameOver();  // the board brings the menu back, not its play control
  w.Seconds(0.5);
  EXPECT_TRUE(w.scene.menu->IsOpen());
  EXPECT_FALSE(w.scene.menu->playButton->gameObject()->activeSelf());
}

TEST(FlowManagers, BoardPlayResumesFromPause) {
  FlowWorld w;
  w.StartLevel(6);
  w.scene.hud->OnClickPauseButton();
  w.Seconds(0.5);
  EXPECT_TRUE(w.scene.board->IsOpen());
  EXPECT_EQ(w.scene.board->playButtonImage->sprite, "UI/play");
  // Read after the pause, so the comparison below covers the board's play press alone.
  const auto starts = w.counts().levelStarts;
  w.scene.board->OnClickPlayButton();
  EXPECT_EQ(Utility::gameStage, GameStage::Play);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(w.counts().levelStarts, starts);  // resumed, not restarted
}

}  // namespace
}  // namespace zv
