#include "engine/data/embedded_texts.h"

#include <map>

namespace zv {
namespace {

// A function-local map: the generated registrars run during static initialisation, in an order
// relative to this file that nobody controls.
std::map<std::string_view, std::string_view>& Texts() {
  static std::map<std::string_view, std::string_view> texts;
  return texts;
}

}  // namespace

void RegisterEmbeddedText(std::string_view name, std::string_view text) {
  Texts()[name] = text;
}

std::optional<std::string_view> FindEmbeddedText(std::string_view name) {
  const auto it = Texts().find(name);
  if (it == Texts().end()) return std::nullopt;
  return it->second;
}

std::vector<std::string_view> EmbeddedTextNames() {
  std::vector<std::string_view> names;
  for (const auto& [name, text] : Texts()) names.push_back(name);
  return names;
}

}  // namespace zv
