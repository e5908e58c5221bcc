/*
 * Computes pictures from formulas alone, with no stored artwork and no state kept between calls.
 * ShapeArt and NamedPicture pick a painter, and a painter hands Paint a lambda that turns a point
 * in [-1, 1] into a colour. The ring, disc and cube measure a signed distance and pass it to
 * Coverage for their edges, while the glow and soft dot fade with the radius. The noise functions
 * stack: Fbm sums layers of ValueNoise, which blends four Hash values.
 */
#include "platform/sdl/procedural_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zv::art {

float Hash(int x, int y, std::uint32_t seed) {
  // A small integer hash (lowbias32 style) of the lattice point: stable on every platform.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                    static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // Keeps the top 24 bits, which a float holds exactly: the largest, 16777215 / 16777216, still
  // stays below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float ValueNoise(glm::vec2 p, std::uint32_t seed) {
  // floor, not a cast alone, picks the cell, so negative points work too: -0.25 lies in cell -1 at
  // 0.75 of its width, where truncation would give cell 0.
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  const float tx = p.x - fx, ty = p.y - fy;
  // Smoothstep weights have zero slope at both cell borders, so neighbouring cells join without a
  // crease. For example, 0.25 becomes 0.15625.
  const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
  const float a = Hash(x, y, seed), b = Hash(x + 1, y, seed);
  const float c = Hash(x, y + 1, seed), d = Hash(x + 1, y + 1, seed);
  return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

float Fbm(glm::vec2 p, int octaves, std::uint32_t seed) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed, so the layers are not scaled copies of one pattern.
    sum += amp * ValueNoise(p, seed + static_cast<std::uint32_t>(i) * 1013u);
    norm += amp;
    // The factor just off 2 and the shift keep the lattice points of successive octaves from
    // lining up, which would show as a grid.
    p = p * 2.03f + glm::vec2(17.1f, 9.7f);
    amp *= 0.5f;
  }
  // Dividing by the summed weights restores the [0, 1] range: three octaves weigh 0.5 + 0.25 +
  // 0.125 = 0.875. With no octaves the result is 0.
  return norm > 0.0f ? sum / norm : 0.0f;
}

float Coverage(float d, float px) {
  // The ramp is one pixel wide and centred on the edge: d = -px/2 gives 1, d = 0 gives 0.5 and d =
  // px/2 gives 0.
  return std::clamp(0.5f - d / std::max(px, 1e-6f), 0.0f, 1.0f);
}

float PolygonDistance(glm::vec2 p, const glm::vec2* v, int n) {
  float best = 1e9f;
  bool inside = false;
  // j trails i and starts at the last vertex, so the closing edge is measured too and the first
  // point need not be repeated.
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const glm::vec2 e = v[i] - v[j], w = p - v[j];
    // Clamping t keeps the nearest point on the segment. The floor on the divisor turns an edge
    // between duplicate vertices into a plain point distance instead of 0 / 0.
    const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
    best = std::min(best, glm::length(w - e * t));
    // Even-odd crossing test for the sign.
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      // Reached only when the edge's ends lie on different sides of p.y, so the division in the
      // test never meets a horizontal edge's zero height.
      inside = !inside;
    }
  }
  return inside ? -best : best;
}

float EllipseDistance(glm::vec2 p, glm::vec2 c, glm::vec2 r) {
  // Scaled-circle approximation: exact on the axes, close enough for antialiased edges.
  const glm::vec2 q = (p - c) / r;
  return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
}

int BucketSize(float pixels) {
  static constexpr std::array<int, 14> kSteps{8,  12,  16,  24,  32,  48,  64,
                                              96, 128, 192, 256, 320, 384, 512};
  // Relies on the steps being in ascending order. Zero or a negative size gives 8, and 600 falls
  // through to 512.
  for (int s : kSteps) {
    if (static_cast<float>(s) >= pixels) return s;
  }
  return kSteps.back();
}

float ShapeMargin(MeshShape shape) {
  switch (shape) {
    case MeshShape::Planet:
      return 1.2f;  // atmosphere rim past the body
    case MeshShape::Meteor:
      return 1.1f;
    case MeshShape::EndingArea:
      return 1.35f;  // rings around the core
    case MeshShape::Diamond:
    case MeshShape::Energy:
    case MeshShape::XpOrb:
    case MeshShape::InfoItem:
      return 1.25f;  // pickups glow past their trigger
    default:
      return 1.0f;
  }
}

bool ShapeBakesColor(MeshShape shape) {
  // Must agree with ShapeArt, where Planet is the only case that passes the colour on.
  return shape == MeshShape::Planet;
}

bool ShapeIsRound(MeshShape shape) {
  switch (shape) {
    case MeshShape::Disc:
    case MeshShape::Ring:
    case MeshShape::Glow:
    case MeshShape::Planet:  // lit from a fixed side, so it must not turn with its object
    case MeshShape::XpOrb:
    case MeshShape::HelperMark:
    case MeshShape::HazardMark:  // its chevron stays on top, like the planet's light
      return true;
    default:
      return false;
  }
}

