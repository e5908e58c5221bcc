#include "engine/core/object.h"

#include <vector>

namespace zv {
namespace {

// Slot table shared by every object of the process. Objects live on the main thread only.
struct Registry {
  std::vector<uint32_t> generations;
  std::vector<uint32_t> free;
};

Registry& Slots() {
  static Registry r;
  return r;
}

void Acquire(uint32_t& index, uint32_t& generation) {
  Registry& r = Slots();
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<uint32_t>(r.generations.size());
    r.generations.push_back(1);
  }
  generation = r.generations[index];
}

}  // namespace

Object::Object() {
  Acquire(index_, generation_);
}

Object::Object(const Object& other) : name_(other.name_) {
  Acquire(index_, generation_);
}

Object::~Object() {
  Registry& r = Slots();
  ++r.generations[index_];
  r.free.push_back(index_);
}

bool Object::IsAlive(uint32_t index, uint32_t generation) {
  const Registry& r = Slots();
  return index < r.generations.size() && r.generations[index] == generation;
}

}  // namespace zv
