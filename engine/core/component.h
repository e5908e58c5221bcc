// Component: a part attached to one GameObject, owned by it, removed with it.
//
// Every concrete component class declares ZV_COMPONENT(ClassName) in its body: that gives it a
// type name and the copy used by instantiation from a template. The copy is the class's copy
// constructor, so every field set on the template ("scene-set values") is carried over; the
// engine's bookkeeping (owner, lifecycle flags) is reset. References a template's component
// holds into its own tree are copied as they are, so copies look their children up when they
// are created instead of keeping such references.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"

namespace zv {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  // Class name as declared with ZV_COMPONENT, for example "GameManager".
  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  // True for Behaviour and its subclasses: they receive lifecycle steps.
  virtual bool IsBehaviour() const { return false; }
  // A small number for the concrete class, handed out on first use (see ComponentCast).
  virtual std::size_t TypeIndex() const = 0;

 protected:
  Component() = default;
  Component(const Component& other) : Object(other) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool destroyMarked_ = false;
};

// Hands out the next class number; called once per concrete class.
std::size_t NextComponentTypeIndex();

// dynamic_cast<T*>(c) without the run-time type search on every call: the first cast from a
// concrete class to T is done by dynamic_cast and its outcome (not a T, or the pointer offset,
// which is fixed for one concrete class) kept in a table per T, indexed by the class number.
// Lookups run every frame, and dynamic_cast compares type names with strcmp up the class tree.
// The entry also holds the class's type_info, so a subclass that did not declare ZV_COMPONENT
// (and shares its parent's number) still takes the dynamic_cast path. Safe from any thread.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    struct Known {
      const std::type_info* type;
      bool isT;
      std::ptrdiff_t offset;
    };
    constexpr std::size_t kClasses = 512;
    static std::atomic<const Known*> table[kClasses];  // entries live as long as the program
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    const std::size_t index = c->TypeIndex();
    const Known* k = index < kClasses ? table[index].load(std::memory_order_acquire) : nullptr;
    if (k && k->type == type) {
      return k->isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k->offset) : nullptr;
    }
    T* t = dynamic_cast<T*>(c);
    if (index < kClasses && !k) {
      const auto* made = new Known{type, t != nullptr,
                                   t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0};
      const Known* expected = nullptr;
      if (!table[index].compare_exchange_strong(expected, made)) delete made;
    }
    return t;
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace zv

#define ZV_COMPONENT(T)                                              \
 public:                                                             \
  [[maybe_unused]] static constexpr const char* kTypeName = #T;      \
  const char* TypeName() const override {                            \
    return #T;                                                       \
  }                                                                  \
  std::unique_ptr<::zv::Component> CloneComponent() const override { \
    return std::make_unique<T>(*this);                               \
  }                                                                  \
  std::size_t TypeIndex() const override {                           \
    static const std::size_t index = ::zv::NextComponentTypeIndex(); \
    return index;                                                    \
  }                                                                  \
                                                                     \
 private:
