// PlayerManager, scripted sequences: boost mode from the power-up planet, the level-win boost,
// the reward-zone run, the loss step with its revive offer, and the revive itself.
#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/services/haptics.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/achievements.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/planet.h"
#include "game/level/planet_assesory.h"
#include "game/level/play_level_manager.h"
#include "game/level/reward_zone.h"
#include "game/player/player_links.h"
#include "game/player/player_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/services/sound_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

constexpr float kBoostScreenshotHops = 2.5f;       // screenshot after this many hop times
constexpr float kSecondHopScreenshotDelay = 0.2f;  // real seconds after the second hop lands
constexpr float kRewardMoveSeconds = 0.15f;        // per waypoint of a reward-zone run
constexpr float kRewardScreenshotDelay = 0.3f;     // real seconds after the run ends
constexpr float kGameOverDelay = 0.6f;             // real seconds from a loss to the board
constexpr std::int32_t kBoostAchievementFirst = 1;
constexpr std::int32_t kBoostAchievementHundred = 100;
constexpr std::int32_t kScreenshotHopIndex = 2;

void ScheduleScreenshot(float seconds, const Object* link) {
  Tween::DelayedCall(seconds, [] { GameManager::instance()->StartCaptureScreen(); }).SetLink(link);
}

}  // namespace

// ---- boost mode -----------------------------------------------------------------------------

void PlayerManager::BoostModeOn() {
  if (GameObject* skin = currentPlayerSkin.get()) skin->SetActive(false);
  if (GameObject* glow = glowLightDot.get()) {
    glow->transform().SetLocalScale(glm::vec3(kBoostGlowScale));
  }
  Utility::gameStage = GameStage::Play;  // the power-up capture had stopped it
  VisualEffectManager::instance()->BoostModeEffectOn();
  PlanetGravityOff();
  SetVelocity(glm::vec3(0.0f));

  const Planet* powerUp = PlanetOf(currentPlanet.get());
  if (!powerUp) {
    // Reached a power-up core without being caught by its field: nothing to count hops from.
    Log::Warning("PlayerManager: boost mode without a power-up planet ends at once");
    BoostModeOff();
    return;
  }
  const std::int32_t k = powerUp->_index;
  currentIndex = k;
  const auto planets = static_cast<std::int32_t>(PlayLevelManager::instance()->planetList.size());
  // The boost crosses BoostCount planets, never past the last one.
  const std::int32_t m = BoostCount() + k < planets - 1 ? BoostCount() : planets - 1 - k;
  // Shared by the hops: the planet the running hop reaches.
  auto index = std::make_shared<std::int32_t>(k);
  ScheduleScreenshot(singleBoostTime * kBoostScreenshotHops, this);

  Sequence hops = Tween::NewSequence();
  for (std::int32_t h = 1; h <= m - 1; ++h) {
    Planet* next = player_links::LevelPlanet(static_cast<std::int64_t>(currentIndex) + 1);
    const glm::vec3 to = next ? next->transform().position() : transform().position();
    hops.Append(Tween::Move(transform(), to, singleBoostTime)
                    .SetEase(Ease::Linear)
                    .OnStart([this, index] { BoostHopStart(index); })
                    .OnComplete([this, index] { BoostHopEnd(index); }));
    currentIndex += 1;
  }
  hops.OnComplete([this] { BoostLaunch(); }).SetLink(this);

  if (TaskTargetData* counters = player_links::TargetData()) counters->passOver -= 1;
}

void PlayerManager::BoostHopStart(const std::shared_ptr<std::int32_t>& index) {
  *index += 1;
  SoundManager::instance()->PlaySFX(SfxType::Boost);
  playerStatus->boostTimes += 1;
  if (playerStatus->boostTimes == kBoostAchievementFirst) {
    Achievements::Unlock("Boost");
  } else if (playerStatus->boostTimes == kBoostAchievementHundred) {
    Achievements::Unlock("High speed");
  }
  if (TaskTargetData* counters = player_links::TargetData()) counters->boost += 1;
}

