// Ref<T>: a handle to a scene Object (a GameObject or a component) that tests empty once the
// object has been removed from the scene. It stores the object's slot index and generation;
// `get()` returns nullptr when that generation is gone. A Ref never keeps an object alive.
//
// Until the end-of-frame removal of a destroyed object, its Refs still test alive.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"

namespace zv {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit from nullptr by design
  Ref(T* object) {        // NOLINT: implicit from a pointer by design
    if (object) {
      ptr_ = object;
      index_ = object->instanceIndex();
      generation_ = object->instanceGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return ptr_ && Object::IsAlive(index_, generation_) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref used after its object was removed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace zv
