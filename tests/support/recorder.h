// A behaviour that records every lifecycle step it receives into a shared journal, as
// "name:Step" entries, so tests can compare whole call sequences.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace zv::test {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
  ZV_COMPONENT(Recorder)
 public:
  Recorder() = default;
  Recorder(const Recorder&) = default;

  Journal* journal = nullptr;
  std::string label;         // defaults to the object's name
  bool recordFrames = true;  // Update / LateUpdate / FixedUpdate
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override {
    if (recordFrames) Note("FixedUpdate");
  }
  void Update() override {
    if (recordFrames) Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    if (recordFrames) Note("LateUpdate");
  }
  void OnTriggerEnter(Collider* o) override { Note("Enter(" + o->gameObject()->name() + ")"); }
  void OnTriggerStay(Collider* o) override { Note("Stay(" + o->gameObject()->name() + ")"); }
  void OnTriggerExit(Collider* o) override { Note("Exit(" + o->gameObject()->name() + ")"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus(1)" : "Focus(0)"); }

 private:
  void Note(const std::string& step) {
    if (!journal) return;
    journal->push_back((label.empty() ? gameObject()->name() : label) + ":" + step);
  }
};

}  // namespace zv::test
