#include "platform/sdl/clip_drawer.h"

#include "engine/render/camera.h"
#include "game/services/sponsor_clip_world.h"

namespace zv::sdl {

WorldStats ClipDrawer::Draw(DrawContext& ctx, SponsorClipWorld& world) {
  SponsorClipWorld::Scope scope(world);
  const Camera* camera = Camera::main();
  sky_.Draw(ctx, camera);
  return camera ? world_.Draw(ctx, *camera) : WorldStats{};
}

}  // namespace zv::sdl
