// A DebugGui (engine/debug/debug_gui.h) that records each frame's calls instead of drawing
// them, and plays a scripted pointer: a click on one button, a drag of one slider to a value.
// Use: gui.Frame(overlay) runs the overlay's panels once; `calls` then holds that frame's
// calls in order, and the scripted input is spent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/debug/debug_gui.h"
#include "engine/debug/debug_overlay.h"

namespace zv::test {

class RecordingDebugGui final : public DebugGui {
 public:
  enum class Kind { TextBox, Button, Slider, Line };
  struct Call {
    Kind kind = Kind::TextBox;
    std::string id;          // buttons and sliders
    DebugRect box;           // boxes, buttons and sliders
    std::string text;        // a box's text, a button's label
    glm::vec4 colour{0.0f};  // a box's background, a slider's frame, a line's colour
    DebugButtonStyle style;  // buttons
    float value = 0.0f;      // a slider's value as drawn (before the drag), a line's thickness
    float min = 0.0f, max = 0.0f;
    int decimals = 0;
    glm::vec2 from{0.0f}, to{0.0f};  // lines
  };

  explicit RecordingDebugGui(glm::ivec2 display) : display_(display) {}

  std::vector<Call> calls;
  std::string click;                                  // the id of the button clicked next frame
  std::optional<std::pair<std::string, float>> drag;  // a slider's id and where it goes

  void Frame(DebugOverlay& overlay) {
    calls.clear();
    overlay.DrawPanels(*this);
    click.clear();
    drag.reset();
  }
  std::vector<Call> Of(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  glm::ivec2 displaySize() const override { return display_; }
  // ImGui's built-in font: 7 px a character.
  static constexpr float kCharWidth = 7.0f;
  float TextWidth(std::string_view text) const override {
    return kCharWidth * static_cast<float>(text.size());
  }
  void TextBox(const DebugRect& box, const glm::vec4& background, std::string_view text) override {
    Call c;
    c.kind = Kind::TextBox;
    c.box = box;
    c.colour = background;
    c.text = text;
    calls.push_back(std::move(c));
  }
  bool Button(std::string_view id, const DebugRect& box, std::string_view label,
              const DebugButtonStyle& style) override {
    Call c;
    c.kind = Kind::Button;
    c.id = id;
    c.box = box;
    c.text = label;
    c.style = style;
    calls.push_back(std::move(c));
    return !click.empty() && click == id;
  }
  bool Slider(std::string_view id, const DebugRect& box, float* value, float min, float max,
              const glm::vec4& background, int decimals) override {
    Call c;
    c.kind = Kind::Slider;
    c.id = id;
    c.box = box;
    c.value = *value;
    c.min = min;
    c.max = max;
    c.colour = background;
    c.decimals = decimals;
    calls.push_back(std::move(c));
    if (!drag || drag->first != id || *value == drag->second) return false;
    *value = drag->second;
    return true;
  }
  void Line(glm::vec2 from, glm::vec2 to, const glm::vec4& colour, float thickness) override {
    Call c;
    c.kind = Kind::Line;
    c.from = from;
    c.to = to;
    c.colour = colour;
    c.value = thickness;
    calls.push_back(std::move(c));
  }

 private:
  glm::ivec2 display_;
};

}  // namespace zv::test
