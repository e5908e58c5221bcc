// The channel tuning tool: its beat pop, and its overlay drawn through a recording debug GUI —
// the widgets where the header says, at any display size, and what pressing them changes.
#include "game/debug/channel_debug.h"

#include <set>

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/debug/debug_overlay.h"
#include "game/audio_visuals/spectrum_fixture.h"
#include "support/recording_debug_gui.h"

namespace zv::test {
namespace {

using Kind = RecordingDebugGui::Kind;

// Checks the channel tuning tool in two ways: whole engine frames run through the backend for the
// beat pop, and the debug overlay drawn into a recording GUI whose list of widgets is then
// compared number by number. The fixture puts the tool on channel 6 before any frame has run. A
// frame has to run before drawing, because the tool adds its panel when the scene starts. Clicks
// and drags are set on the recording GUI by widget id and take effect in its next Frame call.
class ChannelDebugTest : public SpectrumScene {
 protected:
  ChannelDebugTest() {
    GameObject* go = engine.scene().CreateObject("Probe");
    tool = go->AddComponent<ChannelDebug>();
    tool->audioChannel = 6;
  }
  ChannelDebug* tool;
};

// The bin is filled only after a first quiet frame, so the pop comes from the change in bin 6 and
// not from the start.
TEST_F(ChannelDebugTest, PopsOnABeatAndEasesBackInTheSameFrame) {
  backend.RunFrame();
  EXPECT_EQ(tool->currentChannel, 6) << "starts on the configured channel";
  SetBin(6, 0.06f);
  backend.RunFrame();
  // The scale jumps to 2 and in the same frame moves back towards 1 by the fraction t. With a kDt
  // of 1/60, t is 0.083 and the expected scale 1.917; a plain 2 would mean the easing waited a
  // frame.
  const float t = 5.0f * kDt;
  EXPECT_NEAR(tool->transform().localScale().x, 2.0f + (1.0f - 2.0f) * t, 1e-5f);
  SetBin(6, 0.0f);
  backend.RunFrames(200);
  EXPECT_NEAR(tool->transform().localScale().x, 1.0f, 1e-4f);
}

// One display size to lay the overlay out in; the name ends up in the test's name.
struct Layout {
  const char* name;
  glm::ivec2 display;
};

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second Test base would be ambiguous.
class ChannelDebugLayout : public ChannelDebugTest, public ::testing::WithParamInterface<Layout> {};

// Every widget of the overlay, in W x H screen pixels with the header's integer division.
TEST_P(ChannelDebugLayout, WidgetsSitWhereTheHeaderSays) {
  // Kept as integers for the button widths, which rely on whole-pixel division; the other boxes
  // use the float copies.
  const int W = GetParam().display.x;
  const int H = GetParam().display.y;
  const float w = static_cast<float>(W), h = static_cast<float>(H);
  backend.RunFrame();
  RecordingDebugGui gui(GetParam().display);
  gui.Frame(*DebugOverlay::Current());

  // The title's lines, wrapped to fit their boxes, one box under the other; then the status.
  const auto boxes = gui.Of(Kind::TextBox);
  // Must stop here when it fails: the status is taken as the last box and everything before it as
  // title lines.
  ASSERT_GE(boxes.size(), 2u);
  const std::size_t titles = boxes.size() - 1;
  std::string title;
  for (std::size_t k = 0; k < titles; ++k) {
    EXPECT_EQ(boxes[k].box, (DebugRect{10, 10 + 27.0f * static_cast<float>(k), w - 20, 25})) << k;
    EXPECT_LT(boxes[k].colour.a, 1.0f) << "the title box lets the game show through";
    // A single word cannot be wrapped any further, so only lines with a space have to fit.
    if (boxes[k].text.find(' ') != std::string::npos) {
      EXPECT_LE(gui.TextWidth(boxes[k].text), w - 28) << "line " << k << " fits its box";
    }
    // Joining the lines with single spaces must give the title back, so wrapping neither loses nor
    // repeats a word.
    title += (k ? " " : "") + boxes[k].text;
  }
  EXPECT_EQ(title, ChannelDebug::kTitle);
  const auto& status = boxes.back();
  EXPECT_EQ(status.box, (DebugRect{10, h - 30, w - 20, 25}));
  EXPECT_EQ(status.text, tool->StatusText());
  EXPECT_EQ(status.colour.a, 1.0f) << "the status box is opaque";

  const auto buttons = gui.Of(Kind::Button);
  ASSERT_EQ(buttons.size(), static_cast<std::size_t>(ChannelDebug::kChannelButtons));
  std::set<std::string> ids;
  // The division drops the remainder and x0 shares it between the sides. With 8 buttons on 183
  // pixels, bw would be 22, the row 176 wide and x0 3.
  const int bw = W / ChannelDebug::kChannelButtons;
  const int x0 = (W - ChannelDebug::kChannelButtons * bw) / 2;
  for (int i = 0; i < ChannelDebug::kChannelButtons; ++i) {
    const auto& b = buttons[static_cast<std::size_t>(i)];
    ids.insert(b.id);
    EXPECT_EQ(b.text, std::to_string(i));
    EXPECT_EQ(b.box,
              (DebugRect{static_cast<float>(x0 + i * bw), h - 100, static_cast<float>(bw), 25}))
        << i;
    EXPECT_EQ(b.style.textScale, 0.75f);
    const bool chosen = i == 6;
    // Red and white both have a high red part, so the green part is what tells the two backgrounds
    // apart.
    EXPECT_EQ(b.style.background.g < 0.5f, chosen) << "only the chosen bin is red: " << i;
    EXPECT_EQ(b.style.text.r > 0.5f, chosen) << "white text on red, black on white: " << i;
  }
  EXPECT_EQ(ids.size(), buttons.size()) << "every button has its own id";

  const auto sliders = gui.Of(Kind::Slider);
  ASSERT_EQ(sliders.size(), 1u);
  EXPECT_EQ(sliders[0].box, (DebugRect{15, h - 60, w - 30, 40}));
  EXPECT_EQ(sliders[0].value, 0.15f);
  EXPECT_EQ(sliders[0].min, 0.0f);
  EXPECT_EQ(sliders[0].max, 1.0f);
  EXPECT_EQ(sliders[0].decimals, 3);

  const auto lines = gui.Of(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  // The marker's travel runs from 8 pixels above the buttons to 8 pixels below the title lines.
  const float low = h - 108, high = 10 + 27.0f * static_cast<float>(titles) + 8;
  // Sensitivity 0 gives low and 1 gives high. On 960 pixels with two title lines, low is 852 and
  // high 72, so 0.15 lands on 735. When the title reaches below low, the min makes the span zero
  // and the marker stays at low.
  const float y = low - 0.15f * (low - std::min(low, high));
  EXPECT_FLOAT_EQ(lines[0].from.y, y);
  EXPECT_EQ(lines[0].from.x, 10.0f);
  EXPECT_EQ(lines[0].to, glm::vec2(w - 10, y));
  EXPECT_EQ(lines[0].value, 2.0f);

  // Nothing leaves the display, at the sensitivity's either end.
  for (const float sensitivity : {0.0f, 1.0f}) {
    tool->audioSensibility = sensitivity;
    RecordingDebugGui again(GetParam().display);
    again.Frame(*DebugOverlay::Current());
    for (const auto& c : again.calls) {
      // A line is recorded by its end points and has no box to test.
      if (c.kind == Kind::Line) {
        EXPECT_GE(c.from.y, 0.0f);
        EXPECT_LE(c.from.y, h);
        continue;
      }
      EXPECT_GE(c.box.x, 0.0f) << c.id << c.text;
      EXPECT_GE(c.box.y, 0.0f) << c.id << c.text;
      EXPECT_LE(c.box.x + c.box.w, w) << c.id << c.text;
      EXPECT_LE(c.box.y + c.box.h, h) << c.id << c.text;
    }
  }
}

// The lambda's result becomes part of each test's name, so the names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Displays, ChannelDebugLayout,
                         ::testing::Values(Layout{"Phone", {540, 960}}, Layout{"Small", {183, 325}},
                                           Layout{"Tall", {1080, 2340}},
                                           Layout{"Narrow", {480, 854}},
                                           Layout{"Desktop", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelDebugTest, OverlayShowsBehindF3AndItsWidgetsTuneTheTool) {
  DebugOverlay& overlay = *DebugOverlay::Current();
  backend.RunFrame();  // the scene starts: the tool adds its panel when enabled
  EXPECT_EQ(overlay.panelCount(), 1);
  EXPECT_FALSE(overlay.visible());
  backend.PressKey(KeyCode::F3);
  // The overlay must still be showing after the second frame, so one press may toggle it only
  // once.
  backend.RunFrames(2);
  EXPECT_TRUE(overlay.visible());

  RecordingDebugGui gui({540, 960});
  // This first Frame only records the widgets, which is how the test learns the button ids it can
  // click.
  gui.Frame(overlay);
  gui.click = gui.Of(Kind::Button)[7].id;
  gui.Frame(overlay);
  // Both the channel in use and the configured one move, so the two cannot drift apart after a
  // click.
  EXPECT_EQ(tool->currentChannel, 7);
  EXPECT_EQ(tool->audioChannel, 7);
  EXPECT_EQ(tool->StatusText(), "AUDIO CHANNEL = 7 /  AROUND AUDIO SENSIBILITY VALUE = 0.15");
  EXPECT_EQ(gui.Of(Kind::TextBox).back().text, tool->StatusText());
  // The status text already follows in the click's own frame, but the button colours are checked
  // one frame later.
  gui.Frame(overlay);
  EXPECT_LT(gui.Of(Kind::Button)[7].style.background.g, 0.5f) << "the new choice turns red";
  EXPECT_GT(gui.Of(Kind::Button)[6].style.background.g, 0.5f);

  gui.drag = {gui.Of(Kind::Slider)[0].id, 1.0f};
  gui.Frame(overlay);
  EXPECT_FLOAT_EQ(tool->audioSensibility, 1.0f);
  gui.Frame(overlay);
  // Counted again from the recorded boxes, since the number of title lines depends on how the text
  // wraps at this width.
  const auto titleLines = static_cast<float>(gui.Of(Kind::TextBox).size() - 1);
  EXPECT_FLOAT_EQ(gui.Of(Kind::Line)[0].from.y, 10 + 27 * titleLines + 8)
      << "the marker climbs to just under the title";
  EXPECT_EQ(gui.Of(Kind::TextBox).back().text,
            "AUDIO CHANNEL = 7 /  AROUND AUDIO SENSIBILITY VALUE = 1");

  tool->gameObject()->SetActive(false);
  EXPECT_EQ(overlay.panelCount(), 0) << "a disabled tool takes its panel away";
  gui.Frame(overlay);
  EXPECT_TRUE(gui.calls.empty());
  backend.PressKey(KeyCode::F3);
  backend.RunFrames(2);
  EXPECT_FALSE(overlay.visible());
}

// On a 0 by 0 display the layout would give widths such as 0 - 20, so nothing may be drawn at all.
TEST_F(ChannelDebugTest, DrawsNothingWithoutADisplay) {
  backend.RunFrame();
  RecordingDebugGui gui({0, 0});
  gui.Frame(*DebugOverlay::Current());
  EXPECT_TRUE(gui.calls.empty());
}

}  // namespace
}  // namespace zv::test
