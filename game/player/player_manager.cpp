// PlayerManager: level-start reset, enabling and disabling the ship, ship models, colours and
// the small helpers the flight, contact and boost files share.
#include "game/player/player_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/det_math.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/tween/element_animation.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_links.h"
#include "game/tasks/task_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {
namespace {

// The colours of the five PlayerColorType values, as HTML colours.
constexpr const char* kRedHtml = "#FD4B3B";
constexpr const char* kBlueHtml = "#4E49F6";
constexpr const char* kYellowHtml = "#9DB503";
constexpr const char* kWhiteHtml = "#D3D4D3";
// Alpha of the tinted particles and of the tinted flashes.
constexpr float kParticleAlpha = 0.3f;
constexpr float kFlashAlpha = 0.2f;
// The ending-area particles fade in over the first 15 % of their life.
constexpr float kEndingFadeInTime = 0.15f;
// Boost hops last 0.25 s less one hundredth per planet of power, never below 0.1 s.
constexpr float kBoostTimeBase = 0.25f;
constexpr float kBoostTimePerPower = 0.01f;
constexpr float kBoostTimeFloor = 0.1f;

// "#RRGGBB" to a colour with alpha 1; false for anything else.
bool ParseHtmlColor(const char* text, glm::vec4& out) {
  // Only a leading '#' is accepted, so a null pointer or a bare "FD4B3B" fails before any digit is
  // read. `out` is written on success alone; a caller keeps its old colour on every failure.
  if (!text || text[0] != '#') return false;
  unsigned value = 0;
  int digits = 0;
  for (const char* p = text + 1; *p; ++p, ++digits) {
    const char c = *p;
    unsigned d;
    if (c >= '0' && c <= '9')
      d = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
    // Each digit moves the earlier ones up four bits. "#FD4B3B" ends as 0xFD4B3B, which the shifts
    // below split into 253, 75 and 59, or about 0.99, 0.29 and 0.23 after the division by 255.
    value = value * 16 + d;
  }
  // The length is checked only here, after the loop: a short form such as "#FFF" has valid digits
  // but counts 3 and is refused. An overlong text may wrap `value`, which does no harm because it
  // is refused too.
  if (digits != 6) return false;
  out = glm::vec4(static_cast<float>((value >> 16) & 0xFF) / 255.0f,
                  static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(value & 0xFF) / 255.0f, 1.0f);
  return true;
}

// An empty reference is skipped silently, so callers can pass scene references without testing
// them first.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.get()) go->SetActive(active);
}

}  // namespace

// ---- engine steps ---------------------------------------------------------------------------

void PlayerManager::Start() {
  // ResetPlayer brings the ship back to this point, and FuelTimer uses its height to tell a fall
  // from an empty tank while no planet has been captured yet.
  startPosition = transform().position();
}

// ---- reset, enable, disable -----------------------------------------------------------------

void PlayerManager::ResetPlayer(bool win) {
  // The ship is chosen first because the record's fuel percentage and power depend on it:
  // EnablePlayer and SetSingleBoostTime further down must read the record with the final ship
  // index.
  ChangeSpaceShip(playerStatus->currentSpaceShipIndex);
  SetPlayerColor(static_cast<std::int32_t>(playerStatus->playerColorType));

  SetVelocity(glm::vec3(0.0f));
  transform().SetPosition(startPosition);
  fuelTimeLeft = fuelTime;

  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The model has a rotation of its own, since PlayerSkinRotation turns the model and not the
  // ship. Resetting the ship alone would leave the model facing its last heading.
  if (GameObject* skin = currentPlayerSkin.get()) {
    skin->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    skin->SetActive(true);
  }
  // Undoes the larger scale the dot has while boosting or flying out of a won level.
  if (GameObject* glow = glowLightDot.get()) glow->transform().SetLocalScale(glm::vec3(1.0f));

  EnablePlayer();
  // After a win the run's XP and diamonds carry on into the next level.
  if (!win) {
    playerStatus->currentXP = 0;
    playerStatus->currentCoins = 0;
  }
  // Recomputed at each level start, as the power in the record may have changed since the last
  // one.
  SetSingleBoostTime();
  rewardZoneActive = true;
  bonusXPTimer = 0.0f;
  SetTheHelpingArrow();
  EnableStartEffect();

  // Without a task manager or its counters there is nothing to count, so the go-back state
  // (`tempIndex`, `continueCount`) is rearmed only together with them.
  if (TaskTargetData* counters = player_links::TargetData()) {
    counters->Reset();
    TaskManager::instance()->ResetCurrentCount();
    TaskManager::instance()->StartLevelClock();  // task counter `time`
    tempIndex = 0;
    continueCount = true;
  }
}

