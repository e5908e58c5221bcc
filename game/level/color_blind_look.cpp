#include "game/level/color_blind_look.h"

#include "engine/render/material.h"
#include "game/level/level_templates.h"
#include "game/services/access_scene_data.h"

namespace zv {

void ColorBlindLook::Configure(const LevelLookParts& parts, const ColorBlindPalette& palette) {
  swatches_.clear();
  const auto add = [this](const std::shared_ptr<Material>& m, glm::vec3 safe) {
    if (!m) return;
    // A body keeps its own alpha (an additive bolt stays as bright).
    const glm::vec4 normal = m->color();
    swatches_.push_back({m, normal, glm::vec4(safe, normal.a)});
  };
  for (std::size_t i = 0; i < parts.planets.size(); ++i) add(parts.planets[i], palette.planets[i]);
  add(parts.meteor, palette.meteor);
  add(parts.lightning, palette.lightning);
  add(parts.powerUp, palette.powerUp);
  add(parts.diamond, palette.diamond);
  add(parts.energy, palette.energy);
  add(parts.bouncy, palette.bouncy);
  add(parts.portal, palette.portal);
  for (const auto& [m, tint] : {std::pair{parts.hazardMark, palette.hazardMark},
                                std::pair{parts.helperMark, palette.helperMark}}) {
    if (m) swatches_.push_back({m, glm::vec4(tint, 0.0f), glm::vec4(tint, 1.0f)});
  }
  const bool was = on_;
  on_ = !was;  // forces the write below
  SetOn(was);
}

void ColorBlindLook::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  for (const Swatch& s : swatches_) {
    // Written only on a change: every write makes the drawing backend look at the material again.
    const glm::vec4& want = on ? s.safe : s.normal;
    if (s.material->color() != want) s.material->SetColor(want);
  }
}

}  // namespace zv
