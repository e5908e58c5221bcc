/*
 * Turns the current level into labelled circles, lines and rectangles in world units, and those
 * into JSON. SceneOverlaySource gathers the level, the camera and, if asked, the bot's forecast;
 * BuildLevelOverlay then walks the planets and the ending area and lets one helper per layer
 * append its shapes. ParseOverlayList and OverlaySetText go between layer names and the set that
 * chooses the layers. The shapes are values worked out at the call, so they must be built again
 * once things have moved.
 */
#include "game/debug/level_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/bot/bot.h"
#include "game/level/bouncy_planet.h"
#include "game/level/planet.h"
#include "game/level/planet_assesory.h"
#include "game/level/play_level_manager.h"
#include "game/level/reward_zone.h"
#include "game/player/camera_movement.h"
#include "game/player/orbit_step.h"

namespace zv {
namespace {

// A name's position must equal the number of its OverlayLayer value: OverlayLayerName indexes the
// table with the enum, and ParseOverlayList turns a found position back into the enum.
constexpr std::array<std::string_view, kOverlayLayerCount> kLayerNames = {
    "triggers", "orbits", "zones", "forecast", "deadzone"};
// Points along one turn of an orbit: a smooth curve at any zoom the view has.
constexpr int kOrbitPoints = 72;
// The rectangle given to a feature that has no trigger to measure, half a side, world units.
constexpr float kBareHalfSide = 0.25f;

glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.y};
}

std::string Fixed(float v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
  return buf;
}

// The world box of every trigger that takes part now under `object` (itself included).
struct Box {
  // Starts inside out, min above max, so the first Add replaces both corners and empty() can tell
  // that nothing was added.
  glm::vec2 min{std::numeric_limits<float>::max()};
  glm::vec2 max{-std::numeric_limits<float>::max()};
  bool empty() const { return min.x > max.x; }
  void Add(glm::vec2 lo, glm::vec2 hi) {
    min = glm::min(min, lo);
    max = glm::max(max, hi);
  }
};

Box TriggerBox(GameObject& object) {
  Box box;
  for (Collider* c : object.GetComponentsInChildren<Collider>()) {
    if (!c->isParticipating()) continue;
    const Collider::WorldShape s = c->ComputeWorldShape();
    box.Add(Flat(s.aabbMin), Flat(s.aabbMax));
  }
  // With no participating collider the feature still gets a small square round its position: at
  // (3, 2) it runs from (2.75, 1.75) to (3.25, 2.25).
  if (box.empty()) {
    const glm::vec2 at = Flat(object.transform().position());
    box.Add(at - glm::vec2(kBareHalfSide), at + glm::vec2(kBareHalfSide));
  }
  return box;
}

void AddRect(LevelOverlay& out, const Box& box, std::string label) {
  out.rects.push_back({OverlayLayer::Zones, box.min, box.max, std::move(label)});
}

// The planets of the chain, then the ending area (which carries a Planet too).
std::vector<Planet*> LevelPlanets(const PlayLevelManager& level) {
  std::vector<Planet*> out;
  for (const Ref<Planet>& p : level.planetList) {
    // Empty references and inactive planets are passed over, so a place in the result need not
    // match the place in planetList; labels use _index instead.
    if (Planet* planet = p.get(); planet && planet->gameObject()->activeInHierarchy()) {
      out.push_back(planet);
    }
  }
  if (GameObject* area = level.endingArea.get(); area && area->activeInHierarchy()) {
    if (Planet* planet = area->GetComponent<Planet>()) out.push_back(planet);
  }
  return out;
}

bool IsEndingArea(const PlayLevelManager& level, const Planet& p) {
  return level.endingArea.get() == p.gameObject();
}

std::string PlanetName(const PlayLevelManager& level, const Planet& p) {
  return IsEndingArea(level, p) ? std::string("ending area") : std::to_string(p._index);
}

