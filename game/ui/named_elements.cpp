/*
 * Appends elements in call order and forms entry names: index 2 of "rows" gives "rows[2]".
 */
#include "game/ui/named_elements.h"

namespace zv {

void NamedElementList::Add(std::string name, GameObject* object, bool panel) {
  elements_.push_back({std::move(name), object, panel});
}

std::string NamedElementList::Indexed(const std::string& name, std::size_t index) {
  return name + "[" + std::to_string(index) + "]";
}

}  // namespace zv
