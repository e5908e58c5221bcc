// The audio-reactive visuals as placed in the game scene: silent music leaves them at rest, a
// kick in the mix drives every one of them, the tuning dot shows only with the debug overlay,
// and their scene data loads with clear fallbacks.
#include "game/audio_visuals/audio_visuals.h"
#include "engine/data/scene_data.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/debug/debug_overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/audio_visuals/spectrum_kernel.h"
#include "game/audio_visuals/spectrum_light.h"
#include "game/audio_visuals/spectrum_vis.h"
#include "game/debug/channel_debug.h"
#include "game/services/sound_manager.h"
#include "tests/game/core/flow_world.h"

namespace zv::test {
namespace {

// The scene's objects of one kind of visual, found by name.
std::vector<GameObject*> Named(Scene& scene, std::string_view name) {
  std::vector<GameObject*> out;
  for (const auto& o : scene.objects()) {
    if (o->name() == name && !o->isTemplate() && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

class AudioVisualsInPlay : public ::testing::Test {
 protected:
  AudioVisualsInPlay() {
    // A level on screen, with its planets and rings, and the music silenced so that only the
    // test's own kick moves the visuals.
    Audio().Mute(AudioChannel::Music);
    w.StartLevel(3);
    w.Seconds(3.0);
  }
  ~AudioVisualsInPlay() override { SpectrumKernel::spects.clear(); }
  static AudioSystem& Audio() { return *AudioSystem::Current(); }
  // A kick: a loud tone in the middle of the light's bin.
  void Kick() {
    const double hz = 4.0 * Audio().format().sampleRate / AudioSystem::kFftSize;
    Audio().PlaySfx(
        Audio().AddSfx("kick", std::make_shared<AudioClip>(MakeSineClip(hz, 0.7, 44100, 22050))));
    w.Frames(3);
  }
  Light* TheLight() { return w.scene.ship.lightComponent; }

  FlowWorld w;
};

TEST_F(AudioVisualsInPlay, SilenceLeavesEveryVisualAtRest) {
  EXPECT_NEAR(TheLight()->intensity, 1.0f, 0.02f) << "settled from the start's 3 toward 1";
  const std::vector<GameObject*> rings = Named(w.engine.scene(), "MusicRing");
  ASSERT_FALSE(rings.empty()) << "every planet of the level carries a ring";
  for (GameObject* ring : rings) EXPECT_NEAR(ring->transform().localScale().x, 1.0f, 1e-3f);
  const auto stars = Named(w.engine.scene(), "BeatStars");
  ASSERT_EQ(stars.size(), 1u);
  const ParticleSystem* ps = stars[0]->GetComponent<ParticleSystem>();
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_EQ(ps->velocityOverLifetime.zMultiplier, 0.0f);
}

TEST_F(AudioVisualsInPlay, AKickInTheMixDrivesEveryVisual) {
  const AudioVisualsData d = ShippedSceneData<AudioVisualsData>(kAudioVisualsResource);
  Kick();
  ASSERT_TRUE(SpectrumKernel::Beats(d.light.watch.audioChannel, d.light.watch.audioSensibility))
      << "bin 4 reads " << SpectrumKernel::Value(4);
  EXPECT_GT(TheLight()->intensity, 1.2f);
  const auto flares = Named(w.engine.scene(), "LightFlare");
  ASSERT_EQ(flares.size(), 1u);
  EXPECT_GT(flares[0]->GetComponent<Renderer>()->material().color().a, d.light.flareBaseAlpha);

  for (GameObject* ring : Named(w.engine.scene(), "MusicRing")) {
    EXPECT_NEAR(ring->transform().localScale().x, d.planetRings.scaleFactor, 1e-4f);
  }
  const auto halos = Named(w.engine.scene(), "BeatHalo");
  ASSERT_FALSE(halos.empty());
  EXPECT_NEAR(halos[0]->transform().localScale().x, d.endingArea.haloScaleFactor, 1e-4f);

  const ParticleSystem* stars =
      Named(w.engine.scene(), "BeatStars")[0]->GetComponent<ParticleSystem>();
  EXPECT_EQ(stars->velocityOverLifetime.zMultiplier, d.stars.particleVelocity);
  EXPECT_EQ(stars->main.startColor, MinMaxColor(d.stars.beatColor));

  // Bar i shows bin i: the kick's bar stands out from a bar far above it.
  const SpectrumVis* bars = Named(w.engine.scene(), "SpectrumBars")[0]->GetComponent<SpectrumVis>();
  ASSERT_EQ(bars->cubes.size(), static_cast<std::size_t>(d.endingArea.barCount));
  EXPECT_GT(bars->cubes[4]->transform().localScale().y,
            5.0f * bars->cubes[30]->transform().localScale().y);
}

TEST_F(AudioVisualsInPlay, TheTuningDotShowsOnlyWithTheDebugOverlay) {
  const auto dots = Named(w.engine.scene(), "ChannelDebugDot");
  ASSERT_EQ(dots.size(), 1u);
  const Renderer* dot = dots[0]->GetComponent<Renderer>();
  EXPECT_FALSE(dot->enabled());
  DebugOverlay& overlay = *DebugOverlay::Current();
  EXPECT_GE(overlay.panelCount(), 1) << "the ChannelDebug panel is registered";
  w.backend.PressKey(DebugOverlay::kToggleKey);
  w.Frames(2);
  EXPECT_TRUE(overlay.visible());
  EXPECT_TRUE(dot->enabled());
}

TEST_F(AudioVisualsInPlay, TheSheenShowsWhatTheProbeMirroredUnderTheCameraReflects) {
  const auto probes = Named(w.engine.scene(), "ReflectionProbe");
  ASSERT_EQ(probes.size(), 1u);
  const glm::vec3 camera = w.scene.ship.camera->transform().position();
  const glm::vec3 probe = probes[0]->transform().position();
  EXPECT_FLOAT_EQ(probe.x, camera.x);
  EXPECT_FLOAT_EQ(probe.y, -camera.y);
  const auto sheens = Named(w.engine.scene(), "ReflectionSheen");
  ASSERT_EQ(sheens.size(), 1u);
  const glm::vec4 c = sheens[0]->GetComponent<Renderer>()->material().color();
  EXPECT_GT(c.r + c.g + c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a,
                  ShippedSceneData<AudioVisualsData>(kAudioVisualsResource).reflection.sheenAlpha);
}

// ---- scene data ----

struct DataCase {
  const char* name;
  const char* text;
  bool parses;
  const char* problem;  // a rejected key named in the problems, or ""
};

class AudioVisualsDataCases : public ::testing::TestWithParam<DataCase> {};

}  // namespace
}  // namespace zv::test
