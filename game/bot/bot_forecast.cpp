#include "game/bot/bot_forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/det_math.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/level/planet.h"
#include "game/level/planet_assesory.h"
#include "game/level/play_level_manager.h"
#include "game/level/reward_zone.h"
#include "game/player/orbit_step.h"
#include "game/player/player_manager.h"

namespace zv {
namespace {

// A portal jump: two steps of 0.4 s of real time with the ship switched off.
constexpr float kPortalJumpSeconds = 0.8f;
// A reward-zone run: one 0.15 s move per point and back to the first.
constexpr float kRewardMoveSeconds = 0.15f;
// Legs followed at most (a portal into a bounce into a reward run is already rare).
constexpr int kMaxLegs = 4;
// A capture is seen at the first fixed step inside the field, and the flight carries the ship
// one more step in before the pull takes over: about one and a half steps of 0.02 s.
constexpr float kCaptureSlipSeconds = 0.03f;
// Bolts are looked at in points this far apart along their length.
constexpr float kBoltSampleSpacing = 0.1f;

glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.y};
}

glm::vec2 Unit(glm::vec2 v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec2(0.0f);
}

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// First time t >= 0 at which a point starting at `rel` (relative to a circle's centre) and
// moving at `w` reaches distance `radius`; -1 when it never does or starts inside.
float EntryTime(glm::vec2 rel, glm::vec2 w, float radius, bool* startsInside) {
  const float c = glm::dot(rel, rel) - radius * radius;
  *startsInside = c <= 0.0f;
  if (*startsInside) return -1.0f;
  const float a = glm::dot(w, w);
  const float b = glm::dot(rel, w);
  if (a <= 0.0f || b >= 0.0f) return -1.0f;
  const float disc = b * b - a * c;
  if (disc < 0.0f) return -1.0f;
  return (-b - std::sqrt(disc)) / a;
}

Collider::WorldShape ShapeOf(GameObject& object) {
  if (auto* sphere = object.GetComponent<SphereCollider>()) return sphere->ComputeWorldShape();
  if (auto* box = object.GetComponent<BoxCollider>()) return box->ComputeWorldShape();
  return {};
}

bool HasCollider(GameObject& object) {
  return object.GetComponent<SphereCollider>() || object.GetComponent<BoxCollider>();
}

}  // namespace

// ---- stock-taking -----------------------------------------------------------------------------

void BotForecast::Read(const PlayLevelManager& level, glm::vec2 shipHalfSize) {
  shipHalf_ = shipHalfSize;
  planets_.clear();
  volumes_.clear();
  stateOf_.clear();
  auto add = [this](const Planet* p, bool goal) {
    if (!p) return;
    PlanetState s;
    s.object = const_cast<GameObject*>(p->gameObject());
    s.planet = p;
    s.index = p->_index;
    s.goal = goal;
    s.centre = Flat(p->transform().position());
    s.active = p->gameObject()->activeInHierarchy();
    stateOf_[p] = static_cast<std::int32_t>(planets_.size());
    planets_.push_back(s);
  };
  for (const Ref<Planet>& ref : level.planetList) add(ref.get(), false);
  if (GameObject* goal = level.endingArea.get()) add(goal->GetComponent<Planet>(), true);
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(planets_.size()); ++i) {
    if (GameObject* o = planets_[static_cast<size_t>(i)].object.get();
        o && o->activeInHierarchy()) {
      Walk(*o, i, level);
    }
  }
}

