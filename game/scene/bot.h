// Bot: a player for the headless runs (the sim, the scenario tests and, later, autoplay). It
// plays through the same UI model input as a finger: it queues pointer presses on the touch
// area and clicks on the boards' controls (ui_access.h); it never calls the game's handlers.
//
// Call Think() once before every frame. What it does, by the state of the game:
// - main menu open: press its play control;
// - a level waiting for its first press: press the touch area (the ship goes straight up);
// - tutorial hint shown: press the touch area (the hint is placed where a press is good);
// - orbiting: press when the launch tangent (taking the press's one-frame delay into account)
//   enters the gravity field of a planet further along the chain — the ending area included —
//   before any other field, well inside its edge, and the flight fits the fuel left;
// - revive offer open: watch the video or decline, as configured;
// - resume button shown after a revive: press it;
// - end-of-run board open with its play control ready: press it (the same level again).
// Presses are spaced so a control is never pressed twice before the game has answered.
//
// Deterministic: it reads only the scene and draws no random numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/ref.h"

namespace zv {

class GameObject;
class Planet;

class Bot {
 public:
  enum class Revive { Accept, Decline };

  struct Options {
    Revive revive = Revive::Decline;
    // A launch must enter its target field at least this far inside the edge (world units).
    float fieldMargin = 0.3f;
    // Seconds of fuel left over on arrival.
    float fuelMargin = 0.08f;
  };

  Bot() = default;
  explicit Bot(Options options) : options_(options) {}

  void Think();

  // Touch-area presses and control clicks queued so far.
  std::int64_t launches() const { return launches_; }
  std::int64_t clicks() const { return clicks_; }

  // Whether a launch from the ship's current position and orbit would now be a good one.
  // Exposed for tests and the debug overlay.
  bool LaunchLooksGood() const;

 private:
  GameObject* Element(Ref<GameObject>& cache, std::string_view path);
  // Clicks `path` when its control can respond and nothing covers it; true when queued.
  bool ClickIfReady(Ref<GameObject>& cache, std::string_view path);
  bool PressTouchArea();

  Options options_;
  Ref<GameObject> touchArea_, menuPlay_, boardPlay_, adsWatch_, adsCancel_, resume_;
  bool holding_ = false;    // the touch area is held down: release it next
  int cooldownFrames_ = 0;  // frames before the next click or press
  std::int64_t launches_ = 0;
  std::int64_t clicks_ = 0;
};

}  // namespace zv
