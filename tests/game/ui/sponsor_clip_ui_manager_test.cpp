// The sponsor clip as the rewarded video: a revive or doubling video plays the clip over the
// frozen game, completes after its countdown, skips on close, mutes the music only with music
// on, and is not shown at all when no video is ready or the settings switch videos off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/services/ads_manager.h"
#include "game/services/audio_channels.h"
#include "game/services/sponsor_clip_world.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/sponsor_clip_ui_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv {
namespace {

using Outcome = RewardedVideoService::Outcome;

// A level past the revive threshold, videos played by the clip, the music on.
class ClipWorld {
 public:
  ClipWorld() {
    RewardedVideoService::Get().SetAtOnce(false);
    w.scene.data->settingData.musicOn = true;
    SetMusicChannelOn(true);
    w.StartLevel(6);
    clip = SponsorClipUIManager::instance();
  }
  // The revive offer open, as after a loss.
  void OpenReviveOffer() {
    w.scene.hud->ShowAdsPopUP();
    w.Seconds(1.2);
  }
  float ClipSeconds() const { return clip->data.seconds; }
  // A lost run of 5 diamonds and 12 XP (20 diamonds and 50 XP in all): the board comes in.
  PlayerData& LoseARunWithRewards() {
    PlayerData& p = *w.scene.player->playerStatus;
    p.currentCoins = 5;
    p.coins = 20;
    p.currentXP = 12;
    p.totalXP = 50;
    p.remainXP = 12;
    w.scene.game->GameOver();
    return p;
  }

