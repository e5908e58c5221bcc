// The procedural sky of a galaxy, from its sky material's values (SkyLook): a still background
// (the vertical gradient with the nebula over it) and a star field whose stars the backend
// moves with parallax as the camera climbs.
//
// Both are pure functions of the look and the picture size, so a galaxy always shows the same
// sky; the seed picks the nebula's shape and the stars' places.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_settings.h"
#include "platform/sdl/rgba_image.h"

namespace zv::art {

// The gradient (bottom colour to top colour) with the nebula blended over it, opaque.
RgbaImage SkyBackground(const SkyLook& look, int width, int height);

struct Star {
  glm::vec2 position;  // fraction of the screen, 0..1, origin upper left
  float size;          // pixels (diameter) on a 960-pixel-tall screen
  float brightness;    // 0..1
  int layer;           // 0 far (slowest) .. 2 near (fastest)
  glm::vec3 tint;      // close to the star colour, slightly warm or cool
  float phase;         // twinkle phase, radians
};

// Stars for a screen of width x height pixels: look.starDensity per 100 x 100 pixels.
std::vector<Star> StarField(const SkyLook& look, int width, int height);

// How far each layer moves for one screen pixel of camera travel.
inline constexpr float kStarParallax[3] = {0.04f, 0.1f, 0.2f};

}  // namespace zv::art
