/*
 * Plays the game's effects on request, in two ways. Explosions, the portal flash and the blast-off
 * go through SpawnTimed, which copies a template and schedules the copy's removal. The boost
 * trail, win burst, title and backgrounds are scene objects that are played, stopped or switched
 * in place. The counters and last-used values record what was asked for and do not steer playback;
 * only the title is gated, by canPlayGalaxyTitleEffect, which other code must reopen.
 */
#include "game/effects/visual_effect_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_cache.h"
#include "engine/services/haptics.h"
#include "engine/services/localization.h"
#include "engine/tween/tween.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/services/sound_manager.h"

namespace zv {

namespace {
// The portal flash faces the camera when turned half a turn about x.
const glm::quat kPortalRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0));

// Null is accepted here and in StopParticles, so callers can pass an unset effect straight from
// its Ref.
void PlayParticles(ParticleSystem* system) {
  if (system) system->Play();
}
void StopParticles(ParticleSystem* system) {
  if (system) system->Stop();
}

// The localised prefix of the galaxy title pictures ("Sprites/Title/en/Galaxy").
constexpr const char* kTitleTextureTerm = "TitleTexture";

// Makes `picture` the main texture of the material of `object`'s renderer: a mesh or sprite
// renderer, or else the renderer module of its particle system.
void ShowOnRenderer(GameObject& object, const TextureRef& picture) {
  // A renderer component takes precedence; the particle system's own material is used only without
  // one. An empty picture is passed on as well, replacing the one shown before.
  if (Renderer* r = object.GetComponent<Renderer>()) {
    r->material().SetMainTexture(picture);
  } else if (ParticleSystem* ps = object.GetComponent<ParticleSystem>()) {
    if (!ps->renderer.material) ps->renderer.material = std::make_shared<Material>("GalaxyTitle");
    ps->renderer.material->SetMainTexture(picture);
  }
}
}  // namespace

// Falls back to the world origin when there is no player, so an effect can still be spawned.
glm::vec3 VisualEffectManager::ShipPosition() const {
  PlayerManager* player = PlayerManager::instance();
  return player ? player->transform().position() : glm::vec3(0.0f);
}

void VisualEffectManager::SpawnTimed(const Ref<GameObject>& prefab, const glm::vec3& position,
                                     const glm::quat& rotation, float lifetime) {
  GameObject* original = prefab.get();
  Scene* scene = Scene::Current();
  // Callers count the request before coming here, so a missing template or scene still shows in
  // callCount.
  if (!original || !scene) return;
  GameObject* copy = scene->Instantiate(original, position, rotation);
  if (!copy) return;
  if (auto* particles = copy->GetComponent<ParticleSystem>()) particles->Play();
  // Real-time removal, so an effect made just before a pause does not hang around.
  const Ref<GameObject> handle(copy);
  // The callback holds a Ref instead of a raw pointer and checks it when it fires, because the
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
  // Sound and haptics do not depend on the copy: they are requested even when the portal template
  // is unset.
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
  // Without a player record the power counts as 1. For example, a singleBoostTime of 3 with power
  // 2 gives 2 x 3 x 2 = 12 seconds.
  const std::int32_t power = player->playerStatus ? player->playerStatus->Power() : 1;
  boostEffectTime_ = 2.0f * player->singleBoostTime * static_cast<float>(power);
  ParticleSystem* trail = boostModeEffect.get();
  // The time is stored before this check, so boostEffectTime() reports it even when no trail is
  // set.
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
  // Durations are written before the trail is played, so this boost runs with the current power
  // and not the previous one's.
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
  // The object is off between wins, so it must be switched on before Play. winEffect2 is only
  // played and stopped; its active state is left alone.
  if (ParticleSystem* win = winEffect.get()) win->gameObject()->SetActive(true);
  PlayParticles(winEffect.get());
  PlayParticles(winEffect2.get());
}

void VisualEffectManager::WinEffectOff() {
  calls_[kWinOff] += 1;
  winOn_ = false;
  StopParticles(winEffect.get());
  // Switching off comes after Stop and makes the burst disappear at once, along with particles
  // still alive.
  if (ParticleSystem* win = winEffect.get()) win->gameObject()->SetActive(false);
  StopParticles(winEffect2.get());
}

std::string VisualEffectManager::TitlePicturePath(std::int32_t galaxyId) {
  return Localization::Translate(kTitleTextureTerm) + std::to_string(galaxyId);
}

void VisualEffectManager::PlayGalaxyTitleEffect(std::int32_t galaxyId) {
  // A closed gate returns before the count, so callCount(kGalaxyTitle) covers only the requests
  // let through.
  if (!canPlayGalaxyTitleEffect) return;
  calls_[kGalaxyTitle] += 1;
  lastGalaxyTitle_ = galaxyId;
  lastTitlePath_ = TitlePicturePath(galaxyId);
  // The cache goes through the resource loader, which refuses paths leaving the assets folder
  // whatever a translation file says.
  const TextureRef picture = SpriteCache::Current().LoadTexture(lastTitlePath_);
  if (!picture) {
    Log::Warning("Galaxy title: no picture at " + lastTitlePath_ +
                 "; the title effect plays without a name");
  }
  if (ParticleSystem* title = galaxyTitleEffect.get()) {
    Transform& t = title->gameObject()->transform();
    // Runs with an empty picture too, so the previous galaxy's name does not stay on the quad.
    if (t.childCount() > 0) ShowOnRenderer(*t.GetChild(0)->gameObject(), picture);
    const std::vector<ParticleSystem*> systems =
        title->gameObject()->GetComponentsInChildren<ParticleSystem>(/*includeInactive=*/true);
    // Index 0 is skipped, so the first system keeps its shape. Inactive systems are included, so
    // they hold the right picture if switched on later.
    for (size_t i = 1; i < systems.size(); ++i) systems[i]->shape.texture = picture;
    title->Play();
  }
  // Closes the gate even when the picture or the title effect is missing; the next title needs it
  // set to true again, as AnnounceGalaxy does.
  canPlayGalaxyTitleEffect = false;
}

void VisualEffectManager::ChangeGalaxyBGEffect() {
  calls_[kGalaxyBG] += 1;
  PlayLevelManager* level = PlayLevelManager::instance();
  if (!level) return;
  const std::int32_t z = level->Zone();
  // A level read from a damaged save can be negative, and so its zone: the remainder is taken
  // upward, so one background still shows.
  const std::int32_t shown = ((z % kBackgroundCycle) + kBackgroundCycle) % kBackgroundCycle;
  // Zone 9 shows entry 2; zone -1 shows entry 6, since -1 % 7 is -1 in C++ and adding 7 makes it
  // 6. If the list is too short to hold the chosen entry, every background ends up off.
  for (size_t k = 0; k < galaxyBackgroundEffect.size(); ++k) {
    if (GameObject* effect = galaxyBackgroundEffect[k].get()) {
      effect->SetActive(static_cast<std::int32_t>(k) == shown);
    }
  }
}

}  // namespace zv
