/*
 * Turns engine screen coordinates (y up) into SDL calls on one renderer. Upright quads and filled
 * rectangles are drawn at once, while vertices and indices gather in shared buffers until Flush
 * draws them as one batch. Queued triangles therefore land over whatever was drawn directly before
 * the Flush. Each y flip uses the stored height, so SetScreen must come before any drawing. The
 * last clip rectangle is remembered so that repeats can be skipped.
 */
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>

namespace zv::sdl {
namespace {

bool Near(float a, float b) {
  return std::abs(a - b) < 0.01f;
}

// Clamping first keeps negative or overbright values from wrapping in the byte; 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SDL_BlendMode ToSdl(BlendMode mode) {
  return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdlColor(glm::vec4 c) {
  return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void Painter::Quad(SDL_Texture* texture, const Corners& c, glm::vec4 color, SDL_BlendMode blend,
                   glm::vec4 uv) {
  if (!texture || color.a <= 0.0f) return;
  // The strict comparisons send mirrored, empty or uv-flipped quads to the triangle path, since
  // plain positive-sized rectangles cannot express them.
  const bool upright = Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[1].y, c[2].y) &&
                       Near(c[0].y, c[3].y) && c[3].x > c[0].x && c[1].y > c[0].y && uv.z > uv.x &&
                       uv.w > uv.y;
  if (upright) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // With a 64-pixel-wide texture, u from 0.25 to 0.5 gives x 16 and width 16; the minimum of 1
    // keeps a very thin slice from becoming empty.
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)),
                       static_cast<int>(std::lround(uv.y * th)),
                       std::max(1, static_cast<int>(std::lround((uv.z - uv.x) * tw))),
                       std::max(1, static_cast<int>(std::lround((uv.w - uv.y) * th)))};
    const SDL_FRect dst{c[0].x, static_cast<float>(height_) - c[1].y, c[3].x - c[0].x,
                        c[1].y - c[0].y};
    const SDL_Color k = ToSdlColor(color);
    SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(texture, k.a);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    return;
  }
  // These corners join any vertices still queued, and the Flush below draws them all with this
  // texture, so a batch with another texture must be flushed first.
  const int first = AddVertex(c[0], color, {uv.x, uv.w});
  AddVertex(c[1], color, {uv.x, uv.y});
  AddVertex(c[2], color, {uv.z, uv.y});
  AddVertex(c[3], color, {uv.z, uv.w});
  AddQuadIndices(first);
  Flush(texture, blend);
}

void Painter::Rect(SDL_Texture* texture, glm::vec2 min, glm::vec2 size, glm::vec4 color,
                   SDL_BlendMode blend) {
  const glm::vec2 max = min + size;
  Quad(texture, {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)}, color, blend);
}

void Painter::FillRect(glm::vec2 min, glm::vec2 size, glm::vec4 color, SDL_BlendMode blend) {
  if (color.a <= 0.0f) return;
  const SDL_Color k = ToSdlColor(color);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
  const SDL_FRect r{min.x, static_cast<float>(height_) - (min.y + size.y), size.x, size.y};
  SDL_RenderFillRectF(renderer_, &r);
}

int Painter::AddVertex(glm::vec2 screen, glm::vec4 color, glm::vec2 uv) {
  SDL_Vertex v;
  v.position = SDL_FPoint{screen.x, static_cast<float>(height_) - screen.y};
  v.color = ToSdlColor(color);
  v.tex_coord = SDL_FPoint{uv.x, uv.y};
  vertices_.push_back(v);
  return static_cast<int>(vertices_.size()) - 1;
}

void Painter::AddQuadIndices(int first) {
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void Painter::Flush(SDL_Texture* texture, SDL_BlendMode blend) {
  if (!vertices_.empty() && !indices_.empty()) {
    if (texture) {
      // The tint is in the vertices, so this clears the modulation an upright Quad may have left
      // on the same texture.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_SetTextureBlendMode(texture, blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }
  // Emptied even when nothing was drawn, so the next batch's indices start from 0 again.
  vertices_.clear();
  indices_.clear();
}

// Rounds outward to keep partly covered pixels: at height 100, y from 10.2 to 20.5 starts at row
// 79 and is 11 rows high.
void Painter::Clip(const zv::Rect& r) {
  const int x0 = static_cast<int>(std::floor(r.min.x)), x1 = static_cast<int>(std::ceil(r.max.x));
  const int yTop = height_ - static_cast<int>(std::ceil(r.max.y));
  const int yBottom = height_ - static_cast<int>(std::floor(r.min.y));
  const SDL_Rect clip{x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
  if (clipped_ && clip.x == clip_.x && clip.y == clip_.y && clip.w == clip_.w && clip.h == clip_.h)
    return;
  clip_ = clip;
  clipped_ = true;
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void Painter::Unclip() {
  if (!clipped_) return;
  clipped_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace zv::sdl
