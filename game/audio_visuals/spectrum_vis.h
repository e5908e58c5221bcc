// SpectrumVis: a bar graph of the spectrum. Bar i of `cubes` shows bin i: every frame its
// chosen axes of local scale ease toward spects[i] * sizePower (at dt * sizePower), and its
// colour takes spects[i] * colorPower added to one channel of the bar colour (or all three).
//
// Bars: at most 1024 (one per bin) are meaningful. Bars past the last bin have no value to show
// and are left as they are (logged once). A bar whose object is gone is skipped.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace zv {

// Which axes of a bar stretch with its bin.
enum class axisStrech { dx = 0, dy = 1, dz = 2, dyAndDz = 3, all = 4 };

class SpectrumVis : public Behaviour {
  ZV_COMPONENT(SpectrumVis)

 public:
  bool LooksOnly() const override { return true; }
  SpectrumVis() = default;
  SpectrumVis(const SpectrumVis&) = default;

  std::vector<Ref<GameObject>> cubes;
  glm::vec4 barColor{1.0f};
  float sizePower = 20.0f;
  axisStrech stretchAxis = axisStrech::dy;
  // 0 red, 1 green, 2 blue, 3 all three follow the bins; other values leave the colour.
  int currentChannel = 0;
  float currentRed = 0.0f;
  float currentGreen = 0.0f;
  float currentBlue = 0.0f;
  float colorPower = 12.0f;

  void Start() override;
  void Update() override;

 private:
  bool warnedExtraBars_ = false;
};

}  // namespace zv
