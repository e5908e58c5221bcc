// Pickups, portals, the ending area, lightning and the helping arrow. All white or grey: the
// material's colour tints them when drawn.
#include <algorithm>
#include <cmath>

#include "platform/sdl/procedural_art.h"

namespace zv::art {
namespace {

using V = glm::vec2;

// A soft halo outside a shape whose distance is `d`, fading over `reach` units.
float Halo(float d, float reach, float strength) {
  // Full strength inside, then a squared falloff: strength 0.3 and reach 0.2 give 0.075 at d = 0.1
  // and nothing from 0.2 on.
  if (d <= 0.0f) return strength;
  return strength * std::pow(std::max(0.0f, 1.0f - d / reach), 2.0f);
}

// Straight-alpha compositing: the colour sum is divided by the combined alpha, so two white layers
// of alpha 0.5 give white at 0.75, not grey. The zero check avoids dividing by 0 where both are
// clear.
glm::vec4 Over(glm::vec4 top, glm::vec4 under) {
  const float a = top.a + under.a * (1.0f - top.a);
  if (a <= 0.0f) return glm::vec4(0.0f);
  return glm::vec4((glm::vec3(top) * top.a + glm::vec3(under) * under.a * (1.0f - top.a)) / a, a);
}

}  // namespace

RgbaImage DiamondArt(int size) {
  // The gem fills the trigger's circle; the halo reaches the picture's edge.
  const float s = 1.0f / ShapeMargin(MeshShape::Diamond);
  const V outline[] = {
      {-0.55f, 0.45f}, {0.55f, 0.45f}, {0.92f, 0.08f}, {0.0f, -0.92f}, {-0.92f, 0.08f}};
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const V q = p / s;
    // The distance is measured in the gem's own units and scaled back by s, so that it matches px,
    // which is in picture units.
    const float d = PolygonDistance(q, outline, 5) * s;
    const glm::vec4 halo(1.0f, 1.0f, 1.0f, 0.8f * Halo(d, 1.0f - s, 0.3f));
    const float cover = Coverage(d, px);
    if (cover <= 0.0f) return halo;
    // Facets: the crown above the girdle in alternating strips, the pavilion in three planes.
    float v;
    if (q.y > 0.08f) {
      // Five strips, each 0.4 wide at most: q.x = -0.3 gives floor(1.75) = 1, an odd strip, so the
      // darker 0.82. The flat top above 0.38 then overrides them.
      const int strip = static_cast<int>(std::floor((q.x + 1.0f) * 2.5f));
      v = (strip % 2 == 0) ? 1.0f : 0.82f;
      if (q.y > 0.38f) v = 0.95f;
    } else {
      v = q.x < -0.2f + q.y * 0.2f ? 0.62f : (q.x > 0.2f - q.y * 0.2f ? 0.8f : 0.92f);
    }
    // A dark outline just inside the edge, at least 0.03 wide and wider when pixels are large, so
    // it still shows in small pictures.
    if (d > -std::max(px * 1.2f, 0.03f)) v = 0.5f;
    // Stretching y by 3 flattens the sparkle: it reaches 0.25 sideways but only about 0.08 up and
    // down.
    const float sparkle =
        std::max(0.0f, 1.0f - glm::length((q - V(-0.3f, 0.25f)) * V(1.0f, 3.0f)) * 4.0f);
    v = std::min(1.0f, v + sparkle);
    return Over(glm::vec4(v, v, v, cover), halo);
  });
  return img;
}

