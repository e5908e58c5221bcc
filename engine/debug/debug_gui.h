// DebugGui: the immediate-mode drawing a developer panel of the debug overlay
// (debug_overlay.h) makes. The engine owns the interface and knows no UI library; the desktop
// implements it with Dear ImGui (platform/sdl/imgui_debug_gui.h), tests record the calls.
//
// Coordinates are the game screen's pixels, origin top-left, y down (unlike the engine's
// input, whose origin is the lower left); rectangles are (x, y, width, height). Colours are
// RGBA in [0, 1]. Widgets (buttons, sliders) are drawn in call order; boxes and lines are drawn
// over every widget, also in call order.
//
// The calls are made once per overlay frame, between the implementation's frame start and end
// (DebugOverlay::DrawPanels runs them); nothing is kept from one frame to the next except
// each widget's pointer state, tracked by `id`. Ids must be unique within a frame; a panel
// that may exist twice puts something of its own (its instance) into them.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zv {

struct DebugRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  bool operator==(const DebugRect&) const = default;
};

struct DebugButtonStyle {
  glm::vec4 background{0.95f, 0.95f, 0.95f, 1.0f};  // darkens by 15% hovered, 30% pressed
  glm::vec4 text{0.0f, 0.0f, 0.0f, 1.0f};
  float textScale = 1.0f;  // of the GUI's normal type
  bool operator==(const DebugButtonStyle&) const = default;
};

class DebugGui {
 public:
  virtual ~DebugGui() = default;

  // The screen the panels draw on, in pixels (0 x 0 when there is none: draw nothing).
  virtual glm::ivec2 displaySize() const = 0;

  // The width in pixels `text` takes on one line of a TextBox.
  virtual float TextWidth(std::string_view text) const = 0;

  // A filled box (corners rounded by 3 px) with white text centred on it, or starting 4 px in
  // when it is too long, clipped to the box. Takes no pointer input: what lies under it stays
  // pressable.
  virtual void TextBox(const DebugRect& box, const glm::vec4& background,
                       std::string_view text) = 0;

  // A button filling `box` with `label` centred on it. True on the frame it is clicked (the
  // pointer pressed and released on it). The pointer over it goes to the overlay, not the game.
  virtual bool Button(std::string_view id, const DebugRect& box, std::string_view label,
                      const DebugButtonStyle& style) = 0;

  // A horizontal slider filling `box`, `*value` in [min, max], its value printed on it with
  // `decimals` decimals; the frame lightens by 0.1 hovered and 0.15 dragged. Dragging sets
  // `*value`; true on the frames it changes.
  virtual bool Slider(std::string_view id, const DebugRect& box, float* value, float min, float max,
                      const glm::vec4& background, int decimals) = 0;

  // A line `thickness` pixels wide. Takes no pointer input.
  virtual void Line(glm::vec2 from, glm::vec2 to, const glm::vec4& colour, float thickness) = 0;
};

}  // namespace zv
