/*
 * Maps each debug widget onto immediate-mode ImGui calls at an exact rectangle. Buttons and
 * sliders open a BareWindow for the length of the call, push their colours, submit one item and
 * report its result at once. Text boxes and lines skip windows and go straight to the foreground
 * draw list. Every style push is matched by a pop before the call returns, so no widget's look
 * leaks into the next.
 */
#include "platform/sdl/imgui_debug_gui.h"

#include <algorithm>
#include <string>

#include <imgui.h>

namespace zv {

namespace {

ImVec4 ToImGui(const glm::vec4& c) {
  return {c.r, c.g, c.b, c.a};
}
ImU32 Packed(const glm::vec4& c) {
  return ImGui::ColorConvertFloat4ToU32(ToImGui(c));
}
// Darkens for k below 1; alpha is left alone so a pressed button is no more transparent than an
// idle one.
ImVec4 Scaled(const glm::vec4& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
// A sum may pass 1, as 0.95 + 0.1 does; ImGui saturates each channel when it packs the colour.
ImVec4 Lightened(const glm::vec4& c, float d) {
  return {c.r + d, c.g + d, c.b + d, c.a};
}

// A window without chrome or padding covering exactly one widget's rectangle; Begin's result
// says whether anything in it is drawn, End must follow either way.
class BareWindow {
 public:
  // The styles are pushed before Begin because Begin reads them. The minimum size of 1 matters for
  // small boxes, which ImGui's default minimum would enlarge beyond their rectangle.
  BareWindow(std::string_view id, const DebugRect& box) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1.0f, 1.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0.0f, 0.0f});
    ImGui::SetNextWindowPos({box.x, box.y});
    ImGui::SetNextWindowSize({box.w, box.h});
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration |
                                       ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                       ImGuiWindowFlags_NoFocusOnAppearing;
    // The name identifies the window between frames, so ids must differ: two widgets sharing one
    // in a frame would land in the same window.
    const std::string name = "##" + std::string(id);
    open_ = ImGui::Begin(name.c_str(), nullptr, flags);
  }
  // Runs on every exit from the widget, early returns included. The 4 must equal the number of
  // style pushes in the constructor.
  ~BareWindow() {
    ImGui::End();
    ImGui::PopStyleVar(4);
  }
  BareWindow(const BareWindow&) = delete;
  BareWindow& operator=(const BareWindow&) = delete;
  bool open() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace

glm::ivec2 ImGuiDebugGui::displaySize() const {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

float ImGuiDebugGui::TextWidth(std::string_view text) const {
  return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

void ImGuiDebugGui::TextBox(const DebugRect& box, const glm::vec4& background,
                            std::string_view text) {
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  const ImVec2 min{box.x, box.y};
  const ImVec2 max{box.x + box.w, box.y + box.h};
  dl->AddRectFilled(min, max, Packed(background), 3.0f);
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const ImVec2 size = ImGui::CalcTextSize(begin, end);
  // Text that fits is centred: 40 wide in a box of 100 starts 30 in. Wider text starts 4 in, so
  // its beginning stays readable and the clip below cuts its end.
  const float tx = size.x < box.w ? box.x + (box.w - size.x) * 0.5f : box.x + 4.0f;
  dl->PushClipRect(min, max, true);
  dl->AddText({tx, box.y + (box.h - size.y) * 0.5f}, IM_COL32(255, 255, 255, 255), begin, end);
  dl->PopClipRect();
}

bool ImGuiDebugGui::Button(std::string_view id, const DebugRect& box, std::string_view label,
                           const DebugButtonStyle& style) {
  BareWindow window(id, box);
  // A window that draws nothing can't be clicked; the destructor still ends it.
  if (!window.open()) return false;
  ImGui::SetWindowFontScale(style.textScale);
  ImGui::PushStyleColor(ImGuiCol_Button, ToImGui(style.background));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, Scaled(style.background, 0.85f));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, Scaled(style.background, 0.7f));
  ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(style.text));
  ImGui::SetCursorScreenPos({box.x, box.y});
  // The copy supplies the terminating zero that ImGui expects and a string_view doesn't promise.
  const bool clicked = ImGui::Button(std::string(label).c_str(), {box.w, box.h});
  ImGui::PopStyleColor(4);
  return clicked;
}

bool ImGuiDebugGui::Slider(std::string_view id, const DebugRect& box, float* value, float min,
                           float max, const glm::vec4& background, int decimals) {
  BareWindow window(id, box);
  if (!window.open()) return false;
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ToImGui(background));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, Lightened(background, 0.1f));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, Lightened(background, 0.15f));
  // The frame's padding centres the printed value in the slider's height.
  const float padY = std::max(0.0f, (box.h - ImGui::GetFontSize()) * 0.5f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4.0f, padY});
  ImGui::SetNextItemWidth(box.w);
  // Two decimals give "%.2f". The clamp keeps the precision to a single digit from 0 to 9.
  const std::string format = "%." + std::to_string(std::clamp(decimals, 0, 9)) + "f";
  // All sliders can share this label because ImGui scopes item ids by window and each slider has
  // its own.
  const bool changed = ImGui::SliderFloat("##value", value, min, max, format.c_str());
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(3);
  return changed;
}

void ImGuiDebugGui::Line(glm::vec2 from, glm::vec2 to, const glm::vec4& colour, float thickness) {
  ImGui::GetForegroundDrawList()->AddLine({from.x, from.y}, {to.x, to.y}, Packed(colour),
                                          thickness);
}

}  // namespace zv