RgbaImage EnergyArt(int size) {
  const float s = 1.0f / ShapeMargin(MeshShape::Energy);
  const V bolt[] = {{0.18f, 0.86f},   {-0.48f, -0.06f}, {-0.06f, -0.06f},
                    {-0.22f, -0.86f}, {0.48f, 0.12f},   {0.06f, 0.12f}};
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const V q = p / s;
    const float r = glm::length(q);
    // Subtracting the half-width 0.07 from the distance to radius 0.9 leaves a band that is
    // negative, so covered, from 0.83 to 0.97. The other rings use the same form.
    const float ring = Coverage((std::abs(r - 0.9f) - 0.07f) * s, px);
    const glm::vec4 badge(1.0f, 1.0f, 1.0f,
                          std::max(0.28f * Coverage((r - 0.9f) * s, px), ring * 0.9f));
    const glm::vec4 halo(1.0f, 1.0f, 1.0f, Halo((r - 0.97f) * s, 1.0f - s, 0.3f));
    const float cover = Coverage(PolygonDistance(q, bolt, 6) * s, px);
    // All layers are white, so alpha alone separates them: inside the ring, badge 0.28 over halo
    // 0.3 comes to about 0.5, under a solid bolt.
    return Over(glm::vec4(1.0f, 1.0f, 1.0f, cover), Over(badge, halo));
  });
  return img;
}

RgbaImage XpOrbArt(int size) {
  const float s = 1.0f / ShapeMargin(MeshShape::XpOrb);
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const V q = p / s;
    const float r = glm::length(q);
    const float core = Coverage((r - 0.55f) * s, px);
    const float shade =
        0.75f + 0.25f * std::clamp(1.0f - glm::length(q - V(-0.2f, 0.2f)) * 1.5f, 0.0f, 1.0f);
    const float ring = Coverage((std::abs(r - 0.82f) - 0.05f) * s, px) * 0.8f;
    const float halo = Halo((r - 0.87f) * s, 1.0f - s, 0.3f);
    return Over(glm::vec4(shade, shade, shade, core),
                glm::vec4(1.0f, 1.0f, 1.0f, std::max(ring, halo)));
  });
  return img;
}

RgbaImage InfoItemArt(int size) {
  const float s = 1.0f / ShapeMargin(MeshShape::InfoItem);
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const V q = p / s;
    // A four-pointed sparkle: an astroid |x|^(2/3) + |y|^(2/3) = 1.
    const float k = std::pow(std::abs(q.x), 2.0f / 3.0f) + std::pow(std::abs(q.y), 2.0f / 3.0f);
    // k is not a true distance, so the edge softness is approximate. The 0.95 cut puts the tips at
    // about 0.93 and the diagonal waist at about 0.33 on each axis.
    const float star = Coverage((k - 0.95f) * 0.45f * s, px);
    const float r = glm::length(q);
    const float ring = Coverage((std::abs(r - 0.62f) - 0.04f) * s, px) * 0.6f;
    // Starts inside the star and fades out at 0.3 * s + (1 - 0.3 * s) = 1, the picture's edge.
    const float halo = Halo((r - 0.3f) * s, 1.0f - 0.3f * s, 0.35f);
    return Over(glm::vec4(1.0f, 1.0f, 1.0f, star),
                glm::vec4(1.0f, 1.0f, 1.0f, std::max(ring, halo)));
  });
  return img;
}

RgbaImage PortalArt(int size) {
  RgbaImage img(size, size);
  Paint(img, [](V p, float px) {
    const float r = glm::length(p);
    const float a = std::atan2(p.y, p.x);
    // Three arms, wound into a spiral by the r term. The factor on a must stay a whole number, or
    // a seam shows where atan2 jumps between pi and -pi.
    const float arms = 0.5f + 0.5f * std::sin(3.0f * a + 10.0f * r);
    const float band = std::exp(-std::pow((r - 0.72f) / 0.2f, 2.0f));
    // The swirl around a dark mouth, with a bright lip at the mouth's edge.
    glm::vec4 c(1.0f, 1.0f, 1.0f, band * (0.35f + 0.65f * arms));
    const float mouth = Coverage(r - 0.5f, px);
    c = Over(glm::vec4(0.22f, 0.2f, 0.3f, 0.85f * mouth), c);
    const float lip = Coverage(std::abs(r - 0.5f) - 0.03f, px);
    return Over(glm::vec4(1.0f, 1.0f, 1.0f, lip), c);
  });
  return img;
}

