// The sky: the galaxy's still background (gradient and nebula), rebuilt only when the sky
// material, its values or the screen size change, and the star field over it, whose three
// layers slide at different speeds as the camera climbs.
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "platform/sdl/draw_parts.h"

namespace zv::sdl {
namespace {

constexpr long kResizeSettleFrames = 12;

float Wrap(float v, float span) {
  const float r = std::fmod(v, span);
  return r < 0.0f ? r + span : r;
}

}  // namespace

void SkyDrawer::Draw(DrawContext& ctx, const Camera* camera) {
  const RenderSettings& settings = RenderSettings::Current();
  const Material& sky = *settings.skybox();
  const bool lookChanged =
      &sky != material_ || sky.version() != version_ || settings.skyboxChanges() != changes_;
  const bool sizeChanged = ctx.width != width_ || ctx.height != height_;
  if (!sizeChanged) {
    resizedAt_ = -1;
  } else if (resizedAt_ < 0) {
    resizedAt_ = ctx.frame;
  }
  // While a window is being resized the old sky is stretched; it is painted again once the
  // size has held for a moment, not on every step of the drag.
  const bool settled = resizedAt_ >= 0 && ctx.frame - resizedAt_ >= kResizeSettleFrames;
  if (lookChanged || !background_ || settled) {
    resizedAt_ = -1;
    const SkyLook look = SkyLook::FromMaterial(sky);
    DestroyTexture(background_);
    const RgbaImage bg = art::SkyBackground(look, ctx.width, ctx.height);
    background_.texture = ctx.textures.Upload(bg);
    background_.width = bg.width;
    background_.height = bg.height;
    stars_ = art::StarField(look, ctx.width, ctx.height);
    material_ = &sky;
    version_ = sky.version();
    changes_ = settings.skyboxChanges();
    width_ = ctx.width;
    height_ = ctx.height;
  }
  const float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
  if (background_) {
    SDL_SetTextureBlendMode(background_.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(ctx.painter.renderer(), background_.texture, nullptr, nullptr);
  }

  // Camera travel in screen pixels at the level's plane.
  glm::vec2 travel(0.0f);
  if (camera) {
    const glm::vec3 eye = camera->gameObject()->transform().position();
    const Projection proj{camera};
    travel = glm::vec2(eye.x, eye.y) * proj.PixelsPerUnit(glm::vec3(eye.x, eye.y, 0.0f));
  }
  const SdlTexture dot = ctx.textures.SoftDot();
  const float scale = h / 960.0f;
  const float now = Time::unscaledTime();
  for (const art::Star& s : stars_) {
    const float k = art::kStarParallax[s.layer];
    const glm::vec2 c(Wrap(s.position.x * w - travel.x * k, w),
                      Wrap((1.0f - s.position.y) * h - travel.y * k, h));
    const float twinkle = 0.8f + 0.2f * std::sin(now * 1.7f + s.phase);
    const float r = 0.5f * s.size * scale * 1.6f;  // the soft dot's halo makes it look smaller
    const glm::vec4 col(s.tint, s.brightness * twinkle);
    const int first = ctx.painter.AddVertex(c + glm::vec2(-r, -r), col, {0.0f, 1.0f});
    ctx.painter.AddVertex(c + glm::vec2(-r, r), col, {0.0f, 0.0f});
    ctx.painter.AddVertex(c + glm::vec2(r, r), col, {1.0f, 0.0f});
    ctx.painter.AddVertex(c + glm::vec2(r, -r), col, {1.0f, 1.0f});
    ctx.painter.AddQuadIndices(first);
  }
  ctx.painter.Flush(dot.texture, SDL_BLENDMODE_ADD);
}

}  // namespace zv::sdl