// What a trigger is, by the tag the contact code reads.
std::string TriggerLabel(const GameObject& o, const std::string& planet) {
  // Only field and body labels carry the planet's name. A tag not listed here is shown as it
  // stands, and an untagged object by its own name.
  const std::string& tag = o.tag();
  if (tag == "GravityCollider") return "field " + planet;
  if (tag == "Planet" || tag == "PowerUp" || tag == "EndingArea") return "body " + planet;
  if (tag == "PlanetMeteor") return "meteor";
  if (tag == "Coin" || tag == "Energy") return "pickup";
  if (tag == "RewardPoint") return "reward point";
  if (tag == "BouncyPlanet") return "bouncy";
  if (tag == "Portal") return "portal";
  if (tag == "Info") return "info item";
  return tag.empty() ? o.name() : tag;
}

void AddTriggers(LevelOverlay& out, const PlayLevelManager& level, Planet& p) {
  const std::string planet = PlanetName(level, p);
  for (Collider* c : p.gameObject()->GetComponentsInChildren<Collider>()) {
    if (!c->isParticipating()) continue;
    const Collider::WorldShape s = c->ComputeWorldShape();
    std::string label = TriggerLabel(*c->gameObject(), planet);
    if (s.kind == Collider::WorldShape::Kind::Sphere) {
      out.circles.push_back({OverlayLayer::Triggers, Flat(s.center), s.radius, std::move(label)});
      continue;
    }
    // A box as its outline, turned as it stands.
    const glm::vec2 c0 = Flat(s.center);
    // Each half axis is a turned direction scaled by its half extent. The corners then go round in
    // order, so the closed outline does not cross itself: half extents 2 and 1, unturned, give
    // (-2, -1), (2, -1), (2, 1), (-2, 1) about the centre.
    const glm::vec2 ax = Flat(s.axes[0]) * s.halfExtents.x;
    const glm::vec2 ay = Flat(s.axes[1]) * s.halfExtents.y;
    out.lines.push_back({OverlayLayer::Triggers,
                         {c0 - ax - ay, c0 + ax - ay, c0 + ax + ay, c0 - ax + ay},
                         true,
                         std::move(label)});
  }
}

