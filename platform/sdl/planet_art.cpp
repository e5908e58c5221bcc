// Planets and meteors: lit spheres with a surface pattern per look.
//
// Planet looks (the template's variant, taken modulo 4):
//   0 bands  — a gas giant with wavy bands and a storm
//   1 craters — a rocky world with rimmed craters
//   2 ice    — a pale world with cracks and polar caps
//   3 core   — the power-up planet: a glowing core with swirling streaks
// Every planet is lit from the upper left with a soft terminator and wears a thin atmosphere
// rim, brighter on its lit side.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sdl/procedural_art.h"

namespace zv::art {
namespace {

constexpr float kPi = 3.14159265f;

glm::vec3 Lighten(glm::vec3 c, float t) {
  return glm::mix(c, glm::vec3(1.0f), t);
}

const glm::vec3& LightDir() {
  static const glm::vec3 l = glm::normalize(glm::vec3(-0.55f, 0.6f, 0.6f));
  return l;
}

struct Crater {
  glm::vec2 c;
  float r;
};

// A fixed set of craters spread over the disc (deterministic from the hash).
std::array<Crater, 11> Craters() {
  std::array<Crater, 11> out{};
  for (int i = 0; i < 11; ++i) {
    const float a = Hash(i, 1, 77u) * 2.0f * kPi;
    const float d = std::sqrt(Hash(i, 2, 77u)) * 0.85f;
    out[static_cast<size_t>(i)] = {glm::vec2(std::cos(a), std::sin(a)) * d,
                                   0.07f + 0.15f * Hash(i, 3, 77u)};
  }
  return out;
}

// The surface colour at a point of the unit disc `q` (z toward the viewer).
glm::vec3 Surface(int look, glm::vec3 color, glm::vec2 q, float z) {
  const float lat = std::asin(std::clamp(q.y, -1.0f, 1.0f));
  const float lon = std::atan2(q.x, std::max(z, 1e-4f));
  switch (look) {
    case 0: {  // bands
      const float warp = 0.55f * Fbm(glm::vec2(lon * 1.6f, lat * 3.0f), 4, 11u);
      const float band = 0.5f + 0.5f * std::sin((lat * 5.5f + warp) * 3.1f);
      glm::vec3 c = glm::mix(color * 0.5f, Lighten(color, 0.35f), band);
      const float storm =
          EllipseDistance(glm::vec2(lon, lat), glm::vec2(0.45f, -0.35f), glm::vec2(0.3f, 0.14f));
      if (storm < 0.0f)
        c = glm::mix(c, Lighten(color * 0.8f, 0.5f), std::min(1.0f, -storm * 18.0f));
      return c;
    }
    case 1: {  // craters
      glm::vec3 c = color * (0.7f + 0.4f * Fbm(q * 4.0f + glm::vec2(3.0f), 4, 23u));
      static const auto craters = Craters();
      for (const Crater& k : craters) {
        const float d = glm::length(q - k.c) / k.r;
        if (d < 1.0f) {
          c *= 0.72f + 0.1f * d;
        } else if (d < 1.18f) {
          // The rim catches the light on its far side from the sun.
          const glm::vec2 dir = glm::normalize(q - k.c);
          const float lit = 0.5f + 0.5f * glm::dot(dir, -glm::normalize(glm::vec2(LightDir())));
          c = glm::mix(c, Lighten(c, 0.45f), lit * (1.18f - d) / 0.18f);
        }
      }
      return c;
    }
    case 2: {  // ice
      glm::vec3 c = Lighten(color, 0.5f) * (0.88f + 0.14f * Fbm(q * 3.0f, 3, 31u));
      const float n = Fbm(q * 3.5f + glm::vec2(5.0f), 4, 37u);
      const float ridge = 1.0f - std::abs(2.0f * n - 1.0f);
      if (ridge > 0.9f) c = glm::mix(c, color * 0.55f, (ridge - 0.9f) / 0.1f);
      const float cap =
          std::abs(q.y) - (0.72f + 0.1f * (ValueNoise(glm::vec2(lon * 3.0f, 0.0f), 41u) - 0.5f));
      if (cap > 0.0f) c = glm::mix(c, glm::vec3(0.97f, 0.99f, 1.0f), std::min(1.0f, cap * 20.0f));
      return c;
    }
    default: {  // glowing core
      const float r = glm::length(q);
      const float a = std::atan2(q.y, q.x);
      const float swirl =
          0.5f + 0.5f * std::sin(5.0f * a + 9.0f * r + 3.0f * Fbm(q * 2.5f, 3, 53u));
      glm::vec3 c = glm::mix(color * 0.75f, Lighten(color, 0.55f), swirl);
      return glm::mix(c, glm::vec3(1.0f, 0.98f, 0.9f),
                      std::pow(std::max(0.0f, 1.0f - r * 1.6f), 2.0f));
    }
  }
}

}  // namespace

RgbaImage PlanetArt(int variant, glm::vec3 color, int size) {
  const int look = ((variant % 4) + 4) % 4;
  const float bodyR = 1.0f / ShapeMargin(MeshShape::Planet);
  color = glm::clamp(color, glm::vec3(0.0f), glm::vec3(1.0f));
  RgbaImage img(size, size);
  Paint(img, [&](glm::vec2 p, float px) {
    const glm::vec2 q = p / bodyR;
    const float r = glm::length(q);
    const glm::vec3 l = LightDir();
    // Atmosphere: a thin haze past the edge, stronger toward the light.
    const glm::vec2 dir = r > 1e-4f ? q / r : glm::vec2(0.0f);
    const float litSide =
        0.45f + 0.55f * std::max(0.0f, glm::dot(dir, glm::normalize(glm::vec2(l))));
    const float haze = r >= 1.0f ? std::exp(-(r - 1.0f) * 14.0f) * 0.75f * litSide : 0.0f;
    const glm::vec4 atmosphere(Lighten(color, 0.45f), haze);
    const float cover = Coverage((r - 1.0f) * bodyR, px);
    if (cover <= 0.0f) return atmosphere;

    const glm::vec2 qs = r > 1.0f ? dir : q;
    const float z = std::sqrt(std::max(0.0f, 1.0f - glm::dot(qs, qs)));
    const glm::vec3 n(qs, z);
    const float diffuse = std::max(0.0f, glm::dot(n, l));
    const bool core = look == 3;
    float shade = core ? 0.62f + 0.45f * diffuse : 0.16f + 0.95f * std::pow(diffuse, 0.85f);
    glm::vec3 c = Surface(look, color, qs, z) * shade;
    if (look == 2)
      c += glm::vec3(0.35f) *
           std::pow(std::max(0.0f, glm::dot(glm::reflect(-l, n), glm::vec3(0, 0, 1))), 24.0f);
    // Inner rim: the atmosphere seen edge-on over the body.
    c = glm::mix(c, Lighten(color, 0.5f), 0.55f * std::pow(1.0f - z, 3.0f) * litSide);
    const glm::vec4 body(glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f)), 1.0f);
    // Antialiased edge over the haze.
    return glm::mix(atmosphere, body, cover);
  });
  return img;
}

