// The kernel fed by the real audio, the channel tuning tool and its overlay, and the mirrored
// reflection probe.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/audio/audio_system.h"
#include "engine/debug/debug_overlay.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/debug/channel_debug.h"
#include "game/audio_visuals/real_time_reflect.h"
#include "game/audio_visuals/spectrum_fixture.h"

namespace zv::test {
namespace {

TEST_F(SpectrumScene, KernelSamplesWhatThePlayerHears) {
  SpectrumKernel::spects.clear();
  engine.scene().CreateObject("Kernel")->AddComponent<SpectrumKernel>();
  engine.StartScene();
  ASSERT_EQ(SpectrumKernel::spects.size(), 1024u) << "allocated at creation";
  AudioSystem& audio = *AudioSystem::Current();
  audio.PlaySfx(audio.AddSfx("tone", std::make_shared<AudioClip>(MakeSineClip(440.0, 0.5, 44100, 44100))));
  backend.RunFrames(5);
  const auto peak = std::max_element(SpectrumKernel::spects.begin(), SpectrumKernel::spects.end());
  EXPECT_EQ(peak - SpectrumKernel::spects.begin(), 20);
}

class ChannelDebugTest : public SpectrumScene {
 protected:
  ChannelDebugTest() {
    GameObject* go = engine.scene().CreateObject("Probe");
    tool = go->AddComponent<ChannelDebug>();
    tool->audioChannel = 6;
  }
  ChannelDebug* tool;
};

TEST_F(ChannelDebugTest, PopsOnABeatAndEasesBackInTheSameFrame) {
  backend.RunFrame();
  EXPECT_EQ(tool->currentChannel, 6) << "starts on the configured channel";
  SetBin(6, 0.06f);
  backend.RunFrame();
  const float t = 5.0f * kDt;
  EXPECT_NEAR(tool->transform().localScale().x, 2.0f + (1.0f - 2.0f) * t, 1e-5f);
  SetBin(6, 0.0f);
  backend.RunFrames(200);
  EXPECT_NEAR(tool->transform().localScale().x, 1.0f, 1e-4f);
}

// A headless Dear ImGui frame, as the overlay backend runs it.
class OverlayFrame {
 public:
  OverlayFrame() : context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(540, 960);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels;
    int w, h;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~OverlayFrame() { ImGui::DestroyContext(context_); }
  void Run(DebugOverlay& overlay, ImVec2 mouse, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = mouse;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    overlay.DrawPanels();
    ImGui::Render();
  }

 private:
  ImGuiContext* context_;
};

TEST_F(ChannelDebugTest, OverlayShowsBehindF3AndItsButtonsPickTheChannel) {
  DebugOverlay& overlay = *DebugOverlay::Current();
  backend.RunFrame();  // the scene starts: the tool adds its panel when enabled
  EXPECT_EQ(overlay.panelCount(), 1);
  EXPECT_FALSE(overlay.visible());
  backend.PressKey(KeyCode::F3);
  backend.RunFrames(2);
  EXPECT_TRUE(overlay.visible());

  // Button i sits at (i * (540 / 40) + 12, 960 - 100), 13 x 25 pixels.
  const ImVec2 button7(7 * 13 + 12 + 6, 960 - 100 + 12);
  OverlayFrame frame;
  frame.Run(overlay, button7, false);
  frame.Run(overlay, button7, true);
  frame.Run(overlay, button7, false);
  EXPECT_EQ(tool->currentChannel, 7);
  EXPECT_EQ(tool->audioChannel, 7);
  EXPECT_EQ(tool->StatusText(), "AUDIO CHANNEL = 7 /  AROUND AUDIO SENSIBILITY VALUE = 0.15");

  // Dragging the slider (15, 960 - 60, 510 x 40) to its right end sets the sensitivity to 1.
  frame.Run(overlay, ImVec2(100, 920), false);
  frame.Run(overlay, ImVec2(100, 920), true);
  frame.Run(overlay, ImVec2(600, 920), true);
  frame.Run(overlay, ImVec2(600, 920), false);
  EXPECT_FLOAT_EQ(tool->audioSensibility, 1.0f);

  tool->gameObject()->SetActive(false);
  EXPECT_EQ(overlay.panelCount(), 0) << "a disabled tool takes its panel away";
  backend.PressKey(KeyCode::F3);
  backend.RunFrames(2);
  EXPECT_FALSE(overlay.visible());
}

TEST_F(SpectrumScene, ReflectionProbeStaysMirroredUnderTheCamera) {
  GameObject* cam = engine.scene().CreateObject("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({3.0f, 7.0f, -10.0f});

  GameObject* probeObject = engine.scene().CreateObject("Reflection");
  auto* probe = probeObject->AddComponent<ReflectionProbe>();
  probeObject->AddComponent<RealTimeReflect>();
  GameObject* floor = engine.scene().CreateObject("Floor", &probeObject->transform());
  auto* floorRenderer = floor->AddComponent<MeshRenderer>(MeshShape::Quad);

  backend.RunFrame();
  EXPECT_EQ(probeObject->transform().position(), glm::vec3(3.0f, -7.0f, -10.0f));
  EXPECT_EQ(probe->renderCount(), 1);
  const glm::vec4 dark = probe->reflection;
  EXPECT_EQ(floorRenderer->material().GetColor(ReflectionProbe::kReflectionColor), dark);

  cam->transform().SetPosition({-1.0f, 20.0f, -10.0f});
  GameObject* lamp = engine.scene().CreateObject("Lamp");
  lamp->AddComponent<Light>(LightType::Point)->range = 50.0f;
  lamp->transform().SetPosition({-1.0f, -20.0f, -10.0f});
  backend.RunFrame();
  EXPECT_EQ(probeObject->transform().position(), glm::vec3(-1.0f, -20.0f, -10.0f));
  EXPECT_GT(probe->reflection.r, dark.r + 0.5f) << "a light at the probe brightens what it reflects";
  EXPECT_EQ(probe->renderCount(), 2);
}

}  // namespace
}  // namespace zv::test
