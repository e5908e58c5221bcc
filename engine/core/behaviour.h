// Behaviour: a component with an enabled flag that receives the engine's lifecycle steps.
//
// Order (see the engine contract): creation (Awake) once, when its object is first active;
// enable (OnEnable) whenever it becomes active-and-enabled; first start (Start) once, before
// its first per-frame step; then each frame FixedUpdate (per fixed step, with trigger contacts),
// Update, LateUpdate; disable (OnDisable) whenever it stops being active-and-enabled; OnDestroy
// once when its object is removed. Only active-and-enabled behaviours get steps and contacts.
// A step that throws is logged and the engine carries on with the next behaviour.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace zv {

class Collider;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  // Runs OnEnable or OnDisable inside the call when the effective state changes.
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not part of a template.
  bool isActiveAndEnabled() const;
  bool IsBehaviour() const override { return true; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base steps do nothing and note that this behaviour's class leaves them so: the scene
  // stops calling a step it has seen do nothing. An override must not call these.
  virtual void FixedUpdate() { emptySteps_ |= kFixedStep; }
  virtual void Update() { emptySteps_ |= kUpdateStep; }
  virtual void LateUpdate() { emptySteps_ |= kLateStep; }
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  // True for a behaviour whose steps only change what is drawn (audio-reactive looks, effect
  // motion): while frames are not drawn (Time::framesDrawn) it gets no per-frame steps. Asked
  // once, when the behaviour joins its scene; its creation, enable and start steps run as
  // usual. Nothing of the gameplay may read what such a behaviour writes.
  virtual bool LooksOnly() const { return false; }

 protected:
  Behaviour() = default;
  // Copies carry the enabled flag only; the lifecycle starts afresh.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

 private:
  friend class Scene;
  static constexpr uint8_t kFixedStep = 1, kUpdateStep = 2, kLateStep = 4;
  uint8_t emptySteps_ = 0;  // kFixedStep...: per-frame steps seen to be the base's no-op
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and no OnDisable since
  bool startQueued_ = false;
  bool looksOnly_ = false;
};

}  // namespace zv
