// Painter: the few drawing primitives every part of the frame uses, on one SDL renderer, in
// the engine's screen space (pixels, origin at the lower-left corner, y up); it flips to SDL's
// top-left origin itself.
//
// Quads whose corners form an upright rectangle go through SDL_RenderCopyF (the software
// renderer's fast scaled blitters); turned or sheared ones through SDL_RenderGeometry.
// Colours are straight RGBA in [0, 1], multiplied with the texture's pixels.
// Internal to platform/sdl: includes SDL.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/ui/ui_rect.h"

namespace zv::sdl {

// Corners in the engine's order: lower-left, upper-left, upper-right, lower-right.
using Corners = std::array<glm::vec2, 4>;

SDL_BlendMode ToSdl(BlendMode mode);
SDL_Color ToSdlColor(glm::vec4 c);

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

  SDL_Renderer* renderer() const { return renderer_; }
  // The screen height in pixels, for flipping y; set at the start of each frame.
  void SetScreen(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int width() const { return width_; }
  int height() const { return height_; }

  // `uv`: u0, v0, u1, v1 of the texture for the quad's upper-left and lower-right corners,
  // in SDL's texture space (v down). The default is the whole texture.
  void Quad(SDL_Texture* texture, const Corners& corners, glm::vec4 color, SDL_BlendMode blend,
            glm::vec4 uv = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  // An upright rectangle (lower-left corner `min`, size `size`).
  void Rect(SDL_Texture* texture, glm::vec2 min, glm::vec2 size, glm::vec4 color,
            SDL_BlendMode blend);
  void FillRect(glm::vec2 min, glm::vec2 size, glm::vec4 color,
                SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

  // Triangle batches: add vertices (engine screen space) and indices, then Flush draws them with
  // one texture and blend mode.
  int AddVertex(glm::vec2 screen, glm::vec4 color, glm::vec2 uv);
  void AddIndex(int i) { indices_.push_back(i); }
  void AddQuadIndices(int first);  // two triangles over vertices first..first+3
  void Flush(SDL_Texture* texture, SDL_BlendMode blend);

  // Clipping to a screen rectangle (engine space); `Unclip` ends it. Repeated identical calls
  // cost nothing.
  void Clip(const zv::Rect& r);
  void Unclip();

  // True when the rectangle (engine space) lies at least partly on the screen.
  bool OnScreen(glm::vec2 min, glm::vec2 max) const {
    return max.x >= 0.0f && max.y >= 0.0f && min.x <= static_cast<float>(width_) &&
           min.y <= static_cast<float>(height_);
  }

 private:
  SDL_Renderer* renderer_;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  bool clipped_ = false;
  SDL_Rect clip_{};
};

}  // namespace zv::sdl
