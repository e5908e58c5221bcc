/*
 * Works out one flat reflection colour from the current render settings and the scene's lights,
 * then pushes it to the materials below the probe. The colour is rebuilt from scratch on each
 * call, so nothing accumulates between renders.
 */
#include "game/audio_visuals/reflection_probe.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace zv {

int ReflectionProbe::RenderProbe() {
  RenderSettings& settings = RenderSettings::Current();
  const SkyLook sky = SkyLook::FromMaterial(*settings.skybox());
  // The mirror sees the whole sky gradient; the nebula covers part of it.
  const glm::vec3 gradient = 0.5f * (glm::vec3(sky.top) + glm::vec3(sky.bottom));
  const glm::vec3 nebula = 0.5f * (glm::vec3(sky.nebulaA) + glm::vec3(sky.nebulaB));
  // The nebula takes at most half of the mix: strength 0.6 gives a share of 0.3, while strength 2
  // is clamped to 1 and gives 0.5.
  const float nebulaShare = 0.5f * glm::clamp(sky.nebulaStrength, 0.0f, 1.0f);
  glm::vec3 colour = gradient + (nebula - gradient) * nebulaShare;

  const glm::vec3 point = transform().position();
  glm::vec3 light = glm::vec3(settings.ambientLight) * settings.ambientIntensity;
  if (Scene* scene = gameObject()->scene()) {
    for (Light* l : scene->FindObjectsOfType<Light>()) light += l->IlluminationAt(point);
  }
  colour += light;
  reflection = glm::vec4(colour * intensity, 1.0f);

  for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>()) {
    Material& m = r->material();
    // HasColor comes first so that a material without the property gets it even on the first
    // render.
    if (!m.HasColor(kReflectionColor) || m.GetColor(kReflectionColor) != reflection) {
      m.SetColor(kReflectionColor, reflection);
    }
  }
  return ++renders_;
}

}  // namespace zv
