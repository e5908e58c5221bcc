#include "game/bot/human_touch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/det_math.h"

namespace zv {
namespace {

// Mixed into the sim's seed so the hand's stream starts elsewhere than the engine's Random,
// which the same seed also starts.
constexpr std::uint64_t kStreamTag = 0x68756d616e746368ull;

}  // namespace

HumanTouch::HumanTouch(const Options& options)
    : options_(options), random_(options.seed ^ kStreamTag) {}

double HumanTouch::StandardNormal() {
  // Marsaglia's polar method on 32-bit uniforms in (-1, 1); of each accepted pair one value is
  // used, so every draw takes the same path whatever came before.
  for (;;) {
    const double u = (static_cast<double>(random_.NextU32()) + 0.5) / 4294967296.0 * 2.0 - 1.0;
    const double v = (static_cast<double>(random_.NextU32()) + 0.5) / 4294967296.0 * 2.0 - 1.0;
    const double s = u * u + v * v;
    if (s >= 1.0 || s == 0.0) continue;
    // The logarithm is the game's own (float), so a replay of a human run is the same on
    // every platform.
    const double ln = static_cast<double>(dm::Log2(static_cast<float>(s))) * 0.6931471805599453;
    return u * std::sqrt(-2.0 * ln / s);
  }
}

float HumanTouch::ReactionSeconds() {
  if (options_.reactionSpreadSeconds <= 0.0f) return std::max(0.0f, options_.reactionMeanSeconds);
  const double r = options_.reactionMeanSeconds + options_.reactionSpreadSeconds * StandardNormal();
  return static_cast<float>(std::max(0.0, r));
}

float HumanTouch::MisjudgeChance(float windowSeconds) const {
  if (options_.misjudgeChance <= 0.0f || windowSeconds < 0.0f) return 0.0f;
  if (windowSeconds <= options_.tightWindowSeconds) return options_.misjudgeChance;
  return options_.misjudgeChance * options_.tightWindowSeconds / windowSeconds;
}

HumanTouch::Press HumanTouch::Next(float windowSeconds) {
  Press press;
  const float reaction = ReactionSeconds();
  press.delaySeconds = reaction;
  counts_.presses += 1;
  counts_.reactionSeconds += reaction;
  // The misjudging draw is made only where misjudging can happen (a launch, with a chance above
  // 0): every other press takes one reaction draw and nothing more.
  const float p = MisjudgeChance(windowSeconds);
  if (p > 0.0f && random_.Value() < p) {
    press.misjudged = true;
    counts_.misjudged += 1;
    press.delaySeconds = std::max(press.delaySeconds, windowSeconds) +
                         random_.Range(options_.misjudgeLateMin, options_.misjudgeLateMax);
  }
  return press;
}

}  // namespace zv
