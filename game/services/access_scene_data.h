// Scene data of the accessibility settings (assets/data/access.json, the only copy of the
// shipped values): the large text's factor, the one-switch scan's pace and the colour-blind
// palette of the level.
//
// The palette: hazards (the three planets' bodies, meteors, lightning) in warm colours and
// helpers (the power-up planet, diamonds, energy, bouncy planets, portals) in cool ones, chosen so
// that every hazard-helper pair keeps a CIEDE2000 difference of at least 20 under a protanopia and
// a deuteranopia simulation (tests/game/level/color_blind_look_test.cpp checks the shipped values).
// Colours are sRGB 0..1.
#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

inline constexpr std::string_view kAccessSceneResource = "data/access";

struct ColorBlindPalette {
  glm::vec3 hazardMark{0.0f};          // tint of the hazards' outline
  glm::vec3 helperMark{0.0f};          // tint of the helpers' outline
  std::array<glm::vec3, 3> planets{};  // ordinary planets 0, 1, 2 (their bodies are deadly)
  glm::vec3 meteor{0.0f};
  glm::vec3 lightning{0.0f};
  glm::vec3 powerUp{0.0f};
  glm::vec3 diamond{0.0f};
  glm::vec3 energy{0.0f};  // the fuel pickup of the reward zones, a helper too
  glm::vec3 bouncy{0.0f};
  glm::vec3 portal{0.0f};
};

struct AccessSceneData {
  float largeTextScale = 1.0f;   // text size factor of the large-text setting
  float scanStepSeconds = 1.0f;  // the scan's rest on each control, seconds of real time
  ColorBlindPalette colorBlind;
};

void VisitSceneFields(SceneFields& f, ColorBlindPalette& p);
void VisitSceneFields(SceneFields& f, AccessSceneData& d);

// The shipped values, or the file in the assets folder when `shipped` is false.
AccessSceneData LoadAccessSceneData(bool shipped = true);

}  // namespace zv
