/*
 * Turns gameplay requests into particle playback in two ways: one-shot effects are copied from a
 * template by SpawnTimed and removed on a timer, while the others are played and stopped in place.
 * A counted request updates its counter and any on/off flag before it reaches for the effect, so
 * those records hold even when the effect is missing. The galaxy title differs: while its gate is
 * closed, the request is dropped uncounted.
 */
#include "game/level/visual_effect_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/services/haptics.h"
#include "engine/tween/tween.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/services/sound_manager.h"

namespace zv {

namespace {
// The portal flash faces the camera when turned half a turn about x.
const glm::quat kPortalRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0));

void PlayParticles(ParticleSystem* system) {
  if (system) system->Play();
}
void StopParticles(ParticleSystem* system) {
  if (system) system->Stop();
}
}  // namespace

// Falls back to the world origin when there is no player, so an effect requested then appears
// there.
glm::vec3 VisualEffectManager::ShipPosition() const {
  PlayerManager* player = PlayerManager::instance();
  return player ? player->transform().position() : glm::vec3(0.0f);
}

void VisualEffectManager::SpawnTimed(const Ref<GameObject>& prefab, const glm::vec3& position,
                                     const glm::quat& rotation, float lifetime) {
  GameObject* original = prefab.get();
  Scene* scene = Scene::Current();
  if (!original || !scene) return;
  GameObject* copy = scene->Instantiate(original, position, rotation);
  if (!copy) return;
  if (auto* particles = copy->GetComponent<ParticleSystem>()) particles->Play();
  // Real-time removal, so an effect made just before a pause does not hang around.
  const Ref<GameObject> handle(copy);
  // The timer holds a Ref instead of the raw pointer and tests it when the delay ends, since the
  // copy may already have been destroyed by then.
  Tween::DelayedCall(lifetime, [handle] {
    if (GameObject* o = handle.get()) zv::Destroy(o);
  });
}

void VisualEffectManager::PlayerExplodeEffect() {
  calls_[kPlayerExplode] += 1;
  SpawnTimed(characterExplode, ShipPosition(), glm::quat(1, 0, 0, 0), kExplodeLifetime);
}

void VisualEffectManager::PlanetExplodeEffect() {
  calls_[kPlanetExplode] += 1;
  SpawnTimed(planetExplode, ShipPosition(), glm::quat(1, 0, 0, 0), kExplodeLifetime);
}

void VisualEffectManager::PortalEffect(const glm::vec3& pos) {
  calls_[kPortal] += 1;
  SpawnTimed(portalEffect, pos, kPortalRotation, kPortalLifetime);
  if (SoundManager* sound = SoundManager::instance()) sound->PlaySFX(SfxType::Portal);
  Haptics& haptics = Haptics::Get();
  if (haptics.supported()) haptics.Impact(HapticImpact::Medium);
}

void VisualEffectManager::BlastOffEffectOn(const glm::quat& quaternion) {
  calls_[kBlastOff] += 1;
  SpawnTimed(blastOffEffect, ShipPosition(), quaternion, kBlastOffLifetime);
}

void VisualEffectManager::SetBoostEffectTime() {
  PlayerManager* player = PlayerManager::instance();
  if (!player) return;
  const std::int32_t power = player->playerStatus ? player->playerStatus->Power() : 1;
  // With singleBoostTime 1.5 and Power 3 this gives 2 x 1.5 x 3 = 9 seconds. Without a
  // playerStatus the power counts as 1; without a player the previous time stays.
  boostEffectTime_ = 2.0f * player->singleBoostTime * static_cast<float>(power);
  ParticleSystem* trail = boostModeEffect.get();
  if (!trail) return;
  Transform& t = trail->gameObject()->transform();
  for (int i = 0; i < 2 && i < t.childCount(); ++i) {
    if (auto* child = t.GetChild(i)->gameObject()->GetComponent<ParticleSystem>()) {
      child->main.duration = boostEffectTime_;
    }
  }
}

void VisualEffectManager::BoostModeEffectOn() {
  calls_[kBoostOn] += 1;
  // Set the durations before Play, so the trail starts with the time that matches the current
  // power.
  SetBoostEffectTime();
  boostOn_ = true;
  PlayParticles(boostModeEffect.get());
}

void VisualEffectManager::BoostModeEffectOff() {
  calls_[kBoostOff] += 1;
  boostOn_ = false;
  StopParticles(boostModeEffect.get());
}

void VisualEffectManager::WinEffectOn() {
  calls_[kWinOn] += 1;
  winOn_ = true;
  // The object is activated before it is played, and WinEffectOff stops it before deactivating it.
  // winEffect2 is only played and stopped; its object's active state is left alone.
  if (ParticleSystem* win = winEffect.get()) win->gameObject()->SetActive(true);
  PlayParticles(winEffect.get());
  PlayParticles(winEffect2.get());
}

void VisualEffectManager::WinEffectOff() {
  calls_[kWinOff] += 1;
  winOn_ = false;
  StopParticles(winEffect.get());
  if (ParticleSystem* win = winEffect.get()) win->gameObject()->SetActive(false);
  StopParticles(winEffect2.get());
}

void VisualEffectManager::PlayGalaxyTitleEffect(std::int32_t galaxyId) {
  // Nothing in this class opens the gate again: after one title, requests are ignored until other
  // code sets the flag back to true.
  if (!canPlayGalaxyTitleEffect) return;
  calls_[kGalaxyTitle] += 1;
  lastGalaxyTitle_ = galaxyId;
  // The localised title picture per galaxy is set on the effect by the galaxy screens.
  PlayParticles(galaxyTitleEffect.get());
  canPlayGalaxyTitleEffect = false;
}

void VisualEffectManager::ChangeGalaxyBGEffect() {
  calls_[kGalaxyBG] += 1;
  PlayLevelManager* level = PlayLevelManager::instance();
  if (!level) return;
  const std::int32_t z = level->Zone();
  for (size_t k = 0; k < galaxyBackgroundEffect.size(); ++k) {
    if (GameObject* effect = galaxyBackgroundEffect[k].get()) {
      // Zone 9 selects index 9 % 7 = 2. The 7 does not follow the list's size, so with five
      // entries zones 5 and 6 turn every effect off.
      effect->SetActive(static_cast<std::int32_t>(k) == z % 7);
    }
  }
}

}  // namespace zv
