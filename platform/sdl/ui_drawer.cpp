// The UI over the world: the engine's UI draw list (images, filled images, shaped panels, texts)
// in order, clipped where a mask says, and the debug caption line.
#include <algorithm>
#include <cmath>

#include "engine/render/sprite_cache.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"
#include "platform/sdl/draw_parts.h"
#include "platform/sdl/shape_painter.h"
#include "platform/sdl/text_placement.h"

namespace zv::sdl {
namespace {

constexpr float kPi = 3.14159265f;

// A point of the element's rectangle at fractions (s, t) of its width and height.
glm::vec2 At(const Corners& c, float s, float t) {
  const glm::vec2 bottom = glm::mix(c[0], c[3], s), top = glm::mix(c[1], c[2], s);
  return glm::mix(bottom, top, t);
}

// The fractions (s0, t0, s1, t1) of the rectangle a horizontal or vertical fill shows; the whole
// rectangle for other images.
glm::vec4 FillRange(const Image& img) {
  glm::vec4 r(0.0f, 0.0f, 1.0f, 1.0f);
  if (img.type != ImageType::Filled || img.fillMethod == FillMethod::Radial360) return r;
  const float f = img.fillAmount();
  if (img.fillMethod == FillMethod::Horizontal) {
    if (img.fillOrigin == 1)
      r.x = 1.0f - f;
    else
      r.z = f;
  } else {
    if (img.fillOrigin == 1)
      r.y = 1.0f - f;
    else
      r.w = f;
  }
  return r;
}

// The part of the rectangle at fractions (s0, t0) .. (s1, t1).
Corners Part(const Corners& c, glm::vec4 r) {
  return {At(c, r.x, r.y), At(c, r.x, r.w), At(c, r.z, r.w), At(c, r.z, r.y)};
}

// Filled images: the shown part of the rectangle and its texture coordinates.
void DrawFilled(Painter& painter, SDL_Texture* tex, const Corners& c, const Image& img,
                glm::vec4 color) {
  const float f = img.fillAmount();
  if (f <= 0.0f) return;
  if (img.fillMethod == FillMethod::Radial360) {
    // A fan from the centre sweeping f of a full turn from the origin side.
    static constexpr float kStartAngle[4] = {-kPi / 2, 0.0f, kPi / 2,
                                             kPi};  // bottom, right, top, left
    const float start = kStartAngle[std::clamp(img.fillOrigin, 0, 3)];
    const float dir = img.fillClockwise ? -1.0f : 1.0f;
    const int segments = std::max(2, static_cast<int>(std::ceil(64.0f * f)));
    const auto edgePoint = [&](float a) {
      // Where a ray from the centre at angle a leaves the unit square [-1, 1]^2.
      const glm::vec2 d(std::cos(a), std::sin(a));
      const float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
      return d * k;
    };
    const int centre = painter.AddVertex(At(c, 0.5f, 0.5f), color, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      const glm::vec2 q =
          edgePoint(start + dir * 2.0f * kPi * f * static_cast<float>(i) / segments);
      const glm::vec2 st = (q + glm::vec2(1.0f)) * 0.5f;
      painter.AddVertex(At(c, st.x, st.y), color, {st.x, 1.0f - st.y});
      if (i > 0) {
        painter.AddIndex(centre);
        painter.AddIndex(centre + i);
        painter.AddIndex(centre + i + 1);
      }
    }
    painter.Flush(tex, SDL_BLENDMODE_BLEND);
    return;
  }
  // Horizontal and vertical fills: a part of the rectangle from the origin edge.
  const glm::vec4 r = FillRange(img);
  painter.Quad(tex, Part(c, r), color, SDL_BLENDMODE_BLEND,
               glm::vec4(r.x, 1.0f - r.w, r.z, 1.0f - r.y));
}

// The largest rectangle of the picture's aspect ratio inside `c`, centred.
Corners FitAspect(const Corners& c, float pictureWidth, float pictureHeight) {
  const float w = glm::length(c[3] - c[0]), h = glm::length(c[1] - c[0]);
  if (w <= 0.0f || h <= 0.0f || pictureWidth <= 0.0f || pictureHeight <= 0.0f) return c;
  const float aspect = pictureWidth / pictureHeight;
  const float fw = std::min(w, h * aspect) / w, fh = std::min(h, w / aspect) / h;
  return Part(c, glm::vec4(0.5f - fw * 0.5f, 0.5f - fh * 0.5f, 0.5f + fw * 0.5f, 0.5f + fh * 0.5f));
}

float LargerSide(const Corners& c) {
  return std::max(glm::length(c[3] - c[0]), glm::length(c[1] - c[0]));
}

void DrawText(DrawContext& ctx, const Text& text, const Corners& c, glm::vec4 color,
              const ShadowLook& shadow, const UIRect* rect) {
  if (text.text.empty()) return;
  const float w = glm::length(c[3] - c[0]), h = glm::length(c[1] - c[0]);
  const float size = TextDrawSize(ctx.text, text, w, h, rect);
  const TextRenderer::Rendered r =
      ctx.text.Render(text.text, size, text.bold, w > 1.0f ? w : 0.0f, text.alignment);
  if (!r.texture) return;
  const float tw = static_cast<float>(r.width) * r.scale,
              th = static_cast<float>(r.height) * r.scale;
  const glm::vec2 origin = TextOrigin(text.alignment, w, h, tw, th);
  const float x = origin.x, y = origin.y;
  // Along the rectangle's own axes, so turned or scaled elements carry their text with them.
  const glm::vec2 eu = w > 0.0f ? (c[3] - c[0]) / w : glm::vec2(1.0f, 0.0f);
  const glm::vec2 ev = h > 0.0f ? (c[1] - c[0]) / h : glm::vec2(0.0f, 1.0f);
  const auto map = [&](float u, float v) { return c[0] + eu * u + ev * v; };
  const Corners glyphs{map(x, y), map(x, y + th), map(x + tw, y + th), map(x + tw, y)};
  if (shadow.visible()) {
    Corners under = glyphs;
    for (glm::vec2& p : under) p += shadow.offset;
    ctx.painter.Quad(r.texture, under, shadow.color, SDL_BLENDMODE_BLEND);
  }
  ctx.painter.Quad(r.texture, glyphs, color, SDL_BLENDMODE_BLEND);
}

// The keyboard focus ring over the whole UI: the dark edge a little wider on both sides, then
// the ring in its colour.
void DrawFocusRing(DrawContext& ctx) {
  UIEventSystem* events = UIEventSystem::Find();
  if (!events) return;
  const std::optional<FocusRing> ring = events->focus().Ring();
  if (!ring) return;
  SDL_Texture* white = ctx.textures.White().texture;
  const glm::vec2 u = glm::normalize(ring->corners[3] - ring->corners[0] + glm::vec2(1e-6f, 0.0f));
  const glm::vec2 v = glm::normalize(ring->corners[1] - ring->corners[0] + glm::vec2(0.0f, 1e-6f));
  const glm::vec2 du = u * ring->edge, dv = v * ring->edge;
  const Corners wider{ring->corners[0] - du - dv, ring->corners[1] - du + dv,
                      ring->corners[2] + du + dv, ring->corners[3] + du - dv};
  DrawOutline(ctx.painter, white, wider, ring->cornerRadius + ring->edge,
              ring->width + 2.0f * ring->edge, ring->edgeColor);
  DrawOutline(ctx.painter, white, ring->corners, ring->cornerRadius, ring->width, ring->color);
}

}  // namespace

int UiDrawer::Draw(DrawContext& ctx) {
  int drawn = 0;
  for (const UIDrawItem& item : CollectUIDrawList()) {
    if (item.clipped) {
      ctx.painter.Clip(item.clipRect);
    } else {
      ctx.painter.Unclip();
    }
    const Corners& c = item.corners;
    if (item.image) {
      const Image& img = *item.image;
      const bool radial = img.type == ImageType::Filled && img.fillMethod == FillMethod::Radial360;
      if (img.sprite.empty() && img.look.shaped() && !radial) {
        // Panels, pills and bars: a filled bar's shown part keeps the rounded ends.
        if (img.type != ImageType::Filled || img.fillAmount() > 0.0f) {
          const Corners part = Part(c, FillRange(img));
          if (!ctx.textures.Pictures().Draw(ctx.painter, part, item.look, item.color))
            DrawShape(ctx.painter, ctx.textures.White().texture, part, item.look, item.color);
        }
        ++drawn;
        continue;
      }
      SdlTexture tex;
      Corners shown = c;
      if (img.sprite.empty()) {
        tex = ctx.textures.White();
      } else {
        SpriteCache& sprites = SpriteCache::Current();
        const TextureRef base = sprites.LoadTexture(img.sprite);
        if (img.preserveAspect && base) {
          shown = FitAspect(c, static_cast<float>(base->width), static_cast<float>(base->height));
        }
        tex = ctx.textures.Engine(sprites.LoadTextureFor(img.sprite, LargerSide(shown)));
        if (!tex) continue;  // a missing picture draws nothing (its path was logged once)
      }
      if (img.type == ImageType::Filled) {
        DrawFilled(ctx.painter, tex.texture, shown, img, item.color);
      } else {
        ctx.painter.Quad(tex.texture, shown, item.color, SDL_BLENDMODE_BLEND);
      }
      ++drawn;
    } else if (item.text) {
      DrawText(ctx, *item.text, c, item.color, item.look.shadow,
               item.element->GetComponent<UIRect>());
      ++drawn;
    }
  }
  ctx.painter.Unclip();
  DrawFocusRing(ctx);
  return drawn;
}

void UiDrawer::DrawCaption(DrawContext& ctx, const std::string& caption) {
  if (caption.empty()) return;
  const float scale = static_cast<float>(ctx.height) / 960.0f;
  const TextRenderer::Rendered r =
      ctx.text.Render(caption, 15.0f * scale, true, 0.0f, TextAlignment::UpperLeft);
  const float pad = 4.0f * scale;
  const float th = r.texture ? static_cast<float>(r.height) * r.scale : 15.0f * scale;
  const float top = static_cast<float>(ctx.height);
  ctx.painter.FillRect({0.0f, top - th - 2.0f * pad},
                       {static_cast<float>(ctx.width), th + 2.0f * pad},
                       glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
  if (!r.texture) return;
  const float tw = static_cast<float>(r.width) * r.scale;
  ctx.painter.Rect(r.texture, {pad * 2.0f, top - th - pad}, {tw, th},
                   glm::vec4(0.85f, 0.95f, 1.0f, 1.0f), SDL_BLENDMODE_BLEND);
}

}  // namespace zv::sdl