// Gives a full tank whose size is worked out afresh from the record: a bonus of 20 percent makes
// 1.25 * 1.2 = 1.5 seconds. Velocity and orbit state are left as they are, so this does not undo
// everything DisablePlayer does.
void PlayerManager::EnablePlayer() {
  // Every upgrade and the ship's own bonus lengthen the fuel by a percentage.
  fuelTime = fuelTimeLeft = baseFuelTime * (1.0f + playerStatus->FuelAddPercentage() * 0.01f);
  if (BoxCollider* box = boxCollider()) box->SetEnabled(true);
  SetActive(goldenTrail, true);
  SetActive(playerElements, true);
}

void PlayerManager::DisablePlayer() {
  // Leaving the orbit comes with stopping the ship: while `inGravityEffect` stayed set,
  // OnTriggerStay or FixedUpdate could give it a pull velocity again on a later step. It also
  // detaches the ship from the planet carrying it.
  PlanetGravityOff();
  SetVelocity(glm::vec3(0.0f));
  if (BoxCollider* box = boxCollider()) box->SetEnabled(false);
  SetActive(goldenTrail, false);
  SetActive(playerElements, false);
  // The combo count itself survives; only its caption goes.
  UIManager::instance()->HideComboText();
}

// ---- ship models and colours ----------------------------------------------------------------

void PlayerManager::ChangeSpaceShip(std::int32_t index) {
  // The whole list is visited so that the previous model is switched off as the new one comes on.
  // An index outside the list switches every model off and leaves the record's index unchanged.
  for (size_t i = 0; i < spaceShipList.size(); ++i) {
    GameObject* model = spaceShipList[i].get();
    if (!model) continue;
    // Compared as signed 64-bit values, so a negative index matches no slot instead of wrapping to
    // a huge one.
    if (static_cast<std::int64_t>(i) == index) {
      model->SetActive(true);
      playerStatus->currentSpaceShipIndex = index;
    } else {
      model->SetActive(false);
    }
  }
}

// The number comes straight from the caller and need not be a valid PlayerColorType. A value that
// matches no case leaves `html` null and ends as green.
glm::vec4 PlayerManager::PlayerColor(std::int32_t playerColor) {
  const glm::vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
  const char* html = nullptr;
  switch (static_cast<PlayerColorType>(playerColor)) {
    case PlayerColorType::Green:
      return green;
    case PlayerColorType::Red:
      html = kRedHtml;
      break;
    case PlayerColorType::Blue:
      html = kBlueHtml;
      break;
    case PlayerColorType::Yellow:
      html = kYellowHtml;
      break;
    case PlayerColorType::White:
      html = kWhiteHtml;
      break;
  }
  glm::vec4 c = green;
  if (html && !ParseHtmlColor(html, c)) c = green;
  return c;
}

