#include "game/debug/channel_debug.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <imgui.h>

#include "engine/core/time.h"
#include "engine/debug/debug_overlay.h"
#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {

namespace {

constexpr ImU32 kBoxColor = IM_COL32(0, 0, 0, 170);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
const ImVec4 kRed{0.85f, 0.1f, 0.1f, 1.0f};
const ImVec4 kWhiteButton{0.95f, 0.95f, 0.95f, 1.0f};
const ImVec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kButtonHeight = 25.0f;
constexpr float kSliderHeight = 40.0f;

// Shortest text that reads back as the same float: "0.15", not "0.150000006".
std::string FloatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// A box with centred text, clipped to the box, on the foreground layer (takes no input).
void TextBox(ImDrawList* dl, float x, float y, float w, float h, ImU32 background, const std::string& text) {
  dl->AddRectFilled({x, y}, {x + w, y + h}, background, 3.0f);
  const ImVec2 size = ImGui::CalcTextSize(text.c_str());
  const float tx = size.x < w ? x + (w - size.x) * 0.5f : x + 4.0f;
  dl->PushClipRect({x, y}, {x + w, y + h}, true);
  dl->AddText({tx, y + (h - size.y) * 0.5f}, kWhite, text.c_str());
  dl->PopClipRect();
}

// A window without chrome covering exactly one widget's rectangle, so the overlay takes the
// pointer there and nowhere else.
bool BeginBare(const char* id, float x, float y, float w, float h) {
  ImGui::SetNextWindowPos({x, y});
  ImGui::SetNextWindowSize({w, h});
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing;
  return ImGui::Begin(id, nullptr, flags);
}

}  // namespace

ChannelDebug::ChannelDebug(const ChannelDebug& other)
    : Behaviour(other),
      theObject(other.theObject),
      audioChannel(other.audioChannel),
      audioSensibility(other.audioSensibility),
      scalefactor(other.scalefactor),
      lerpTime(other.lerpTime),
      currentChannel(other.currentChannel),
      oldLocalScale(other.oldLocalScale) {}

ChannelDebug::~ChannelDebug() {
  if (panel_ >= 0 && overlay_) overlay_->Remove(panel_);
}

void ChannelDebug::Start() {
  if (!theObject) theObject = gameObject();
  oldLocalScale = theObject->transform().localScale();
  currentChannel = audioChannel;
}

void ChannelDebug::Update() {
  GameObject* target = theObject.get();
  if (!target) return;
  Transform& t = target->transform();
  if (SpectrumKernel::Beats(audioChannel, audioSensibility)) {
    t.SetLocalScale(glm::vec3(scalefactor));
  }
  // Eases back every frame, a beat's frame included, so the pop is visible but short.
  t.SetLocalScale(LerpClamped(t.localScale(), oldLocalScale, lerpTime * Time::deltaTime()));
}

void ChannelDebug::OnEnable() {
  if (panel_ >= 0) return;
  overlay_ = DebugOverlay::Current();
  if (overlay_) panel_ = overlay_->Add("ChannelDebug", [this] { OnGUI(); });
}

void ChannelDebug::OnDisable() {
  // The overlay is an engine extension: it outlives every object of its engine's scene.
  if (panel_ >= 0 && overlay_) overlay_->Remove(panel_);
  panel_ = -1;
  overlay_ = nullptr;
}

std::string ChannelDebug::StatusText() const {
  return "AUDIO CHANNEL = " + std::to_string(currentChannel) +
         " /  AROUND AUDIO SENSIBILITY VALUE = " + FloatText(audioSensibility);
}

void ChannelDebug::OnGUI() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const int W = static_cast<int>(display.x);
  const int H = static_cast<int>(display.y);
  if (W <= 0 || H <= 0) return;
  const float w = static_cast<float>(W);
  const float h = static_cast<float>(H);
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  const std::string id = std::to_string(instanceIndex());

  TextBox(dl, 10.0f, 10.0f, w - 20.0f, 25.0f, kBoxColor, kTitle);

  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1.0f, 1.0f});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0.0f, 0.0f});

  // The bin buttons.
  const int bw = W / kChannelButtons;
  const float rowY = h - 100.0f;
  if (BeginBare(("##ChannelDebugBins" + id).c_str(), 12.0f, rowY, static_cast<float>(bw * kChannelButtons),
                kButtonHeight)) {
    // Two-digit labels fit a button of W / 40 pixels only in a smaller type.
    ImGui::SetWindowFontScale(0.75f);
    for (int i = 0; i < kChannelButtons; ++i) {
      const bool chosen = i == currentChannel;
      const ImVec4 bg = chosen ? kRed : kWhiteButton;
      ImGui::PushStyleColor(ImGuiCol_Button, bg);
      ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(bg.x * 0.85f, bg.y * 0.85f, bg.z * 0.85f, 1.0f));
      ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(bg.x * 0.7f, bg.y * 0.7f, bg.z * 0.7f, 1.0f));
      ImGui::PushStyleColor(ImGuiCol_Text, chosen ? ImVec4(1, 1, 1, 1) : kBlack);
      ImGui::SetCursorScreenPos({static_cast<float>(i * bw) + 12.0f, rowY});
      const std::string label = std::to_string(i);
      if (ImGui::Button(label.c_str(), {static_cast<float>(bw), kButtonHeight})) {
        currentChannel = i;
        audioChannel = i;
      }
      ImGui::PopStyleColor(4);
    }
  }
  ImGui::End();

  // The sensitivity slider, on black.
  if (BeginBare(("##ChannelDebugSlider" + id).c_str(), 15.0f, h - 60.0f, w - 30.0f, kSliderHeight)) {
    ImGui::PushStyleColor(ImGuiCol_FrameBg, kBlack);
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ImVec4(0.1f, 0.1f, 0.1f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ImVec4(0.15f, 0.15f, 0.15f, 1.0f));
    const float padY = std::max(0.0f, (kSliderHeight - ImGui::GetFontSize()) * 0.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4.0f, padY});
    ImGui::SetNextItemWidth(w - 30.0f);
    ImGui::SliderFloat("##sensitivity", &audioSensibility, 0.0f, 1.0f, "%.3f");
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(3);
  }
  ImGui::End();
  ImGui::PopStyleVar(4);

  // The sensitivity marker: a line across the screen that climbs as the sensitivity grows.
  const float markerY = static_cast<float>(H - H / 4 + 6) + audioSensibility * (h / -1.1f);
  dl->AddLine({10.0f, markerY}, {w - 10.0f, markerY}, kWhite, 2.0f);

  TextBox(dl, 10.0f, h - 30.0f, w - 20.0f, 25.0f, IM_COL32(0, 0, 0, 255), StatusText());
}

}  // namespace zv
