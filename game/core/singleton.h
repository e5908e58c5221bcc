// Singleton<T>: the base of every scene manager. `T::instance()` returns the one live T:
//   1. the cached component, unless it is empty, its object has been removed or it belongs to
//      another scene than the current one (a private world such as the sponsor clip's runs its
//      own managers while it is current, and the main scene's come back after it);
//   2. otherwise the first component of type T on an active object of the current scene
//      (creation order), which becomes the cached one;
//   3. otherwise a new object named after the class (for example "GameManager") carrying a new
//      T, which has none of the values the scene would have set.
// The lookup does not look for duplicates; a manager becomes the cached instance the first time
// anybody asks for it. Main thread only.
//
// A manager declares itself as `class GameManager : public Singleton<GameManager>` with
// ZV_COMPONENT(GameManager) in its body.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace zv {

template <class T>
class Singleton : public Behaviour {
 public:
  static T* instance() {
    Scene* scene = Scene::Current();
    if (!t || (scene && t->gameObject()->scene() != scene)) {
      if (!scene) return nullptr;
      t = scene->FindObjectOfType<T>();
      if (!t) {
        GameObject* go = scene->CreateObject(T::kTypeName);
        t = go->AddComponent<T>();
      }
    }
    return t.get();
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton& other) : Behaviour(other) {}

 private:
  static inline Ref<T> t;
};

}  // namespace zv