void BotForecast::Walk(GameObject& object, std::int32_t planet, const PlayLevelManager& level) {
  for (Transform* child : object.transform().children()) {
    GameObject& o = *child->gameObject();
    if (!o.activeSelf()) continue;  // switched off for good: smashed, taken, cleared, run
    Walk(o, planet, level);
    if (!HasCollider(o)) continue;
    const std::string& tag = o.tag();
    Volume v;
    v.object = &o;
    v.planet = planet;
    if (tag == "GravityCollider") {
      v.kind = Kind::Field;
    } else if (tag == "Planet") {
      v.kind = Kind::Body;
    } else if (tag == "PlanetMeteor") {
      v.kind = o.GetComponent<BoxCollider>() ? Kind::Bolt : Kind::Rock;
      auto* root = o.GetComponentInParent<PlanetAssesory>();
      v.pivotObject = root ? root->gameObject() : &object;
    } else if (tag == "Coin" || tag == "Energy") {
      v.kind = Kind::Pickup;
      v.pinned = o.GetComponentInParent<RewardZone>() != nullptr;
    } else if (tag == "Portal") {
      v.kind = Kind::Portal;
      v.delay = kPortalJumpSeconds;
      const glm::vec3 here = o.transform().position();
      for (const Ref<GameObject>& other : level.portalSet) {
        GameObject* exit = other.get();
        if (!exit || exit->transform().position() == here) continue;
        v.link = exit;
        Transform* exitPlanet = exit->transform().parent();
        v.sendsTo = exitPlanet ? StateOf(PlayerManager::PlanetOf(exitPlanet->gameObject())) : -1;
      }
    } else if (tag == "BouncyPlanet") {
      v.kind = Kind::Bouncy;
      v.pinned = true;
      const Planet* owner = PlayerManager::PlanetOf(&o);
      const auto next = owner ? static_cast<size_t>(owner->_index) + 1 : level.planetList.size();
      v.sendsTo = next < level.planetList.size() ? StateOf(level.planetList[next].get()) : -1;
    } else if (tag == "RewardPoint") {
      v.kind = Kind::RewardPoint;
      v.pinned = true;
      auto* zone = o.GetComponentInParent<RewardZone>();
      Transform* zonePlanet = zone ? zone->transform().parent() : nullptr;
      v.sendsTo = zonePlanet ? StateOf(PlayerManager::PlanetOf(zonePlanet->gameObject())) : -1;
      v.link = o.transform().parent() ? o.transform().parent()->gameObject() : nullptr;
      const auto points = zone ? zone->rewardObjectList.size() : 0;
      v.delay = static_cast<float>(points + 1) * kRewardMoveSeconds;
    } else if (tag == "Info") {
      v.kind = Kind::Info;
      v.sendsTo = StateOf(PlayerManager::PlanetOf(&o));
    } else {
      continue;  // the power-up core and the ending area's core: reached through their field
    }
    volumes_.push_back(v);
  }
}

void BotForecast::Track(const PlayLevelManager& level, float frameSeconds, std::int64_t levelId) {
  if (levelId != trackedLevel_) {
    sways_.clear();
    trackedLevel_ = levelId;
  }
  for (std::int32_t i : level.movingPlanetIndexList) {
    if (i < 0 || static_cast<size_t>(i) >= level.planetList.size()) continue;
    const Planet* p = level.planetList[static_cast<size_t>(i)].get();
    if (!p) continue;
    const float x = p->transform().position().x;
    auto [it, fresh] = sways_.try_emplace(p);
    Sway& w = it->second;
    if (fresh) {
      w.start = w.lastX = x;
      continue;
    }
    const float dx = x - w.lastX;
    w.lastX = x;
    if (std::fabs(dx) < 1e-6f) continue;
    w.heading = dx > 0.0f ? 1.0f : -1.0f;
    if (w.speed == 0.0f && frameSeconds > 0.0f) {
      // The first move tells the side and the speed, which then never change.
      w.speed = std::fabs(dx) / frameSeconds;
      w.low = dx > 0.0f ? w.start : w.start - PlayLevelManager::kMovingSway;
      w.high = dx > 0.0f ? w.start + PlayLevelManager::kMovingSway : w.start;
    }
  }
}

void BotForecast::Refresh() {
  for (PlanetState& s : planets_) {
    GameObject* o = s.object.get();
    s.active = o && o->activeInHierarchy();
    if (!s.active) continue;
    s.centre = Flat(o->transform().position());
    s.velocity = glm::vec2(0.0f);
    if (const auto it = sways_.find(s.planet); it != sways_.end() && it->second.speed > 0.0f) {
      s.velocity = glm::vec2(it->second.heading * it->second.speed, 0.0f);
    }
    s.fieldRadius = s.planet->TriggerRadius();
    s.gravity = s.planet->planetData.gravity;
    s.spinSpeed = s.planet->planetData.spinSpeed;
  }
  for (Volume& v : volumes_) {
    GameObject* o = v.object.get();
    v.active = o && o->activeInHierarchy();
    if (!v.active) continue;
    const Collider::WorldShape shape = ShapeOf(*o);
    v.centre = Flat(shape.center);
    v.radius = shape.radius;
    if (v.kind != Kind::Rock && v.kind != Kind::Bolt) continue;
    GameObject* pivot = v.pivotObject.get();
    v.pivot = pivot ? Flat(pivot->transform().position()) : v.centre;
    const PlanetAssesory* turning = pivot ? pivot->GetComponent<PlanetAssesory>() : nullptr;
    v.turn = turning && turning->speed > 0.0f
                 ? turning->speed * static_cast<float>(turning->direction)
                 : 0.0f;
    const glm::vec2 out = v.centre - v.pivot;
    const float along = glm::length(out);
    v.angle = dm::Atan2(out.y, out.x);
    if (v.kind == Kind::Rock) {
      v.inner = along;
    } else {
      // The bolt's box runs along its local y axis.
      const float half = shape.halfExtents.y;
      v.inner = std::max(0.0f, along - half);
      v.outer = along + half;
      v.halfWidth = std::max(shape.halfExtents.x, shape.halfExtents.z);
    }
  }
}

