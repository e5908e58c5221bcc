// LevelOverlay: what the designers' view draws over a level — the geometry only, in world units
// (the plane z = 0, y up), computed headless from the scene so tools and tests can read it and
// a backend only has to project and draw it.
//
// Layers, each switched on or off on its own:
//   triggers  every trigger volume under the level's planets and the ending area (gravity
//             fields, bodies, meteors, bolts, pickups, portals, bouncy bodies, reward points,
//             info items): spheres as circles, boxes as closed four-point outlines;
//   orbits    the orbit each planet gives a ship caught at its field's edge: one turn of the
//             field's spin (3 s / spin speed) while the pull sinks it (orbit_step.h), as a
//             polyline from the bottom of the edge inwards, counter-clockwise, labelled with the
//             seconds per turn and the gravity;
//   zones     one labelled rectangle per feature: "power-up", "meteor" (its whole round),
//             "lightning", "diamond", "moving" (the planet's field with its sway to either
//             side), "bouncy", "reward zone", "portal", "info item";
//   forecast  the bot's forecast of a launch from the ship now (bot_forecast.h): the legs as a
//             polyline from the ship, labelled with how it ends ("capture 3", "crash", ...);
//   deadzone  the camera's dead zone: the rectangle, around the camera, inside which the ship
//             moves without the camera following.
//
// Lifetime: a LevelOverlay is a plain value; it refers to no scene object. Main thread only
// (it reads the scene).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

class Bot;
class CameraMovement;
class PlayLevelManager;

enum class OverlayLayer : std::uint8_t { Triggers, Orbits, Zones, Forecast, DeadZone };
inline constexpr int kOverlayLayerCount = 5;

// The layer's name on the command line and in JSON: "triggers", "orbits", "zones", "forecast",
// "deadzone".
std::string_view OverlayLayerName(OverlayLayer layer);

// Which layers are on: bit i for OverlayLayer i.
class OverlaySet {
 public:
  static OverlaySet All() { return OverlaySet((1u << kOverlayLayerCount) - 1u); }
  OverlaySet() = default;
  bool Has(OverlayLayer l) const { return (bits_ >> static_cast<unsigned>(l)) & 1u; }
  void Set(OverlayLayer l, bool on) {
    const unsigned bit = 1u << static_cast<unsigned>(l);
    bits_ = on ? (bits_ | bit) : (bits_ & ~bit);
  }
  void Toggle(OverlayLayer l) { Set(l, !Has(l)); }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const OverlaySet&) const = default;

 private:
  explicit OverlaySet(unsigned bits) : bits_(bits) {}
  unsigned bits_ = 0;
};

// "triggers,zones" or "all" as a set. A name that is not a layer (or an empty list, or an empty
// item) gives nullopt and `*error` = "unknown overlay 'X' (expected triggers, orbits, zones,
// forecast, deadzone or all)".
std::optional<OverlaySet> ParseOverlayList(std::string_view list, std::string* error);
// "triggers, orbits" for the layers on; "none" when none is.
std::string OverlaySetText(OverlaySet set);

struct OverlayCircle {
  OverlayLayer layer = OverlayLayer::Triggers;
  glm::vec2 centre{0.0f};
  float radius = 0.0f;
  std::string label;  // what the volume is: "field 2", "body 2", "meteor", "pickup", ...
};

struct OverlayPolyline {
  OverlayLayer layer = OverlayLayer::Orbits;
  std::vector<glm::vec2> points;
  bool closed = false;
  std::string label;  // drawn beside the first point
};

struct OverlayRect {
  OverlayLayer layer = OverlayLayer::Zones;
  glm::vec2 min{0.0f}, max{0.0f};
  std::string label;  // drawn at the upper-left corner
};

struct LevelOverlay {
  std::vector<OverlayCircle> circles;
  std::vector<OverlayPolyline> lines;
  std::vector<OverlayRect> rects;
};

// What the overlay reads: `level` for the triggers, orbits and zones; `camera` for the dead
// zone; the forecast's legs from the ship (Bot::ForecastLaunch) and how it ends — no points
// when the ship is not on a planet. Missing parts leave their layers empty.
struct OverlaySource {
  const PlayLevelManager* level = nullptr;
  const CameraMovement* camera = nullptr;
  std::vector<glm::vec2> forecastPath;
  std::string forecastLabel;
};

// The source for the scene's own level and camera (their singletons) and, with
// `withForecast`, `bot`'s forecast of a launch from the ship now (Bot::ForecastLaunch).
OverlaySource SceneOverlaySource(Bot& bot, bool withForecast);

// The geometry of the layers in `on`, for the scene as it stands now.
LevelOverlay BuildLevelOverlay(const OverlaySource& source, OverlaySet on);

// The overlay as one JSON object: {"circles": [{"layer", "centre", "radius", "label"}...],
// "lines": [...], "rects": [...]}, numbers in world units.
std::string LevelOverlayJson(const LevelOverlay& overlay);

}  // namespace zv
