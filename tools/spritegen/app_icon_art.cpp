// The program's icon for desktops and launchers: a ship leaving a planet's orbit along its
// tangent toward the next planet, on a deep-space tile with rounded corners. Painted with the
// game's own planet and ship art at four times the size (twice for the large sizes) and halved
// down, so the small sizes stay crisp rather than aliased.
#include <algorithm>
#include <cmath>

#include "platform/sdl/procedural_art.h"
#include "tools/spritegen/sprite_art.h"

namespace zv::spritegen {
namespace {

using V = glm::vec2;

// Signed distance to a rounded square centred in the unit picture (negative inside).
float TileDistance(V u, float inset, float corner) {
  const V q = glm::abs(u - V(0.5f)) - V(0.5f - inset - corner);
  return glm::length(glm::max(q, V(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// The ship picture tinted: the art is grey-white and tinted by its colour in the game as well.
RgbaImage TintedShip(int size, glm::vec3 tint) {
  RgbaImage ship = art::ShipArt(0, size);
  for (int y = 0; y < ship.height; ++y) {
    for (int x = 0; x < ship.width; ++x) {
      const glm::vec4 c = ship.Get(x, y);
      if (c.a > 0.0f) ship.Set(x, y, glm::vec4(glm::vec3(c) * tint, c.a));
    }
  }
  return ship;
}

RgbaImage PaintIcon(int n) {
  const float s = static_cast<float>(n);
  const auto at = [s](float x, float y) { return V(x * s, y * s); };
  RgbaImage img(n, n);

  // The tile: a night-blue to violet gradient with a faint nebula and stars.
  const glm::vec3 top(0.03f, 0.05f, 0.16f), bottom(0.20f, 0.07f, 0.30f);
  for (int y = 0; y < n; ++y) {
    const glm::vec3 c = glm::mix(top, bottom, (y + 0.5f) / s);
    for (int x = 0; x < n; ++x) img.Set(x, y, glm::vec4(c, 1.0f));
  }
  AddGlow(img, at(0.74f, 0.26f), 0.55f * s, glm::vec3(0.55f, 0.25f, 0.75f), 0.35f);
  Starfield(img, 0x5eedu, 0.35f * 256.0f * 256.0f / (s * s));

  // The next planet, small and far, top left; the ship's planet, large, lower left.
  PaintSphere(img, at(0.25f, 0.24f), 0.085f * s, 2, glm::vec3(0.95f, 0.55f, 0.25f));
  const V planet = at(0.40f, 0.62f);
  const float orbit = 0.33f * s;
  AddGlow(img, planet, 0.42f * s, glm::vec3(0.2f, 0.7f, 0.9f), 0.25f);
  StrokeEllipse(img, planet, V(orbit), 0.0f, 0.022f * s, glm::vec4(0.55f, 0.9f, 1.0f, 0.55f));
  PaintSphere(img, planet, 0.22f * s, 0, glm::vec3(0.25f, 0.75f, 0.85f));

  // The ship has just left the orbit's rightmost point and flies straight up its tangent; its
  // trail follows the orbit below it.
  const V release = planet + V(orbit, 0.0f);
  for (int i = 0; i < 24; ++i) {
    const float a0 = -0.9f + 0.9f * i / 24.0f, a1 = -0.9f + 0.9f * (i + 1) / 24.0f;
    const V p0 = planet + orbit * V(std::cos(a0), -std::sin(a0));
    const V p1 = planet + orbit * V(std::cos(a1), -std::sin(a1));
    const float w = (0.015f + 0.035f * i / 24.0f) * s;
    StrokeLine(img, p0, p1, w, glm::vec4(1.0f, 0.62f, 0.22f, 0.25f + 0.6f * i / 24.0f));
  }
  StrokeLine(img, release, release - V(0.0f, 0.08f * s), 0.05f * s,
             glm::vec4(1.0f, 0.75f, 0.35f, 0.9f));
  const V ship = release - V(0.0f, 0.16f * s);
  AddGlow(img, ship + V(0.0f, 0.09f * s), 0.14f * s, glm::vec3(1.0f, 0.6f, 0.2f), 0.9f);
  const int shipSize = std::max(4, static_cast<int>(std::lround(0.26f * s)));
  img.Draw(TintedShip(shipSize, glm::vec3(1.0f, 0.95f, 0.75f)),
           static_cast<int>(std::lround(ship.x - shipSize * 0.5f)),
           static_cast<int>(std::lround(ship.y - shipSize * 0.5f)));

  // Cut the rounded tile out, with a thin light rim along its edge.
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float d = TileDistance(V((x + 0.5f) / s, (y + 0.5f) / s), 0.02f, 0.2f) * s;
      glm::vec4 c = img.Get(x, y);
      const float rim = art::Coverage(std::abs(d + 0.012f * s) - 0.006f * s, 1.0f);
      c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.6f, 0.55f, 0.9f), rim * 0.5f), c.a);
      c.a *= art::Coverage(d, 1.0f);
      img.Set(x, y, c);
    }
  }
  return img;
}

}  // namespace

std::vector<int> AppIconSizes() {
  return {16, 22, 24, 32, 48, 64, 128, 256, 512};
}

RgbaImage AppIcon(int size) {
  if (size <= 0) return {};
  // Paint large, then halve: each halving averages 2 x 2 pixels exactly.
  const int factor = size <= 128 ? 4 : 2;
  RgbaImage img = PaintIcon(size * factor);
  for (int f = factor; f > 1; f /= 2) img = img.Resized(img.width / 2, img.height / 2);
  return img;
}

}  // namespace zv::spritegen
