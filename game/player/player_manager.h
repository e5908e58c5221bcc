// PlayerManager: the player's ship — its record, its flight, what it does when it touches
// something, boost mode and the scripted level-end sequences. One class; the .cpp is split by
// concern: player_manager.cpp (reset, enable, colours, ship models), player_flight.cpp (orbit,
// launch, fuel and combo timers, heading), player_contacts.cpp (the contact step, combos,
// pickups) and player_boost.cpp (boost, win boost, reward-zone run, loss, revive).
//
// The ship object carries this manager, a Rigidbody whose velocity the code sets directly
// (never forces) and a BoxCollider used as the ship's trigger volume. The ship moves in the
// x-y plane; every angle is about +z, counter-clockwise positive. Velocities are in world units
// per second, times in seconds.
//
// `playerStatus` is the live player record that every part of the game reads and changes in
// place. It holds a default record until the data manager hands over the loaded one when first
// started, so anything that reads it earlier (a HUD refresh) is safe.
//
// References marked "scene" are set by the ship template (game/player/ship_template.h) and never
// assigned by code; every one may be empty (a manager created by Singleton::instance() has none)
// and the code then skips what it would have done with it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/player/player_data.h"

namespace zv {

// What ended a lost run: a planet's body, a meteor, the fuel running out on the way, or the
// fuel running out with the ship fallen back below the planet it left.
enum class LossCause : std::int32_t { None, Planet, Meteor, Fuel, FellOff };

class Collider;
class BoxCollider;
class Rigidbody;
class ParticleSystem;
class MeshRenderer;
class Planet;

class PlayerManager : public Singleton<PlayerManager> {
  ZV_COMPONENT(PlayerManager)

 public:
  // Fuel time before percentage bonuses.
  static constexpr float baseFuelTime = 1.25f;
  // A contact refills the fuel over this long (scaled time).
  static constexpr float kFuelRefillSeconds = 0.3f;
  // The combo window is one full turn of the planet: this many seconds divided by its speed.
  static constexpr float kSpinTurnSeconds = 3.0f;
  // Launch speeds relative to blastOffMutiplier.
  static constexpr float kBounceSpeedFactor = 1.5f;    // bouncy planets, info items
  static constexpr float kGuidedSpeedFactor = 0.8f;    // portals, boost launch, reward runs
  static constexpr float kWinBoostSpeedFactor = 4.0f;  // straight up after an ordinary win
  // Glow dot scale while boosting or flying out of a won level.
  static constexpr float kBoostGlowScale = 2.5f;
  // Contacts with tutorial markers that bring up the tap hint.
  static constexpr std::int32_t kTutorialContactsPerHint = 3;
  // The helping arrow shows in levels below this one.
  static constexpr std::int32_t kHelpingArrowLastLevel = 4;
  // The revive offer exists from this level on.
  static constexpr std::int32_t kReviveFirstLevel = 4;

  PlayerManager() = default;
  PlayerManager(const PlayerManager&) = default;

  // --- fields, in their documented order ---
  float xpBonusTimerThreadhold = 0.0f;  // combo window of the current planet, seconds
  // The live player record, shared with the data manager (or with the test manager's record
  // under its override). Never null while the game runs: assign a record, not nullptr.
  std::shared_ptr<PlayerData> playerStatus = std::make_shared<PlayerData>();
  float planetGravityMutiplier = 0.1f;  // pull of the planet now holding the ship, per second
  float blastOffMutiplier = 7.5f;       // launch speed, units per second
  float fuelTime = 1.25f;               // full fuel time of this run, seconds
  float fuelTimeLeft = 0.0f;            // remaining fuel time, seconds
  // Scene data: under this fraction of fuelTime the low-fuel cue (a beep and a light impact)
  // plays, once each time the fuel crosses it on the way down; 0 never.
  float lowFuelThreshold = 0.0f;
  bool inGravityEffect = false;  // held by a planet's gravity field
  // The gravity field (its object) that captured the ship last; kept after the ship leaves it.
  Ref<GameObject> currentPlanet;
  glm::vec3 startPosition{0.0f};  // world position of the ship when first started
  bool turnRight = false;         // orbit of the current capture: true = clockwise
  bool boostMode = false;
  Ref<GameObject> goldenTrail;     // scene: the ship's trail
  std::int32_t currentIndex = 0;   // boost progress: the last planet the boost reaches
  float singleBoostTime = 0.0f;    // seconds per boost hop
  Ref<GameObject> playerElements;  // scene: the ship's visible elements (model root, effects)
  float bonusXPTimer = 0.0f;       // seconds spent on the current planet
  std::int32_t comboCount = 0;
  bool rewardZoneActive = true;                        // a reward point may start a reward-zone run
  std::vector<Ref<ParticleSystem>> colorParticleList;  // scene: tinted ship particles
  std::vector<Ref<ParticleSystem>> colorParticleListOnEndingArea;  // scene: ending-area particles
  Ref<MeshRenderer> colorFlash;                                    // scene: ship flash
  Ref<MeshRenderer> colorFlashOfEndingArea;                        // scene: ending-area flash
  // scene: root of the ship models; carries the start animation (an ElementAnimation).
  Ref<GameObject> currentPlayerSkin;
  Ref<GameObject> directionArrow;  // scene: helping arrow of the first levels
  Ref<GameObject> glowLightDot;    // scene: glow dot; scale 1, 2.5 while boosting
  std::int32_t tutorialCollisionCount = 0;
  std::vector<Ref<GameObject>> spaceShipList;  // scene: one model per ship, at the ship's index
  bool canPortal = true;
  Ref<GameObject> startParticleAfterSpaceShip;  // scene: shown while waiting at the start
  bool continueCount = true;                    // go-back counting armed
  std::int32_t tempIndex = 0;                   // index of the last planet that captured the ship
  // What ended the last lost run, set where the loss happens (the end-of-run board names it).
  LossCause lastLossCause = LossCause::None;

