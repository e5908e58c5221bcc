/*
 * Runs a rewarded video from request to reward. ShowRewardVideo notes the reward type, mutes the
 * music and calls the service's Show; the outcome returns through Report and the onCompleted or
 * onSkipped callback, whose handler restores the music and acts on the noted type. That type is
 * the only link between request and reward, so it must not change while a video plays.
 */
#include "game/services/ads_manager.h"

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/services/audio_channels.h"
#include "game/ui/color_board_strollview_controller.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/shop_ui_manager.h"
#include "game/ui/space_ship_board_strollview_controller.h"
#include "game/ui/ui_manager.h"

namespace zv {

RewardedVideoService& RewardedVideoService::Get() {
  return Engine::Current()->Extension<RewardedVideoService>();
}

// playing_ is set before the video is handed on, because Report drops an outcome when nothing is
// marked as playing.
void RewardedVideoService::Show() {
  if (!IsReady()) return;
  shown_ += 1;
  playing_ = true;
  if (player_ && !atOnce_) {
    player_->Play(outcome_);
    return;
  }
  // A video without a player is over as soon as it starts; the report comes on the main thread.
  Report(outcome_);
}

void RewardedVideoService::Report(Outcome outcome) {
  // Clearing playing_ before the callback makes a second report of the same video do nothing, and
  // lets the handler request another video straight away.
  if (!playing_) return;
  playing_ = false;
  if (outcome == Outcome::Complete) {
    if (onCompleted) onCompleted();
  } else {
    if (onSkipped) onSkipped();
  }
}

namespace {
bool MusicOn() {
  GameDataManager* data = GameDataManager::instance();
  return data && data->settingData.musicOn;
}
}  // namespace

void AdsManager::Start() {
  RewardedVideoService::Get().Initialise();
}

void AdsManager::OnEnable() {
  RewardedVideoService& service = RewardedVideoService::Get();
  service.onCompleted = [this] { RewardedAdCompletedHandler(); };
  service.onSkipped = [this] { RewardedAdSkippedHandler(); };
}

// The callbacks capture `this`, so they are cleared here. The engine is checked first, where Get
// would dereference it directly.
void AdsManager::OnDisable() {
  Engine* engine = Engine::Current();
  RewardedVideoService* service = engine ? engine->FindExtension<RewardedVideoService>() : nullptr;
  if (!service) return;
  service->onCompleted = nullptr;
  service->onSkipped = nullptr;
}

void AdsManager::ShowRewardVideo(RewardVideoType rewardVideoType) {
  RewardedVideoService& service = RewardedVideoService::Get();
  // While a clip plays its reward is the one remembered: a second request (which no control
  // can make while the clip covers the screen) must not turn it into another.
  if (service.playing()) {
    Log::Warning("AdsManager: a video is playing; the request is ignored");
    return;
  }
  // Remembered first: a video without a player reports before Show returns.
  currentRewardVideoType = rewardVideoType;
  if (!service.IsReady()) return;
  // Muting comes before Show: a video that ends inside Show has its handler unmute, and muting
  // afterwards would leave the music silent.
  if (MusicOn()) {
    musicMuted_ = true;
    SetMusicChannelOn(false);
  }
  service.Show();
}

void AdsManager::RewardedAdCompletedHandler() {
  // With the music setting off the channel is left alone, so the end of a video does not turn on
  // music the player switched off.
  if (MusicOn()) {
    musicMuted_ = false;
    SetMusicChannelOn(true);
  }
  // Each receiver is looked up when the outcome arrives, not when the video was requested; if it
  // is missing by then, nothing is granted.
  switch (currentRewardVideoType) {
    case RewardVideoType::revive:
      if (ReplayRecorder* recorder = ReplayRecorder::Active())
        recorder->OnEvent("video", "complete");
      if (UIManager* ui = UIManager::instance()) ui->HideAdsPopUP();
      if (GameManager* game = GameManager::instance()) game->ReviveFromCurrentPlanet();
      break;
    case RewardVideoType::doubleItem:
      if (GameStopUIManager* board = GameStopUIManager::instance()) board->DoubleXPAndDiamond();
      break;
    case RewardVideoType::freeItem:
      if (ShopUIManager* shop = ShopUIManager::instance()) shop->WatchAdsGainCoinsCompleted();
      break;
    // The carousel grants the item it shows when the completion arrives.
    case RewardVideoType::rewardShip:
      if (auto* ships = SpaceShipBoardStrollviewController::instance()) {
        ships->RewardVideoBuyComplete();
      } else {
        Log::Warning("AdsManager: ship video completed with no ship carousel; nothing granted");
      }
      break;
    case RewardVideoType::rewardColor:
      if (auto* colors = ColorBoardStrollviewController::instance()) {
        colors->RewardVideoBuyComplete();
      } else {
        Log::Warning("AdsManager: colour video completed with no colour carousel; nothing granted");
      }
      break;
  }
}

void AdsManager::RewardedAdSkippedHandler() {
  if (MusicOn()) {
    musicMuted_ = false;
    SetMusicChannelOn(true);
  }
  // Only a skipped revive has a consequence, the end of the run; for the other types skipping does
  // no more than the music step above.
  if (currentRewardVideoType != RewardVideoType::revive) return;
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnEvent("video", "skip");
  if (UIManager* ui = UIManager::instance()) ui->HideAdsPopUP();
  if (GameManager* game = GameManager::instance()) game->GameOver();
}

}  // namespace zv
