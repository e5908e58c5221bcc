#include "platform/sdl/sky_art.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "platform/sdl/procedural_art.h"

namespace zv::art {

RgbaImage SkyBackground(const SkyLook& look, int width, int height) {
  RgbaImage img(width, height);
  if (img.empty()) return img;
  // The nebula is smooth, so it is worked out on a coarse grid and filtered up: the whole sky
  // then costs a few milliseconds, once per galaxy change.
  const int gw = std::max(2, width / 4), gh = std::max(2, height / 4);
  std::vector<glm::vec4> grid(static_cast<size_t>(gw) * gh);
  const std::uint32_t seed = look.seed * 2654435761u + 7u;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float strength = std::clamp(look.nebulaStrength, 0.0f, 1.0f);
  for (int y = 0; y < gh; ++y) {
    for (int x = 0; x < gw; ++x) {
      const glm::vec2 p(static_cast<float>(x) / (gw - 1) * aspect * 2.2f,
                        static_cast<float>(y) / (gh - 1) * 2.2f);
      // Domain warping gives the clouds their wisps.
      const glm::vec2 warp(Fbm(p + glm::vec2(1.7f, 9.2f), 3, seed + 1u),
                           Fbm(p + glm::vec2(8.3f, 2.8f), 3, seed + 2u));
      const float n = Fbm(p + warp * 1.6f, 5, seed);
      const float mixAB = Fbm(p * 0.7f + glm::vec2(3.0f), 3, seed + 3u);
      const float density = std::clamp((n - 0.42f) * 2.4f, 0.0f, 1.0f);
      const glm::vec3 c = glm::mix(glm::vec3(look.nebulaA), glm::vec3(look.nebulaB),
                                   std::clamp(mixAB * 1.6f - 0.3f, 0.0f, 1.0f));
      grid[static_cast<size_t>(y) * gw + x] = glm::vec4(c, density * density * strength);
    }
  }
  for (int y = 0; y < height; ++y) {
    const float t = 1.0f - (y + 0.5f) / height;  // 0 at the bottom, 1 at the top
    const glm::vec3 sky = glm::mix(glm::vec3(look.bottom), glm::vec3(look.top), t);
    const float gy = (y + 0.5f) / height * (gh - 1);
    const int y0 = std::min(static_cast<int>(gy), gh - 2);
    const float ty = gy - y0;
    for (int x = 0; x < width; ++x) {
      const float gx = (x + 0.5f) / width * (gw - 1);
      const int x0 = std::min(static_cast<int>(gx), gw - 2);
      const float tx = gx - x0;
      const auto at = [&](int i, int j) { return grid[static_cast<size_t>(j) * gw + i]; };
      const glm::vec4 n = glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), tx),
                                   glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
      // The nebula glows over the dark sky rather than covering it.
      const glm::vec3 c = glm::min(sky + glm::vec3(n) * n.a, glm::vec3(1.0f));
      img.Set(x, y, glm::vec4(c, 1.0f));
    }
  }
  return img;
}

std::vector<Star> StarField(const SkyLook& look, int width, int height) {
  std::vector<Star> stars;
  if (width <= 0 || height <= 0) return stars;
  const double area = static_cast<double>(width) * height / (100.0 * 100.0);
  const int count =
      std::clamp(static_cast<int>(std::lround(std::max(0.0f, look.starDensity) * area)), 0, 4000);
  RandomSource rng(look.seed * 0x9e3779b97f4a7c15ull + 11u);
  stars.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Star s;
    s.position = glm::vec2(rng.Value(), rng.Value());
    // Most stars are far and faint; a few near ones are big and bright.
    const float roll = rng.Value();
    s.layer = roll < 0.6f ? 0 : (roll < 0.9f ? 1 : 2);
    s.size = 1.2f + static_cast<float>(s.layer) * 0.9f + rng.Range(0.0f, 0.8f);
    s.brightness = 0.35f + 0.2f * static_cast<float>(s.layer) + rng.Range(0.0f, 0.3f);
    const float warmth = rng.Range(-1.0f, 1.0f);
    s.tint =
        glm::vec3(look.starColor) * glm::vec3(1.0f + 0.12f * warmth, 1.0f, 1.0f - 0.12f * warmth);
    s.phase = rng.Range(0.0f, 6.2831853f);
    stars.push_back(s);
  }
  return stars;
}

}  // namespace zv::art