void AddOrbit(LevelOverlay& out, const PlayLevelManager& level, const Planet& p) {
  const SphereCollider* field = p.inGravityCollider.get();
  if (!field || !field->isParticipating()) return;
  const Collider::WorldShape s = field->ComputeWorldShape();
  const float spin = p.planetData.spinSpeed;
  const float pull = OrbitPullFactor(p.planetData.gravity);
  // A field that does not spin holds the ship where it was caught: one point, no orbit.
  if (!(spin > 0.0f) || !(s.radius > 0.0f)) return;
  const float turnSeconds = Planet::kSecondsPerTurn / spin;
  const float rate = OrbitTurnRate(spin, false, Planet::kSecondsPerTurn);
  OverlayPolyline line;
  line.layer = OverlayLayer::Orbits;
  const glm::vec2 centre = Flat(s.center);
  // The end is included, so 73 points cover the whole turn, with point 36 at half of turnSeconds.
  // Each point takes the radius for its own time, so the curve need not end where it began.
  for (int i = 0; i <= kOrbitPoints; ++i) {
    const float t = turnSeconds * static_cast<float>(i) / kOrbitPoints;
    const float r = OrbitRadiusAfter(s.radius, pull, t);
    // From the bottom of the field, so its label stays clear of the field's own at the top.
    const float a = rate * t - glm::half_pi<float>();
    line.points.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  line.label = PlanetName(level, p) + ": " + Fixed(turnSeconds, 2) + " s/turn, g " +
               Fixed(p.planetData.gravity, 2);
  out.lines.push_back(std::move(line));
}

void AddZones(LevelOverlay& out, const PlayLevelManager& level, Planet& p) {
  GameObject& planet = *p.gameObject();
  if (p.isPowerUp && p.inGravityCollider) {
    AddRect(out, TriggerBox(*p.inGravityCollider->gameObject()), "power-up");
  }
  const bool moving =
      std::find(level.movingPlanetIndexList.begin(), level.movingPlanetIndexList.end(), p._index) !=
      level.movingPlanetIndexList.end();
  if (moving && !IsEndingArea(level, p)) {
    // It sways up to kMovingSway to one side of where it was put; the box covers either side.
    Box box;
    const glm::vec2 at = Flat(planet.transform().position());
    // Only the width grows by the sway; the height stays at the trigger radius. A radius of 2 with
    // a sway of 1 would give a box 6 wide and 4 high.
    const float r = p.TriggerRadius() + PlayLevelManager::kMovingSway;
    box.Add(at - glm::vec2(r, p.TriggerRadius()), at + glm::vec2(r, p.TriggerRadius()));
    AddRect(out, box, "moving");
  }
  if (GameObject* coin = p.coin.get(); coin && coin->activeInHierarchy()) {
    AddRect(out, TriggerBox(*coin), "diamond");
  }
  // Only direct children are looked at, and the first test that matches names the child, so each
  // gives at most one rectangle. Every accessory type but MovingMeteror is labelled as lightning.
  for (Transform* child : planet.transform().children()) {
    GameObject& o = *child->gameObject();
    if (!o.activeInHierarchy()) continue;
    if (PlanetAssesory* m = o.GetComponent<PlanetAssesory>()) {
      if (m->assesoryType == AssesoryType::MovingMeteror) {
        // A meteor circles its planet: the box holds its whole round.
        const glm::vec2 pivot = Flat(o.transform().position());
        const Box rock = TriggerBox(o);
        // Takes the larger distance from the pivot on each axis, then the length of that pair, so
        // the rock stays inside the box at any angle. A rock from (1, -1) to (3, 1) relative to
        // the pivot gives (3, 1), a reach of about 3.16.
        const float reach =
            glm::length(glm::max(glm::abs(rock.min - pivot), glm::abs(rock.max - pivot)));
        Box box;
        box.Add(pivot - glm::vec2(reach), pivot + glm::vec2(reach));
        AddRect(out, box, "meteor");
      } else {
        AddRect(out, TriggerBox(o), "lightning");
      }
    } else if (o.GetComponent<BouncyPlanet>()) {
      AddRect(out, TriggerBox(o), "bouncy");
    } else if (o.GetComponent<RewardZone>()) {
      AddRect(out, TriggerBox(o), "reward zone");
    } else if (o.CompareTag("Portal")) {
      AddRect(out, TriggerBox(o), "portal");
    } else if (o.CompareTag("Info")) {
      AddRect(out, TriggerBox(o), "info item");
    }
  }
}

void AddDeadZone(LevelOverlay& out, const CameraMovement& camera) {
  // The offsets count from the camera's position, so the rectangle moves with it: a camera at (0,
  // 10) with minimum offsets (-1, -2) puts the lower corner at (-1, 8).
  const glm::vec2 at = Flat(camera.transform().position());
  out.rects.push_back({OverlayLayer::DeadZone, at + glm::vec2(camera.offsetMinX, camera.offsetMinY),
                       at + glm::vec2(camera.offsetMaxX, camera.offsetMaxY), "dead zone"});
}

std::string ForecastLabel(const BotForecast::Result& r) {
  std::string what;
  switch (r.outcome) {
    case BotForecast::Outcome::Capture:
      what = r.goal ? "capture: ending area" : "capture: planet " + std::to_string(r.targetIndex);
      break;
    case BotForecast::Outcome::Crash:
      what = "crash";
      break;
    case BotForecast::Outcome::OutOfFuel:
      what = "out of fuel";
      break;
  }
  // A capture of planet 3 after 1.25 seconds that is marked uncertain reads "capture: planet 3 in
  // 1.25 s (grazes)".
  return what + " in " + Fixed(r.seconds, 2) + " s" + (r.uncertain ? " (grazes)" : "");
}

nlohmann::ordered_json Point(glm::vec2 p) {
  return nlohmann::ordered_json::array({p.x, p.y});
}

}  // namespace

std::string_view OverlayLayerName(OverlayLayer layer) {
  return kLayerNames[static_cast<std::size_t>(layer)];
}

