// HumanTouch: the timing of a person's thumb on the touch area, for the bot's human-like play
// (`zorvane sim --human`). The bot still decides when a press is wanted; this says how late
// the press actually comes.
//
// - Every press comes late by a reaction time drawn from a normal distribution
//   (reactionMeanSeconds, reactionSpreadSeconds), cut at 0: a press never comes before the
//   moment that called for it.
// - A launch from an orbit is misjudged now and then: the person takes a wrong moment and
//   presses after the launch's window has closed, misjudgeLateMin..misjudgeLateMax seconds
//   (uniform) after its end, or after the reaction if that comes later still. The chance
//   depends on how tight the window is (how long, from the moment the bot would press, the
//   launch stays good):
//       p(w) = misjudgeChance                         for w <= tightWindowSeconds
//       p(w) = misjudgeChance * tightWindowSeconds / w  beyond,
//   so with the defaults 10 % for a window of a quarter second or less, 2.5 % for one of a
//   second. Presses that are not launches from an orbit (the first press of a level, the
//   tutorial's, the power-up planet's) are never misjudged.
//
// Randomness: a stream of its own (RandomSource), seeded from `seed` mixed with a tag of its
// own; it takes nothing from the engine's Random (the levels, the meteors, the tasks), so a
// level is laid out as it would be without the hand. What the hand changes is the play: a level
// it loses is played again, and the game draws a replay afresh. Same options => same delays,
// in the same order. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/random.h"

namespace zv {

class HumanTouch {
 public:
  struct Options {
    float reactionMeanSeconds = 0.25f;
    float reactionSpreadSeconds = 0.06f;
    float misjudgeChance = 0.1f;  // 0 switches misjudging off
    float tightWindowSeconds = 0.25f;
    float misjudgeLateMin = 0.1f;
    float misjudgeLateMax = 0.3f;
    std::uint64_t seed = 1;  // the sim's seed
  };

  // What one press came to.
  struct Press {
    float delaySeconds = 0.0f;  // from the moment the bot wanted it
    bool misjudged = false;
  };

  struct Counts {
    std::int64_t presses = 0;
    std::int64_t misjudged = 0;
    double reactionSeconds = 0.0;  // the sum of the reactions drawn (misjudging excluded)
  };

  explicit HumanTouch(const Options& options);

  // One reaction time, seconds, never below 0.
  float ReactionSeconds();
  // The chance of misjudging a launch whose window lasts `windowSeconds` (p(w) above); 0 when
  // misjudging is off.
  float MisjudgeChance(float windowSeconds) const;
  // A press the bot wants now. `windowSeconds` is how long the launch stays good from now, or
  // negative for a press that is not a launch from an orbit (never misjudged).
  Press Next(float windowSeconds);

  const Options& options() const { return options_; }
  const Counts& counts() const { return counts_; }

 private:
  double StandardNormal();

  Options options_;
  RandomSource random_;
  Counts counts_;
};

}  // namespace zv
