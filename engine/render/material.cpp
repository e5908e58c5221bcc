/*
 * Keeps a material's named properties in three flat lists, searched and written through two shared
 * templates. Getters return a fallback or an empty texture on a miss and add nothing to the lists.
 * Shader, blend and property setters raise version_ even when the new value equals the old.
 */
#include "engine/render/material.h"

namespace zv {
namespace {

template <class V>
const V* FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
  for (const auto& [k, v] : list) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Overwrites in place or appends, so a key occurs once per list and keeps its first position. An
// append may reallocate, which invalidates pointers from FindIn and references from GetTexture.
template <class V>
void Put(std::vector<std::pair<std::string, V>>& list, std::string_view key, V value) {
  for (auto& [k, v] : list) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  list.emplace_back(std::string(key), std::move(value));
}

}  // namespace

Material::Material() : Material("Material") {}

Material::Material(std::string name, std::string shader, BlendMode blend)
    : name_(std::move(name)), shader_(std::move(shader)), blend_(blend) {
  // Filled directly rather than through SetColor, so version_ is still 0 on a new material.
  colors_.emplace_back(kColor, glm::vec4(1.0f));
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  ++version_;
}

void Material::SetBlendMode(BlendMode blend) {
  blend_ = blend;
  ++version_;
}

bool Material::HasColor(std::string_view property) const {
  return FindIn(colors_, property) != nullptr;
}

glm::vec4 Material::GetColor(std::string_view property, glm::vec4 fallback) const {
  const glm::vec4* c = FindIn(colors_, property);
  return c ? *c : fallback;
}

void Material::SetColor(std::string_view property, const glm::vec4& color) {
  Put(colors_, property, color);
  ++version_;
}

bool Material::HasFloat(std::string_view property) const {
  return FindIn(floats_, property) != nullptr;
}

float Material::GetFloat(std::string_view property, float fallback) const {
  const float* f = FindIn(floats_, property);
  return f ? *f : fallback;
}

void Material::SetFloat(std::string_view property, float value) {
  Put(floats_, property, value);
  ++version_;
}

bool Material::HasTexture(std::string_view property) const {
  return FindIn(textures_, property) != nullptr;
}

const MaterialTexture& Material::GetTexture(std::string_view property) const {
  // Static, so the reference returned on a miss stays valid after the call.
  static const MaterialTexture kNone;
  const MaterialTexture* t = FindIn(textures_, property);
  return t ? *t : kNone;
}

void Material::SetTexture(std::string_view property, TextureRef texture) {
  MaterialTexture slot;
  // The name has to be read before texture is moved from. A null texture stores an empty slot, so
  // HasTexture still returns true afterwards.
  if (texture) slot.name = texture->name;
  slot.texture = std::move(texture);
  Put(textures_, property, std::move(slot));
  ++version_;
}

void Material::SetTexture(std::string_view property, std::string name) {
  // Replaces the whole slot, so it no longer holds a texture set earlier.
  Put(textures_, property, MaterialTexture{std::move(name), nullptr});
  ++version_;
}

}  // namespace zv
