#include "engine/render/render_settings.h"

#include <cmath>

#include "engine/core/log.h"

namespace zv {

std::shared_ptr<Material> SkyLook::ToMaterial(std::string name) const {
  auto m = std::make_shared<Material>(std::move(name), kShader, BlendMode::Alpha);
  m->SetColor(kTopColor, top);
  m->SetColor(kBottomColor, bottom);
  m->SetColor(kNebulaColorA, nebulaA);
  m->SetColor(kNebulaColorB, nebulaB);
  m->SetColor(kStarColor, starColor);
  m->SetFloat(kStarDensity, starDensity);
  m->SetFloat(kNebulaStrength, nebulaStrength);
  // A float holds every integer up to 2^24 exactly; larger seeds are folded into that range
  // so the round trip through the material stays exact.
  m->SetFloat(kSeed, static_cast<float>(seed % (1u << 24)));
  return m;
}

SkyLook SkyLook::FromMaterial(const Material& material) {
  SkyLook s;
  s.top = material.GetColor(kTopColor, s.top);
  s.bottom = material.GetColor(kBottomColor, s.bottom);
  s.nebulaA = material.GetColor(kNebulaColorA, s.nebulaA);
  s.nebulaB = material.GetColor(kNebulaColorB, s.nebulaB);
  s.starColor = material.GetColor(kStarColor, s.starColor);
  s.starDensity = material.GetFloat(kStarDensity, s.starDensity);
  s.nebulaStrength = material.GetFloat(kNebulaStrength, s.nebulaStrength);
  const float seed = material.GetFloat(kSeed, static_cast<float>(s.seed));
  // A hand-set negative or non-finite seed must not reach an unsigned conversion.
  s.seed = std::isfinite(seed) && seed >= 0.0f && seed < 16777216.0f
               ? static_cast<std::uint32_t>(seed)
               : 0u;
  return s;
}

RenderSettings::RenderSettings()
    : defaultSky_(SkyLook{}.ToMaterial("Default Sky")), skybox_(defaultSky_) {}

RenderSettings& RenderSettings::Current() {
  if (Engine* engine = Engine::Current()) return engine->Extension<RenderSettings>();
  // Misuse (no engine yet) gets working settings rather than a crash, and one line saying so.
  static RenderSettings detached;
  static bool reported = false;
  if (!reported) {
    reported = true;
    Log::Error("RenderSettings::Current used without a running engine; using detached settings");
  }
  return detached;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) {
  skybox_ = sky ? std::move(sky) : defaultSky_;
  ++skyChanges_;
}

}  // namespace zv
