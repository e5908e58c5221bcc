// Painting the particle pictures. Coordinates: p in [-1, 1] across the picture, y up; each
// painter returns straight RGBA for one pixel centre, px being one pixel's width in those units
// (for antialiased edges).
#include "game/effects/effect_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace zv {
namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is `d`.
float Coverage(float d, float px) {
  return Clamp01(0.5f - d / px);
}

// A hash of a lattice point in [0, 1), and smooth value noise from it: enough for a puff's
// ragged edge, the same on every machine.
float Hash(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / 16777216.0f;
}
float Noise(float x, float y) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1),
              d = Hash(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Bright core and four thin rays fading to the edges.
glm::vec4 Spark(glm::vec2 p, float) {
  const float r2 = glm::dot(p, p);
  const float core = std::exp(-r2 / 0.04f);
  const float ax = std::abs(p.x), ay = std::abs(p.y);
  const float rays = std::exp(-ax / 0.05f) * (1.0f - ay) * (1.0f - ay) +
                     std::exp(-ay / 0.05f) * (1.0f - ax) * (1.0f - ax);
  return {1.0f, 1.0f, 1.0f, Clamp01(core + 0.85f * rays)};
}

// A lopsided triangle, lit along one edge so it flickers as it tumbles.
glm::vec4 Shard(glm::vec2 p, float px) {
  const glm::vec2 v[3] = {{-0.75f, -0.6f}, {0.85f, -0.3f}, {-0.1f, 0.85f}};
  float d = -1e9f;  // the largest signed distance to the three edges: < 0 inside
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 a = v[i], b = v[(i + 1) % 3];
    const glm::vec2 e = glm::normalize(b - a);
    const glm::vec2 outward(e.y, -e.x);  // the vertices wind anticlockwise
    d = std::max(d, glm::dot(p - a, outward));
  }
  const float shade = 0.65f + 0.35f * Clamp01((p.y - p.x + 1.0f) * 0.5f);
  return {shade, shade, shade, Coverage(d, px)};
}

glm::vec4 Ring(glm::vec2 p, float px) {
  const float r = glm::length(p);
  const float band = std::abs(r - 0.82f) - 0.06f;
  const float glow = std::exp(-std::pow((r - 0.82f) / 0.16f, 2.0f)) * 0.5f;
  return {1.0f, 1.0f, 1.0f, Clamp01(Coverage(band, px) + glow)};
}

// A soft cloud with a ragged rim, denser in the middle.
glm::vec4 Puff(glm::vec2 p, float) {
  const float n = Noise(p.x * 3.0f + 7.0f, p.y * 3.0f + 3.0f) * 0.6f +
                  Noise(p.x * 7.0f + 1.0f, p.y * 7.0f + 5.0f) * 0.4f;
  const float r = glm::length(p) + (n - 0.5f) * 0.45f;
  const float a = Clamp01((1.0f - r) / 0.7f);
  const float shade = 0.8f + 0.2f * n;
  return {shade, shade, shade, a * a * (3.0f - 2.0f * a)};
}

// A distant planet: lit from the upper left, faint bands, a thin atmosphere rim.
glm::vec4 Planet(glm::vec2 p, float px) {
  constexpr float kBody = 0.86f;
  const float r = glm::length(p);
  const float body = Coverage(r - kBody, px);
  glm::vec3 c(0.0f);
  if (r < kBody) {
    const glm::vec2 q = p / kBody;
    const float z = std::sqrt(std::max(0.0f, 1.0f - glm::dot(q, q)));
    const glm::vec3 n(q.x, q.y, z);
    const float light = Clamp01(glm::dot(n, glm::normalize(glm::vec3(-0.55f, 0.6f, 0.6f))));
    const float bands = 0.9f + 0.1f * std::sin(q.y * 9.0f + Noise(q.x * 2.0f, q.y * 4.0f) * 2.0f);
    c = glm::vec3(0.12f + 0.88f * light * bands);
  }
  const float rim = std::exp(-std::pow((r - kBody) / 0.06f, 2.0f)) * 0.6f;
  const float alpha = Clamp01(body + rim);
  const glm::vec3 colour =
      alpha > 0.0f ? (c * body + glm::vec3(0.9f) * rim) / alpha : glm::vec3(0.0f);
  return {colour, alpha};
}

template <class F>
TextureRef Paint(const char* name, int size, F&& shade) {
  auto t = std::make_shared<Texture>();
  t->name = std::string("Effects/") + name;
  t->width = size;
  t->height = size;
  t->pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float px = 2.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Rows are stored top first, so row 0 is the picture's top (y = +1).
      const glm::vec2 p((static_cast<float>(x) + 0.5f) * px - 1.0f,
                        1.0f - (static_cast<float>(y) + 0.5f) * px);
      const glm::vec4 c = glm::clamp(shade(p, px), glm::vec4(0.0f), glm::vec4(1.0f));
      std::uint8_t* out =
          &t->pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) *
                     4];
      for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
  }
  return t;
}

}  // namespace

TextureRef PaintEffectPicture(EffectPicture picture, int size) {
  size = std::max(size, 8);
  switch (picture) {
    case EffectPicture::Dot:
      return nullptr;
    case EffectPicture::Spark:
      return Paint("Spark", size, Spark);
    case EffectPicture::Shard:
      return Paint("Shard", size, Shard);
    case EffectPicture::Ring:
      return Paint("Ring", size, Ring);
    case EffectPicture::Puff:
      return Paint("Puff", size, Puff);
    case EffectPicture::Planet:
      return Paint("Planet", size, Planet);
  }
  return nullptr;
}

EffectPictures PaintEffectPictures(int size) {
  EffectPictures out;
  for (int i = 0; i < kEffectPictureCount; ++i) {
    out[static_cast<size_t>(i)] = PaintEffectPicture(static_cast<EffectPicture>(i), size);
  }
  return out;
}

}  // namespace zv
