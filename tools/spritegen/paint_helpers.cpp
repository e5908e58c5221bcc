// Small painters the generator's pictures are built from.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "platform/sdl/procedural_art.h"
#include "tools/spritegen/sprite_art.h"

namespace zv::spritegen {

// The glow fades from `strength` at the centre to nothing at `radius`: halfway out, 0.5 to the
// power 2.2 leaves about 0.22 of it. The box is clipped to the image first, so a centre near or
// beyond the border is fine.
void AddGlow(RgbaImage& img, glm::vec2 c, float radius, glm::vec3 color, float strength) {
  const int x0 = std::max(0, static_cast<int>(c.x - radius)),
            x1 = std::min(img.width - 1, static_cast<int>(c.x + radius));
  const int y0 = std::max(0, static_cast<int>(c.y - radius)),
            y1 = std::min(img.height - 1, static_cast<int>(c.y + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) / radius;
      if (d >= 1.0f) continue;
      img.Add(x, y, glm::vec4(color, strength * std::pow(1.0f - d, 2.2f)));
    }
  }
}

// Distances are taken from pixel centres, hence the 0.5. The box reaches one pixel past the radius
// so the soft edge is not cut off.
void FillDisc(RgbaImage& img, glm::vec2 c, float radius, glm::vec4 color) {
  const int x0 = std::max(0, static_cast<int>(c.x - radius - 1)),
            x1 = std::min(img.width - 1, static_cast<int>(c.x + radius + 1));
  const int y0 = std::max(0, static_cast<int>(c.y - radius - 1)),
            y1 = std::min(img.height - 1, static_cast<int>(c.y + radius + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float cover =
          art::Coverage(glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) - radius, 1.0f);
      if (cover > 0.0f) img.Blend(x, y, glm::vec4(glm::vec3(color), color.a * cover));
    }
  }
}

void StrokeEllipse(RgbaImage& img, glm::vec2 c, glm::vec2 r, float angle, float width,
                   glm::vec4 color, bool frontHalfOnly) {
  const float ca = std::cos(angle), sa = std::sin(angle);
  const float reach = std::max(r.x, r.y) + width + 1.0f;
  for (int y = std::max(0, static_cast<int>(c.y - reach));
       y < std::min(img.height, static_cast<int>(c.y + reach)); ++y) {
    for (int x = std::max(0, static_cast<int>(c.x - reach));
         x < std::min(img.width, static_cast<int>(c.x + reach)); ++x) {
      const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - c;
      // Turns the offset back by `angle` into the ellipse's own axes, so the front half is simply
      // positive q.y, whatever the tilt.
      const glm::vec2 q(d.x * ca + d.y * sa, -d.x * sa + d.y * ca);
      if (frontHalfOnly && q.y < 0.0f) continue;  // the far half hides behind what it circles
      // An approximate distance to the outline, exact for a circle. With radii 40 and 10, a point
      // 4 pixels beyond the long end gives (1.1 - 1) * 10 = 1, so the stroke is thicker there than
      // at the flat sides.
      const float dist = (glm::length(q / r) - 1.0f) * std::min(r.x, r.y);
      const float cover = art::Coverage(std::abs(dist) - width * 0.5f, 1.0f);
      if (cover > 0.0f) img.Blend(x, y, glm::vec4(glm::vec3(color), color.a * cover));
    }
  }
}

void StrokeLine(RgbaImage& img, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
  const glm::vec2 lo = glm::min(a, b) - glm::vec2(width + 1.0f),
                  hi = glm::max(a, b) + glm::vec2(width + 1.0f);
  const glm::vec2 e = b - a;
  // The floor avoids dividing by zero when both ends coincide; t is then 0 and the line becomes a
  // round dot.
  const float ee = std::max(glm::dot(e, e), 1e-6f);
  for (int y = std::max(0, static_cast<int>(lo.y));
       y < std::min(img.height, static_cast<int>(hi.y) + 1); ++y) {
    for (int x = std::max(0, static_cast<int>(lo.x));
         x < std::min(img.width, static_cast<int>(hi.x) + 1); ++x) {
      const glm::vec2 p(x + 0.5f, y + 0.5f);
      // Clamping t to the segment gives round ends. From (0,0) to (10,0), the point (13,0) has t =
      // 1.3, clamped to 1, so its distance is 3, measured from b.
      const float t = std::clamp(glm::dot(p - a, e) / ee, 0.0f, 1.0f);
      const float cover = art::Coverage(glm::length(p - a - e * t) - width * 0.5f, 1.0f);
      if (cover > 0.0f) img.Blend(x, y, glm::vec4(glm::vec3(color), color.a * cover));
    }
  }
}

void PaintSphere(RgbaImage& img, glm::vec2 c, float radius, int look, glm::vec3 color) {
  // The planet picture's body fills 1 / margin of it: scale so the body gets `radius`.
  const int size =
      std::max(4, static_cast<int>(std::ceil(2.0f * radius * art::ShapeMargin(MeshShape::Planet))));
  const RgbaImage planet = art::PlanetArt(look, color, size);
  // The centre is rounded to whole pixels, so the sphere may sit up to half a pixel off `c`.
  img.Draw(planet, static_cast<int>(std::lround(c.x - size * 0.5f)),
           static_cast<int>(std::lround(c.y - size * 0.5f)));
}

// `density` is stars per thousand pixels: 2 on a 256 x 256 picture gives 131. The order of the
// draws (x, y, brightness) is part of the result; changing it changes the picture for every seed.
void Starfield(RgbaImage& img, unsigned seed, float density) {
  RandomSource rng(seed);
  const int count = static_cast<int>(density * img.width * img.height / 1000.0f);
  for (int i = 0; i < count; ++i) {
    const int x = rng.Range(0, img.width), y = rng.Range(0, img.height);
    const float b = rng.Range(0.25f, 0.9f);
    img.Add(x, y, glm::vec4(1.0f, 1.0f, 1.0f, b));
    if (b > 0.8f) {
      // Only the brightest stars get four faint arms. A star in column 0 has an arm at x = -1, so
      // Add has to cope with pixels outside the image.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        img.Add(x + dx, y + dy, glm::vec4(1.0f, 1.0f, 1.0f, b * 0.3f));
    }
  }
}

}  // namespace zv::spritegen
