// Material: how a renderer's surface looks, as data the drawing backend reads — a shader name
// the backend knows, a blend mode, a main colour and texture, and named colour, float and
// texture properties ("_TintColor", "_EmissionColor", the sky's "_TopColor"...).
//
// Materials are shared through std::shared_ptr<Material>: renderers that share one see every
// change to it. A renderer's per-instance material (Renderer::material()) is a copy made on
// first use, so tinting one planet leaves the others alone.
//
// The main colour is the colour property "_Color" (opaque white on a new material) and the
// main texture is the texture property "_MainTex"; the named accessors and the main ones read
// the same values. Reading a property that was never set returns the given fallback.
// `version()` changes on every write, so a backend can cache what it builds from a material.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace zv {

// How a surface combines with what lies behind it.
enum class BlendMode { Alpha, Additive };

// A texture property: a loaded texture, or only a name the backend knows (a procedural
// picture), or both. Empty when neither is set.
struct MaterialTexture {
  std::string name;
  TextureRef texture;
  bool empty() const { return name.empty() && !texture; }
};

class Material {
 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kTintColor = "_TintColor";
  static constexpr const char* kEmissionColor = "_EmissionColor";

  Material();
  explicit Material(std::string name, std::string shader = "", BlendMode blend = BlendMode::Alpha);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);
  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode blend);

  glm::vec4 color() const { return GetColor(kColor, glm::vec4(1.0f)); }
  void SetColor(const glm::vec4& color) { SetColor(kColor, color); }
  const MaterialTexture& mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(TextureRef texture) { SetTexture(kMainTex, std::move(texture)); }
  void SetMainTexture(std::string name) { SetTexture(kMainTex, std::move(name)); }

  bool HasColor(std::string_view property) const;
  glm::vec4 GetColor(std::string_view property, glm::vec4 fallback = glm::vec4(0.0f)) const;
  void SetColor(std::string_view property, const glm::vec4& color);

  bool HasFloat(std::string_view property) const;
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  void SetFloat(std::string_view property, float value);

  bool HasTexture(std::string_view property) const;
  // The property's texture, or an empty one.
  const MaterialTexture& GetTexture(std::string_view property) const;
  // Sets a loaded texture (its name is the texture's name; nullptr clears the property's value).
  void SetTexture(std::string_view property, TextureRef texture);
  // Sets a texture known by name only.
  void SetTexture(std::string_view property, std::string name);

  // True when any colour, float or texture property has this name.
  bool HasProperty(std::string_view property) const {
    return HasColor(property) || HasFloat(property) || HasTexture(property);
  }

  const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  const std::vector<std::pair<std::string, MaterialTexture>>& textures() const { return textures_; }

  std::uint64_t version() const { return version_; }

  // A separate copy with the same values (a fresh version history starts from this one's).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::string name_;
  std::string shader_;
  BlendMode blend_ = BlendMode::Alpha;
  // A material carries a handful of properties: flat lists beat maps at this size.
  std::vector<std::pair<std::string, glm::vec4>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, MaterialTexture>> textures_;
  std::uint64_t version_ = 0;
};

}  // namespace zv
