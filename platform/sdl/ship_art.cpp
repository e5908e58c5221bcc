// The five ship silhouettes, pointing up, in light grey so the ship's colour tints them:
//   0 dart    — a swept arrowhead with a notched tail
//   1 saucer  — a wide disc under a dome
//   2 twin    — a slim hull on straight wings with two engine pods
//   3 needle  — a long lance with swept tail fins
//   4 manta   — a broad curved wing with a forked tail
// Each is lit from the upper left, with a darker outline and a cockpit, so they stay apart at
// a glance even at 30 pixels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/procedural_art.h"

namespace zv::art {
namespace {

using V = glm::vec2;

struct ShipShape {
  std::vector<std::vector<V>> hulls;   // polygons joined into the silhouette
  std::vector<std::pair<V, V>> discs;  // ellipses joined into it (centre, radii)
  V cockpit;                           // ellipse centre
  V cockpitRadii;
};

ShipShape MakeShip(int variant) {
  switch (((variant % 5) + 5) % 5) {
    case 0:
      return {{{{0.0f, 0.95f},
                {0.58f, -0.72f},
                {0.2f, -0.45f},
                {0.0f, -0.62f},
                {-0.2f, -0.45f},
                {-0.58f, -0.72f}}},
              {},
              {0.0f, 0.2f},
              {0.11f, 0.22f}};
    case 1:
      return {{},
              {{{0.0f, -0.12f}, {0.9f, 0.4f}}, {{0.0f, 0.15f}, {0.4f, 0.36f}}},
              {0.0f, 0.2f},
              {0.28f, 0.22f}};
    case 2:
      return {
          {{{0.0f, 0.92f}, {0.17f, 0.35f}, {0.17f, -0.72f}, {-0.17f, -0.72f}, {-0.17f, 0.35f}},
           {{0.96f, -0.32f}, {0.96f, -0.58f}, {-0.96f, -0.58f}, {-0.96f, -0.32f}, {0.0f, 0.12f}},
           {{0.52f, 0.05f}, {0.68f, 0.05f}, {0.68f, -0.85f}, {0.52f, -0.85f}},
           {{-0.52f, 0.05f}, {-0.68f, 0.05f}, {-0.68f, -0.85f}, {-0.52f, -0.85f}}},
          {},
          {0.0f, 0.32f},
          {0.09f, 0.2f}};
    case 3:
      return {{{{0.0f, 0.98f},
                {0.13f, 0.25f},
                {0.13f, -0.55f},
                {0.48f, -0.95f},
                {0.13f, -0.8f},
                {-0.13f, -0.8f},
                {-0.48f, -0.95f},
                {-0.13f, -0.55f},
                {-0.13f, 0.25f}},
               {{0.13f, 0.1f}, {0.34f, -0.1f}, {0.13f, -0.05f}},
               {{-0.13f, 0.1f}, {-0.34f, -0.1f}, {-0.13f, -0.05f}}},
              {},
              {0.0f, 0.35f},
              {0.07f, 0.2f}};
    default:
      return {{{{0.0f, 0.82f},
                {0.34f, 0.36f},
                {0.97f, -0.12f},
                {0.62f, -0.22f},
                {0.32f, -0.88f},
                {0.0f, -0.46f},
                {-0.32f, -0.88f},
                {-0.62f, -0.22f},
                {-0.97f, -0.12f},
                {-0.34f, 0.36f}}},
              {},
              {0.0f, 0.28f},
              {0.12f, 0.18f}};
  }
}

float ShipDistance(const ShipShape& s, V p) {
  float d = 1e9f;
  for (const auto& h : s.hulls)
    d = std::min(d, PolygonDistance(p, h.data(), static_cast<int>(h.size())));
  for (const auto& [c, r] : s.discs) d = std::min(d, EllipseDistance(p, c, r));
  return d;
}

}  // namespace

RgbaImage ShipArt(int variant, int size) {
  const ShipShape s = MakeShip(variant);
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const float d = ShipDistance(s, p);
    const float cover = Coverage(d, px);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    // Light from the upper left across the hull, a darker outline, a faint spine.
    float v = 0.86f + 0.14f * std::clamp(-p.x * 0.6f + p.y * 0.4f, -1.0f, 1.0f);
    const float outline = std::max(0.05f, px * 1.5f);
    if (d > -outline) v *= 0.55f;
    if (std::abs(p.x) < px * 0.6f && p.y < s.cockpit.y - s.cockpitRadii.y) v *= 0.88f;
    const float cockpit = EllipseDistance(p, s.cockpit, s.cockpitRadii);
    glm::vec3 c(v);
    if (cockpit < 0.0f) {
      // Dark glass with a highlight toward the light.
      const float glint =
          EllipseDistance(p, s.cockpit + V(-0.3f, 0.35f) * s.cockpitRadii, s.cockpitRadii * 0.35f);
      c = glint < 0.0f ? glm::vec3(0.95f) : glm::vec3(0.18f, 0.22f, 0.3f);
    }
    return glm::vec4(c, cover);
  });
  return img;
}

}  // namespace zv::art