void PlayerManager::BoostHopEnd(const std::shared_ptr<std::int32_t>& index) {
  if (*index == kScreenshotHopIndex) ScheduleScreenshot(kSecondHopScreenshotDelay, this);
  XPCollect();
  AddCombo();
  playerStatus->visitedPlanets += 1;
  VisualEffectManager::instance()->PlanetExplodeEffect();
  Planet* reached = player_links::LevelPlanet(*index);
  if (reached && reached->hasCoin) CoinCollect();
  // The planet is smashed for the rest of the level.
  if (reached) reached->gameObject()->SetActive(false);
  if (*index == currentIndex) BoostModeOff();
  player_links::Haptic(HapticImpact::Medium);
}

void PlayerManager::BoostLaunch() {
  // A boost with fewer than two planets after the power-up planet makes no hop, so no hop
  // ended it: end it here, or the ship would ignore every gravity field from now on.
  if (boostMode) BoostModeOff();
  Planet* next = player_links::LevelPlanet(static_cast<std::int64_t>(currentIndex) + 1);
  if (!next) {
    // The power-up planet was the last one: nothing to aim at, so straight on up.
    SetVelocity(glm::vec3(0.0f, 1.0f, 0.0f) * blastOffMutiplier * kGuidedSpeedFactor);
    SoundManager::instance()->PlaySFX(SfxType::BlastOff);
    return;
  }
  LaunchTowards(next->gameObject(), kGuidedSpeedFactor);
  SoundManager::instance()->PlaySFX(SfxType::BlastOff);
  // The ship cannot crash into the target's meteor on arrival.
  RemoveMeteorOf(next, true);
}

void PlayerManager::BoostModeOff() {
  boostMode = false;
  VisualEffectManager::instance()->BoostModeEffectOff();
  bonusXPTimer = 0.0f;
  if (GameObject* skin = currentPlayerSkin.get()) skin->SetActive(true);
  if (GameObject* glow = glowLightDot.get()) glow->transform().SetLocalScale(glm::vec3(1.0f));
}

void PlayerManager::RemoveMeteorOf(Planet* planet, bool eachKind) {
  if (!planet) return;
  // The first active meteor under the planet goes; asked once per kind of meteor the planet
  // has, a planet with both loses both.
  const int moving = planet->hasObstacle ? 1 : 0;
  const int lightning = planet->hasLightningObstacle ? 1 : 0;
  const int kinds = eachKind ? moving + lightning : std::max(moving, lightning);
  for (int i = 0; i < kinds; ++i) {
    auto* meteor = planet->gameObject()->GetComponentInChildren<PlanetAssesory>();
    if (!meteor) return;
    meteor->gameObject()->SetActive(false);
  }
}

// ---- level-win boost ------------------------------------------------------------------------

void PlayerManager::BoostPlayerAfterLevelWin() {
  PlanetGravityOff();
  if (GameObject* elements = playerElements.get()) elements->SetActive(true);
  SetVelocity(glm::vec3(0.0f, 1.0f, 0.0f) * blastOffMutiplier * kWinBoostSpeedFactor);
  if (GameObject* skin = currentPlayerSkin.get()) {
    skin->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    skin->SetActive(false);
  }
  if (GameObject* glow = glowLightDot.get()) {
    glow->transform().SetLocalScale(glm::vec3(kBoostGlowScale));
  }
}

// ---- reward-zone run ------------------------------------------------------------------------