  test::FlowWorld w;
  SponsorClipUIManager* clip = nullptr;
};

TEST(SponsorClip, ARevivePlaysTheClipOverTheFrozenGameAndRevivesAfterTheCountdown) {
  ClipWorld c;
  c.OpenReviveOffer();
  ASSERT_TRUE(c.w.scene.hud->playRewardVideoButton->interactable);
  c.w.scene.hud->OnClickAdsPlay();

  ASSERT_TRUE(c.clip->showing());
  ASSERT_NE(c.clip->world(), nullptr);
  const ClipView view = ShowingClipView();
  EXPECT_EQ(view.world, c.clip->world());
  // The 540 x 960 portrait shape, as tall as the room between the two bands, centred.
  const float room = 960.0f - c.clip->data.topBarHeight - c.clip->data.bottomBarHeight;
  const glm::vec2 size = view.screenRect.max - view.screenRect.min;
  EXPECT_NEAR(size.y, room, 0.5f);
  EXPECT_NEAR(size.x, room * 540.0f / 960.0f, 0.5f);
  EXPECT_NEAR(view.screenRect.min.x + view.screenRect.max.x, 540.0f, 0.5f);
  EXPECT_NEAR(view.screenRect.min.y, c.clip->data.bottomBarHeight, 0.5f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(c.w.scene.ui.canvas->enabled());
  EXPECT_TRUE(c.clip->clipCanvas->gameObject()->activeInHierarchy());
  EXPECT_FALSE(MusicChannelOn());
  EXPECT_EQ(c.clip->countdownText->text, "Reward in 5");

  c.w.Seconds(1.0);
  const glm::vec3 a = c.clip->world()->ShipPosition();
  c.w.Seconds(1.0);
  EXPECT_GT(glm::distance(a, c.clip->world()->ShipPosition()), 0.1f);
  EXPECT_GT(c.clip->world()->framesRun(), 90);  // 0.02 s frames for two seconds of real time
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  EXPECT_EQ(c.w.counts().revives, 0);

  c.w.Seconds(c.ClipSeconds() - 2.0 + 0.1);
  EXPECT_FALSE(c.clip->showing());
  EXPECT_EQ(ShowingClipView().world, nullptr);
  EXPECT_EQ(c.w.counts().revives, 1);
  EXPECT_EQ(c.w.counts().gameOvers, 0);
  // The revive's own freeze, behind its resume button.
  EXPECT_EQ(Utility::gameStage, GameStage::Pause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(c.w.scene.hud->resumeAfterAdsButton->activeSelf());
  EXPECT_TRUE(c.w.scene.ui.canvas->enabled());
  EXPECT_FALSE(c.clip->clipCanvas->gameObject()->activeInHierarchy());
  EXPECT_TRUE(MusicChannelOn());
}

// Closing the clip (its control, the back key, or a skip the service was set to) ends it
// skipped: for a revive that is the declined offer.
struct CloseCase {
  const char* name;
  void (*close)(ClipWorld&);
};

class SponsorClipClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SponsorClipClose, SkipsARevivePlainlyAsDecliningIt) {
  ClipWorld c;
  c.OpenReviveOffer();
  GetParam().close(c);
  EXPECT_FALSE(c.clip->showing());
  EXPECT_EQ(c.w.counts().revives, 0);
  EXPECT_EQ(c.w.counts().gameOvers, 1);
  EXPECT_EQ(Utility::gameStage, GameStage::Stop);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(MusicChannelOn());
  c.w.Seconds(0.5);
  EXPECT_TRUE(c.w.scene.board->IsOpen());  // the end-of-run board, as after "No thanks"
}

INSTANTIATE_TEST_SUITE_P(SponsorClip, SponsorClipClose,
                         ::testing::Values(CloseCase{"CloseControl",
                                                     [](ClipWorld& c) {
                                                       c.w.scene.hud->OnClickAdsPlay();
                                                       c.w.Seconds(1.5);
                                                       c.clip->closeButton->onClick.Invoke();
                                                     }},
                                           CloseCase{"BackKey",
                                                     [](ClipWorld& c) {
                                                       c.w.scene.hud->OnClickAdsPlay();
                                                       c.w.Seconds(0.5);
                                                       c.w.backend.PressKey(KeyCode::Escape);
                                                       c.w.Frames(3);
                                                     }},
                                           CloseCase{"PlannedSkip",
                                                     [](ClipWorld& c) {
                                                       RewardedVideoService::Get().SetOutcome(
                                                           Outcome::Skip);
                                                       c.w.scene.hud->OnClickAdsPlay();
                                                       c.w.Frames(1);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SponsorClip, ASkippedDoublingChangesNothing) {
  ClipWorld c;
  PlayerData& p = c.LoseARunWithRewards();
  c.w.Seconds(1.5);  // the board's transfer is over
  const PlayerData after = p;
  c.w.scene.board->OnClickDoubleButton();
  ASSERT_TRUE(c.clip->showing());
  c.w.Seconds(1.0);
  c.clip->OnClickCloseButton();
  c.w.Seconds(1.0);
  EXPECT_EQ(p.coins, after.coins);
  EXPECT_EQ(p.totalXP, after.totalXP);
  EXPECT_EQ(p.remainXP, after.remainXP);
  EXPECT_EQ(c.w.counts().gameOvers, 1);
}

TEST(SponsorClip, ACompletedDoublingAddsTheRunsRewardsOnceMore) {
  ClipWorld c;
  PlayerData& p = c.LoseARunWithRewards();
  c.w.scene.board->OnClickDoubleButton();
  c.w.Seconds(c.ClipSeconds() + 0.2);
  EXPECT_EQ(p.coins, 25);
  EXPECT_EQ(p.totalXP, 62);
}

TEST(SponsorClip, WithMusicOffAVideoNeitherMutesNorUnmutesTheMusic) {
  ClipWorld c;
  c.w.scene.data->settingData.musicOn = false;
  SetMusicChannelOn(false);  // what switching the music off in the settings left
  c.OpenReviveOffer();
  c.w.scene.hud->OnClickAdsPlay();
  ASSERT_TRUE(c.clip->showing());
  EXPECT_FALSE(c.w.scene.ads->musicMuted());
  c.w.Seconds(c.ClipSeconds() + 0.2);
  EXPECT_EQ(c.w.counts().revives, 1);
  EXPECT_FALSE(MusicChannelOn());  // not switched back on by the video's end
}

// No video ready (the script's "video unready") or videos switched off in the settings: the
// revive offer's video control is disabled and a request shows, grants and mutes nothing.
struct UnreadyCase {
  const char* name;
  void (*makeUnready)(ClipWorld&);
};

class SponsorClipUnready : public ::testing::TestWithParam<UnreadyCase> {};

TEST_P(SponsorClipUnready, NothingIsShownGrantedOrMuted) {
  ClipWorld c;
  GetParam().makeUnready(c);
  c.OpenReviveOffer();
  EXPECT_FALSE(c.w.scene.hud->playRewardVideoButton->interactable);
  c.w.scene.ads->ShowRewardVideo(RewardVideoType::revive);
  c.w.Seconds(c.ClipSeconds() + 0.2);
  EXPECT_FALSE(c.clip->showing());
  EXPECT_EQ(RewardedVideoService::Get().shownCount(), 0);
  EXPECT_EQ(c.w.counts().revives, 0);
  EXPECT_EQ(c.w.counts().gameOvers, 0);
  EXPECT_TRUE(MusicChannelOn());
  EXPECT_FALSE(c.w.scene.ads->musicMuted());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    SponsorClip, SponsorClipUnready,
    ::testing::Values(UnreadyCase{"NotReady",
                                  [](ClipWorld&) { RewardedVideoService::Get().SetReady(false); }},
                      UnreadyCase{"SwitchedOffInTheSettings",
                                  [](ClipWorld& c) {
                                    c.clip->data.videosReady = false;
                                    c.clip->SetEnabled(false);  // the data is read when enabled
                                    c.clip->SetEnabled(true);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SponsorClip, ARequestWhileAClipPlaysKeepsTheRewardItIsFor) {
  ClipWorld c;
  c.OpenReviveOffer();
  c.w.scene.hud->OnClickAdsPlay();
  c.w.scene.ads->ShowRewardVideo(RewardVideoType::doubleItem);
  EXPECT_EQ(c.w.scene.ads->currentRewardVideoTypeForTest(), RewardVideoType::revive);
  c.w.Seconds(c.ClipSeconds() + 0.2);
  EXPECT_EQ(c.w.counts().revives, 1);
  EXPECT_EQ(RewardedVideoService::Get().shownCount(), 1);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

TEST(SponsorClip, TheGameClosingMidClipEndsItWithoutAReward) {
  auto c = std::make_unique<ClipWorld>();
  c->OpenReviveOffer();
  c->w.scene.hud->OnClickAdsPlay();
  c->w.Seconds(1.0);
  const auto revivesBefore = c->w.counts().revives;
  // The screen goes away first (as when the game's objects are torn down in any order).
  c->clip->SetEnabled(false);
  EXPECT_FALSE(c->clip->showing());
  EXPECT_FALSE(RewardedVideoService::Get().playing());
  EXPECT_EQ(c->w.counts().revives, revivesBefore);
  EXPECT_EQ(c->w.counts().gameOvers, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(c->w.scene.ui.canvas->enabled());
  // Without its screen no video is offered: a request shows and grants nothing.
  EXPECT_FALSE(RewardedVideoService::Get().IsReady());
  c->w.scene.hud->OnClickAdsPlay();
  EXPECT_FALSE(c->clip->showing());
  EXPECT_EQ(c->w.counts().revives, revivesBefore);
  c.reset();  // and the whole game can go while a clip is showing
}

TEST(SponsorClip, TheWholeGameCanGoWhileAClipShows) {
  ClipWorld c;
  c.OpenReviveOffer();
  c.w.scene.hud->OnClickAdsPlay();
  c.w.Seconds(0.5);
  ASSERT_TRUE(c.clip->showing());
}

}  // namespace
}  // namespace zv
