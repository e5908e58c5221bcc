#include "game/effects/galaxy_title_card.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace zv {

float GalaxyTitleCard::AlphaAt(float t, float duration) const {
  if (t < 0.0f || t >= duration) return 0.0f;
  const float in = fadeIn > 0.0f ? t / fadeIn : 1.0f;
  const float out = fadeOut > 0.0f ? (duration - t) / fadeOut : 1.0f;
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
    if (size.x > maxWidth) size *= maxWidth / size.x;
    quad->size = size;
    for (const Ref<ParticleSystem>& ref : fitted) {
      if (ParticleSystem* ps = ref.get()) ps->shape.boxSize = glm::vec3(size, 0.0f);
    }
  }
  const bool clipped = sized && texture->hasPixels();
  for (const Ref<ParticleSystem>& ref : fitted) {
    if (ParticleSystem* ps = ref.get()) ps->emission.enabled = clipped;
  }

  const ParticleSystem* root = clock.get();
  const float alpha =
      sized && root && root->isPlaying() ? AlphaAt(root->time(), root->main.duration) : 0.0f;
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
