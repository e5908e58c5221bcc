// Value shapes the effects are configured with: colour gradients, small curves over a 0..1
// parameter, and "constant or random between two" values.
//
// Colours are glm::vec4 (r, g, b, a), each in [0, 1] by convention (nothing clamps them: an
// over-bright tint is the artist's choice).
//
// Evaluation is linear between keys and holds the first/last key's value outside them, so a
// gradient with one key is a constant. Keys are kept sorted by time; times are clamped to
// [0, 1]. Evaluation never allocates.
#pragma once

#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

namespace zv {

class RandomSource;

struct GradientColorKey {
  glm::vec3 color{1.0f};
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

// A colour gradient: colour keys and alpha keys, interpolated separately.
class Gradient {
 public:
  // White, opaque everywhere.
  Gradient();
  Gradient(std::initializer_list<GradientColorKey> colors,
           std::initializer_list<GradientAlphaKey> alphas);

  // Replaces both key lists. Empty lists mean white / opaque.
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

  // Colour and alpha at `t` (clamped to [0, 1]).
  glm::vec4 Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
};

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
};

// A piecewise-linear curve over [0, 1]. With no keys it reads as its constant, 1 unless given.
class Curve {
 public:
  Curve() = default;
  // A constant curve.
  Curve(float constant) : constant_(constant) {}  // NOLINT: a number is a constant curve
  Curve(std::initializer_list<CurveKey> keys);

  void SetKeys(std::vector<CurveKey> keys);
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool isConstant() const { return keys_.empty(); }

  float Evaluate(float t) const;

 private:
  std::vector<CurveKey> keys_;
  float constant_ = 1.0f;
};

// A float that is either a constant or drawn uniformly from [min, max] when a particle is born.
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;
  bool random = false;

  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: constant by design
  MinMaxFloat(float lo, float hi) : min(lo), max(hi), random(true) {}

  // The constant, or one draw from `rng` when random (the draw happens only then, so a
  // constant setting never consumes random numbers).
  float Draw(RandomSource& rng) const;
  bool operator==(const MinMaxFloat&) const = default;
};

// A colour that is either a constant or a random blend of two colours: one draw per particle
// mixes them, so the result lies on the line between them.
struct MinMaxColor {
  glm::vec4 min{1.0f};
  glm::vec4 max{1.0f};
  bool random = false;

  MinMaxColor() = default;
  MinMaxColor(const glm::vec4& constant) : min(constant), max(constant) {}  // NOLINT
  MinMaxColor(const glm::vec4& a, const glm::vec4& b) : min(a), max(b), random(true) {}

  glm::vec4 Draw(RandomSource& rng) const;
  bool operator==(const MinMaxColor&) const = default;
};

}  // namespace zv
