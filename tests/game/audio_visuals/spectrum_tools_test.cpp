// The kernel fed by the real audio and the mirrored reflection probe (the channel tuning tool
// is tested in tests/game/debug).
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/audio_visuals/real_time_reflect.h"
#include "game/audio_visuals/spectrum_fixture.h"
#include "game/debug/channel_debug.h"

namespace zv::test {
namespace {

TEST_F(SpectrumScene, KernelSamplesWhatThePlayerHears) {
  // The fixture's zeros are removed first, so the size checked below can only come from the kernel
  // itself.
  SpectrumKernel::spects.clear();
  engine.scene().CreateObject("Kernel")->AddComponent<SpectrumKernel>();
  engine.StartScene();
  ASSERT_EQ(SpectrumKernel::spects.size(), 1024u) << "allocated at creation";
  AudioSystem& audio = *AudioSystem::Current();
  audio.PlaySfx(
      audio.AddSfx("tone", std::make_shared<AudioClip>(MakeSineClip(440.0, 0.5, 44100, 44100))));
  backend.RunFrames(5);
  const auto peak = std::max_element(SpectrumKernel::spects.begin(), SpectrumKernel::spects.end());
  // At 44100 Hz, 1024 bins share the range up to 22050 Hz and are about 21.5 Hz wide, so 440 Hz
  // lies at 440 / 21.5 = 20.4 and peaks in bin 20.
  EXPECT_EQ(peak - SpectrumKernel::spects.begin(), 20);
}

TEST_F(SpectrumScene, ReflectionProbeStaysMirroredUnderTheCamera) {
  GameObject* cam = engine.scene().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({3.0f, 7.0f, -10.0f});

  GameObject* probeObject = engine.scene().CreateObject("Reflection");
  auto* probe = probeObject->AddComponent<ReflectionProbe>();
  probeObject->AddComponent<RealTimeReflect>();
  // The floor is a child of the probe's object, and its material is expected to receive the
  // probe's reflection colour.
  GameObject* floor = engine.scene().CreateObject("Floor", &probeObject->transform());
  auto* floorRenderer = floor->AddComponent<MeshRenderer>(MeshShape::Quad);

  backend.RunFrame();
  EXPECT_EQ(probeObject->transform().position(), glm::vec3(3.0f, -7.0f, -10.0f));
  EXPECT_EQ(probe->renderCount(), 1);
  // The scene has no light yet, so this colour is the baseline for the lit frame further down.
  const glm::vec4 dark = probe->reflection;
  EXPECT_EQ(floorRenderer->material().GetColor(ReflectionProbe::kReflectionColor), dark);

  cam->transform().SetPosition({-1.0f, 20.0f, -10.0f});
  GameObject* lamp = engine.scene().CreateObject("Lamp");
  lamp->AddComponent<Light>(LightType::Point)->range = 50.0f;
  // The camera has moved to y = 20, so the lamp waits at y = -20, exactly where the probe arrives
  // in the next frame. The brightness check therefore also needs the probe to sample from its new
  // position.
  lamp->transform().SetPosition({-1.0f, -20.0f, -10.0f});
  backend.RunFrame();
  EXPECT_EQ(probeObject->transform().position(), glm::vec3(-1.0f, -20.0f, -10.0f));
  EXPECT_GT(probe->reflection.r, dark.r + 0.5f)
      << "a light at the probe brightens what it reflects";
  // The count goes from 1 to 2 over two frames, so the probe renders once per frame.
  EXPECT_EQ(probe->renderCount(), 2);
}

}  // namespace
}  // namespace zv::test
