// PlayerManager, contacts: what happens when the ship's trigger volume enters another one —
// capture into orbit, crashes, the win, boost, pickups, bounces, reward runs, tutorial hints,
// portals and info items — and the combo and pickup rules that contacts and launches drive.
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/services/haptics.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/achievements.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/bouncy_planet.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_links.h"
#include "game/player/player_manager.h"
#include "game/services/sound_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

constexpr float kFirstPlanetScreenshotDelay = 0.3f;  // real seconds after the first capture
constexpr float kPortalStepSeconds = 0.4f;           // each half of a portal jump, real time
constexpr std::int32_t kComboAchievementSmall = 5;
constexpr std::int32_t kComboAchievementBig = 20;
constexpr std::int32_t kXpPerPickup = 2;
constexpr std::int32_t kDiamondsPerPickup = 2;

std::string ParentTag(const GameObject* volume) {
  const Transform* parent = volume->transform().parent();
  return parent ? parent->gameObject()->tag() : std::string();
}

}  // namespace

// ---- the contact step -----------------------------------------------------------------------

void PlayerManager::OnTriggerEnter(Collider* other) {
  if (!other) return;
  // Removal waits for the end of the frame, so the volume stays valid through every step.
  GameObject* volume = other->gameObject();
  const std::string& tag = volume->tag();

  if (tag == "GravityCollider" && !boostMode) CaptureBy(volume);
  if (tag == "EndingArea") {
    // Boost mode does not protect against winning.
    DisablePlayer();
    GameManager::instance()->LevelWin();
  }
  if (tag == "PlanetMeteor" && !boostMode) Crash(LossCause::Meteor);
  if (tag == "PowerUp") {
    boostMode = true;
    BoostModeOn();
  }
  if (tag == "Coin") {
    CoinCollect();
    volume->SetActive(false);
  }
  if (tag == "Energy") {
    XPCollect();
    volume->SetActive(false);
  }
  if (tag == "BouncyPlanet") BouncyContact(volume);
  if (tag == "Planet" && !boostMode) Crash(LossCause::Planet);
  if (tag == "RewardPoint" && rewardZoneActive) RewardCollect(volume);
  if (tag == "TutorialCollider") {
    ++tutorialCollisionCount;
    if (tutorialCollisionCount == kTutorialContactsPerHint) {
      GuideTheTap();
      tutorialCollisionCount = 0;
    }
  }
  // Every contact, whatever it was, tops the fuel up.
  RefillFuel();
  UIManager::instance()->UpdateInGameUI();
  if (tag == "Portal" && canPortal) PortalContact(volume);
  if (tag == "Info") InfoContact(volume);
}

