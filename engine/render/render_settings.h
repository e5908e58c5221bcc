// RenderSettings: the scene-wide look — the sky material and the ambient light. An engine
// extension, so each Engine starts with the default sky; the game switches the sky when the
// galaxy changes: `RenderSettings::Current().SetSkybox(material)`.
//
// The sky is drawn procedurally by the backend from the sky material's properties (names in
// SkyLook below): a vertical gradient from bottom to top, a nebula blending two colours, a
// star field of the given density (stars per 100 x 100 screen pixels), laid out from a seed so
// a galaxy always shows the same stars. Properties missing from a material read as SkyLook's
// defaults.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace zv {

// The procedural sky's parameters, and their property names on a sky material.
struct SkyLook {
  static constexpr const char* kShader = "Skybox/Procedural";
  static constexpr const char* kTopColor = "_TopColor";
  static constexpr const char* kBottomColor = "_BottomColor";
  static constexpr const char* kNebulaColorA = "_NebulaColorA";
  static constexpr const char* kNebulaColorB = "_NebulaColorB";
  static constexpr const char* kStarColor = "_StarColor";
  static constexpr const char* kStarDensity = "_StarDensity";
  static constexpr const char* kNebulaStrength = "_NebulaStrength";
  static constexpr const char* kSeed = "_Seed";

  glm::vec4 top{0.02f, 0.03f, 0.10f, 1.0f};
  glm::vec4 bottom{0.0f, 0.0f, 0.02f, 1.0f};
  glm::vec4 nebulaA{0.35f, 0.10f, 0.45f, 1.0f};
  glm::vec4 nebulaB{0.05f, 0.25f, 0.45f, 1.0f};
  glm::vec4 starColor{1.0f};
  float starDensity = 1.5f;
  float nebulaStrength = 0.5f;  // 0 = no nebula, 1 = fully opaque at its core
  std::uint32_t seed = 1;

  // A sky material carrying these values.
  std::shared_ptr<Material> ToMaterial(std::string name) const;
  // The values of a sky material; missing properties keep the defaults above.
  static SkyLook FromMaterial(const Material& material);
};

class RenderSettings : public EngineExtension {
 public:
  RenderSettings();

  // The settings of the current engine (without one: process-wide settings, and an error logged).
  static RenderSettings& Current();

  // The scene's sky; never null (setting nullptr restores the default sky).
  const std::shared_ptr<Material>& skybox() const { return skybox_; }
  void SetSkybox(std::shared_ptr<Material> sky);
  // Counts sky switches, so a backend rebuilds its sky only when this moves (edits to the
  // material itself show in its own version()).
  std::uint64_t skyboxChanges() const { return skyChanges_; }

  glm::vec4 ambientLight{0.25f, 0.25f, 0.3f, 1.0f};
  float ambientIntensity = 1.0f;

 private:
  std::shared_ptr<Material> defaultSky_;
  std::shared_ptr<Material> skybox_;
  std::uint64_t skyChanges_ = 0;
};

}  // namespace zv