RgbaImage MeteorArt(int variant, int size) {
  const std::uint32_t seed = 101u + static_cast<std::uint32_t>(variant) * 7u;
  const float bodyR = 1.0f / ShapeMargin(MeshShape::Meteor);
  RgbaImage img(size, size);
  Paint(img, [&](glm::vec2 p, float px) {
    const float r = glm::length(p) / bodyR;
    const float a = std::atan2(p.y, p.x);
    // A lumpy outline: the radius wobbles with the angle.
    const float edge =
        0.82f +
        0.18f * ValueNoise(glm::vec2(std::cos(a), std::sin(a)) * 1.7f + glm::vec2(4.0f), seed);
    const float cover = Coverage((r - edge) * bodyR, px);
    if (cover <= 0.0f) return glm::vec4(0.0f);
    const glm::vec2 q = glm::length(p) > 1e-5f ? p / bodyR / edge : glm::vec2(0.0f);
    const float z = std::sqrt(std::max(0.0f, 1.0f - std::min(1.0f, glm::dot(q, q))));
    const float diffuse = std::max(0.0f, glm::dot(glm::vec3(q, z), LightDir()));
    const float grain = 0.75f + 0.35f * Fbm(p * 5.0f, 4, seed + 5u);
    const float pits = Fbm(p * 3.0f + glm::vec2(9.0f), 3, seed + 9u) > 0.62f ? 0.7f : 1.0f;
    const float v = std::clamp((0.25f + 0.85f * diffuse) * grain * pits, 0.0f, 1.0f);
    return glm::vec4(v, v, v, cover);
  });
  return img;
}

}  // namespace zv::art