void PlayerManager::CaptureBy(GameObject* field) {
  Planet* planet = PlanetOf(field);
  if (!planet) {
    Log::Warning("PlayerManager: a gravity field without a planet cannot hold the ship");
    return;
  }
  const std::string parentTag = ParentTag(field);
  stepsSinceCapture_ = 0;
  pulledLastStep_ = false;
  canPortal = true;
  // The combo window is one full turn of the planet's spin.
  xpBonusTimerThreadhold = kSpinTurnSeconds / planet->_speed;
  inGravityEffect = true;
  transform().SetParent(&field->transform(), true);
  currentPlanet = field;

  // Spin the planet the way the ship already moves about it: clockwise when its centre lies
  // to the right of the flight direction.
  const float angle =
      SignedAngleZ(field->transform().position() - transform().position(), velocity());
  if (angle > 0.0f) {
    planet->ColliderTurnRight();
    turnRight = true;
  } else {
    planet->ColliderTurnLeft();
    turnRight = false;
  }
  PlayerSkinRotation(nullptr);

  if (parentTag == "PowerUp") {
    if (GameObject* charging = planet->chargingEffect.get()) charging->SetActive(true);
    // Presses are ignored until the ship sinks into the core.
    Utility::gameStage = GameStage::Stop;
    SoundManager::instance()->PlaySFX(SfxType::Charging);
  }
  if (parentTag == "EndingArea") {
    SoundManager::instance()->PlaySFX(SfxType::Charging);
    Utility::gameStage = GameStage::Stop;
  }
  if (planet->hasXP) {
    XPCollect();
    planet->hasXP = false;
    playerStatus->visitedPlanets += 1;
    // Task counter `planet`: a capture by a planet new to this level (the goal is no planet).
    TaskTargetData* counters = player_links::TargetData();
    if (counters && parentTag != "EndingArea") counters->planet += 1;
  } else if (parentTag != "PowerUp") {
    BreakCombo();  // coming back to a visited planet
  }
  player_links::Haptic(HapticImpact::Light);
  if (parentTag == "Planet") planet->ContactFlash();
  if (planet->_index == 0) {
    Tween::DelayedCall(kFirstPlanetScreenshotDelay, [] {
      GameManager::instance()->StartCaptureScreen();
    }).SetLink(this);
  }

  if (parentTag != "EndingArea") {
    // Pass-over and go-back counting. After the first counted go-back a forward capture
    // disarms the counting; the next backward capture only re-arms it.
    const std::int32_t p = planet->_index;
    TaskTargetData* counters = player_links::TargetData();
    const std::int32_t goBack = counters ? counters->goBack : 0;
    if (p > tempIndex + 1 && counters) counters->passOver += 1;
    if (p > tempIndex && goBack > 0) continueCount = false;
    if (p < tempIndex) {
      if (continueCount) {
        if (counters) counters->goBack += 1;
      } else {
        continueCount = true;
      }
    }
    tempIndex = p;
  }
}

void PlayerManager::Crash(LossCause cause) {
  lastLossCause = cause;
  PlanetGravityOff();
  VisualEffectManager::instance()->PlayerExplodeEffect();
  SoundManager::instance()->PlaySFX(SfxType::Explosion);
  DisablePlayer();
  GameOverOrShowAdsUI();
  player_links::Haptic(HapticImpact::Heavy);
}

void PlayerManager::BouncyContact(GameObject* volume) {
  // A bouncy planet hangs under the planet before it and throws the ship on to the next one.
  const Planet* planet = PlanetOf(volume);
  Planet* next =
      planet ? player_links::LevelPlanet(static_cast<std::int64_t>(planet->_index) + 1) : nullptr;
  if (!next) {
    Log::Warning("PlayerManager: a bouncy planet with no planet after it does nothing");
    return;
  }
  LaunchTowards(next->gameObject(), kBounceSpeedFactor);
  if (BouncyPlanet* bouncy = volume->GetComponentInParent<BouncyPlanet>()) bouncy->PulseRing();
  VisualEffectManager::instance()->BlastOffEffectOn(RotationFromUp(velocity()));
  SoundManager::instance()->PlaySFX(SfxType::BlastOff);
  player_links::Haptic(HapticImpact::Medium);
  Achievements::Unlock("Bouncy");
  if (TaskTargetData* counters = player_links::TargetData()) counters->bouncy += 1;
}

void PlayerManager::RefillFuel() {
  Tween::To([this] { return fuelTimeLeft; }, [this](float f) { fuelTimeLeft = f; }, fuelTime,
            kFuelRefillSeconds)
      .SetLink(this);
}

