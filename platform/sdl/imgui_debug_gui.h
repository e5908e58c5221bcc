// ImGuiDebugGui: the engine's debug GUI (engine/debug/debug_gui.h) drawn with Dear ImGui.
//
// Every call goes to the current Dear ImGui context's frame, so make them between
// ImGui::NewFrame and ImGui::Render (ImGuiOverlay::RenderFrame does). Each widget is a window
// without chrome covering exactly its rectangle, so the overlay takes the pointer there and
// nowhere else; boxes and lines go on the foreground draw list, over every window, and take
// no input. The display size is the context's (io.DisplaySize). ImGui headers stay in the .cpp.
#pragma once

#include "engine/debug/debug_gui.h"

namespace zv {

class ImGuiDebugGui final : public DebugGui {
 public:
  glm::ivec2 displaySize() const override;
  float TextWidth(std::string_view text) const override;
  void TextBox(const DebugRect& box, const glm::vec4& background, std::string_view text) override;
  bool Button(std::string_view id, const DebugRect& box, std::string_view label,
              const DebugButtonStyle& style) override;
  bool Slider(std::string_view id, const DebugRect& box, float* value, float min, float max,
              const glm::vec4& background, int decimals) override;
  void Line(glm::vec2 from, glm::vec2 to, const glm::vec4& colour, float thickness) override;
};

}  // namespace zv
