/*
 * Runs one frame by handing a shared context to the sky, world, UI and caption drawers in turn,
 * later ones painting over earlier ones. The painter and both caches learn the screen size or
 * frame number before any part draws. A playing sponsor clip replaces the sky and world steps, but
 * the UI and caption still follow. DrawPhase connects this to the engine's frame phases.
 */
#include "platform/sdl/frame_drawer.h"

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/ui/sponsor_clip_ui_manager.h"
#include "platform/sdl/clip_drawer.h"
#include "platform/sdl/draw_parts.h"

namespace zv {

struct FrameDrawer::Impl {
  explicit Impl(SDL_Renderer* r) : painter(r), textures(r), text(r) {}

  sdl::Painter painter;
  sdl::TextureStore textures;
  sdl::TextRenderer text;
  sdl::SkyDrawer sky;
  sdl::WorldDrawer world;
  sdl::UiDrawer ui;
  sdl::ClipDrawer clip;
  CaptionSource caption;
  Stats stats;
  long frame = 0;
};

FrameDrawer::FrameDrawer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}
FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::SetCaptionSource(CaptionSource source) {
  impl_->caption = std::move(source);
}

const FrameDrawer::Stats& FrameDrawer::stats() const {
  return impl_->stats;
}

void FrameDrawer::Draw(int width, int height) {
  Impl& d = *impl_;
  ++d.frame;
  d.painter.SetScreen(width, height);
  d.textures.BeginFrame(d.frame);
  d.text.BeginFrame(d.frame);
  sdl::DrawContext ctx{d.painter, d.textures, d.text, d.frame, width, height};
  // Cleared first, so a part skipped this frame reports zero and not the previous frame's count.
  d.stats = Stats{};

  // While a sponsor clip plays, its world takes the place of the game's (frozen under it).
  const ClipView clip = Engine::Current() ? ShowingClipView() : ClipView{};
  // Stays null without an engine or while a clip plays, which skips the game's world below; the
  // sky drawer is still called with the null camera when there is simply no engine.
  const Camera* camera = Engine::Current() && !clip.world ? Camera::main() : nullptr;
  if (clip.world) {
    const sdl::WorldStats w = d.clip.Draw(ctx, *clip.world, clip.screenRect, clip.backdrop);
    d.stats.meshes = w.meshes;
    d.stats.particles = w.particles;
    d.stats.trails = w.trails;
  } else {
    d.sky.Draw(ctx, camera);
  }
  if (camera) {
    const sdl::WorldStats w = d.world.Draw(ctx, *camera);
    d.stats.meshes = w.meshes;
    d.stats.particles = w.particles;
    d.stats.trails = w.trails;
  }
  if (Engine::Current()) d.stats.uiItems = d.ui.Draw(ctx);
  // Outside the engine check, so a caption shows even when there is no scene to draw.
  if (d.caption) d.ui.DrawCaption(ctx, d.caption());
  d.stats.textures = d.textures.size() + d.text.cachedTexts();
}

void DrawPhase::OnPhase(FramePhase phase) {
  // Returning early without a drawer also keeps frames_ from counting frames where nothing was
  // drawn.
  if (phase != FramePhase::Draw || !drawer_) return;
  drawer_->Draw(Screen::width(), Screen::height());
  ++frames_;
}

}  // namespace zv