  // Planets a boost crosses: the record's power with the chosen ship's bonus.
  std::int32_t BoostCount() const { return playerStatus ? playerStatus->Power() : 0; }

  // --- engine steps ---
  void Start() override;                          // records startPosition
  void Update() override;                         // fuel timer, combo timer
  void OnTriggerEnter(Collider* other) override;  // the contact step
  void OnTriggerStay(Collider* other) override;   // the orbit's pull
  void FixedUpdate() override;                    // the pull on a ship slipped out at the edge

  // --- flight control ---
  // Level start: ship, colour, fuel, start effects and, unless right after a win, the run's
  // XP and diamonds.
  void ResetPlayer(bool win);
  void EnablePlayer();
  void DisablePlayer();
  // Pulls the ship towards the centre of `planet` (a gravity field's object).
  void PlanetGravityOn(GameObject* planet);
  void PlanetGravityOff();
  void BlastOff();
  void OnClickPlayTouchButton();
  void GuideTheTap();
  void FuelTimer();
  // Turns the ship model along its orbit, or towards `target` when not orbiting (may be null).
  void PlayerSkinRotation(GameObject* target);
  void ChangeSpaceShip(std::int32_t index);
  // The colour of a PlayerColorType value, alpha 1; pure green for unknown values.
  static glm::vec4 PlayerColor(std::int32_t playerColor);
  void SetPlayerColor(std::int32_t playerColor);
  void SetSingleBoostTime();
  void SetTheHelpingArrow();
  void EnableStartEffect();
  void DisableStartEffect();

  // --- contacts, combos, pickups ---
  // At a launch from a planet: true (and the combo grows) when it came within the window.
  bool HasBonusXp();
  void AddCombo();
  void BreakCombo();
  void XPCollect();
  void CoinCollect();

  // --- boost and end-of-level sequences ---
  void BoostModeOn();
  void BoostModeOff();
  void BoostPlayerAfterLevelWin();
  void RewardCollect(GameObject* contactObject);
  void GameOverOrShowAdsUI();
  void ResetPlayerAfterRevive();

  // --- helpers of our own ---
  Rigidbody* body() const;
  BoxCollider* boxCollider() const;
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  // The Planet of a volume: the nearest one on the object or its ancestors; null when none.
  static Planet* PlanetOf(GameObject* volume);
  // Rotation about +z by the signed angle from +y to `direction` (identity for a zero vector).
  static glm::quat RotationFromUp(const glm::vec3& direction);
  // Signed angle in degrees about +z from `from` to `to` (0 when either is zero).
  static float SignedAngleZ(const glm::vec3& from, const glm::vec3& to);
  // The orbit tangent in the direction of travel: the unit direction to the planet's centre
  // turned by +90 degrees when turning right, -90 otherwise.
  glm::vec3 OrbitTangent() const;

 private:
  void Crash(LossCause cause);
  void CaptureBy(GameObject* field);
  void BouncyContact(GameObject* volume);
  void PortalContact(GameObject* volume);
  void InfoContact(GameObject* volume);
  void RefillFuel();
  void LaunchTowards(GameObject* target, float speedFactor);
  // Deactivates the planet's meteor: once, or once per kind of meteor it has (`eachKind`).
  void RemoveMeteorOf(Planet* planet, bool eachKind);
  void BoostHopStart(const std::shared_ptr<std::int32_t>& index);
  void BoostHopEnd(const std::shared_ptr<std::int32_t>& index);
  void BoostLaunch();

  // Fixed steps since the last capture, and whether the field pulled in the last one.
  std::int32_t stepsSinceCapture_ = 0;
  bool pulledLastStep_ = false;
};

}  // namespace zv
