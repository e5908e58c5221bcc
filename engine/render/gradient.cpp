/*
 * Turns keyed colours, alphas and floats into values at a normalised time. SetKeys clamps and
 * sorts keys before storing them, and both Evaluate methods rely on that order when they call the
 * shared Interpolate. The Draw methods take a value from the caller's RandomSource, or return min
 * when not random.
 */
#include "engine/render/gradient.h"

#include <algorithm>

#include "engine/core/random.h"

namespace zv {
namespace {

float Clamp01(float t) {
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
  // Clamping can make times equal: keys at 1.2 and 1.5 both land on 1.
  for (Key& k : keys) k.time = Clamp01(k.time);
  // Stable, so two keys at one time keep the order they were given (a hard step).
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Linear interpolation over sorted keys; `get` reads a key's value.
template <class Key, class Value, class Get>
Value Interpolate(const std::vector<Key>& keys, float t, Get get) {
  // These returns also answer single-key lists, and the scan below depends on them because it has
  // no bounds check of its own.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // Few keys (a gradient holds up to about eight): a linear scan beats a binary search.
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  const float span = b.time - a.time;
  // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25, a quarter of the way from a to
  // b.
  const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
  return get(a) + (get(b) - get(a)) * f;
}

}  // namespace

Gradient::Gradient() : colors_{{glm::vec3(1.0f), 0.0f}}, alphas_{{1.0f, 0.0f}} {}

Gradient::Gradient(std::initializer_list<GradientColorKey> colors,
                   std::initializer_list<GradientAlphaKey> alphas) {
  SetKeys(colors, alphas);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  // Interpolate reads front() and back(), so neither list may be stored empty.
  if (colors.empty()) colors.push_back({glm::vec3(1.0f), 0.0f});
  if (alphas.empty()) alphas.push_back({1.0f, 0.0f});
  SortKeys(colors);
  SortKeys(alphas);
  colors_ = std::move(colors);
  alphas_ = std::move(alphas);
}

glm::vec4 Gradient::Evaluate(float t) const {
  t = Clamp01(t);
  const glm::vec3 c = Interpolate<GradientColorKey, glm::vec3>(
      colors_, t, [](const GradientColorKey& k) { return k.color; });
  const float a = Interpolate<GradientAlphaKey, float>(
      alphas_, t, [](const GradientAlphaKey& k) { return k.alpha; });
  return {c, a};
}

Curve::Curve(std::initializer_list<CurveKey> keys) {
  SetKeys(keys);
}

void Curve::SetKeys(std::vector<CurveKey> keys) {
  SortKeys(keys);
  keys_ = std::move(keys);
}

float Curve::Evaluate(float t) const {
  // An empty list is legal here, and SetKeys leaves constant_ untouched, so clearing the keys
  // brings the constant back.
  if (keys_.empty()) return constant_;
  return Interpolate<CurveKey, float>(keys_, Clamp01(t), [](const CurveKey& k) { return k.value; });
}

float MinMaxFloat::Draw(RandomSource& rng) const {
  return random ? rng.Range(min, max) : min;
}

glm::vec4 MinMaxColor::Draw(RandomSource& rng) const {
  if (!random) return min;
  const float f = rng.Value();
  return min + (max - min) * f;
}

}  // namespace zv
