/*
 * Walks bars and bins side by side each frame, scaling and colouring each bar from the magnitude
 * at its own index. The bar colour is a shared member rewritten for each bar in turn, so its
 * resting channels are kept apart, saved once in Start.
 */
#include "game/audio_visuals/spectrum_vis.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {

namespace {

// Eases just the chosen axes toward target and returns the others unchanged; LerpClamped limits t
// to 1, so a long frame lands on the target without passing it.
glm::vec3 Stretch(glm::vec3 scale, axisStrech axis, float target, float t) {
  const bool x = axis == axisStrech::dx || axis == axisStrech::all;
  const bool y = axis == axisStrech::dy || axis == axisStrech::dyAndDz || axis == axisStrech::all;
  const bool z = axis == axisStrech::dz || axis == axisStrech::dyAndDz || axis == axisStrech::all;
  if (x) scale.x = LerpClamped(scale.x, target, t);
  if (y) scale.y = LerpClamped(scale.y, target, t);
  if (z) scale.z = LerpClamped(scale.z, target, t);
  return scale;
}

}  // namespace

void SpectrumVis::Start() {
  // The base that each bin's value is added to. Adding to barColor itself would pile one bar's
  // value on the next, frame after frame.
  currentRed = barColor.r;
  currentGreen = barColor.g;
  currentBlue = barColor.b;
}

void SpectrumVis::Update() {
  const auto& spects = SpectrumKernel::spects;
  const std::size_t shown = std::min(cubes.size(), spects.size());
  // An empty spectrum means no kernel has been created yet, which is no reason to warn.
  if (!spects.empty() && cubes.size() > spects.size() && !warnedExtraBars_) {
    warnedExtraBars_ = true;
    Log::Warning("SpectrumVis: " + std::to_string(cubes.size()) + " bars but " +
                 std::to_string(spects.size()) + " spectrum bins; the extra bars stay still");
  }
  const float dt = Time::deltaTime();
  for (std::size_t i = 0; i < shown; ++i) {
    GameObject* bar = cubes[i].get();
    if (!bar) continue;
    const float v = spects[i];
    Transform& t = bar->transform();
    // sizePower sets both height and speed: at 20, a bin of 0.1 aims at scale 2, and a 0.01 s
    // frame closes a fifth of the gap.
    t.SetLocalScale(Stretch(t.localScale(), stretchAxis, v * sizePower, dt * sizePower));

    // At colorPower 12 a bin of 0.05 adds 0.6, so a base of 0.2 shows as 0.8.
    const float c = v * colorPower;
    switch (currentChannel) {
      case 0:
        barColor.r = c + currentRed;
        break;
      case 1:
        barColor.g = c + currentGreen;
        break;
      case 2:
        barColor.b = c + currentBlue;
        break;
      case 3:
        barColor.b = c + currentBlue;
        barColor.g = c + currentGreen;
        barColor.r = c + currentRed;
        break;
      default:
        break;
    }
    if (Renderer* r = bar->GetComponent<Renderer>()) {
      Material& m = r->material();
      m.SetColor(barColor);
      m.SetColor(Material::kTintColor, barColor);
    }
  }
}

}  // namespace zv
