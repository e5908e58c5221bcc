// RealTimeReflect: keeps the reflection probe on its object mirrored under the main camera —
// every frame the probe moves to (camera x, -camera y, camera z) and renders, so reflections
// follow the view as it climbs the level.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/audio_visuals/reflection_probe.h"

namespace zv {

class RealTimeReflect : public Behaviour {
  ZV_COMPONENT(RealTimeReflect)

 public:
  bool LooksOnly() const override { return true; }
  RealTimeReflect() = default;
  RealTimeReflect(const RealTimeReflect&) = default;

  Ref<ReflectionProbe> probe;  // found on this object at creation

  void Awake() override;
  void Update() override;
};

}  // namespace zv