void PlayerManager::SetPlayerColor(std::int32_t playerColor) {
  const glm::vec4 c = PlayerColor(playerColor);
  const glm::vec4 particle(c.x, c.y, c.z, kParticleAlpha);
  for (const Ref<ParticleSystem>& ps : colorParticleList) {
    if (ParticleSystem* p = ps.get()) p->main.startColor = particle;
  }
  for (const Ref<ParticleSystem>& ps : colorParticleListOnEndingArea) {
    ParticleSystem* p = ps.get();
    if (!p) continue;
    p->main.startColor = particle;
    // In the keys below each value comes before its time, which runs from 0 to 1 over a particle's
    // life. A particle living 2 seconds is fully opaque at 0.3 seconds and gone at 2.
    p->colorOverLifetime.enabled = true;
    // The ship's colour fading to white, appearing quickly and dying out.
    p->colorOverLifetime.color.SetKeys({{glm::vec3(c.x, c.y, c.z), 0.0f}, {glm::vec3(1.0f), 1.0f}},
                                       {{0.0f, 0.0f}, {1.0f, kEndingFadeInTime}, {0.0f, 1.0f}});
  }
  const glm::vec4 flash(c.x, c.y, c.z, kFlashAlpha);
  for (const Ref<MeshRenderer>* r : {&colorFlash, &colorFlashOfEndingArea}) {
    if (MeshRenderer* mr = r->get()) mr->material().SetColor(Material::kTintColor, flash);
  }
}

void PlayerManager::SetSingleBoostTime() {
  // Power 5 gives 0.25 - 0.05 = 0.2 seconds. From power 15 on the floor of 0.1 holds; without it
  // the time would reach zero at power 25.
  const float t = kBoostTimeBase - static_cast<float>(BoostCount()) * kBoostTimePerPower;
  singleBoostTime = std::max(t, kBoostTimeFloor);
}

void PlayerManager::SetTheHelpingArrow() {
  // Called on every reset, so it also hides the arrow once the player reaches level 4.
  SetActive(directionArrow, PlayLevelManager::instance()->currentLevel < kHelpingArrowLastLevel);
}

void PlayerManager::EnableStartEffect() {
  if (GameObject* skin = currentPlayerSkin.get()) {
    if (auto* anim = skin->GetComponent<ElementAnimation>()) anim->Restart();
  }
  SetActive(startParticleAfterSpaceShip, true);
}

// Counterpart of EnableStartEffect. BlastOff calls it on the first press of a level, so the
// waiting animation and particles end as the ship leaves.
void PlayerManager::DisableStartEffect() {
  if (GameObject* skin = currentPlayerSkin.get()) {
    if (auto* anim = skin->GetComponent<ElementAnimation>()) anim->Rewind();
  }
  SetActive(startParticleAfterSpaceShip, false);
}

// ---- helpers --------------------------------------------------------------------------------

Rigidbody* PlayerManager::body() const {
  // Looked up on each call and null when the object has no Rigidbody; velocity() then reads zero
  // and SetVelocity does nothing.
  return gameObject()->GetComponent<Rigidbody>();
}

BoxCollider* PlayerManager::boxCollider() const {
  return gameObject()->GetComponent<BoxCollider>();
}

glm::vec3 PlayerManager::velocity() const {
  const Rigidbody* rb = body();
  return rb ? rb->velocity : glm::vec3(0.0f);
}

void PlayerManager::SetVelocity(const glm::vec3& v) {
  if (Rigidbody* rb = body()) rb->velocity = v;
}

Planet* PlayerManager::PlanetOf(GameObject* volume) {
  return volume ? volume->GetComponentInParent<Planet>() : nullptr;
}

float PlayerManager::SignedAngleZ(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec2 a(from.x, from.y), b(to.x, to.y);
  // A zero vector has no direction. Returning 0 here is what makes RotationFromUp give the
  // identity for a ship at rest.
  if (glm::dot(a, a) <= 0.0f || glm::dot(b, b) <= 0.0f) return 0.0f;
  // Cross and dot product share the same length factor, so the inputs need not be normalised. From
  // (0, 1) to (1, 0) the cross is -1 and the dot 0, giving -90 degrees, a clockwise turn.
  const float cross = a.x * b.y - a.y * b.x;
  return glm::degrees(dm::Atan2(cross, glm::dot(a, b)));
}

glm::quat PlayerManager::RotationFromUp(const glm::vec3& direction) {
  // Measured from +y because an unrotated ship model points up. The z part of `direction` is
  // ignored, which keeps the turn within the x-y plane.
  const float degrees = SignedAngleZ(glm::vec3(0.0f, 1.0f, 0.0f), direction);
  return dm::AngleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace zv
