/*
 * Drives a ReflectionProbe from the main camera, skipping the frame when either is absent.
 */
#include "game/audio_visuals/real_time_reflect.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace zv {

void RealTimeReflect::Awake() {
  probe = gameObject()->GetComponent<ReflectionProbe>();
}

void RealTimeReflect::Update() {
  ReflectionProbe* p = probe.get();
  Camera* camera = Camera::main();
  if (!p || !camera) return;
  const glm::vec3 c = camera->transform().position();
  // Move before rendering: RenderProbe gathers the light at the probe's own position.
  p->transform().SetPosition({c.x, -c.y, c.z});
  p->RenderProbe();
}

}  // namespace zv
