// Object: the base of everything the scene owns (game objects and components), with a name and
// an identity of slot index + generation. When an Object is deleted its slot's generation moves
// on, so every `Ref` to it tests empty from then on, even if the slot is reused.
//
// Copying an Object (what instantiation from a template does) copies its name and gives the copy
// a fresh identity.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

class Object {
 public:
  virtual ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  uint32_t instanceIndex() const { return index_; }
  uint32_t instanceGeneration() const { return generation_; }

  // True while the object with this slot and generation has not been deleted.
  static bool IsAlive(uint32_t index, uint32_t generation);

 protected:
  Object();
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

 private:
  std::string name_;
  uint32_t index_;
  uint32_t generation_;
};

}  // namespace zv
