// VisualEffectManager: the game's particle effects, played on request: the ship's explosion, a
// planet shattering in boost mode, the portal flash, the blast-off puff, the boost-mode trail,
// the level-win burst, the galaxy title and the zone's background effect. No behaviour of its
// own when first started or per frame: every effect is started by another part of the game.
//
// Templates (characterExplode, planetExplode, blastOffEffect, portalEffect) are copied, played
// and destroyed a fixed time later; the removal is a delayed call in real time, so a copy made
// just before a pause does not stay on screen. Scene effects (boostModeEffect, winEffect,
// winEffect2, galaxyTitleEffect, galaxyBackgroundEffect) are only played, stopped and switched
// on and off. Every field is scene data and may be empty: the operation then does what it can
// and still counts the request (callCount), which tests and the debug overlay read.
//
// The galaxy title picture is the resource named by the localised term "TitleTexture"
// followed by the galaxy's position ("Sprites/Title/en/Galaxy3"); a missing picture is logged
// and clears the picture, so no other galaxy's name is shown.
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
  // The zone backgrounds repeat every this many zones.
  static constexpr std::int32_t kBackgroundCycle = 7;

  VisualEffectManager() = default;
  VisualEffectManager(const VisualEffectManager&) = default;

  // ---- scene data ----
  Ref<GameObject> characterExplode;     // template
  Ref<GameObject> planetExplode;        // template
  Ref<ParticleSystem> boostModeEffect;  // children 0 and 1: durations set per use
  Ref<ParticleSystem> winEffect;
  Ref<ParticleSystem> winEffect2;
  Ref<GameObject> blastOffEffect;         // template
  Ref<ParticleSystem> galaxyTitleEffect;  // child 0 carries the renderer showing the picture
  Ref<GameObject> portalEffect;           // template
  std::vector<Ref<GameObject>> galaxyBackgroundEffect;  // one active at a time, by zone mod 7
  std::int32_t bgEffectIndex = 0;        // configured by the scene; nothing here reads it
  bool canPlayGalaxyTitleEffect = true;  // one-shot gate of the title, opened by sky changes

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
  // Shows the title of galaxy `galaxyId` (a position in the galaxy list) once per opening of
  // the gate canPlayGalaxyTitleEffect: puts the picture on the renderer of the title effect's
  // child 0 and on the shape of every particle system of its tree but the first, then plays it.
  void PlayGalaxyTitleEffect(std::int32_t galaxyId);
  // Switches on exactly the background effect of the current zone: entry zone mod 7 (zones 1 to
  // 6 show entries 1 to 6, zone 7 entry 0, ...); every other entry off.
  void ChangeGalaxyBGEffect();

  // The resource path of the galaxy title picture for `galaxyId` in the current language.
  static std::string TitlePicturePath(std::int32_t galaxyId);

  // ---- what was asked for (tests, the debug overlay) ----
  enum Effect : int {
    kPlayerExplode,
    kPlanetExplode,
    kPortal,
    kBlastOff,
    kBoostOn,
    kBoostOff,
    kWinOn,
    kWinOff,
    kGalaxyTitle,
    kGalaxyBG,
    kEffectCount
  };
  std::int32_t callCount(Effect e) const { return calls_[e]; }
  bool boostEffectOn() const { return boostOn_; }
  bool winEffectOn() const { return winOn_; }
  // The galaxy whose title played last (-1 before any).
  std::int32_t lastGalaxyTitle() const { return lastGalaxyTitle_; }
  // The picture path the title effect showed last ("" before any).
  const std::string& lastTitlePath() const { return lastTitlePath_; }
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
  std::string lastTitlePath_;
  float boostEffectTime_ = 0.0f;
};

}  // namespace zv