std::int32_t BotForecast::StateOf(const Planet* planet) const {
  const auto it = stateOf_.find(planet);
  return it == stateOf_.end() ? -1 : it->second;
}

// ---- motion ----------------------------------------------------------------------------------

glm::vec2 BotForecast::PlanetCentreAt(std::int32_t state, float t) const {
  if (state < 0) return glm::vec2(0.0f);
  const PlanetState& s = planets_[static_cast<size_t>(state)];
  const auto it = sways_.find(s.planet);
  if (it == sways_.end() || it->second.speed <= 0.0f || t <= 0.0f) return s.centre;
  // Back and forth between the two ends at a steady speed.
  const Sway& w = it->second;
  const float span = w.high - w.low;
  if (span <= 0.0f) return s.centre;
  float u = std::clamp(s.centre.x - w.low, 0.0f, span);
  if (w.heading < 0.0f) u = 2.0f * span - u;  // on the way back
  u = std::fmod(u + w.speed * t, 2.0f * span);
  const float x = w.low + (u <= span ? u : 2.0f * span - u);
  return {x, s.centre.y};
}

glm::vec2 BotForecast::DriftAt(const Volume& v, float t) const {
  if (v.pinned || v.planet < 0) return glm::vec2(0.0f);
  return PlanetCentreAt(v.planet, t) - planets_[static_cast<size_t>(v.planet)].centre;
}

glm::vec2 BotForecast::CentreAt(const Volume& v, float t) const {
  const glm::vec2 drift = DriftAt(v, t);
  if (v.kind == Kind::Rock || v.kind == Kind::Bolt) return v.pivot + drift;
  return v.centre + drift;
}

float BotForecast::BoxDistance(glm::vec2 point, glm::vec2 p, float angle) const {
  const glm::vec2 d = point - p;
  const float c = dm::Cos(angle);
  const float sn = dm::Sin(angle);
  const glm::vec2 local(c * d.x + sn * d.y, -sn * d.x + c * d.y);
  return glm::length(glm::max(glm::abs(local) - shipHalf_, glm::vec2(0.0f)));
}

float BotForecast::Clearance(const Volume& v, glm::vec2 p, float angle, float t) const {
  const glm::vec2 c = CentreAt(v, t);
  switch (v.kind) {
    case Kind::Body:
      return BoxDistance(c, p, angle) - (v.radius + o_.hazardMargin);
    case Kind::Rock: {
      const float a = v.angle + glm::radians(v.turn) * t;
      const glm::vec2 rock = c + v.inner * glm::vec2(dm::Cos(a), dm::Sin(a));
      return BoxDistance(rock, p, angle) - (v.radius + o_.hazardMargin);
    }
    case Kind::Bolt: {
      const float a = v.angle + glm::radians(v.turn) * t;
      const glm::vec2 u(dm::Cos(a), dm::Sin(a));
      const float length = v.outer - v.inner;
      const int samples = 1 + static_cast<int>(std::ceil(length / kBoltSampleSpacing));
      float nearest = std::numeric_limits<float>::max();
      for (int i = 0; i <= samples; ++i) {
        const float along = v.inner + length * static_cast<float>(i) / static_cast<float>(samples);
        nearest = std::min(nearest, BoxDistance(c + along * u, p, angle));
      }
      return nearest - (v.halfWidth + o_.hazardMargin);
    }
    default:
      return 1.0f;
  }
}

