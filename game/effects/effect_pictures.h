// The pictures particles of the effects are drawn with: a four-point spark, a hull or rock
// shard, a thin ring, a smoke puff and a shaded distant planet. Painted here, in white and
// greys, so each particle's colour tints them; straight (not premultiplied) RGBA.
//
// The drawing backend draws a particle system with its material's main texture when it has
// pixels; a system without a material is drawn as the backend's soft dot (EffectPicture::Dot,
// for which there is no picture here).
#pragma once

#include <array>

#include "engine/render/texture.h"
#include "game/effects/effect_scene_data.h"

namespace zv {

// One texture per picture, indexed by EffectPicture; the Dot entry is null. Same pixels every
// call. `size` is the side in pixels (at least 8).
using EffectPictures = std::array<TextureRef, kEffectPictureCount>;
EffectPictures PaintEffectPictures(int size = 64);

// One picture (null for Dot).
TextureRef PaintEffectPicture(EffectPicture picture, int size = 64);

}  // namespace zv
