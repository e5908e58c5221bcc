// GhostShip: the best run of the level being played, flown beside the ship as a faint copy of
// the ship's picture with a thin trail, so the player races their own best time.
//
// The ghost follows the position track stored with the level's best run (replay.h), read
// from the save store at each level start, at the recorder's clock (scaled seconds since the
// level's start, so a pause stops both). A track is the run's own record of where the ship
// was, so the ghost needs no second world and stays right even for a run recorded at another
// frame rate. It has no collider and changes nothing of the game: the sim plays the same with
// it on or off. Shown from the level's start to its end (the power-up's charge included) while
// the track lasts, never in the tutorial;
// the setting `ghostOn` turns it off (at once, mid-level too).
//
// BuildGhostShip makes "Ghost" in `scene`: the GhostShip, and under it "GhostModel" (the ship
// mesh, translucent, with "GhostGlow" under it) and "GhostTrail" (a TrailRenderer). Main thread
// only.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/replay/replay.h"

namespace zv {

class Scene;
class MeshRenderer;
class TrailRenderer;

class GhostShip : public Behaviour {
  ZV_COMPONENT(GhostShip)
 public:
  // How the ghost looks: the ship's picture in a pale blue at this opacity over a soft glow,
  // and a trail this wide and faint: clearly there, clearly not the ship.
  static constexpr float kOpacity = 0.55f;
  static constexpr float kGlowOpacity = 0.5f;
  static constexpr float kGlowSize = 1.1f;
  static constexpr float kTrailWidth = 0.1f;
  static constexpr float kTrailOpacity = 0.45f;
  static constexpr float kTrailSeconds = 0.9f;

  GhostShip() = default;
  GhostShip(const GhostShip&) = default;

  Ref<GameObject> model;
  Ref<MeshRenderer> modelRenderer;
  Ref<TrailRenderer> trail;

  bool showing() const { return showing_; }
  // Where the ghost is (world units); meaningful while showing().
  glm::vec2 position() const { return position_; }
  // The best run it flies this level, if any.
  const std::optional<Replay>& best() const { return best_; }
  // Frames it has been shown since it was made.
  std::int64_t shownFrames() const { return shownFrames_; }

  void LateUpdate() override;

 private:
  void TakeLevel();
  void Show(bool on);

  std::int64_t seenStarts_ = -1;
  std::optional<Replay> best_;
  bool showing_ = false;
  glm::vec2 position_{0.0f};
  std::int64_t shownFrames_ = 0;
};

GhostShip* BuildGhostShip(Scene& scene);

}  // namespace zv
