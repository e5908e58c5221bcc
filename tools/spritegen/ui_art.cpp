// UI pictures: the play and restart icons (white, tinted by the button), the energy icon, and
// the galaxy titles shown by the title effect.
#include <algorithm>
#include <cmath>

#include "platform/sdl/procedural_art.h"
#include "platform/sdl/text_renderer.h"
#include "tools/spritegen/sprite_art.h"

namespace zv::spritegen {
namespace {

constexpr float kPi = 3.14159265f;
using V = glm::vec2;

}  // namespace

RgbaImage PlayIcon(int size) {
  const V tri[] = {{-0.42f, 0.62f}, {0.62f, 0.0f}, {-0.42f, -0.62f}};
  RgbaImage img(size, size);
  art::Paint(img, [&](V p, float px) {
    return glm::vec4(1.0f, 1.0f, 1.0f, art::Coverage(art::PolygonDistance(p, tri, 3), px));
  });
  return img;
}

RgbaImage RestartIcon(int size) {
  RgbaImage img(size, size);
  // Three quarters of a thick ring, ending in an arrow head that points along the turn.
  const float r = 0.56f, half = 0.13f;
  const float endAngle = kPi * 0.5f;  // the arc runs clockwise from here to the head
  const V tip = V(std::cos(endAngle + 0.0f), std::sin(endAngle)) * r;
  const V head[] = {tip + V(0.0f, 0.3f), tip + V(0.34f, 0.0f), tip + V(0.0f, -0.3f)};
  art::Paint(img, [&](V p, float px) {
    float a = std::atan2(p.y, p.x);
    if (a < 0.0f) a += 2.0f * kPi;
    const bool onArc = a > endAngle + 0.35f || a < endAngle - 0.01f;
    const float ring = onArc ? std::abs(glm::length(p) - r) - half : 1.0f;
    const float d = std::min(ring, art::PolygonDistance(p, head, 3));
    return glm::vec4(1.0f, 1.0f, 1.0f, art::Coverage(d, px));
  });
  return img;
}

RgbaImage EnergyIcon(int size) {
  RgbaImage img = art::EnergyArt(size);
  const glm::vec3 lime(0.7f, 1.0f, 0.25f);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const glm::vec4 c = img.Get(x, y);
      img.Set(x, y, glm::vec4(glm::vec3(c) * lime, c.a));
    }
  }
  return img;
}

RgbaImage GalaxyTitle(int galaxy, const std::string& name) {
  constexpr int kTextPixels = 56, kMaxWidth = 800, kPad = 16;
  RgbaImage text = sdl::RenderTextImage(name, kTextPixels, true);
  if (text.empty()) return text;
  if (text.width > kMaxWidth - 2 * kPad) {
    // Long names are set smaller rather than cut.
    const int px = kTextPixels * (kMaxWidth - 2 * kPad) / text.width;
    text = sdl::RenderTextImage(name, px, true);
  }
  RgbaImage out(text.width + 2 * kPad, text.height + 2 * kPad);
  const glm::vec3 glow = glm::mix(glm::vec3(GalaxySky(galaxy).nebulaA), glm::vec3(1.0f), 0.35f);
  // The glow: the text's coverage spread by a small disc, in the galaxy's colour.
  constexpr int kSpread = 6;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float a = 0.0f;
      for (int dy = -kSpread; dy <= kSpread; dy += 2) {
        for (int dx = -kSpread; dx <= kSpread; dx += 2) {
          const float fall =
              1.0f - std::sqrt(static_cast<float>(dx * dx + dy * dy)) / (kSpread + 1.0f);
          if (fall > 0.0f) a = std::max(a, text.Get(x - kPad + dx, y - kPad + dy).a * fall);
        }
      }
      // In sixteen steps: the glow looks the same and the file is a third smaller.
      out.Set(x, y, glm::vec4(glow, std::round(a * 0.75f * 16.0f) / 16.0f));
    }
  }
  out.Draw(text, kPad, kPad);
  return out;
}

}  // namespace zv::spritegen
