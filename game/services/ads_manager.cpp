#include "game/services/ads_manager.h"

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/services/audio_channels.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {

RewardedVideoService& RewardedVideoService::Get() {
  return Engine::Current()->Extension<RewardedVideoService>();
}

void RewardedVideoService::Show() {
  if (!ready_) return;
  shown_ += 1;
  // The headless video is over as soon as it starts; the report comes on the main thread.
  if (outcome_ == Outcome::Complete) {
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

void AdsManager::Start() { RewardedVideoService::Get().Initialise(); }

void AdsManager::OnEnable() {
  RewardedVideoService& service = RewardedVideoService::Get();
  service.onCompleted = [this] { RewardedAdCompletedHandler(); };
  service.onSkipped = [this] { RewardedAdSkippedHandler(); };
}

void AdsManager::OnDisable() {
  Engine* engine = Engine::Current();
  RewardedVideoService* service = engine ? engine->FindExtension<RewardedVideoService>() : nullptr;
  if (!service) return;
  service->onCompleted = nullptr;
  service->onSkipped = nullptr;
}

void AdsManager::ShowRewardVideo(RewardVideoType rewardVideoType) {
  RewardedVideoService& service = RewardedVideoService::Get();
  // Remembered first: the headless service reports before Show returns.
  currentRewardVideoType = rewardVideoType;
  if (!service.IsReady()) return;
  if (MusicOn()) {
    musicMuted_ = true;
    SetMusicChannelOn(false);
  }
  service.Show();
}

void AdsManager::RewardedAdCompletedHandler() {
  if (MusicOn()) {
    musicMuted_ = false;
    SetMusicChannelOn(true);
  }
  switch (currentRewardVideoType) {
    case RewardVideoType::revive:
      if (UIManager* ui = UIManager::instance()) ui->HideAdsPopUP();
      if (GameManager* game = GameManager::instance()) game->ReviveFromCurrentPlanet();
      break;
    case RewardVideoType::doubleItem:
      if (GameStopUIManager* board = GameStopUIManager::instance()) board->DoubleXPAndDiamond();
      break;
    case RewardVideoType::freeItem:
    case RewardVideoType::rewardShip:
    case RewardVideoType::rewardColor:
      // Granted by the shop and the carousels, which are not in the scene yet.
      Log::Info("AdsManager: reward video completed; its screen grants the reward");
      break;
  }
}

void AdsManager::RewardedAdSkippedHandler() {
  if (MusicOn()) {
    musicMuted_ = false;
    SetMusicChannelOn(true);
  }
  if (currentRewardVideoType != RewardVideoType::revive) return;
  if (UIManager* ui = UIManager::instance()) ui->HideAdsPopUP();
  if (GameManager* game = GameManager::instance()) game->GameOver();
}

}  // namespace zv
