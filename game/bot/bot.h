// Bot: a player for the headless runs (the sim, the scenario tests and, later, autoplay). It
// plays through the same UI model input as a finger: it queues pointer presses on the touch
// area and clicks on the screens' controls (ui_access.h); it never calls the game's handlers.
//
// Call Think() once before every frame. What it does, by the state of the game:
// - main menu open: press its play control;
// - task list open (a won level completed a task): close it once the list has come in;
// - a level waiting for its first press: press the touch area (the ship goes straight up);
// - tutorial hint shown: press the touch area (the hint is placed where a press is good);
// - orbiting (once the capture has settled): press when the launch (taken from where the ship
//   is now: the press acts in the next frame's input step, before the field turns again) leads
//   on up the chain. BotForecast follows the flight: the first volume the path enters decides
//   — a field further along the chain (or the ending area), entered well inside its edge,
//   within the fuel left; a portal, bouncy planet, reward point or info item counts by where
//   it sends the ship; a body, meteor or bolt on the way rules the launch out, and so does a
//   path grazing something that would change its course. On the target, a launch leading on
//   must come round before that planet's meteors or bolts reach the ship (FirstWindow).
//   Turning meteors and bolts and swaying planets are followed in time, so the bot waits for
//   a meteor to pass rather than launching into it, and times its arrival between passes.
//   When this turn's chance will not come round again before the ship is lost (a hazard, or
//   the ship sinking into its planet), it takes a lesser launch: a shallower entry further
//   on; late in the turn, a planet back down the chain from which it can go on (at most
//   three times an attempt, so it never goes round for ever); at the very last moment, any
//   catch;
// - on a power-up planet (the game stops while the ship sinks into its core) and through boost
//   hops, portal jumps, bounces and reward-zone runs: nothing — the game flies the ship;
// - revive offer open: watch the video or decline, as configured;
// - resume button shown after a revive: press it;
// - end-of-run board open with its play control ready: press it (the same level again).
// Presses are spaced so a control is never pressed twice before the game has answered.
//
// With Options::human set it plays like a person (HumanTouch): each press of the touch area
// comes late by a reaction time, and a launch from an orbit is now and then pressed past its
// window, the more often the tighter the window (how long the launch stays good from the
// moment the bot would press, looked at along the orbit). While a press is on its way the bot
// decides nothing else; a press meant for an attempt that has ended is dropped. The controls
// of the screens are clicked as without it.
//
// Deterministic: it reads only the scene; the only random numbers it draws are the human
// hand's, from that hand's own stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/ref.h"
#include "game/bot/bot_forecast.h"
#include "game/bot/human_touch.h"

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
    float fuelMargin = 0.12f;
    // On the target, a launch leading on must come round within this many seconds of the
    // capture, before any meteor or bolt of that planet reaches the ship.
    float windowHorizon = 3.0f;
    // ... and that next launch's own target must then stay clear for this long.
    float nextSafety = 0.3f;
    // Plays like a person when set (see above); none: presses at the very moment.
    std::optional<HumanTouch::Options> human;
  };

  Bot() = default;
  explicit Bot(Options options);

  void Think();
  // What Think does every frame before it decides, and nothing else: follows the level (the
  // moving planets' sway is measured between frames) without pressing anything. For a viewer
  // that shows the forecast while the player, or nobody, plays.
  void Watch();

  // Touch-area presses and control clicks queued so far.
  std::int64_t launches() const { return launches_; }
  std::int64_t clicks() const { return clicks_; }
  // The human hand, when the bot plays like a person.
  const HumanTouch* human() const { return human_ ? &*human_ : nullptr; }

  // Whether a launch from the ship's current position and orbit would now be a good one.
  // Exposed for tests and the debug overlay.
  bool LaunchLooksGood();

  // What a launch queued now would lead to (the forecast behind LaunchLooksGood).
  BotForecast::Result ForecastLaunch(std::vector<glm::vec2>* path = nullptr);

 private:
  GameObject* Element(Ref<GameObject>& cache, std::string_view path);
  // Clicks `path` when its control can respond and nothing covers it; true when queued.
  bool ClickIfReady(Ref<GameObject>& cache, std::string_view path);
  bool PressTouchArea();
  // A press of the touch area the game wants now: at once, or through the human hand.
  // `windowSeconds`: how long a launch from the orbit stays good (negative: not such a launch).
  void Press(float windowSeconds);
  // A launch good by Good(.., minDepth, onwardsOnly) now: how long it stays so, seconds.
  float WindowSeconds(const BotForecast::Launch& launch, float minDepth, bool onwardsOnly);
  // Lands a press on its way when its time has come; true while one is on its way (or landed).
  bool PendingPress();
  // Keeps the forecast's picture of the level up to date; true when the ship is orbiting.
  bool SeeLevel();
  void Orbit();
  BotForecast::Launch LaunchNow(bool* ok);
  // A capture at least `minDepth` inside its field (further up the chain if `onwardsOnly`)
  // from which the ship can go on.
  bool Good(const BotForecast::Result& r, const BotForecast::Launch& launch, float minDepth,
            bool onwardsOnly);

  Options options_;
  Ref<GameObject> touchArea_, menuPlay_, boardPlay_, adsWatch_, adsCancel_, resume_, taskClose_;
  bool holding_ = false;    // the touch area is held down: release it next
  int cooldownFrames_ = 0;  // frames before the next click or press
  std::int64_t launches_ = 0;
  std::int64_t clicks_ = 0;

  BotForecast forecast_;
  Ref<GameObject> seenCapture_;  // the field whose capture the forecast was read for
  std::int64_t seenLevelStart_ = -1;
  std::int64_t refreshedFrame_ = -1;
  int backwards_ = 0;  // launches back down the chain in this attempt

  std::optional<HumanTouch> human_;
  int pendingFrames_ = 0;                // frames until the press on its way lands (0: none)
  std::int64_t pendingLevelStart_ = -1;  // the attempt it was meant for
};

}  // namespace zv
