// BotForecast: what a launch would lead to, as the bot sees the level. A player looks at the
// straight line the ship will fly, sees what it meets first and where that sends it; this is
// that look, in numbers.
//
// Read() takes stock of the level once per capture (every trigger volume under the planets of
// the chain and the ending area: gravity fields, bodies, meteors, lightning bolts, pickups,
// portals, bouncy planets, reward points, info items); Refresh() updates where they stand at
// the start of each frame the bot thinks. Objects switched off or destroyed since (a smashed
// planet, a pickup taken, a meteor cleared away) drop out at the next Refresh.
//
// Flight() follows a launch leg by leg: the first volume the ship's path enters decides —
// a gravity field catches it (the capture), a body, meteor or bolt destroys it, a portal jumps
// it to the other portal and on towards that portal's planet, a bouncy planet throws it on to
// the next planet, a reward point runs it through its zone and on to the zone's planet, an info
// item throws it towards the item's planet, a pickup refills the fuel and the flight goes on.
// Meteors and bolts turn (their angular speed is known) and moving planets sway (their speed
// is measured between frames); both are followed in time along the path. After a capture it
// follows the orbit on the target planet (the field's spin, the pull towards the centre) to
// tell how long the ship is safe there. Against what destroys it the ship counts as its real
// trigger box, turned as it is (a flying ship keeps its turn; an orbiting one turns with the
// field); for entering volumes, as a circle.
//
// Units: world units, seconds from now, degrees per second for turning. Nothing here draws
// random numbers or reads the clock; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace zv {

class GameObject;
class Planet;
class PlayLevelManager;

class BotForecast {
 public:
  struct Options {
    float shipRadius = 0.19f;    // the ship's box as a circle, for entering volumes
    float hazardMargin = 0.06f;  // kept between the ship's box and bodies, meteors and bolts
    // A path passing this close to a portal, bouncy planet, reward point or info item is
    // too close to call: it may or may not touch it.
    float graze = 0.12f;
    float hazardStep = 0.01f;     // seconds between looks at turning meteors along a path
    float orbitStep = 0.02f;      // seconds between looks along an orbit
    float windowStep = 0.05f;     // seconds between launch points tried on a target's orbit
    float windowSlack = 0.15f;    // seconds a launch point must come before a hazard does
    float redirectSlack = 0.25f;  // ... and this much more after a redirect on the way
    float radialSlack = 0.12f;    // how much further out than foreseen an orbit is also checked
  };

  enum class Outcome { Capture, Crash, OutOfFuel };

  struct Result {
    Outcome outcome = Outcome::OutOfFuel;
    const Planet* target = nullptr;  // the planet whose field catches the ship
    std::int32_t targetIndex = -1;   // its place in the chain (-1: none)
    bool goal = false;               // the ending area
    float depth = 0.0f;              // how far inside the field's edge the last leg passes
    float seconds = 0.0f;            // from now to the capture (or the end)
    float safeSeconds = 0.0f;        // on the target after the capture before a hazard hits
    std::int32_t redirects = 0;      // portals, bounces, reward runs and info items on the way
    bool uncertain = false;          // the path grazes a volume that would change its course
    glm::vec2 entry{0.0f};           // where the orbit starts: a step inside the field's edge
    bool clockwise = false;          // which way the field then spins
    float shipAngle = 0.0f;          // the ship's turn then (radians)
  };

  // How the ship leaves: where and which way, how fast, and what it carries.
  struct Launch {
    glm::vec2 from{0.0f};
    glm::vec2 direction{0.0f, 1.0f};  // unit
    float speed = 0.0f;
    float startSeconds = 0.0f;        // from now
    float fuel = 0.0f;                // seconds of fuel left at the start
    float fuelFull = 0.0f;            // a refill's level
    const Planet* leaving = nullptr;  // its field does not catch the ship again
    bool canPortal = true;
    bool rewardZoneActive = true;
    float bounceSpeed = 0.0f;  // bouncy planets and info items throw at this speed
    float guidedSpeed = 0.0f;  // portals and reward runs send on at this speed
    float shipAngle = 0.0f;    // the ship's turn (radians: its box's x axis from world +x)
  };

  BotForecast() = default;
  explicit BotForecast(Options o) : o_(o) {}

  // Takes stock of the level's volumes (see above); `shipHalfSize` is half the ship's box.
  void Read(const PlayLevelManager& level, glm::vec2 shipHalfSize);
  // Positions now. Call once per frame the bot looks at the level.
  void Refresh();
  // Follows the level's moving planets; call every frame, with the frame's (scaled) seconds and
  // a number that changes whenever a level starts.
  // A moving planet sways kMovingSway to one side of where the level put it and back at a
  // steady speed: where it started, which side and how fast are seen in its first frames.
  void Track(const PlayLevelManager& level, float frameSeconds, std::int64_t levelId);

