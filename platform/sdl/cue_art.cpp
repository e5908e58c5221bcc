// The colour-blind-safe outlines: one shape language for the whole level, so a player who can't
// tell the colours apart still reads every object at a glance.
// - Hazards (planet bodies, meteors, lightning): a jagged ring broken into dashes, with a
//   warning chevron on top. Sharp, interrupted, pointing.
// - Helpers (power-up planet, diamonds, energy, bouncy planets, portals): a smooth, unbroken double
// ring. White strokes with a thin dark edge, so they read on bright planets and on pale skies
// alike; the material's colour (warm for hazards, cool for helpers) tints them.
#include <algorithm>
#include <cmath>

#include "platform/sdl/procedural_art.h"

namespace zv::art {
namespace {

using V = glm::vec2;
constexpr float kPi = 3.14159265f;

// A white stroke of distance `d` (negative inside) with a dark edge `edge` wide around it.
glm::vec4 Stroke(float d, float edge, float px) {
  const float core = Coverage(d, px);
  const float rim = Coverage(d - edge, px);
  const float shade = core + 0.12f * (1.0f - core);
  return glm::vec4(glm::vec3(shade), std::max(core, 0.7f * rim));
}

float Segment(V p, V a, V b) {
  const V e = b - a;
  const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
  return glm::length(p - a - e * t);
}

}  // namespace

RgbaImage HazardMarkArt(int size) {
  constexpr int kTeeth = 16;
  constexpr float kRadius = 0.74f, kTooth = 0.07f, kHalfWidth = 0.04f;
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const float hw = std::max(kHalfWidth, px);
    const float a = std::atan2(p.y, p.x);
    const float u = (a + kPi) / (2.0f * kPi) * kTeeth;  // teeth around the ring
    const float f = u - std::floor(u);
    // A triangle wave of the radius: sharp teeth outward and inward.
    const float r = kRadius + kTooth * (std::abs(f * 2.0f - 1.0f) * 2.0f - 1.0f);
    // The slope of the teeth makes the radial distance overstate the true one; scale it back.
    const float slope = 4.0f * kTooth * kTeeth / (2.0f * kPi * kRadius);
    float d = std::abs(glm::length(p) - r) / std::sqrt(1.0f + slope * slope) - hw;
    // Every other tooth is left out: a broken ring.
    const int tooth = static_cast<int>(std::floor(u));
    if (tooth % 2 == 1) d = 1e3f;
    // The chevron on top points up, out of the object.
    const float chevron = std::min(Segment(p, {-0.2f, 0.8f}, {0.0f, 0.97f}),
                                   Segment(p, {0.0f, 0.97f}, {0.2f, 0.8f})) -
                          hw * 1.2f;
    // Nothing of the ring under the chevron, so the two never blur into one.
    if (p.y > 0.6f && std::abs(p.x) < 0.3f) d = 1e3f;
    return Stroke(std::min(d, chevron), std::max(0.025f, 1.5f * px), px);
  });
  return img;
}

RgbaImage HelperMarkArt(int size) {
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const float r = glm::length(p);
    const float outer = std::abs(r - 0.9f) - std::max(0.045f, px);
    const float inner = std::abs(r - 0.75f) - std::max(0.03f, px);
    return Stroke(std::min(outer, inner), std::max(0.025f, 1.5f * px), px);
  });
  return img;
}

}  // namespace zv::art