float BotForecast::FirstTurningHit(glm::vec2 from, glm::vec2 velocity, float angle, float legStart,
                                   float t0, float t1) const {
  if (t1 < t0) return -1.0f;
  float first = -1.0f;
  const float keep = glm::length(shipHalf_) + o_.hazardMargin;
  for (const Volume& v : volumes_) {
    if (!v.active || (v.kind != Kind::Rock && v.kind != Kind::Bolt)) continue;
    // Skip hazards the path never comes near: the closest approach to the pivot.
    const glm::vec2 pivot = CentreAt(v, legStart);
    const float reach =
        (v.kind == Kind::Rock ? v.inner + v.radius : v.outer + v.halfWidth) + keep +
        glm::length(planets_[static_cast<size_t>(v.planet)].velocity) * (t1 + legStart);
    const float speed2 = glm::dot(velocity, velocity);
    float s = speed2 > 0.0f ? glm::dot(pivot - from, velocity) / speed2 : t0;
    s = std::clamp(s, t0, t1);
    if (glm::length(from + velocity * s - pivot) > reach) continue;
    const float end = first >= 0.0f ? std::min(first, t1) : t1;
    for (float t = t0; t <= end; t += o_.hazardStep) {
      if (Clearance(v, from + velocity * t, angle, legStart + t) < 0.0f) {
        first = t;
        break;
      }
    }
  }
  return first;
}

float BotForecast::SafeOrbitSeconds(const Planet* planet, glm::vec2 ship, float shipAngle,
                                    bool clockwise, float startSeconds, float horizon) const {
  const std::int32_t s = StateOf(planet);
  if (s < 0) return horizon;
  const PlanetState& p = planets_[static_cast<size_t>(s)];
  const glm::vec2 c0 = PlanetCentreAt(s, startSeconds);
  const glm::vec2 rel = ship - c0;
  const float r0 = glm::length(rel);
  const float theta0 = dm::Atan2(rel.y, rel.x);
  // The field turns once per kSecondsPerTurn / spin speed; the pull shrinks the radius by the
  // factor e^(-pull t), the closed form of the flight's stepped pull (an approximation that
  // needs no stepping: the forecast runs it for every candidate launch).
  const float omega = OrbitTurnRate(p.spinSpeed, clockwise, Planet::kSecondsPerTurn);
  const float pull = OrbitPullFactor(p.gravity);
  std::vector<const Volume*> near;
  for (const Volume& v : volumes_) {
    if (!v.active) continue;
    if (v.kind != Kind::Body && v.kind != Kind::Rock && v.kind != Kind::Bolt) continue;
    const float extent =
        v.kind == Kind::Body ? v.radius : (v.kind == Kind::Rock ? v.inner + v.radius : v.outer);
    if (glm::length(CentreAt(v, startSeconds) - c0) > r0 + extent + glm::length(shipHalf_) + 1.0f) {
      continue;
    }
    near.push_back(&v);
  }
  if (near.empty()) return horizon;
  for (float t = 0.0f; t <= horizon; t += o_.orbitStep) {
    const float a = theta0 + omega * t;
    const glm::vec2 radial(dm::Cos(a), dm::Sin(a));
    const glm::vec2 centre = PlanetCentreAt(s, startSeconds + t);
    // The ship hangs from the field and turns with it.
    const float turned = shipAngle + omega * t;
    // Where a capture leaves the ship is known to a step of flight: look a little further out
    // as well.
    for (float slack : {0.0f, o_.radialSlack}) {
      const glm::vec2 at = centre + OrbitRadiusAfter(r0 + slack, pull, t) * radial;
      for (const Volume* v : near) {
        if (Clearance(*v, at, turned, startSeconds + t) < 0.0f) return t;
      }
    }
  }
  return horizon;
}

float BotForecast::Entry(const Volume& v, glm::vec2 from, glm::vec2 velocity, float legStart,
                         float radius, float* miss) const {
  // The volume's planet may sway: solve against where it stands at the time found, twice.
  bool inside = false;
  glm::vec2 centre = CentreAt(v, legStart);
  float t = EntryTime(from - centre, velocity, radius, &inside);
  if (inside) return -1.0f;  // no entering what the ship is already in
  for (int pass = 0; pass < 2 && t >= 0.0f && !v.pinned; ++pass) {
    centre = CentreAt(v, legStart + t);
    t = EntryTime(from - centre, velocity, radius, &inside);
  }
  if (t < 0.0f) return -1.0f;
  const float speed2 = glm::dot(velocity, velocity);
  *miss = speed2 > 0.0f ? std::fabs(Cross(from - centre, velocity)) / std::sqrt(speed2) : 0.0f;
  return t;
}

