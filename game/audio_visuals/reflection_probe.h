// ReflectionProbe: what shiny surfaces under it reflect. Our view is 2D, with no cube of the
// surroundings to capture, so a render of the probe takes the colour that would fill a mirror
// at the probe's point: the sky's mean colour (its gradient and nebula) plus the light falling
// on that point (the ambient light and every light that is on), times `intensity`. The result
// stays in `reflection` for the drawing backend and goes to the "_ReflectionColor" property
// of the materials of every renderer on the probe's object and its children (a material is
// only written when the colour changed, so a still scene keeps its material versions).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace zv {

class ReflectionProbe : public Component {
  ZV_COMPONENT(ReflectionProbe)

 public:
  static constexpr const char* kReflectionColor = "_ReflectionColor";

  ReflectionProbe() = default;
  ReflectionProbe(const ReflectionProbe&) = default;

  float intensity = 1.0f;
  // The last render's colour (alpha 1); black before the first.
  glm::vec4 reflection{0.0f, 0.0f, 0.0f, 1.0f};

  // Renders the probe now; returns how many renders it has made.
  int RenderProbe();
  int renderCount() const { return renders_; }

 private:
  int renders_ = 0;
};

}  // namespace zv
