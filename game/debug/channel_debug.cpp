#include "game/debug/channel_debug.h"

#include <algorithm>
#include <string>

#include "engine/core/float_text.h"
#include "engine/core/time.h"
#include "engine/debug/debug_gui.h"
#include "engine/debug/debug_overlay.h"
#include "game/audio_visuals/spectrum_kernel.h"

namespace zv {

namespace {

const glm::vec4 kBoxColor{0.0f, 0.0f, 0.0f, 170.0f / 255.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kRed{0.85f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kWhiteButton{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kButtonHeight = 25.0f;
constexpr float kSliderHeight = 40.0f;
// Two-digit labels fit a button of W / 40 pixels only in a smaller type.
constexpr float kButtonTextScale = 0.75f;

// Shortest text that reads back as the same float: "0.15", not "0.150000006".
std::string FloatText(float v) {
  return ShortestFloatText(v);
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
  if (overlay_) panel_ = overlay_->Add("ChannelDebug", [this](DebugGui& gui) { OnGUI(gui); });
}

void ChannelDebug::OnDisable() {
  // The overlay is an engine extension: it outlives every object of its engine's scene.
  if (panel_ >= 0 && overlay_) overlay_->Remove(panel_);
  panel_ = -1;
  overlay_ = nullptr;
}

std::vector<std::string> ChannelDebug::TitleLines(const DebugGui& gui, float width) {
  std::vector<std::string> lines;
  std::string line;
  const std::string_view title = kTitle;
  size_t at = 0;
  while (at < title.size()) {
    size_t end = title.find(' ', at);
    if (end == std::string_view::npos) end = title.size();
    const std::string_view word = title.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    // A word that fits on no line goes on one of its own; the box clips it.
    if (!line.empty() && gui.TextWidth(longer) > width) {
      lines.push_back(line);
      longer = std::string(word);
    }
    line = std::move(longer);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string ChannelDebug::StatusText() const {
  return "AUDIO CHANNEL = " + std::to_string(currentChannel) +
         " /  AROUND AUDIO SENSIBILITY VALUE = " + FloatText(audioSensibility);
}

void ChannelDebug::OnGUI(DebugGui& gui) {
  const glm::ivec2 display = gui.displaySize();
  const int W = display.x;
  const int H = display.y;
  if (W <= 0 || H <= 0) return;
  const float w = static_cast<float>(W);
  const float h = static_cast<float>(H);
  const std::string id = std::to_string(instanceIndex());

  float titleBottom = 10.0f;
  for (const std::string& line : TitleLines(gui, w - 28.0f)) {
    gui.TextBox({10.0f, titleBottom, w - 20.0f, 25.0f}, kBoxColor, line);
    titleBottom += 27.0f;
  }

  // The bin buttons, the row centred so its last button ends inside the display.
  const int bw = W / kChannelButtons;
  const int margin = (W - kChannelButtons * bw) / 2;  // whole pixels, on purpose
  const float x0 = static_cast<float>(margin);
  const float rowY = h - 100.0f;
  for (int i = 0; i < kChannelButtons; ++i) {
    const bool chosen = i == currentChannel;
    const DebugButtonStyle style{chosen ? kRed : kWhiteButton, chosen ? kWhite : kBlack,
                                 kButtonTextScale};
    const DebugRect box{x0 + static_cast<float>(i * bw), rowY, static_cast<float>(bw),
                        kButtonHeight};
    if (gui.Button("ChannelDebugBin" + id + "_" + std::to_string(i), box, std::to_string(i),
                   style)) {
      currentChannel = i;
      audioChannel = i;
    }
  }

  // The sensitivity slider, on black.
  gui.Slider("ChannelDebugSlider" + id, {15.0f, h - 60.0f, w - 30.0f, kSliderHeight},
             &audioSensibility, 0.0f, 1.0f, kBlack, 3);

  // The sensitivity marker: a line across the screen that climbs as the sensitivity grows,
  // between the bin row and the title, so it never leaves the display.
  const float low = rowY - 8.0f;
  const float high = std::min(low, titleBottom + 8.0f);
  const float markerY = low - std::clamp(audioSensibility, 0.0f, 1.0f) * (low - high);
  gui.Line({10.0f, markerY}, {w - 10.0f, markerY}, kWhite, 2.0f);

  gui.TextBox({10.0f, h - 30.0f, w - 20.0f, 25.0f}, kBlack, StatusText());
}

}  // namespace zv