float BotForecast::FirstWindow(const Result& capture, const Launch& launch, float horizon,
                               float minDepth, float nextSafety) const {
  const std::int32_t s = StateOf(capture.target);
  if (capture.outcome != Outcome::Capture || s < 0) return -1.0f;
  const PlanetState& p = planets_[static_cast<size_t>(s)];
  const float hazard = SafeOrbitSeconds(capture.target, capture.entry, capture.shipAngle,
                                        capture.clockwise, capture.seconds, horizon);
  Launch there = launch;
  there.from = capture.entry;
  there.startSeconds = capture.seconds;
  there.shipAngle = capture.shipAngle;
  there.leaving = capture.target;
  there.canPortal = true;  // every capture allows the next portal
  there.fuel = launch.fuelFull;
  // After a portal, bounce or reward run the arrival is known less well.
  const float slack = o_.windowSlack + (capture.redirects > 0 ? o_.redirectSlack : 0.0f);
  for (float t = o_.windowStep; t + slack < hazard; t += o_.windowStep) {
    const Launch next = OrbitLaunchAt(there, capture.clockwise, t);
    const Result r = Flight(next, nextSafety);
    if (r.outcome == Outcome::Capture && (r.goal || r.targetIndex > p.index) &&
        r.depth >= minDepth && r.safeSeconds >= nextSafety && !r.uncertain) {
      return t;
    }
  }
  return -1.0f;
}

BotForecast::Launch BotForecast::OrbitLaunchAt(const Launch& now, bool clockwise, float t) const {
  Launch later = now;
  const std::int32_t s = StateOf(now.leaving);
  if (s < 0) return later;
  const PlanetState& p = planets_[static_cast<size_t>(s)];
  const glm::vec2 rel = now.from - PlanetCentreAt(s, now.startSeconds);
  const float r0 = glm::length(rel);
  const float theta0 = dm::Atan2(rel.y, rel.x);
  const float omega = OrbitTurnRate(p.spinSpeed, clockwise, Planet::kSecondsPerTurn);
  const float pull = OrbitPullFactor(p.gravity);
  const float a = theta0 + omega * t;
  const glm::vec2 radial(dm::Cos(a), dm::Sin(a));
  later.from = PlanetCentreAt(s, now.startSeconds + t) + OrbitRadiusAfter(r0, pull, t) * radial;
  // Along the orbit: the radial direction turned a quarter, the way the field spins.
  later.direction = clockwise ? glm::vec2(radial.y, -radial.x) : glm::vec2(-radial.y, radial.x);
  later.startSeconds = now.startSeconds + t;
  later.shipAngle = now.shipAngle + omega * t;
  return later;
}

// ---- a launch, leg by leg --------------------------------------------------------------------

