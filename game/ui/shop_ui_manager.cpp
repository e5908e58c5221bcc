/*
 * Runs the shop: slides the panel, shows the balance and pays out a watched video. A finished
 * video starts a stream of diamonds, and the balance grows as each one lands, not when the video
 * ends. The counter inFlight_ ties the stream together: it rises as diamonds are scheduled, falls
 * as they land, and triggers the save on reaching zero. The managers and the player record are
 * looked up on each use, and a missing one skips its step.
 */
#include "game/ui/shop_ui_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/data/game_data_manager.h"
#include "game/player/player_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/sound_manager.h"
#include "game/ui/named_elements.h"

namespace zv {
namespace {

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

GameObject* ParentOf(const Component* c) {
  Transform* parent = c ? c->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

PlayerData* Record() {
  PlayerManager* player = PlayerManager::instance();
  return player ? player->playerStatus.get() : nullptr;
}

}  // namespace

// The balance is rewritten on every opening, since diamonds may have changed while the shop was
// closed.
void ShopUIManager::UIMoiveIn() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayForward();
  RefleshCoinText();
}

void ShopUIManager::UIMoiveOut() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayBackwards();
}

// Open means resting at the local origin, so this is false during the slide. The limit is on the
// squared distance: 1e-10 allows about 0.00001 units, while an offset of 0.001 gives 1e-6 and
// counts as not open.
bool ShopUIManager::IsOpen() const {
  const GameObject* p = panel.get();
  if (!p) return false;
  const glm::vec3 at = p->transform().localPosition();
  return glm::dot(at, at) < 1e-10f;
}

void ShopUIManager::RefleshCoinText() {
  const PlayerData* record = Record();
  if (Text* t = totalCoinText.get()) t->text = std::to_string(record ? record->coins : 0);
}

void ShopUIManager::OnClickAdsCoinsButton() {
  if (!RewardedVideoService::Get().IsReady()) return;
  if (AdsManager* ads = AdsManager::instance()) ads->ShowRewardVideo(RewardVideoType::freeItem);
}

void ShopUIManager::WatchAdsGainCoinsCompleted() {
  Scene* scene = Scene::Current();
  GameObject* original = coinTemplate.get();
  GameObject* holder = panel.get();
  GameObject* from = adscoinButton ? adscoinButton->gameObject() : nullptr;
  GameObject* to = ParentOf(totalCoinText.get());
  const Ref<ShopUIManager> self(this);
  for (std::int32_t i = 0; i < kVideoDiamonds; ++i) {
    // Spreads the starts evenly over kDiamondStreamSeconds: diamond 0 starts at once, diamond 15
    // after 0.5 s, diamond 29 after about 0.97 s, landing at about 1.17 s.
    const float delay =
        static_cast<float>(i) / static_cast<float>(kVideoDiamonds) * kDiamondStreamSeconds;
    // Counted here, ahead of the branch, because both ways of landing end in DiamondArrived, which
    // takes one off.
    inFlight_ += 1;
    if (!scene || !original || !holder || !from || !to) {
      // Nothing to fly: the diamonds land on the same timing all the same.
      Tween::DelayedCall(delay + kDiamondFlySeconds, [self] {
        if (ShopUIManager* shop = self.get()) shop->DiamondArrived();
      });
      continue;
    }
    GameObject* icon = scene->Instantiate(original, &holder->transform());
    icon->SetActive(true);
    icon->transform().SetPosition(from->transform().position());
    icon->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const Ref<GameObject> iconRef(icon);
    // The target is the balance's position read now, not followed during the flight.
    Tween::Move(icon->transform(), to->transform().position(), kDiamondFlySeconds)
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self, iconRef] {
          if (GameObject* arrived = iconRef.get()) zv::Destroy(arrived);
          // The shop is looked up again through its Ref, as it may be gone by the time the diamond
          // lands.
          if (ShopUIManager* shop = self.get()) shop->DiamondArrived();
        });
  }
}

// Lands one diamond. The count drops first so that the last one sees zero, and the coin is added
// before the text is refreshed so that the text includes it. If a second stream starts while the
// first still flies, the two share the counter and one save follows the last landing of both.
void ShopUIManager::DiamondArrived() {
  inFlight_ -= 1;
  if (PlayerData* record = Record()) record->coins += 1;
  if (ElementAnimation* pulse = AnimationOf(ParentOf(totalCoinText.get()))) pulse->Restart();
  RefleshCoinText();
  if (SoundManager* sound = SoundManager::instance()) sound->PlaySFX(SfxType::CoinCollect);
  // The video's diamonds are kept at once, not at the next save point of a level.
  if (inFlight_ == 0) {
    if (GameDataManager* data = GameDataManager::instance()) data->SavePlayerData();
  }
}

void ShopUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(panel);
  out.Add("closeButton", closeButton);
  out.Add("totalCoinText", totalCoinText);
  out.Add("adscoinButton", adscoinButton);
  out.Add("coinTemplate", coinTemplate);
}

}  // namespace zv
