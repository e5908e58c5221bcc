// Procedural art: the pictures the game's shapes are drawn with (planets, ships, pickups,
// glows...), painted on the CPU into RgbaImages. The drawing backend turns each into a texture
// once per look and size and reuses it; the sprite generator (tools/spritegen) paints its
// pictures with the same functions.
//
// Conventions:
// - A shape's picture covers its renderer's quad scaled by ShapeMargin(shape): a planet's
//   atmosphere reaches past the body, so its picture is larger than the body's diameter.
// - Most pictures are white or grey, tinted by the material's colour when drawn; planets (and
//   anything ShapeBakesColor says) are painted in their colour, so shading keeps its hue.
// - Everything is deterministic: the same arguments give the same pixels.
// - Ships point along +y (up in the picture), like the ship's transform.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"
#include "platform/sdl/rgba_image.h"

namespace zv::art {

// ---- noise ----
// A hash of a lattice point in [0, 1).
float Hash(int x, int y, std::uint32_t seed);
// Smooth value noise in [0, 1].
float ValueNoise(glm::vec2 p, std::uint32_t seed);
// Fractal sum of `octaves` value noises, in [0, 1].
float Fbm(glm::vec2 p, int octaves, std::uint32_t seed);

// ---- shape helpers (coordinates: [-1, 1] across the picture, y up) ----
// Coverage of a pixel by a shape whose signed distance (negative inside) is `d`, for pixels
// `px` units wide: an antialiased edge.
float Coverage(float d, float px);
// Signed distance to a closed polygon (vertices in order, either winding).
float PolygonDistance(glm::vec2 p, const glm::vec2* points, int count);
float EllipseDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);

// Calls `shade(p, px)` for every pixel centre of `img`, p in [-1, 1] (y up) and px the width of
// one pixel in those units, and stores the returned straight RGBA colour.
template <class F>
void Paint(RgbaImage& img, F&& shade) {
  const float px = 2.0f / static_cast<float>(img.width < img.height ? img.width : img.height);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const glm::vec2 p((x + 0.5f) / img.width * 2.0f - 1.0f,
                        1.0f - (y + 0.5f) / img.height * 2.0f);
      img.Set(x, y, shade(p, px));
    }
  }
}

// The picture sizes textures are painted at: the smallest step not below `pixels` (capped at
// 512), so a shape drawn at 50 px uses a 64 px picture and resizing stays small.
int BucketSize(float pixels);

// How much larger than the renderer's quad a shape's picture is drawn.
float ShapeMargin(MeshShape shape);
// True when the picture is painted in the material's colour instead of being tinted by it.
bool ShapeBakesColor(MeshShape shape);
// True when the picture looks the same under any rotation about its centre (drawn unrotated).
bool ShapeIsRound(MeshShape shape);

// The picture of `shape` at w x h pixels; `color` is used only by shapes that bake it.
RgbaImage ShapeArt(MeshShape shape, int variant, glm::vec3 color, int w, int h);

RgbaImage PlanetArt(int variant, glm::vec3 color, int size);
RgbaImage ShipArt(int variant, int size);
RgbaImage MeteorArt(int variant, int size);
RgbaImage LightningArt(int variant, int w, int h);
RgbaImage RingArt(int size);
RgbaImage GlowArt(int size);
RgbaImage DiscArt(int size);
RgbaImage SoftDotArt(int size);
RgbaImage PortalArt(int size);
RgbaImage DiamondArt(int size);
RgbaImage EnergyArt(int size);
RgbaImage XpOrbArt(int size);
// The colour-blind-safe outlines (cue_art.cpp), white, tinted by their material.
RgbaImage HazardMarkArt(int size);
RgbaImage HelperMarkArt(int size);
RgbaImage InfoItemArt(int size);
RgbaImage EndingAreaArt(int size);
RgbaImage CubeArt(int size);
RgbaImage ArrowArt(int size);

// Pictures materials name without pixels ("HelpingArrow"); an empty image for unknown names.
RgbaImage NamedPicture(std::string_view name, int size);

}  // namespace zv::art
