/*
 * Shows one task as a row and streams its reward into the player record unit by unit.
 * RefleshTaskItem binds the row to a shared record and fills in its texts and bar;
 * GetRewardAnimation later plays the row's effects and schedules the payout. Each unit is a
 * delayed call that holds the record and the destination but not the row, so it still lands after
 * the row is gone. Icons are only for show, which lets PayRewardWithoutIcons use the same
 * schedule.
 */
#include "game/tasks/ui_task_item.h"

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/player/player_manager.h"
#include "game/services/sound_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

template <class T>
T* ChildComponent(const Transform& root, const char* name) {
  Transform* t = root.Find(name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

GameObject* ParentOf(Text* text) {
  Transform* parent = text ? text->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

// Where a reward of `type` flies to and how it sounds: the HUD counter it raises.
struct Destination {
  // Both are looked up again through get() when a unit lands, as the objects may be gone by then.
  Ref<GameObject> iconTemplate;
  Ref<GameObject> counter;  // the counter's parent element, which pulses on every arrival
  SfxType sound = SfxType::CoinCollect;
};

// Anything but Energy counts as diamonds, the same split as in UpdateRewardData; keep the two
// alike, or the icon flies to one counter while the other rises. Without a HUD only the sound is
// set, and units are still paid.
Destination DestinationOf(RewardType type) {
  Destination d;
  UIManager* hud = UIManager::instance();
  if (type == RewardType::Energy) {
    d.sound = SfxType::XPCollect;
    if (hud) {
      d.iconTemplate = hud->xpPlus1Template;
      d.counter = ParentOf(hud->XpTest.get());
    }
  } else {
    d.sound = SfxType::CoinCollect;
    if (hud) {
      d.iconTemplate = hud->diamondPlus1Template;
      d.counter = ParentOf(hud->currentCoinsText.get());
    }
  }
  return d;
}

// The landing of unit `j` of `n`: paid by a delayed call of its own, not by the icon's tween,
// so the unit arrives even when the icon (or its row) has been destroyed on the way.
void ScheduleUnit(const std::shared_ptr<TaskData>& data, const Destination& d, std::int32_t j,
                  std::int32_t n, const Ref<GameObject>& icon) {
  // Departures spread over less than one second whatever the reward: 4 units leave at 0, 0.25, 0.5
  // and 0.75 s. `n` must be above 0, which both callers check first.
  const float leave = static_cast<float>(j) / static_cast<float>(n);
  // The shared pointer is captured by value, which keeps the record alive until its last unit has
  // landed, even if the task has left every list.
  Tween::DelayedCall(leave + UITaskItem::kIconFlySeconds, [data, d, icon] {
    if (GameObject* arrived = icon.get()) zv::Destroy(arrived);
    UITaskItem::UpdateRewardData(*data);
    if (SoundManager* sound = SoundManager::instance()) sound->PlaySFX(d.sound);
    if (GameObject* counter = d.counter.get()) {
      if (auto* pulse = counter->GetComponent<ElementAnimation>()) pulse->Restart();
    }
  });
}

}  // namespace

void UITaskItem::ResolveOwnReferences() {
  description = ChildComponent<Text>(transform(), kDescriptionName);
  rewardAmount = ChildComponent<Text>(transform(), kRewardAmountName);
  rewardImg = ChildComponent<Image>(transform(), kRewardImgName);
  checkMark = ChildComponent<Image>(transform(), kCheckMarkName);
  // The fill sits under the track, not directly under the row, so it takes two lookups.
  Transform* track = transform().Find(kProgressTrackName);
  progressFill = track ? ChildComponent<Image>(*track, kProgressFillName) : nullptr;
}

void UITaskItem::Awake() {
  ResolveOwnReferences();
}

void UITaskItem::RefleshTaskItem(const std::shared_ptr<TaskData>& data) {
  // Stored before the null test: null data unbinds the row, which then pays nothing, while its old
  // text stays on show.
  taskData = data;
  if (!data) return;
  count = data->currentCount;
  if (Text* d = description.get()) {
    d->text = Localization::Translate(data->description) + " (" + std::to_string(count) + "/" +
              std::to_string(data->requirement) + ")";
  }
  if (Text* r = rewardAmount.get()) r->text = "+" + std::to_string(data->rewardAmount);
  if (Image* img = rewardImg.get(); img && data->rewardType == RewardType::Energy) {
    img->sprite = kEnergySprite;
  }
  if (Image* bar = progressFill.get()) bar->SetFillAmount(Progress(*data, count));
}

// A limit task shows a full bar until the limit is broken: with requirement 30, a count of 30
// gives 1 and 31 gives 0. A target fills in proportion, 2 of 5 giving 0.4 and 7 of 5 held at 1; a
// requirement of 0 returns full before the division.
float UITaskItem::Progress(const TaskData& data, std::int32_t count) {
  if (IsLimitTask(data.taskTpye)) return count <= data.requirement ? 1.0f : 0.0f;
  if (data.requirement <= 0) return 1.0f;
  return std::clamp(static_cast<float>(count) / static_cast<float>(data.requirement), 0.0f, 1.0f);
}

// Nothing here remembers an earlier payout, so every call schedules the whole reward again; call
// it once per completion.
void UITaskItem::GetRewardAnimation() {
  if (auto* anim = gameObject()->GetComponent<ElementAnimation>()) anim->Restart();
  if (Image* mark = checkMark.get()) mark->gameObject()->SetActive(true);
  GetRewardCollectAnimation();
}

void UITaskItem::GetRewardCollectAnimation() {
  if (!taskData) return;
  const std::int32_t n = taskData->rewardAmount;
  if (n <= 0) return;
  const Destination d = DestinationOf(taskData->rewardType);
  const GameObject* counter = d.counter.get();
  const GameObject* original = d.iconTemplate.get();
  Image* from = rewardImg.get();
  Scene* scene = gameObject()->scene();
  // Read once, before the icons are made.
  const glm::vec3 target = counter ? counter->transform().position() : glm::vec3(0.0f);
  const glm::vec3 start = from ? from->transform().position() : transform().position();
  for (std::int32_t j = 0; j < n; ++j) {
    Ref<GameObject> icon;
    // If one of these is missing, `icon` stays empty and the unit is still scheduled below.
    if (original && counter && scene) {
      // The icon becomes a child of the row and goes with it when the row is destroyed.
      GameObject* made = scene->Instantiate(original, &transform());
      made->transform().SetPosition(start);
      made->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      // Delay and flight time are the two terms ScheduleUnit adds up for the payment; change them
      // together, or icon and unit drift apart.
      Tween::Move(made->transform(), target, kIconFlySeconds)
          .SetEase(Ease::Linear)
          .SetDelay(static_cast<float>(j) / static_cast<float>(n))
          .SetUpdate(true);
      icon = made;
    }
    ScheduleUnit(taskData, d, j, n, icon);
  }
}

void UITaskItem::PayRewardWithoutIcons(const std::shared_ptr<TaskData>& data) {
  if (!data || data->rewardAmount <= 0) return;
  const Destination d = DestinationOf(data->rewardType);
  for (std::int32_t j = 0; j < data->rewardAmount; ++j)
    ScheduleUnit(data, d, j, data->rewardAmount, {});
}

// Adds a single unit, not rewardAmount, since it runs once for each landing. Without a player
// record it returns before the unit is noted as paid, so the unit remains in owed minus paid.
void UITaskItem::UpdateRewardData(const TaskData& data) {
  PlayerManager* player = PlayerManager::instance();
  if (!player || !player->playerStatus) return;
  PlayerData& p = *player->playerStatus;
  if (data.rewardType == RewardType::Energy) {
    p.currentXP += 1;
    p.totalXP += 1;
    p.remainXP += 1;
  } else {
    p.currentCoins += 1;
    p.coins += 1;
  }
  if (TaskManager* tasks = TaskManager::instance()) tasks->NoteRewardUnitPaid(data.rewardType);
  // Comes last, so the HUD is refreshed with the unit already in the record.
  if (UIManager* hud = UIManager::instance()) hud->UpdateInGameUI();
}

}  // namespace zv
