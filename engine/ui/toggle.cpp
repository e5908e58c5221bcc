#include "engine/ui/toggle.h"

#include "engine/core/scene.h"

namespace zv {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  const GameObject* self = gameObject();
  if (!self || !self->scene()) return out;
  // Scanned on each change rather than registered, so copies, inactive members and members
  // whose `group` was reassigned are always counted right; changes are rare.
  for (const auto& o : self->scene()->objects()) {
    if (o->isTemplate() || o->isDestroyMarked()) continue;
    for (Toggle* t : o->GetComponents<Toggle>()) {
      if (t->group.get() == this) out.push_back(t);
    }
  }
  return out;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (const Toggle* t : toggles()) {
    if (t->isOn()) return true;
  }
  return false;
}

void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : toggles()) t->Apply(false, true);
}

ToggleGroup* Toggle::ActiveGroup() const {
  ToggleGroup* g = group.get();
  if (!g || !g->enabled() || g->gameObject()->isTemplate()) return nullptr;
  return g;
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = ActiveGroup();
  if (!on && g && !g->allowSwitchOff) {
    // A strict group always keeps one toggle on: this one may go off only if another is on.
    bool anotherOn = false;
    for (const Toggle* t : g->toggles()) anotherOn = anotherOn || (t != this && t->isOn());
    if (!anotherOn) return;
  }
  if (on && g) {
    for (Toggle* t : g->toggles()) {
      if (t != this) t->Apply(false, notify);
    }
  }
  Apply(on, notify);
}

void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  if (GameObject* mark = graphic.get()) mark->SetActive(on);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::Awake() {
  if (GameObject* mark = graphic.get()) mark->SetActive(isOn_);
}

bool Toggle::Click() {
  if (!CanRespond()) return false;
  Set(!isOn_, true);
  return true;
}

}  // namespace zv
