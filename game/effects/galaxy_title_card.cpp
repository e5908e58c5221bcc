/*
 * Each LateUpdate sizes the title quad to its picture, decides whether the fitted systems may
 * emit, then sets the quad's opacity from the root system's clock through AlphaAt. Sizing comes
 * first because the emitter boxes copy the quad's size.
 */
#include "game/effects/galaxy_title_card.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/services/access_modes.h"

namespace zv {

float GalaxyTitleCard::AlphaAt(float t, float duration, bool calm) const {
  if (t < 0.0f || t >= duration) return 0.0f;
  // Calm fades never take more than half the cycle each, so the title still shows whole.
  const float fin = calm ? std::min(calmFade, 0.5f * duration) : fadeIn;
  const float fout = calm ? std::min(calmFade, 0.5f * duration) : fadeOut;
  // A fade of zero length counts as complete, which also avoids dividing by zero.
  const float in = fin > 0.0f ? t / fin : 1.0f;
  const float out = fout > 0.0f ? (duration - t) / fout : 1.0f;
  return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

void GalaxyTitleCard::LateUpdate() {
  MeshRenderer* quad = picture.get();
  if (!quad) return;
  Material& material = quad->material();
  const TextureRef& texture = material.mainTexture().texture;
  const bool sized = texture && texture->width > 0 && texture->height > 0;
  if (sized) {
    const float aspect = static_cast<float>(texture->width) / static_cast<float>(texture->height);
    glm::vec2 size(height * aspect, height);
    // Both sides shrink by the same factor, keeping the aspect: 11.4 x 1.9 becomes about 9.4 x
    // 1.57.
    if (size.x > maxWidth) size *= maxWidth / size.x;
    quad->size = size;
    for (const Ref<ParticleSystem>& ref : fitted) {
      if (ParticleSystem* ps = ref.get()) ps->shape.boxSize = glm::vec3(size, 0.0f);
    }
  }
  const bool calm = access_modes::ReducedMotionOn();
  const bool clipped = sized && texture->hasPixels();
  for (const Ref<ParticleSystem>& ref : fitted) {
    if (ParticleSystem* ps = ref.get()) ps->emission.enabled = clipped && !calm;
  }

  const ParticleSystem* root = clock.get();
  const float alpha =
      sized && root && root->isPlaying() ? AlphaAt(root->time(), root->main.duration, calm) : 0.0f;
  quad->SetEnabled(alpha > 0.0f);
  glm::vec4 color = material.color();
  // Only a real change is written: every write bumps the material's version, which the drawing
  // backend watches.
  if (color.a != alpha) {
    color.a = alpha;
    material.SetColor(color);
  }
}

}  // namespace zv