RgbaImage RingArt(int size) {
  RgbaImage img(size, size);
  Paint(img, [](glm::vec2 p, float px) {
    const float r = glm::length(p);
    // At least 0.9 pixel to each side, so small rings keep an unbroken line: at 128 px that is
    // 0.0141, while at 256 px the fixed 0.012 takes over.
    const float halfWidth = std::max(px * 0.9f, 0.012f);
    const float line = Coverage(std::abs(r - 0.96f) - halfWidth, px);
    // A faint band of field just inside the line (the same profile the backend draws as a mesh).
    const float field = r < 0.96f ? 0.16f * std::clamp((r - 0.864f) / 0.096f, 0.0f, 1.0f) : 0.0f;
    return glm::vec4(1.0f, 1.0f, 1.0f, std::max(line, field));
  });
  return img;
}

RgbaImage GlowArt(int size) {
  RgbaImage img(size, size);
  Paint(img, [](glm::vec2 p, float) {
    const float r = glm::length(p);
    // The corners lie at r up to about 1.41. Without the max, pow would get a negative base with a
    // fractional exponent and return NaN.
    const float a = std::pow(std::max(0.0f, 1.0f - r), 2.2f);
    return glm::vec4(1.0f, 1.0f, 1.0f, a);
  });
  return img;
}

RgbaImage DiscArt(int size) {
  RgbaImage img(size, size);
  Paint(img, [](glm::vec2 p, float px) {
    // The radius is one pixel short of the border, so the antialiased ramp ends inside the picture
    // and the disc's sides are not cut flat.
    return glm::vec4(1.0f, 1.0f, 1.0f, Coverage(glm::length(p) - (1.0f - px), px));
  });
  return img;
}

RgbaImage SoftDotArt(int size) {
  RgbaImage img(size, size);
  Paint(img, [](glm::vec2 p, float) {
    const float r = glm::length(p);
    // The core is gone by r = 0.45, leaving only the halo. At the centre the two add up to 1.7,
    // hence the cap below.
    const float core = std::clamp(1.0f - r * 2.2f, 0.0f, 1.0f);
    const float halo = std::pow(std::max(0.0f, 1.0f - r), 2.0f);
    return glm::vec4(1.0f, 1.0f, 1.0f, std::min(1.0f, 0.7f * halo + core));
  });
  return img;
}

RgbaImage CubeArt(int size) {
  RgbaImage img(size, size);
  Paint(img, [](glm::vec2 p, float px) {
    const float d = std::max(std::abs(p.x), std::abs(p.y)) - (1.0f - px);
    const float inner = std::max(std::abs(p.x), std::abs(p.y));
    // Bevel lit from the upper left: the top and left edges bright, the others dark.
    float shade = 0.82f;
    // The diagonals split the rim into four triangles: (-0.9, 0.2) is on the left and bright,
    // (0.9, 0.2) on the right and dark.
    if (inner > 0.72f) shade = (p.y > std::abs(p.x) || -p.x > std::abs(p.y)) ? 1.0f : 0.55f;
    return glm::vec4(shade, shade, shade, Coverage(d, px));
  });
  return img;
}

RgbaImage ShapeArt(MeshShape shape, int variant, glm::vec3 color, int w, int h) {
  // Only Quad and Lightning follow w and h separately. The others get a square of the longer side,
  // so asking for 64 x 32 returns 64 x 64.
  const int s = std::max(w, h);
  switch (shape) {
    case MeshShape::Quad:
      return RgbaImage(w, h, glm::vec4(1.0f));
    case MeshShape::Disc:
      return DiscArt(s);
    case MeshShape::Ring:
      return RingArt(s);
    case MeshShape::Planet:
      return PlanetArt(variant, color, s);
    case MeshShape::Ship:
      return ShipArt(variant, s);
    case MeshShape::Meteor:
      return MeteorArt(variant, s);
    case MeshShape::Lightning:
      return LightningArt(variant, w, h);
    case MeshShape::Portal:
      return PortalArt(s);
    case MeshShape::Diamond:
      return DiamondArt(s);
    case MeshShape::Energy:
      return EnergyArt(s);
    case MeshShape::XpOrb:
      return XpOrbArt(s);
    case MeshShape::InfoItem:
      return InfoItemArt(s);
    case MeshShape::EndingArea:
      return EndingAreaArt(s);
    case MeshShape::Glow:
      return GlowArt(s);
    case MeshShape::Cube:
      return CubeArt(s);
    case MeshShape::HazardMark:
      return HazardMarkArt(s);
    case MeshShape::HelperMark:
      return HelperMarkArt(s);
  }
  // Reached only by a value without a case. The switch has no default, so compilers can warn when
  // a new shape is not handled.
  return RgbaImage(w, h, glm::vec4(1.0f));
}

RgbaImage NamedPicture(std::string_view name, int size) {
  if (name == "HelpingArrow") return ArrowArt(size);
  if (name == "Glow") return GlowArt(size);
  if (name == "SoftDot") return SoftDotArt(size);
  return {};
}

}  // namespace zv::art