RgbaImage EndingAreaArt(int size) {
  const float s = 1.0f / ShapeMargin(MeshShape::EndingArea);
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const V q = p / s;
    const float r = glm::length(q);
    const float a = std::atan2(q.y, q.x);
    // A glowing core inside a gate of rings; the outer ring is dashed.
    const float core = Coverage((r - 0.62f) * s, px);
    const float coreShade = 0.7f + 0.3f * std::max(0.0f, 1.0f - r * 1.4f);
    float rings = Coverage((std::abs(r - 0.85f) - 0.05f) * s, px) * 0.9f;
    // Twelve dashes, each filling about 56 percent of its step because the threshold is below 0.
    // This is the middle ring; the thin one at 1.3 is unbroken.
    if (std::sin(a * 12.0f) > -0.2f)
      rings = std::max(rings, Coverage((std::abs(r - 1.1f) - 0.04f) * s, px) * 0.75f);
    rings = std::max(rings, Coverage((std::abs(r - 1.3f) - 0.025f) * s, px) * 0.45f);
    const float halo = Halo((r - 0.62f) * s, 0.35f, 0.35f);
    return Over(glm::vec4(coreShade, coreShade, coreShade, core),
                glm::vec4(1.0f, 1.0f, 1.0f, std::max(rings, halo)));
  });
  return img;
}

RgbaImage LightningArt(int variant, int w, int h) {
  // A zigzag bolt from bottom to top through seeded kinks, a white core in a glow.
  constexpr int kKinks = 9;
  float xs[kKinks];
  for (int i = 0; i < kKinks; ++i) {
    // Both ends stay at 0 so the bolt starts and finishes at the centre; a given variant repeats
    // the same kinks.
    xs[i] = (i == 0 || i == kKinks - 1) ? 0.0f : (Hash(i, variant, 313u) - 0.5f) * 1.1f;
  }
  RgbaImage img(w, h);
  const float pxX = 2.0f / std::max(1, w);
  for (int y = 0; y < h; ++y) {
    const float v = 1.0f - (y + 0.5f) / h * 2.0f;
    const float t = (v + 1.0f) * 0.5f * (kKinks - 1);
    // Clamping keeps i + 1 inside xs. With h = 64 the top row has t = 7.94, so i = 7 and the
    // centre lies 94 percent of the way to the last kink.
    const int i = std::clamp(static_cast<int>(t), 0, kKinks - 2);
    const float centre = glm::mix(xs[i], xs[i + 1], t - i);
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w * 2.0f - 1.0f;
      // Measured sideways, not across the bolt, so the more a stretch slants, the thinner it
      // looks.
      const float d = std::abs(u - centre);
      const float core = Coverage(d - 0.16f, pxX);
      const float glow = 0.6f * std::exp(-d * 4.0f);
      img.Set(x, y, glm::vec4(1.0f, 1.0f, 1.0f, std::max(core, glow)));
    }
  }
  return img;
}

RgbaImage ArrowArt(int size) {
  const V arrow[] = {{0.0f, 0.92f},    {0.72f, 0.12f},  {0.28f, 0.12f}, {0.28f, -0.88f},
                     {-0.28f, -0.88f}, {-0.28f, 0.12f}, {-0.72f, 0.12f}};
  RgbaImage img(size, size);
  Paint(img, [&](V p, float px) {
    const float d = PolygonDistance(p, arrow, 7);
    // The tip is at 0.92, so a reach of 0.08 ends the glow right at the picture's edge.
    const glm::vec4 halo(1.0f, 1.0f, 1.0f, Halo(d, 0.08f, 0.35f));
    return Over(glm::vec4(1.0f, 1.0f, 1.0f, Coverage(d, px)), halo);
  });
  return img;
}

}  // namespace zv::art
