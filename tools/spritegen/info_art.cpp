// Info-item pictures: one small astronomy picture per collectible, in the order of the info-item
// table (the Sun, the Moon, the planets, belts and clouds, stars and their remnants, the black
// hole, the quasar, the cosmic background), and six more for items still to come.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "platform/sdl/procedural_art.h"
#include "tools/spritegen/sprite_art.h"

namespace zv::spritegen {
namespace {

constexpr float kPi = 3.14159265f;
using V = glm::vec2;
using C = glm::vec3;

// The background is fully opaque, so the finished picture has no transparent surround, unlike the
// icons; everything else is layered over this sky.
RgbaImage Space(int size, unsigned seed) {
  RgbaImage img(size, size, glm::vec4(0.01f, 0.015f, 0.05f, 1.0f));
  Starfield(img, seed, 1.5f);
  return img;
}

void Belt(RgbaImage& img, V c, V radii, int count, unsigned seed, C color) {
  RandomSource rng(seed);
  for (int i = 0; i < count; ++i) {
    // Each disc takes its numbers from the one shared sequence, so adding or removing a draw here
    // rearranges all the discs after the first. The disc radius is in pixels and does not grow
    // with the picture.
    const float a = rng.Range(0.0f, 2.0f * kPi);
    const float k = rng.Range(0.85f, 1.15f);
    FillDisc(img, c + V(std::cos(a) * radii.x, std::sin(a) * radii.y) * k, rng.Range(0.6f, 1.8f),
             glm::vec4(color, 0.9f));
  }
}

// A sphere whose surface is painted per pixel by `surface(q)` (q on the unit disc), lit from
// the upper left.
template <class F>
void CustomSphere(RgbaImage& img, V c, float r, F&& surface) {
  // Points towards the light; z is towards the viewer.
  const glm::vec3 light = glm::normalize(glm::vec3(-0.55f, -0.6f, 0.6f));  // picture y runs down
  // The box reaches a pixel past the radius on each side so the soft edge is not clipped.
  for (int y = static_cast<int>(c.y - r - 1); y <= static_cast<int>(c.y + r + 1); ++y) {
    for (int x = static_cast<int>(c.x - r - 1); x <= static_cast<int>(c.x + r + 1); ++x) {
      // Half a pixel is added to sample at the pixel's centre; dividing by r makes `surface`
      // independent of the sphere's size.
      const V q = (V(x + 0.5f, y + 0.5f) - c) / r;
      const float d = glm::length(q);
      // Multiplying by r turns the unit-disc distance back into pixels, which keeps the edge
      // equally soft at any radius. With r = 50, d = 1.01 is half a pixel outside.
      const float cover = art::Coverage((d - 1.0f) * r, 1.0f);
      if (cover <= 0.0f) continue;
      // Height of the sphere above the picture plane, which makes (q, z) the unit normal. Edge
      // pixels can have d just over 1, and the max keeps the square root away from a negative
      // number.
      const float z = std::sqrt(std::max(0.0f, 1.0f - d * d));
      // The side turned away keeps 0.15 of its colour; a point facing the light gets 1.10, one
      // reason the result is clamped below.
      const float shade = 0.15f + 0.95f * std::max(0.0f, glm::dot(glm::vec3(q, z), light));
      img.Blend(x, y, glm::vec4(glm::clamp(surface(q) * shade, C(0.0f), C(1.0f)), cover));
    }
  }
}

// The glow goes down first and the disc covers its middle. `glow` is a multiple of r, not a
// length, and the disc is mixed halfway to white: (1, 0.8, 0.4) becomes (1, 0.9, 0.7).
void Star(RgbaImage& img, V c, float r, C color, float glow) {
  AddGlow(img, c, r * glow, color, 0.8f);
  FillDisc(img, c, r, glm::vec4(glm::mix(color, C(1.0f), 0.5f), 1.0f));
}

}  // namespace

// Positions and most lengths are fractions of `size`, so the composition holds at any size, while
// thin strokes have fixed pixel widths. The case numbers are positions in the item table, so
// reordering either one alone mismatches the pictures.
RgbaImage InfoItemPicture(int item, int size) {
  const float s = static_cast<float>(size);
  const V mid(s * 0.5f);
  RgbaImage img = Space(size, 900u + static_cast<unsigned>(item));
  switch (item) {
    case 0:  // the Sun
      AddGlow(img, mid, s * 0.48f, C(1.0f, 0.7f, 0.2f), 0.9f);
      CustomSphere(img, mid, s * 0.3f, [](V q) {
        // Dividing by 0.7 overdrives the colour so the surface looks lit from within: at noise 0.5
        // the factor is about 1.43, and red saturates wherever the shade is above 0.7.
        return C(1.0f, 0.78f, 0.25f) * (0.85f + 0.3f * art::Fbm(q * 9.0f, 3, 5u)) / 0.7f;
      });
      break;
    case 1:  // the Moon
      PaintSphere(img, mid, s * 0.34f, 1, C(0.78f, 0.78f, 0.8f));
      break;
    case 2:  // Mercury
      PaintSphere(img, mid, s * 0.26f, 1, C(0.7f, 0.6f, 0.52f));
      break;
    case 3:  // Venus
      PaintSphere(img, mid, s * 0.33f, 0, C(0.95f, 0.85f, 0.55f));
      break;
    case 4:  // Earth
      CustomSphere(img, mid, s * 0.34f, [](V q) {
        // Land and clouds use different scales, offsets and seeds, so the clouds do not follow the
        // coasts.
        const float land = art::Fbm(q * 2.6f + V(4.0f), 5, 41u);
        const float cloud = art::Fbm(q * 4.0f + V(9.0f), 4, 43u);
        C c = land > 0.55f ? C(0.25f, 0.6f, 0.25f) : C(0.1f, 0.3f, 0.75f);
        // The ice replaces land and sea alike, but comes before the clouds so they can still drift
        // over it.
        if (std::abs(q.y) > 0.85f) c = C(0.95f);
        // Cloud cover starts at noise 0.55, is 0.3 at 0.65, and stops at 0.8 so the ground still
        // shows faintly.
        return glm::mix(c, C(1.0f), std::clamp((cloud - 0.55f) * 3.0f, 0.0f, 0.8f));
      });
      break;
    case 5:  // Mars
      PaintSphere(img, mid, s * 0.3f, 1, C(0.85f, 0.38f, 0.2f));
      FillDisc(img, mid + V(0.0f, -s * 0.27f), s * 0.06f, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
      break;
    case 6:  // the asteroid belt
      Star(img, mid, s * 0.06f, C(1.0f, 0.8f, 0.4f), 4.0f);
      Belt(img, mid, V(s * 0.42f, s * 0.16f), 160, 61u, C(0.7f, 0.6f, 0.5f));
      break;
    case 7:  // Jupiter
      PaintSphere(img, mid, s * 0.38f, 0, C(0.9f, 0.65f, 0.4f));
      break;
    case 8:  // Saturn
      // The ring is drawn both before and after the planet: the sphere hides part of the first
      // pass, and the second, with its last argument set, goes over the sphere. Both need the same
      // centre, radii, tilt and width to line up.
      StrokeEllipse(img, mid, V(s * 0.46f, s * 0.12f), -0.25f, s * 0.05f,
                    glm::vec4(0.85f, 0.75f, 0.55f, 0.8f));
      PaintSphere(img, mid, s * 0.26f, 0, C(0.95f, 0.82f, 0.5f));
      StrokeEllipse(img, mid, V(s * 0.46f, s * 0.12f), -0.25f, s * 0.05f,
                    glm::vec4(0.9f, 0.8f, 0.6f, 0.9f), true);
      break;
    case 9:  // Uranus
      PaintSphere(img, mid, s * 0.3f, 2, C(0.55f, 0.85f, 0.9f));
      StrokeEllipse(img, mid, V(s * 0.1f, s * 0.42f), 0.15f, 1.5f,
                    glm::vec4(0.8f, 0.95f, 1.0f, 0.6f));
      break;
    case 10:  // Neptune
      PaintSphere(img, mid, s * 0.32f, 0, C(0.2f, 0.35f, 0.95f));
      break;
    case 11:  // Pluto
      PaintSphere(img, mid, s * 0.26f, 2, C(0.8f, 0.68f, 0.55f));
      FillDisc(img, mid + V(s * 0.05f, s * 0.05f), s * 0.08f, glm::vec4(1.0f, 0.97f, 0.92f, 0.7f));
      break;
    case 12:  // the Kuiper belt
      Star(img, mid, s * 0.03f, C(1.0f, 0.85f, 0.5f), 5.0f);
      Belt(img, mid, V(s * 0.44f, s * 0.44f), 220, 121u, C(0.7f, 0.85f, 1.0f));
      break;
    case 13:  // Halley's comet
      // The tail is a chain of overlapping glows from the head towards the lower left, widening
      // from 0.05 towards 0.17 of the picture while their strength fades towards zero.
      for (int i = 0; i < 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        AddGlow(img, V(s * (0.72f - 0.55f * t), s * (0.3f + 0.45f * t)), s * (0.05f + 0.12f * t),
                C(0.6f, 0.8f, 1.0f), 0.25f * (1.0f - t));
      }
      Star(img, V(s * 0.72f, s * 0.3f), s * 0.03f, C(0.9f, 0.95f, 1.0f), 3.0f);
      break;
    case 14:  // the Oort cloud
      Star(img, mid, s * 0.025f, C(1.0f, 0.85f, 0.5f), 4.0f);
      // The spread of each ring overlaps the next, so the three read as one cloud. Each needs its
      // own seed: the same one would repeat the angles and line the discs up along spokes.
      for (int ring = 0; ring < 3; ++ring)
        Belt(img, mid, V(s * (0.3f + 0.07f * ring)), 90, 141u + ring, C(0.6f, 0.75f, 1.0f));
      break;
    case 15:  // a nebula
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const V p = V(x, y) / s * 3.0f;
          // One noise value shifts the point at which the next is read, which bends the blobs into
          // wisps.
          const float n = art::Fbm(p + V(art::Fbm(p, 3, 151u) * 1.5f), 5, 153u);
          // Noise below 0.4 leaves the sky bare; 0.8 and above gives full density.
          const float k = std::clamp((n - 0.4f) * 2.5f, 0.0f, 1.0f);
          // Added rather than blended, so background stars shine through. The hue comes from a
          // separate, broader noise and does not follow the density.
          img.Add(x, y,
                  glm::vec4(glm::mix(C(0.9f, 0.2f, 0.5f), C(0.2f, 0.5f, 1.0f),
                                     art::Fbm(p * 0.7f, 3, 157u)),
                            k * 0.8f));
        }
      }
      break;
    case 16:  // a red giant
      AddGlow(img, mid, s * 0.5f, C(1.0f, 0.35f, 0.1f), 0.8f);
      CustomSphere(img, mid, s * 0.38f, [](V q) {
        return C(1.0f, 0.42f, 0.18f) * (0.8f + 0.4f * art::Fbm(q * 5.0f, 3, 161u)) / 0.65f;
      });
      break;
    case 17:  // a white dwarf
      Star(img, mid, s * 0.06f, C(0.75f, 0.85f, 1.0f), 6.0f);
      break;
    case 18:  // a supernova
      for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) / 16.0f * 2.0f * kPi;
        // Rays alternate between 0.30 and 0.45 of the picture, so the shell at 0.36 is pierced by
        // every second one.
        StrokeLine(img, mid, mid + V(std::cos(a), std::sin(a)) * s * (0.3f + 0.15f * (i % 2)), 2.0f,
                   glm::vec4(1.0f, 0.9f, 0.6f, 0.6f));
      }
      StrokeEllipse(img, mid, V(s * 0.36f), 0.0f, s * 0.05f, glm::vec4(1.0f, 0.5f, 0.3f, 0.5f));
      Star(img, mid, s * 0.08f, C(1.0f, 0.95f, 0.8f), 4.0f);
      break;
    case 19:  // a neutron star
      // Each loop's centre is moved out by its own half width, so all of them meet at the star:
      // for i = 2 the right loop runs from 0 to 0.48 of the picture. The star, drawn last, covers
      // the join.
      for (int i = 1; i <= 3; ++i) {
        StrokeEllipse(img, mid + V(s * 0.12f * i, 0.0f), V(s * 0.12f * i, s * 0.08f * i), 0.0f,
                      1.2f, glm::vec4(0.5f, 0.7f, 1.0f, 0.6f));
        StrokeEllipse(img, mid - V(s * 0.12f * i, 0.0f), V(s * 0.12f * i, s * 0.08f * i), 0.0f,
                      1.2f, glm::vec4(0.5f, 0.7f, 1.0f, 0.6f));
      }
      Star(img, mid, s * 0.05f, C(0.8f, 0.9f, 1.0f), 4.0f);
      break;
    case 20:  // a pulsar
      // Two mirrored beams built from glows, spaced about 0.011 of the picture apart, closer than
      // their smallest radius of 0.02, so they merge into a smooth cone.
      for (float k = 0.0f; k < 1.0f; k += 0.02f) {
        AddGlow(img, mid + V(s * 0.35f * k, -s * 0.45f * k), s * 0.04f * (0.5f + k),
                C(0.5f, 0.8f, 1.0f), 0.3f);
        AddGlow(img, mid - V(s * 0.35f * k, -s * 0.45f * k), s * 0.04f * (0.5f + k),
                C(0.5f, 0.8f, 1.0f), 0.3f);
      }
      Star(img, mid, s * 0.05f, C(0.9f, 0.95f, 1.0f), 3.0f);
      break;
    case 21:  // a black hole
      AddGlow(img, mid, s * 0.46f, C(1.0f, 0.5f, 0.15f), 0.5f);
      StrokeEllipse(img, mid, V(s * 0.4f, s * 0.1f), 0.0f, s * 0.07f,
                    glm::vec4(1.0f, 0.6f, 0.2f, 0.9f));
      // Opaque black wipes out the glow, the stars and the middle of the first disc pass; the
      // bright rim and the second pass must come after it to stay visible.
      FillDisc(img, mid, s * 0.17f, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
      StrokeEllipse(img, mid, V(s * 0.19f), 0.0f, 2.0f, glm::vec4(1.0f, 0.85f, 0.6f, 0.9f));
      StrokeEllipse(img, mid, V(s * 0.4f, s * 0.1f), 0.0f, s * 0.07f,
                    glm::vec4(1.0f, 0.7f, 0.3f, 0.95f), true);
      break;
    case 22:  // a quasar
      StrokeLine(img, mid - V(s * 0.05f, s * 0.45f), mid + V(s * 0.05f, s * 0.45f), 3.0f,
                 glm::vec4(0.6f, 0.8f, 1.0f, 0.7f));
      StrokeEllipse(img, mid, V(s * 0.25f, s * 0.07f), 0.1f, s * 0.04f,
                    glm::vec4(1.0f, 0.75f, 0.4f, 0.8f));
      Star(img, mid, s * 0.06f, C(1.0f, 1.0f, 0.95f), 5.0f);
      break;
    case 23:  // the cosmic background
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          // Maps the oval to a unit disc, so a length over 1 means outside and leaves the starry
          // sky.
          const V q = (V(x + 0.5f, y + 0.5f) - mid) / V(s * 0.47f, s * 0.28f);
          if (glm::length(q) > 1.0f) continue;
          const float n = art::Fbm(V(x, y) / s * 9.0f, 4, 231u);
          // Set overwrites the pixel, so no background star shows inside the oval.
          img.Set(x, y,
                  glm::vec4(glm::mix(C(0.15f, 0.3f, 0.9f), C(1.0f, 0.55f, 0.15f),
                                     std::clamp((n - 0.35f) * 3.0f, 0.0f, 1.0f)),
                            1.0f));
        }
      }
      break;
    case 24:  // a binary star
      Star(img, mid - V(s * 0.16f, s * 0.05f), s * 0.09f, C(1.0f, 0.75f, 0.35f), 3.5f);
      Star(img, mid + V(s * 0.2f, s * 0.08f), s * 0.05f, C(0.6f, 0.75f, 1.0f), 3.5f);
      break;
    case 25:  // an exoplanet crossing its star
      Star(img, mid, s * 0.26f, C(1.0f, 0.85f, 0.55f), 1.7f);
      // Its offset of about 0.09 keeps the planet wholly inside the star's radius of 0.26, as a
      // dark silhouette.
      FillDisc(img, mid + V(s * 0.08f, s * 0.04f), s * 0.06f, glm::vec4(0.02f, 0.02f, 0.04f, 1.0f));
      break;
    case 26:  // a globular cluster
    {
      RandomSource rng(261u);
      for (int i = 0; i < 260; ++i) {
        // The product of two draws crowds the stars towards the centre: -0.8 and 0.5 give 0.4, a
        // radius of 0.168 of the picture.
        const float r = std::abs(rng.Range(-1.0f, 1.0f) * rng.Range(0.0f, 1.0f)) * s * 0.42f;
        const float a = rng.Range(0.0f, 2.0f * kPi);
        AddGlow(img, mid + V(std::cos(a), std::sin(a)) * r, rng.Range(1.5f, 3.5f),
                C(1.0f, 0.95f, 0.8f), 0.8f);
      }
    } break;
    case 27:  // a meteor shower
      for (int i = 0; i < 9; ++i) {
        // The start height cycles through four steps, so the parallel streaks look scattered
        // rather than ruled.
        const V a(s * (0.15f + 0.08f * i), s * (0.1f + 0.05f * (i % 4)));
        StrokeLine(img, a, a + V(s * 0.18f, s * 0.28f), 1.6f, glm::vec4(0.9f, 0.95f, 1.0f, 0.75f));
      }
      break;
    case 28:  // a solar eclipse
      // The black disc covers the glow's centre and leaves only the corona, from 0.22 out to 0.46.
      AddGlow(img, mid, s * 0.46f, C(1.0f, 0.9f, 0.75f), 0.9f);
      FillDisc(img, mid, s * 0.22f, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
      break;
    // Catches item 29 and also any number without a case, negative ones included, so an unknown
    // item still gets a picture.
    default:  // a galaxy pair
      AddGlow(img, mid - V(s * 0.15f, s * 0.1f), s * 0.3f, C(0.8f, 0.8f, 1.0f), 0.6f);
      AddGlow(img, mid + V(s * 0.2f, s * 0.15f), s * 0.2f, C(1.0f, 0.85f, 0.7f), 0.6f);
      StrokeEllipse(img, mid - V(s * 0.15f, s * 0.1f), V(s * 0.25f, s * 0.09f), 0.5f, 2.0f,
                    glm::vec4(0.7f, 0.75f, 1.0f, 0.5f));
      break;
  }
  return img;
}

}  // namespace zv::spritegen
