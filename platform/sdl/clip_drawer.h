// ClipDrawer: draws the sponsor clip's private world (SponsorClipWorld) — its sky, renderers,
// particles and trails through its own main camera — into the frame in place of the game's
// world, under the UI (where the clip's own canvas draws its bands over it).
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
  // Draws `world` over the whole viewport of `ctx`; returns what the world drawer counted.
  WorldStats Draw(DrawContext& ctx, SponsorClipWorld& world);

 private:
  SkyDrawer sky_;
  WorldDrawer world_;
};

}  // namespace zv::sdl
