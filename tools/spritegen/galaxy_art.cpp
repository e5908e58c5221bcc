// Galaxy thumbnails: the galaxy's own sky (its palette) with the galaxy itself in the middle,
// each drawn after its real shape — a barred spiral, a tilted spiral, a ring, an edge-on disc
// with a dust lane — so the ten are told apart at a glance.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sdl/procedural_art.h"
#include "platform/sdl/sky_art.h"
#include "tools/spritegen/sprite_art.h"

namespace zv::spritegen {
namespace {

struct Palette {
  glm::vec3 top, bottom, nebulaA, nebulaB;
  float nebulaStrength;
  float starDensity;
};

// One palette per galaxy, in the galaxy list's order (Milky Way, Andromeda, Triangulum, Large
// Magellanic Cloud, Whirlpool, Sombrero, Pinwheel, Cartwheel, Black Eye, Sunflower).
constexpr std::array<Palette, kGalaxyCount> kPalettes{{
    {{0.02f, 0.03f, 0.10f},
     {0.00f, 0.00f, 0.02f},
     {0.35f, 0.10f, 0.45f},
     {0.05f, 0.25f, 0.45f},
     0.50f,
     1.5f},
    {{0.01f, 0.06f, 0.09f},
     {0.00f, 0.01f, 0.03f},
     {0.05f, 0.35f, 0.40f},
     {0.20f, 0.15f, 0.45f},
     0.55f,
     1.6f},
    {{0.01f, 0.07f, 0.05f},
     {0.00f, 0.01f, 0.01f},
     {0.05f, 0.40f, 0.25f},
     {0.30f, 0.40f, 0.10f},
     0.50f,
     1.4f},
    {{0.09f, 0.02f, 0.07f},
     {0.01f, 0.00f, 0.02f},
     {0.55f, 0.10f, 0.35f},
     {0.25f, 0.05f, 0.45f},
     0.60f,
     1.8f},
    {{0.01f, 0.04f, 0.12f},
     {0.00f, 0.00f, 0.03f},
     {0.10f, 0.30f, 0.65f},
     {0.35f, 0.10f, 0.55f},
     0.55f,
     1.5f},
    {{0.08f, 0.05f, 0.02f},
     {0.01f, 0.00f, 0.00f},
     {0.55f, 0.35f, 0.10f},
     {0.45f, 0.15f, 0.05f},
     0.45f,
     1.3f},
    {{0.04f, 0.06f, 0.10f},
     {0.00f, 0.01f, 0.02f},
     {0.35f, 0.45f, 0.60f},
     {0.15f, 0.25f, 0.50f},
     0.50f,
     2.0f},
    {{0.10f, 0.02f, 0.02f},
     {0.02f, 0.00f, 0.00f},
     {0.60f, 0.15f, 0.05f},
     {0.45f, 0.05f, 0.20f},
     0.55f,
     1.4f},
    {{0.05f, 0.03f, 0.06f},
     {0.00f, 0.00f, 0.00f},
     {0.30f, 0.20f, 0.35f},
     {0.10f, 0.10f, 0.15f},
     0.35f,
     1.2f},
    {{0.06f, 0.07f, 0.02f},
     {0.00f, 0.01f, 0.00f},
     {0.50f, 0.50f, 0.10f},
     {0.15f, 0.40f, 0.10f},
     0.50f,
     1.7f},
}};

struct Shape {
  int arms;          // 0: no spiral
  float winding;     // how tightly the arms wind
  float tilt;        // minor / major axis of the disc as seen (1 face-on)
  float angle;       // position angle, radians
  float bar;         // bar length (0 none)
  float ring;        // ring radius (0 none)
  float dustLane;    // strength of a dark lane across the middle
  float patchiness;  // clumps along the arms
};

constexpr std::array<Shape, kGalaxyCount> kShapes{{
    {2, 2.2f, 0.85f, 0.3f, 0.28f, 0.0f, 0.0f, 0.3f},  // Milky Way: barred spiral
    {2, 2.6f, 0.38f, 0.6f, 0.0f, 0.0f, 0.25f, 0.2f},  // Andromeda: tilted spiral
    {2, 1.6f, 0.8f, -0.4f, 0.0f, 0.0f, 0.0f, 0.8f},   // Triangulum: loose and patchy
    {0, 0.0f, 0.7f, 0.5f, 0.22f, 0.0f, 0.0f, 1.0f},   // LMC: irregular with a bar
    {2, 2.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f},  // Whirlpool: grand design
    {0, 0.0f, 0.22f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f},   // Sombrero: edge-on with a dust lane
    {4, 1.8f, 1.0f, 0.2f, 0.0f, 0.0f, 0.0f, 0.35f},   // Pinwheel: many arms face-on
    {0, 0.0f, 0.75f, 0.3f, 0.0f, 0.62f, 0.0f, 0.4f},  // Cartwheel: a ring
    {0, 0.0f, 0.55f, -0.5f, 0.0f, 0.0f, 0.7f, 0.0f},  // Black Eye: dark band over the core
    {9, 3.0f, 0.8f, 0.9f, 0.0f, 0.0f, 0.0f, 0.9f},    // Sunflower: flocculent
}};

}  // namespace

SkyLook GalaxySky(int galaxy) {
  const Palette& p = kPalettes[static_cast<size_t>(std::clamp(galaxy, 0, kGalaxyCount - 1))];
  SkyLook look;
  look.top = glm::vec4(p.top, 1.0f);
  look.bottom = glm::vec4(p.bottom, 1.0f);
  look.nebulaA = glm::vec4(p.nebulaA, 1.0f);
  look.nebulaB = glm::vec4(p.nebulaB, 1.0f);
  look.nebulaStrength = p.nebulaStrength;
  look.starDensity = p.starDensity;
  look.seed = static_cast<std::uint32_t>(galaxy) * 7919u + 17u;
  return look;
}

RgbaImage GalaxyThumbnail(int galaxy, int size) {
  const int g = std::clamp(galaxy, 0, kGalaxyCount - 1);
  const SkyLook look = GalaxySky(g);
  const Shape& s = kShapes[static_cast<size_t>(g)];
  RgbaImage img = art::SkyBackground(look, size, size);
  Starfield(img, look.seed, 1.2f);
  const glm::vec3 arm = glm::mix(glm::vec3(look.nebulaA), glm::vec3(1.0f), 0.45f);
  const glm::vec3 core(1.0f, 0.93f, 0.78f);
  const std::uint32_t seed = look.seed + 3u;
  const float ca = std::cos(s.angle), sa = std::sin(s.angle);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      glm::vec2 p((x + 0.5f) / size * 2.0f - 1.0f, (y + 0.5f) / size * 2.0f - 1.0f);
      p /= 0.8f;  // the galaxy fills most of the picture
      // Into the disc's own plane: turn by the position angle, then undo the tilt.
      glm::vec2 q(p.x * ca + p.y * sa, (-p.x * sa + p.y * ca) / s.tilt);
      const float r = glm::length(q);
      const float theta = std::atan2(q.y, q.x);
      float light = 0.0f;
      if (s.arms > 0) {
        const float phase =
            static_cast<float>(s.arms) * (theta - s.winding * std::log(std::max(r, 0.02f)));
        const float arms = std::pow(0.5f + 0.5f * std::cos(phase), 3.0f);
        light += arms * std::exp(-r * 2.6f) * 1.3f;
      } else {
        light += std::exp(-r * 3.2f) * 0.9f;
      }
      if (s.bar > 0.0f)
        light +=
            std::exp(-std::pow(q.x / s.bar, 2.0f) - std::pow(q.y / (s.bar * 0.3f), 2.0f)) * 0.8f;
      if (s.ring > 0.0f)
        light +=
            std::exp(-std::pow((r - s.ring) / 0.08f, 2.0f)) * 1.1f + 0.15f * std::exp(-r * 4.0f);
      if (s.patchiness > 0.0f)
        light *= 1.0f - s.patchiness + s.patchiness * 1.6f * art::Fbm(q * 5.0f, 4, seed);
      const float bulge = std::exp(-std::pow(r / (s.dustLane > 0.5f ? 0.45f : 0.16f), 2.0f));
      float dust = 1.0f;
      if (s.dustLane > 0.0f) {
        // A dark lane along the disc, a little off the centre line, as dust is seen in front.
        const float lane =
            std::exp(-std::pow((q.y * s.tilt + 0.04f) / 0.05f, 2.0f)) * std::exp(-r * 0.8f);
        dust = 1.0f - s.dustLane * lane * 0.9f;
      }
      const float outer = std::clamp(1.0f - r, 0.0f, 1.0f);
      const glm::vec3 c = (arm * light * outer + core * bulge * 1.2f) * dust;
      const glm::vec4 base = img.Get(x, y);
      img.Set(
          x, y,
          glm::vec4(glm::min(glm::vec3(base) * (0.6f + 0.4f * dust) + c, glm::vec3(1.0f)), 1.0f));
    }
  }
  if (g == 4)
    AddGlow(img, glm::vec2(size * 0.78f, size * 0.27f), size * 0.12f, core, 0.9f);  // the companion
  return img;
}

}  // namespace zv::spritegen