void PlayerManager::PortalContact(GameObject* volume) {
  const glm::vec3 entry = volume->transform().position();
  // Copied: the level's portal list may change while the jump runs.
  const std::vector<Ref<GameObject>> portals = PlayLevelManager::instance()->portalSet;
  for (const Ref<GameObject>& candidate : portals) {
    GameObject* exit = candidate.get();
    if (!exit || exit->transform().position() == entry) continue;
    DisablePlayer();
    VisualEffectManager::instance()->PortalEffect(entry);
    const Ref<GameObject> out(exit);
    Tween::DelayedCall(kPortalStepSeconds, [this, out] {
      GameObject* o = out.get();
      if (!o) return;
      transform().SetPosition(o->transform().position());
      Tween::DelayedCall(kPortalStepSeconds, [this, out] {
        GameObject* o2 = out.get();
        if (!o2) return;
        PlayerSkinRotation(o2);
        EnablePlayer();  // fuel full again
        VisualEffectManager::instance()->PortalEffect(o2->transform().position());
        // Out towards the planet the exit portal belongs to, with its meteor cleared away.
        if (Transform* parent = o2->transform().parent()) {
          GameObject* planetObject = parent->gameObject();
          const glm::vec3 d = planetObject->transform().position() - transform().position();
          const float len = glm::length(d);
          SetVelocity(len > 0.0f ? d / len * blastOffMutiplier * kGuidedSpeedFactor
                                 : glm::vec3(0.0f));
          RemoveMeteorOf(PlanetOf(planetObject), false);
        }
      }).SetLink(this);
    }).SetLink(this);
  }
  // Set again by the next capture, so the arrival portal does not send the ship back.
  canPortal = false;
}

void PlayerManager::InfoContact(GameObject* volume) {
  if (!inGravityEffect) {
    // Flying: the item throws the ship on towards the planet it belongs to.
    const Planet* owner = PlanetOf(volume);
    if (Planet* target = owner ? player_links::LevelPlanet(owner->_index) : nullptr) {
      LaunchTowards(target->gameObject(), kBounceSpeedFactor);
      VisualEffectManager::instance()->BlastOffEffectOn(RotationFromUp(velocity()));
      SoundManager::instance()->PlaySFX(SfxType::Shutter);
    }
  }
  player_links::Haptic(HapticImpact::Medium);
  volume->scene()->Destroy(volume);
  PlayLevelManager::instance()->GenerateInfoAndShow();
  UIManager::instance()->GenerateInfoImage();
  if (TaskTargetData* counters = player_links::TargetData()) counters->finding += 1;
}

// ---- combos and pickups ---------------------------------------------------------------------

bool PlayerManager::HasBonusXp() {
  const bool inTime = bonusXPTimer < xpBonusTimerThreadhold;
  if (inTime) {
    AddCombo();
  } else {
    BreakCombo();
  }
  bonusXPTimer = 0.0f;
  return inTime;
}

void PlayerManager::AddCombo() {
  comboCount += 1;
  UIManager::instance()->ShowComboText(comboCount);
  if (comboCount > playerStatus->highestCombo) playerStatus->highestCombo = comboCount;
  if (comboCount == kComboAchievementBig) {
    Achievements::Unlock("CombosMaster");
  } else if (comboCount == kComboAchievementSmall) {
    Achievements::Unlock("Combos");
  }
  if (TaskTargetData* counters = player_links::TargetData()) {
    if (comboCount > counters->combos) counters->combos = comboCount;
  }
}

void PlayerManager::BreakCombo() {
  UIManager::instance()->HideComboText();
  comboCount = 0;
}

void PlayerManager::XPCollect() {
  playerStatus->currentXP += kXpPerPickup;
  playerStatus->totalXP += kXpPerPickup;
  playerStatus->remainXP += kXpPerPickup;
  // Task counter `energy`: every XP unit picked up.
  if (TaskTargetData* counters = player_links::TargetData()) counters->energy += kXpPerPickup;
  SoundManager::instance()->PlaySFX(SfxType::XPCollect);
  UIManager::instance()->GenerateXpPlus();
  UIManager::instance()->UpdateInGameUI();
}

void PlayerManager::CoinCollect() {
  playerStatus->coins += kDiamondsPerPickup;
  playerStatus->currentCoins += kDiamondsPerPickup;
  // Task counter `diamonds`: every diamond picked up.
  TaskTargetData* counters = player_links::TargetData();
  if (counters) counters->diamonds += kDiamondsPerPickup;
  SoundManager::instance()->PlaySFX(SfxType::CoinCollect);
  UIManager::instance()->GenerateDiamondPlus();
  UIManager::instance()->UpdateInGameUI();
}

}  // namespace zv
