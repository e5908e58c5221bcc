// PlayerManager, flight: the orbit's pull, the launch, the touch area, the fuel and combo
// timers and the ship model's heading.
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/services/haptics.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/planet.h"
#include "game/player/orbit_step.h"
#include "game/player/player_links.h"
#include "game/player/player_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/services/sound_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

constexpr const char* kGravityColliderTag = "GravityCollider";

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec3(0.0f);
}

}  // namespace

// ---- per-frame step -------------------------------------------------------------------------

void PlayerManager::Update() {
  FuelTimer();
  if (inGravityEffect) {
    bonusXPTimer += Time::deltaTime();
    // Waiting a whole planet turn breaks the combo; boost mode and a stopped game never do.
    if (bonusXPTimer >= xpBonusTimerThreadhold && !boostMode &&
        Utility::gameStage == GameStage::Play) {
      UIManager::instance()->HideComboText();
      comboCount = 0;
    }
  }
}

void PlayerManager::FuelTimer() {
  if (inGravityEffect || GameManager::instance()->levelStart ||
      Utility::gameStage != GameStage::Play) {
    return;
  }
  const float low = lowFuelThreshold * fuelTime;
  const bool wasAbove = fuelTimeLeft >= low;
  fuelTimeLeft -= Time::deltaTime();
  // The cue for players who can't watch the gauge: once per crossing, since a contact refills
  // the fuel above the mark again. Running out in the same step needs no warning.
  if (wasAbove && fuelTimeLeft < low && fuelTimeLeft > 0.0f) {
    SoundManager::instance()->PlaySFX(SfxType::LowFuel);
    player_links::Haptic(HapticImpact::Light);
  }
  if (fuelTimeLeft <= 0.0f) {
    // Below the planet it last left (or its start) the ship has fallen off the chain; anywhere
    // else it simply ran out of fuel on its way.
    const GameObject* last = currentPlanet.get();
    const float from = last ? last->transform().position().y : startPosition.y;
    lastLossCause = transform().position().y < from ? LossCause::FellOff : LossCause::Fuel;
    DisablePlayer();
    VisualEffectManager::instance()->PlayerExplodeEffect();
    SoundManager::instance()->PlaySFX(SfxType::Explosion);
    // Sets the stage to Stop, which stops this timer.
    GameOverOrShowAdsUI();
    player_links::Haptic(HapticImpact::Heavy);
  }
}

// ---- orbit ----------------------------------------------------------------------------------

void PlayerManager::OnTriggerStay(Collider* other) {
  if (!other || !inGravityEffect) return;
  GameObject* field = other->gameObject();
  if (!field->CompareTag(kGravityColliderTag)) return;
  // Only the field that holds the ship pulls it: where two fields overlap, the one the ship
  // merely passes through must not drag it off its orbit.
  if (currentPlanet.get() != field) return;
  PlanetGravityOn(field);
  pulledLastStep_ = true;
}

void PlayerManager::FixedUpdate() {
  // Contacts are found per step: a ship caught at the very edge of a field can be out of it
  // again on the next step, before any pull took hold. The field that caught it still holds
  // it, so it pulls it back in; left alone the ship would fly on for ever as a captured ship,
  // burning no fuel and taking no press (on a power-up planet or the ending area with the
  // game stopped).
  if (inGravityEffect && !boostMode && stepsSinceCapture_ > 0 && !pulledLastStep_) {
    PlanetGravityOn(currentPlanet.get());
  }
  stepsSinceCapture_ += 1;
  pulledLastStep_ = false;
}

void PlayerManager::PlanetGravityOn(GameObject* planet) {
  if (!planet) return;
  if (const Planet* p = PlanetOf(planet)) {
    planetGravityMutiplier = OrbitPullFactor(p->planetData.gravity);
  }
  // Straight towards the centre, faster the further out: a ship left orbiting sinks in.
  SetVelocity(OrbitPullVelocity(planet->transform().position(), transform().position(),
                                planetGravityMutiplier));
}

void PlayerManager::PlanetGravityOff() {
  inGravityEffect = false;
  if (transform().parent()) transform().SetParent(nullptr, true);
}

glm::vec3 PlayerManager::OrbitTangent() const {
  const GameObject* planet = currentPlanet.get();
  if (!planet) return glm::vec3(0.0f);
  const glm::vec3 d = NormalizedOrZero(planet->transform().position() - transform().position());
  // +90 degrees turns x towards y: the clockwise orbit's direction of travel.
  return turnRight ? glm::vec3(-d.y, d.x, 0.0f) : glm::vec3(d.y, -d.x, 0.0f);
}

// ---- launch ---------------------------------------------------------------------------------

void PlayerManager::BlastOff() {
  if (inGravityEffect && boostMode) {
    BoostModeOn();
    return;
  }
  if (inGravityEffect) {
    const glm::vec3 tangent = OrbitTangent();
    PlanetGravityOff();
    SetVelocity(tangent * blastOffMutiplier);
    player_links::Haptic(HapticImpact::Medium);
    VisualEffectManager::instance()->BlastOffEffectOn(RotationFromUp(velocity()));
    SoundManager::instance()->PlaySFX(SfxType::BlastOff);
    if (HasBonusXp()) XPCollect();
    return;
  }
  GameManager* game = GameManager::instance();
  if (game->levelStart) {
    // The first press of a level: straight up from the start position.
    game->levelStart = false;
    SetVelocity(glm::vec3(0.0f, 1.0f, 0.0f) * blastOffMutiplier);
    player_links::Haptic(HapticImpact::Medium);
    VisualEffectManager::instance()->BlastOffEffectOn(RotationFromUp(velocity()));
    SoundManager::instance()->PlaySFX(SfxType::BlastOff);
    comboCount = 0;
    DisableStartEffect();
  }
  // Flying between planets: a press does nothing.
}

void PlayerManager::OnClickPlayTouchButton() {
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnPress();
  if (Utility::gameStage == GameStage::Play) BlastOff();
  // In the tutorial each hint allows one press, which also unfreezes the game.
  if (GameDataManager::TutorialInPlay()) {
    UIManager::instance()->HideTutorialAndDisableTouchButton();
    Time::SetTimeScale(1.0f);
  }
}

void PlayerManager::GuideTheTap() {
  Time::SetTimeScale(0.0f);
  UIManager::instance()->ShowTutorialAndEnableTouchButton();
}

// ---- heading --------------------------------------------------------------------------------

void PlayerManager::PlayerSkinRotation(GameObject* target) {
  GameObject* skin = currentPlayerSkin.get();
  if (!skin) return;
  glm::vec3 d;
  if (inGravityEffect) {
    d = OrbitTangent();
  } else if (target) {
    d = NormalizedOrZero(target->transform().position() - transform().position());
  } else {
    return;  // flying with nothing to face: keep the heading
  }
  skin->transform().SetRotation(RotationFromUp(d));
}

void PlayerManager::LaunchTowards(GameObject* target, float speedFactor) {
  if (!target) return;
  PlayerSkinRotation(target);
  const glm::vec3 d = NormalizedOrZero(target->transform().position() - transform().position());
  SetVelocity(d * blastOffMutiplier * speedFactor);
}

}  // namespace zv