  // With `path`, the points the ship passes are appended to it: the launch point, where each
  // redirect takes it and where it goes on from, and where the flight ends (the capture's
  // entry, the crash, or where the fuel runs out). The result is the same with or without.
  Result Flight(const Launch& launch, float captureHorizon,
                std::vector<glm::vec2>* path = nullptr) const;
  // After `capture` (a Capture result of a flight like `launch`): seconds from the capture to
  // the first point of the orbit there from which a launch leads further up the chain, enters
  // its field at least `minDepth` inside the edge and is itself safe there for
  // `nextSafety` s, reached while the orbit is still clear of that planet's hazards; -1 when
  // there is none within `horizon`. The next launch's own target is not looked past.
  float FirstWindow(const Result& capture, const Launch& launch, float horizon, float minDepth,
                    float nextSafety) const;
  // The launch `now` (the ship orbiting `now.leaving`, its field turning clockwise or not) as it
  // will be `t` seconds later if the ship stays on: the orbit's point then, along the orbit,
  // turned with the field; the rest as in `now`. `now` unchanged when it leaves no planet of
  // the chain.
  Launch OrbitLaunchAt(const Launch& now, bool clockwise, float t) const;
  // Orbiting `planet` from `ship` (turned by `shipAngle`) at `startSeconds`, clockwise or
  // not: seconds until the ship touches its body, meteor or bolt, up to `horizon`.
  float SafeOrbitSeconds(const Planet* planet, glm::vec2 ship, float shipAngle, bool clockwise,
                         float startSeconds, float horizon) const;

  std::size_t volumeCount() const { return volumes_.size(); }

 private:
  enum class Kind { Field, Body, Rock, Bolt, Pickup, Portal, Bouncy, RewardPoint, Info };

  struct PlanetState {
    Ref<GameObject> object;
    const Planet* planet = nullptr;
    std::int32_t index = -1;
    bool goal = false;
    glm::vec2 centre{0.0f};
    glm::vec2 velocity{0.0f};
    float fieldRadius = 0.0f;
    float gravity = 1.0f;    // in force
    float spinSpeed = 1.0f;  // in force
    bool active = false;
  };

  // A moving planet's sway between `low` and `high` (world x) at `speed`, now heading `heading`
  // (+1 or -1); `speed` 0 until it has been seen moving.
  struct Sway {
    float start = 0.0f;
    float lastX = 0.0f;
    float low = 0.0f, high = 0.0f;
    float speed = 0.0f;
    float heading = 0.0f;
  };

  struct Volume {
    Kind kind = Kind::Field;
    Ref<GameObject> object;
    std::int32_t planet = -1;  // PlanetState carrying it (moves with it)
    bool pinned = false;       // keeps its own world position when its planet sways
    // Now:
    bool active = false;
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    // Turning meteors and bolts: about `pivot`, at `turn` degrees per second.
    glm::vec2 pivot{0.0f};
    float turn = 0.0f;
    // Rocks: `inner` is the orbit's radius; bolts: the span along their direction, and width.
    float inner = 0.0f, outer = 0.0f, halfWidth = 0.0f;
    float angle = 0.0f;           // radians: where the rock (or the bolt) points from the pivot now
    Ref<GameObject> pivotObject;  // meteors and bolts: their turning root
    // Where a redirect sends the ship: the planet it flies to, and from where after how long.
    std::int32_t sendsTo = -1;  // PlanetState index
    Ref<GameObject> link;       // portals: the other portal; reward points: their zone's points
    float delay = 0.0f;         // portals: the jump; reward points: the run
  };

  struct Event {
    float t = 0.0f;  // seconds into the leg
    const Volume* volume = nullptr;
    bool graze = false;  // passes too close to the edge to tell
  };

  void Walk(GameObject& object, std::int32_t planet, const PlayLevelManager& level);
  std::int32_t StateOf(const Planet* planet) const;
  glm::vec2 PlanetCentreAt(std::int32_t state, float t) const;
  // How far the planet carrying `v` will have moved `t` seconds from now (0 when pinned).
  glm::vec2 DriftAt(const Volume& v, float t) const;
  // Where the volume's centre (a turning rock's pivot) stands `t` seconds from now.
  glm::vec2 CentreAt(const Volume& v, float t) const;
  // Seconds into a leg (from `from` at `velocity`, starting `legStart` from now) until the
  // ship comes within `radius` of the volume's centre, or -1; `miss` is the closest approach.
  float Entry(const Volume& v, glm::vec2 from, glm::vec2 velocity, float legStart, float radius,
              float* miss) const;
  // Clearance between the ship's box at `p` turned by `angle` and the hazard `t` seconds
  // from now; below 0: touching (or closer than the margin).
  float Clearance(const Volume& v, glm::vec2 p, float angle, float t) const;
  float BoxDistance(glm::vec2 point, glm::vec2 p, float angle) const;
  // The first time in [t0, t1] of the leg (which starts `legStart` seconds from now) at which
  // the straight path touches a turning meteor or bolt; -1 for none.
  float FirstTurningHit(glm::vec2 from, glm::vec2 velocity, float angle, float legStart, float t0,
                        float t1) const;

  Options o_;
  glm::vec2 shipHalf_{0.15f, 0.225f};
  std::vector<PlanetState> planets_;
  std::vector<Volume> volumes_;
  std::map<const Planet*, std::int32_t> stateOf_;
  std::map<const Planet*, Sway> sways_;  // this level's moving planets
  std::int64_t trackedLevel_ = -1;       // the level they belong to
};

}  // namespace zv