BotForecast::Result BotForecast::Flight(const Launch& launch, float captureHorizon,
                                        std::vector<glm::vec2>* path) const {
  Result result;
  glm::vec2 from = launch.from;
  if (path) path->push_back(from);
  glm::vec2 dir = Unit(launch.direction);
  float speed = launch.speed;
  float legStart = launch.startSeconds;
  float fuelEnd = launch.startSeconds + launch.fuel;  // when the fuel runs out, from now
  std::int32_t leaving = StateOf(launch.leaving);
  bool canPortal = launch.canPortal;
  const float angle = launch.shipAngle;  // a flying ship does not turn
  const float bodyKeep = glm::length(shipHalf_) + o_.hazardMargin;
  const GameObject* runZone = nullptr;  // reward points already run through
  std::vector<const Volume*> used;      // info items taken on the way

  for (int leg = 0; leg < kMaxLegs; ++leg) {
    const glm::vec2 velocity = dir * speed;
    std::vector<Event> events;
    for (const Volume& v : volumes_) {
      if (!v.active || v.kind == Kind::Rock || v.kind == Kind::Bolt) continue;
      if (v.kind == Kind::Field &&
          (v.planet == leaving || !planets_[static_cast<size_t>(v.planet)].active)) {
        continue;
      }
      if (v.kind == Kind::Portal && (!canPortal || !v.link)) continue;
      if (v.kind == Kind::RewardPoint && (!launch.rewardZoneActive || v.link.get() == runZone)) {
        continue;
      }
      if (std::find(used.begin(), used.end(), &v) != used.end()) continue;
      if (v.kind == Kind::Body) {
        float miss = 0.0f;
        const float t = Entry(v, from, velocity, legStart, v.radius + bodyKeep, &miss);
        if (t >= 0.0f) events.push_back({t, &v, false});
        continue;
      }
      const float radius = v.radius + o_.shipRadius;
      float miss = 0.0f;
      float t = Entry(v, from, velocity, legStart, radius + o_.graze, &miss);
      if (t < 0.0f) continue;
      // Near the edge a path may or may not touch: too close to call.
      if (v.kind != Kind::Pickup && miss > radius - o_.graze) {
        events.push_back({t, &v, true});
        continue;
      }
      t = Entry(v, from, velocity, legStart, radius, &miss);
      if (t >= 0.0f) events.push_back({t, &v, false});
    }
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.t < b.t; });

    float checked = 0.0f;  // turning hazards are checked up to here
    bool redirected = false;
    for (const Event& e : events) {
      if (legStart + e.t > fuelEnd) break;
      const float hit = FirstTurningHit(from, velocity, angle, legStart, checked, e.t);
      if (hit >= 0.0f) {
        result.outcome = Outcome::Crash;
        result.seconds = legStart + hit;
        if (path) path->push_back(from + velocity * hit);
        return result;
      }
      checked = e.t;
      if (e.graze) {
        result.uncertain = true;
        continue;
      }
      const Volume& v = *e.volume;
      const glm::vec2 at = from + velocity * e.t;
      const float now = legStart + e.t;
      switch (v.kind) {
        case Kind::Pickup:
          fuelEnd = now + launch.fuelFull;  // every contact tops the fuel up
          continue;
        case Kind::Body:
          result.outcome = Outcome::Crash;
          result.seconds = now;
          if (path) path->push_back(at);
          return result;
        case Kind::Field: {
          const PlanetState& target = planets_[static_cast<size_t>(v.planet)];
          result.outcome = Outcome::Capture;
          result.target = target.planet;
          result.targetIndex = target.index;
          result.goal = target.goal;
          // Depth: how far inside the edge the straight path would pass the field's centre.
          const glm::vec2 rel = from - CentreAt(v, now);
          result.depth = v.radius + o_.shipRadius - std::fabs(Cross(rel, dir));
          // The field spins the way the ship moves about it (clockwise when its centre lies to
          // the right of the flight), from where the last step of flight left the ship.
          result.clockwise = Cross(CentreAt(v, now) - at, velocity) > 0.0f;
          result.seconds = now + kCaptureSlipSeconds;
          result.entry = at + velocity * kCaptureSlipSeconds;
          if (path) path->push_back(result.entry);
          result.shipAngle = angle;
          result.safeSeconds =
              target.goal ? captureHorizon
                          : SafeOrbitSeconds(target.planet, result.entry, angle, result.clockwise,
                                             result.seconds, captureHorizon);
          return result;
        }
        default:
          break;
      }
      // A redirect: the ship goes on from somewhere else, towards a planet, with fuel refilled.
      if (v.sendsTo < 0) continue;  // sends nowhere: the contact only refilled the fuel
      result.redirects += 1;
      glm::vec2 next = at;
      float start = now;
      float nextSpeed = launch.bounceSpeed;
      if (v.kind == Kind::Portal) {
        next = Flat(v.link->transform().position());
        start = now + v.delay;
        nextSpeed = launch.guidedSpeed;
        canPortal = false;
      } else if (v.kind == Kind::RewardPoint) {
        next = v.centre;
        start = now + v.delay;
        nextSpeed = launch.guidedSpeed;
        runZone = v.link.get();
      } else if (v.kind == Kind::Info) {
        used.push_back(&v);
      }
      if (path) {
        path->push_back(at);
        if (next != at) path->push_back(next);
      }
      from = next;
      dir = Unit(PlanetCentreAt(v.sendsTo, start) - next);
      speed = nextSpeed;
      legStart = start;
      fuelEnd = start + launch.fuelFull;
      leaving = -1;
      redirected = true;
      break;
    }
    if (redirected) continue;
    // Nothing caught the ship before the fuel ran out, unless a hazard got it first.
    const float hit = FirstTurningHit(from, velocity, angle, legStart, checked,
                                      std::max(0.0f, fuelEnd - legStart));
    result.outcome = hit >= 0.0f ? Outcome::Crash : Outcome::OutOfFuel;
    result.seconds = hit >= 0.0f ? legStart + hit : fuelEnd;
    if (path) path->push_back(from + velocity * (result.seconds - legStart));
    return result;
  }
  result.outcome = Outcome::OutOfFuel;
  return result;
}

}  // namespace zv