void PlayerManager::RewardCollect(GameObject* contactObject) {
  Transform* zoneParent = contactObject ? contactObject->transform().parent() : nullptr;
  RewardZone* zone =
      zoneParent ? zoneParent->gameObject()->GetComponentInParent<RewardZone>() : nullptr;
  const auto count = zone ? static_cast<std::int64_t>(zone->rewardObjectList.size()) : 0;
  if (!zone || count == 0 || static_cast<std::int64_t>(zone->positionList.size()) < count) {
    // Nothing to run through (or its waypoints were never recorded): a plain contact.
    Log::Warning("PlayerManager: a reward point outside a usable reward zone does nothing");
    return;
  }
  Achievements::Unlock("Mysterious symbol");
  rewardZoneActive = false;
  fuelTimeLeft = fuelTime;

  std::int64_t s = -1;
  for (std::int64_t i = 0; i < count; ++i) {
    if (zone->rewardObjectList[static_cast<size_t>(i)].get() == contactObject) s = i;
  }
  // Start at the point touched, visit every point once in list order and end back there.
  Sequence run = Tween::NewSequence();
  for (std::int64_t a = 0; a <= count; ++a) {
    std::int64_t j = (s + a) % count;
    if (j < 0 || j >= count) j = 0;
    const glm::vec3 to = zone->positionList[static_cast<size_t>(j)];
    const Ref<GameObject> point = zone->rewardObjectList[static_cast<size_t>(j)];
    run.Append(Tween::Move(transform(), to, kRewardMoveSeconds)
                   .SetEase(Ease::Linear)
                   .OnStart([this, point] {
                     player_links::Haptic(HapticImpact::Light);
                     PlayerSkinRotation(point.get());
                   }));
  }
  const Ref<GameObject> zoneObject(zone->gameObject());
  const Ref<GameObject> pointsHolder(zoneParent->gameObject());
  run.OnComplete([this, zoneObject, pointsHolder] {
       if (GameObject* z = zoneObject.get()) {
         // Out towards the planet the zone belongs to.
         if (Transform* planet = z->transform().parent()) {
           LaunchTowards(planet->gameObject(), kGuidedSpeedFactor);
         }
       }
       SoundManager::instance()->PlaySFX(SfxType::BlastOff);
       if (GameObject* holder = pointsHolder.get()) holder->SetActive(false);
       rewardZoneActive = true;
       ScheduleScreenshot(kRewardScreenshotDelay, this);
     })
      .SetLink(this);
}

// ---- loss and revive ------------------------------------------------------------------------

void PlayerManager::GameOverOrShowAdsUI() {
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnShipLost();
  Utility::gameStage = GameStage::Stop;
  comboCount = 0;
  const Planet* last = PlanetOf(currentPlanet.get());
  const std::int32_t reached = last ? last->_index + 1 : 0;
  PlayLevelManager* level = PlayLevelManager::instance();
  const auto threshold =
      static_cast<std::int32_t>(static_cast<float>(level->planetNumInLevel) / 3.0f);
  if (GameManager::instance()->revived || reached <= threshold ||
      level->currentLevel < kReviveFirstLevel) {
    Tween::DelayedCall(kGameOverDelay, [] { GameManager::instance()->GameOver(); });
  } else {
    UIManager::instance()->ShowAdsPopUP();
  }
}

void PlayerManager::ResetPlayerAfterRevive() {
  SetPlayerColor(static_cast<std::int32_t>(playerStatus->playerColorType));
  SetVelocity(glm::vec3(0.0f));
  if (const GameObject* field = currentPlanet.get()) {
    // Just inside the bottom of the field that caught the ship last.
    const Transform& t = field->transform();
    transform().SetPosition(t.position() - glm::vec3(0.0f, t.localScale().y * 0.5f, 0.0f));
  } else {
    Log::Warning("PlayerManager: revive without a planet puts the ship back at the start");
    transform().SetPosition(startPosition);
  }
  fuelTimeLeft = fuelTime;
  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (GameObject* skin = currentPlayerSkin.get()) {
    skin->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  EnablePlayer();
  SetSingleBoostTime();
  RemoveMeteorOf(PlanetOf(currentPlanet.get()), true);
}

}  // namespace zv