std::optional<OverlaySet> ParseOverlayList(std::string_view list, std::string* error) {
  OverlaySet set;
  const auto refuse = [&](std::string_view item) -> std::optional<OverlaySet> {
    std::string valid;
    for (std::string_view n : kLayerNames) valid += std::string(n) + ", ";
    // Each name was added with a comma and a space after it, so the last two characters are cut
    // before "or all" follows. The caller may pass null when it needs no message.
    if (error) {
      *error = "unknown overlay '" + std::string(item) + "' (expected " +
               valid.substr(0, valid.size() - 2) + " or all)";
    }
    return std::nullopt;
  };
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // The item is taken untrimmed: "orbits,zones" gives two layers, while "orbits, zones" is
    // refused because of " zones". An empty list or a trailing comma leaves an empty item, which
    // is refused too.
    const std::string_view item = list.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (item == "all") {
      // The loop goes on after "all", so a wrong name later in the list still refuses the whole
      // list.
      set = OverlaySet::All();
    } else {
      const auto it = std::find(kLayerNames.begin(), kLayerNames.end(), item);
      if (it == kLayerNames.end()) return refuse(item);
      set.Set(static_cast<OverlayLayer>(it - kLayerNames.begin()), true);
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return set;
}

// Names come out in enum order, whatever order they were asked for in. The result is for reading:
// ParseOverlayList takes neither the space after a comma nor "none".
std::string OverlaySetText(OverlaySet set) {
  std::string text;
  for (int i = 0; i < kOverlayLayerCount; ++i) {
    if (!set.Has(static_cast<OverlayLayer>(i))) continue;
    text += (text.empty() ? "" : ", ") + std::string(kLayerNames[static_cast<std::size_t>(i)]);
  }
  return text.empty() ? "none" : text;
}

OverlaySource SceneOverlaySource(Bot& bot, bool withForecast) {
  OverlaySource source;
  source.level = PlayLevelManager::instance();
  source.camera = CameraMovement::instance();
  if (withForecast) {
    // ForecastLaunch fills the path that the next line tests, so the label is set only when there
    // is a path to carry it.
    const BotForecast::Result r = bot.ForecastLaunch(&source.forecastPath);
    if (!source.forecastPath.empty()) source.forecastLabel = ForecastLabel(r);
  }
  return source;
}

LevelOverlay BuildLevelOverlay(const OverlaySource& source, OverlaySet on) {
  LevelOverlay out;
  // The level and the camera may each be null, which only leaves out their own layers; a forecast
  // path is drawn without either.
  if (source.level) {
    for (Planet* p : LevelPlanets(*source.level)) {
      if (on.Has(OverlayLayer::Triggers)) AddTriggers(out, *source.level, *p);
      if (on.Has(OverlayLayer::Orbits)) AddOrbit(out, *source.level, *p);
      if (on.Has(OverlayLayer::Zones)) AddZones(out, *source.level, *p);
    }
  }
  if (on.Has(OverlayLayer::Forecast) && source.forecastPath.size() >= 2) {
    out.lines.push_back({OverlayLayer::Forecast, source.forecastPath, false, source.forecastLabel});
  }
  if (on.Has(OverlayLayer::DeadZone) && source.camera) AddDeadZone(out, *source.camera);
  return out;
}

std::string LevelOverlayJson(const LevelOverlay& overlay) {
  using ordered_json = nlohmann::ordered_json;
  ordered_json j;
  // Each of the three lists is created before its loop, so its key is written as an empty array
  // when there are no such shapes.
  j["circles"] = ordered_json::array();
  for (const OverlayCircle& c : overlay.circles) {
    j["circles"].push_back({{"layer", OverlayLayerName(c.layer)},
                            {"centre", Point(c.centre)},
                            {"radius", c.radius},
                            {"label", c.label}});
  }
  j["lines"] = ordered_json::array();
  for (const OverlayPolyline& l : overlay.lines) {
    ordered_json points = ordered_json::array();
    for (glm::vec2 p : l.points) points.push_back(Point(p));
    j["lines"].push_back({{"layer", OverlayLayerName(l.layer)},
                          {"points", points},
                          {"closed", l.closed},
                          {"label", l.label}});
  }
  j["rects"] = ordered_json::array();
  for (const OverlayRect& r : overlay.rects) {
    j["rects"].push_back({{"layer", OverlayLayerName(r.layer)},
                          {"min", Point(r.min)},
                          {"max", Point(r.max)},
                          {"label", r.label}});
  }
  // Keys keep the order in which they were inserted. Labels must be valid UTF-8, because dump
  // throws on other bytes.
  return j.dump();
}

}  // namespace zv
