// GalaxyTitleCard: shows the galaxy title picture for as long as the title effect plays.
//
// The title effect's child 0 carries a flat quad whose material's main texture is the title
// picture (the effects manager puts it there); a particle, being square, cannot show a wide
// picture. This card, on the effect's root, sizes that quad to the picture's aspect at
// `height` units high (at most `maxWidth` across: a long name is scaled down), fades it in over
// `fadeIn` seconds from the start of the root system's cycle and out over the last `fadeOut`
// seconds of it, and hides it whenever the root is not playing. It also fits the emitter box of the
// `fitted` systems (the sparkles that light up on the letters) to the quad, and keeps them from
// emitting while there is no picture with pixels to clip their box to — a missing picture would
// otherwise spray a plain rectangle.
//
// With reduced motion on (game/services/access_modes.h) the card is calmer: the sparkles and the
// stardust that fly off the letters stay off, and the picture fades in and out over `calmFade`
// seconds instead.
//
// Runs after Update (so a title played during Update shows from that frame on) and whatever
// the time scale: it follows the root system's own clock.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace zv {

class MeshRenderer;
class ParticleSystem;

class GalaxyTitleCard : public Behaviour {
  ZV_COMPONENT(GalaxyTitleCard)
 public:
  bool LooksOnly() const override { return true; }
  GalaxyTitleCard() = default;
  GalaxyTitleCard(const GalaxyTitleCard&) = default;

  Ref<ParticleSystem> clock;  // the effect's root system
  Ref<MeshRenderer> picture;  // the quad on child 0
  std::vector<Ref<ParticleSystem>> fitted;
  float height = 1.9f;    // world units
  float maxWidth = 9.4f;  // world units
  float fadeIn = 0.35f;   // seconds
  float fadeOut = 0.7f;   // seconds
  float calmFade = 0.8f;  // seconds, both ways, with reduced motion

  void LateUpdate() override;

  // The picture's opacity for a cycle time `t` of a cycle lasting `duration` (both seconds);
  // `calm`: with reduced motion's fades.
  float AlphaAt(float t, float duration, bool calm = false) const;
};

}  // namespace zv
