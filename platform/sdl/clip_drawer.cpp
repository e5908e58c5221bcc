#include "platform/sdl/clip_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "game/services/sponsor_clip_world.h"

namespace zv::sdl {

WorldStats ClipDrawer::Draw(DrawContext& ctx, SponsorClipWorld& world, const Rect& view,
                            const glm::vec4& backdrop) {
  ctx.painter.FillRect({0.0f, 0.0f},
                       {static_cast<float>(ctx.width), static_cast<float>(ctx.height)},
                       glm::vec4(glm::vec3(backdrop), 1.0f), SDL_BLENDMODE_NONE);
  const int x0 = std::clamp(static_cast<int>(std::lround(view.min.x)), 0, ctx.width);
  const int x1 = std::clamp(static_cast<int>(std::lround(view.max.x)), x0, ctx.width);
  const int y0 = std::clamp(static_cast<int>(std::lround(view.min.y)), 0, ctx.height);
  const int y1 = std::clamp(static_cast<int>(std::lround(view.max.y)), y0, ctx.height);
  if (x1 - x0 < 1 || y1 - y0 < 1) return {};

  // The world draws into its view as if it were the whole screen: an SDL viewport of that
  // rectangle (y down, inside the viewport the frame was given) and the painter sized to it.
  SDL_Renderer* renderer = ctx.painter.renderer();
  SDL_Rect outer{};
  SDL_RenderGetViewport(renderer, &outer);
  const SDL_Rect inner{outer.x + x0, outer.y + (ctx.height - y1), x1 - x0, y1 - y0};
  SDL_RenderSetViewport(renderer, &inner);
  ctx.painter.SetScreen(inner.w, inner.h);
  DrawContext in{ctx.painter, ctx.textures, ctx.text, ctx.frame, inner.w, inner.h};

  WorldStats stats;
  {
    SponsorClipWorld::Scope scope(world);
    const Camera* camera = Camera::main();
    sky_.Draw(in, camera);
    if (camera) stats = world_.Draw(in, *camera);
  }
  SDL_RenderSetViewport(renderer, &outer);
  ctx.painter.SetScreen(ctx.width, ctx.height);
  return stats;
}

}  // namespace zv::sdl
