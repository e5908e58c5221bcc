// Component: a part attached to one GameObject, owned by it, removed with it.
//
// Every concrete component class declares ZV_COMPONENT(ClassName) in its body: that gives it a
// type name and the copy used by instantiation from a template. The copy is the class's copy
// constructor, so every field set on the template ("scene-set values") is carried over; the
// engine's bookkeeping (owner, lifecycle flags) is reset. References a template's component
// holds into its own tree are copied as they are, so copies look their children up when they
// are created instead of keeping such references.
#pragma once

#include <memory>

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

 protected:
  Component() = default;
  Component(const Component& other) : Object(other) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool destroyMarked_ = false;
};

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
                                                                     \
 private:
