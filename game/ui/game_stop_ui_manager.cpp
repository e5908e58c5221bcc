#include "game/ui/game_stop_ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/player/player_manager.h"
#include "game/services/ads_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/named_elements.h"

namespace zv {

namespace {
// The board's counters show the run's transfer over this long (scaled time).
constexpr float kTransferSeconds = 0.8f;

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}
}  // namespace

void GameStopUIManager::Awake() {
  // The board starts the rewarded-video runtime if nobody has yet.
  RewardedVideoService& ads = RewardedVideoService::Get();
  if (!ads.isInitialised()) ads.Initialise();
}

bool GameStopUIManager::IsOpen() const {
  GameObject* panel = board.get();
  if (!panel) return false;
  const glm::vec3 p = panel->transform().localPosition();
  return glm::dot(p, p) < 1e-10f;
}

void GameStopUIManager::UIMoveIn() {
  if (ElementAnimation* anim = AnimationOf(board.get())) anim->PlayForward();
  if (MainMenuUIManager* menu = MainMenuUIManager::instance()) menu->UIMoiveIn();
  if (Image* image = playButtonImage.get()) {
    if (Utility::gameStage == GameStage::Pause) image->sprite = "UI/play";
    if (Utility::gameStage == GameStage::Stop) image->sprite = "UI/restart";
  }
  UpdateBoardUI();
}

void GameStopUIManager::UpdateBoardUI() {
  PlayerManager* player = PlayerManager::instance();
  if (player && player->playerStatus) {
    tempCurrentXp = player->playerStatus->currentXP;
    tempCurrentCoin = player->playerStatus->currentCoins;
  }
  if (Text* status = levelStatusText.get()) {
    if (Utility::gameStage == GameStage::Stop) status->text = Localization::Translate("Game Over");
    if (Utility::gameStage == GameStage::Pause) status->text = Localization::Translate("Pause");
  }
  if (Utility::gameStage == GameStage::Pause) {
    if (Button* doubling = rewardVideoButton.get()) doubling->gameObject()->SetActive(false);
  }
  // The run's diamonds and XP are already in the totals; the board's counters show the
  // transfer and leave the run's counters at 0.
  if (Utility::gameStage == GameStage::Stop && player && player->playerStatus) {
    const std::shared_ptr<PlayerData> record = player->playerStatus;
    Tween::ToInt([record] { return record->currentCoins; },
                 [record](int v) { record->currentCoins = v; }, 0, kTransferSeconds)
        .SetEase(Ease::Linear);
    // The play control waits for the transfer, so a new run never races the old counters.
    if (Button* play = playButton.get()) play->interactable = false;
    const Ref<Button> play = playButton;
    Tween::ToInt([record] { return record->currentXP; },
                 [record](int v) { record->currentXP = v; }, 0, kTransferSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([play] {
          if (Button* b = play.get()) b->interactable = true;
        });
  }
  LoadShareImage();
}

void GameStopUIManager::LoadShareImage() {
  if (!isNewScreenShot) return;
  if (Image* image = shareImage.get()) {
    image->sprite = shareTexture ? shareTexture->name : std::string();
  }
  isNewScreenShot = false;
}

void GameStopUIManager::UIMoveOut() {
  if (ElementAnimation* anim = AnimationOf(board.get())) anim->PlayBackwards();
  if (MainMenuUIManager* menu = MainMenuUIManager::instance()) menu->UIMoiveOut();
  if (Utility::gameStage == GameStage::Stop) {
    if (Image* image = shareImage.get()) image->gameObject()->SetActive(false);
  }
  if (GameDataManager* data = GameDataManager::instance()) data->SavePlayerData();
}

void GameStopUIManager::OnClickPlayButton() {
  UIMoveOut();
  if (Utility::gameStage == GameStage::Stop) {
    if (GameManager* game = GameManager::instance()) game->LevelStart(false);
  } else if (Utility::gameStage == GameStage::Pause) {
    Time::set_timeScale(1.0f);
    Utility::gameStage = GameStage::Play;
    PlayerManager* player = PlayerManager::instance();
    VisualEffectManager* effects = VisualEffectManager::instance();
    if (player && player->playerStatus && effects) {
      const PlayerData& p = *player->playerStatus;
      const auto at = static_cast<size_t>(p.currentSkyboxIndex);
      if (p.currentSkyboxIndex >= 0 && at < p.skyboxesIndexList.size()) {
        effects->PlayGalaxyTitleEffect(p.skyboxesIndexList[at]);
      }
    }
  }
}

void GameStopUIManager::OnClickDoubleButton() {
  if (Button* doubling = rewardVideoButton.get()) doubling->gameObject()->SetActive(false);
  if (AdsManager* ads = AdsManager::instance()) ads->ShowRewardVideo(RewardVideoType::doubleItem);
}

void GameStopUIManager::DoubleXPAndDiamond() {
  PlayerManager* player = PlayerManager::instance();
  if (!player || !player->playerStatus) return;
  PlayerData& p = *player->playerStatus;
  p.currentXP = tempCurrentXp;
  p.currentCoins = tempCurrentCoin;
  p.totalXP += tempCurrentXp;
  p.remainXP += tempCurrentXp;
  p.coins += tempCurrentCoin;
  UpdateBoardUI();
}

void GameStopUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(board);
  out.Add("playButtonImage", playButtonImage);
  out.Add("playButton", playButton);
  out.Add("rewardVideoButton", rewardVideoButton);
  out.Add("shareImage", shareImage);
  out.Add("levelStatusText", levelStatusText);
}

}  // namespace zv
