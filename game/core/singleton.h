// Singleton<T>: the base of every scene manager. `T::instance()` returns the one live T:
//   1. the cached component, unless it is empty or its object has been removed;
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
    if (!t) {
      Scene* scene = Scene::Current();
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
