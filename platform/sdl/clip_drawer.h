// ClipDrawer: draws the sponsor clip's private world (SponsorClipWorld) — its sky, renderers,
// particles and trails through its own main camera — into the frame in place of the game's
// world: the screen takes the clip's backdrop colour and the world is drawn into the clip's view
// rectangle, as if that were its whole screen; the clip's own canvas then draws its bands around
// it.
//
// Contracts: Draw switches to the clip world for the drawing only (SponsorClipWorld::Scope),
// reads it and changes nothing; it keeps its own sky and world drawers so the game's cached
// sky survives the clip. Main thread only; internal to platform/sdl (includes SDL).
#pragma once

#include "platform/sdl/draw_parts.h"

namespace zv {
class SponsorClipWorld;
}

namespace zv::sdl {

class ClipDrawer {
 public:
  // Fills the screen with `backdrop` (opaque) and draws `world` into `view` (screen pixels of
  // `ctx`, y up); returns what was counted.
  WorldStats Draw(DrawContext& ctx, SponsorClipWorld& world, const Rect& view,
                  const glm::vec4& backdrop);

 private:
  SkyDrawer sky_;
  WorldDrawer world_;
};

}  // namespace zv::sdl
