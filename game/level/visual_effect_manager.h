// VisualEffectManager: the game's particle effects, played on request: the ship's explosion, a
// planet shattering in boost mode, the portal flash, the blast-off puff, the boost-mode trail,
// the level-win burst and the galaxy title. No behaviour of its own per frame.
//
// Templates (characterExplode, planetExplode, blastOffEffect, portalEffect) are copied at the
// ship's position and destroyed after a fixed time (real time); scene effects (boostModeEffect,
// winEffect, winEffect2, galaxyTitleEffect) are only played and stopped. Every field is scene
// data and may be empty: the operation then only records that it was asked for.
//
// What exists now: every operation the gameplay calls (explosions, portal, blast-off, boost
// trail, win burst, galaxy title gate) with the call counts below. The title picture's texture,
// the background effects per zone (ChangeGalaxyBGEffect) and their looks come with the galaxy
// screens and the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class GameObject;
class ParticleSystem;

class VisualEffectManager : public Singleton<VisualEffectManager> {
  ZV_COMPONENT(VisualEffectManager)

 public:
  // Lifetimes of the copies made from templates (seconds, real time).
  static constexpr float kExplodeLifetime = 2.5f;
  static constexpr float kPortalLifetime = 2.5f;
  static constexpr float kBlastOffLifetime = 1.0f;

  VisualEffectManager() = default;
  VisualEffectManager(const VisualEffectManager&) = default;

  // ---- scene data ----
  Ref<GameObject> characterExplode;  // template
  Ref<GameObject> planetExplode;     // template
  Ref<ParticleSystem> boostModeEffect;  // children 0 and 1: durations set per use
  Ref<ParticleSystem> winEffect;
  Ref<ParticleSystem> winEffect2;
  Ref<GameObject> blastOffEffect;    // template
  Ref<ParticleSystem> galaxyTitleEffect;
  Ref<GameObject> portalEffect;      // template
  std::vector<Ref<GameObject>> galaxyBackgroundEffect;  // one active at a time, by zone mod 7
  std::int32_t bgEffectIndex = 0;
  bool canPlayGalaxyTitleEffect = true;

  void PlayerExplodeEffect();
  void PlanetExplodeEffect();
  // Flash at `pos`, rotated 180 degrees about x; plays the portal sound and a medium impact.
  void PortalEffect(const glm::vec3& pos);
  void BlastOffEffectOn(const glm::quat& quaternion);
  void BoostModeEffectOn();
  void BoostModeEffectOff();
  // Children 0 and 1 of the boost trail last 2 x singleBoostTime x Power seconds.
  void SetBoostEffectTime();
  void WinEffectOn();
  void WinEffectOff();
  // Shows the title of galaxy `galaxyId` once per opening of the gate.
  void PlayGalaxyTitleEffect(std::int32_t galaxyId);
  // Activates exactly the background effect of the current zone (zone mod 7).
  void ChangeGalaxyBGEffect();

  // ---- what was asked for (tests, the debug overlay) ----
  enum Effect : int {
    kPlayerExplode, kPlanetExplode, kPortal, kBlastOff, kBoostOn, kBoostOff, kWinOn, kWinOff,
    kGalaxyTitle, kGalaxyBG, kEffectCount
  };
  std::int32_t callCount(Effect e) const { return calls_[e]; }
  bool boostEffectOn() const { return boostOn_; }
  bool winEffectOn() const { return winOn_; }
  // The galaxy whose title played last (-1 before any).
  std::int32_t lastGalaxyTitle() const { return lastGalaxyTitle_; }
  // The boost trail duration set last (seconds; 0 before any).
  float boostEffectTime() const { return boostEffectTime_; }

 private:
  // Copies `prefab` at `position` with `rotation` and destroys the copy `lifetime` s later.
  void SpawnTimed(const Ref<GameObject>& prefab, const glm::vec3& position,
                  const glm::quat& rotation, float lifetime);
  glm::vec3 ShipPosition() const;

  std::int32_t calls_[kEffectCount] = {};
  bool boostOn_ = false;
  bool winOn_ = false;
  std::int32_t lastGalaxyTitle_ = -1;
  float boostEffectTime_ = 0.0f;
};

}  // namespace zv
