/*
 * Drives a lamp from a hand-set spectrum and checks its brightness frame by frame. The fixture
 * puts a Light and a SpectrumLight on one object; each test writes bin 4, runs frames and reads
 * the intensity back. Without a beat the intensity eases toward 1, and with one it is set directly
 * from the bin.
 */
#include "game/audio_visuals/spectrum_light.h"

#include <gtest/gtest.h>

#include "game/audio_visuals/spectrum_fixture.h"

namespace zv::test {
namespace {

class SpectrumLightTest : public SpectrumScene {
 protected:
  SpectrumLightTest() {
    GameObject* go = engine.scene().CreateObject("Lamp");
    light = go->AddComponent<Light>(LightType::Point);
    // Starting at 5, far from 1, tells a drift toward 1 apart from a return to the starting
    // intensity.
    light->intensity = 5.0f;
    pulse = go->AddComponent<SpectrumLight>();
  }
  Light* light;
  SpectrumLight* pulse;
};

TEST_F(SpectrumLightTest, BetweenBeatsDriftsTowardOneNotTowardItsStartingIntensity) {
  backend.RunFrame();
  EXPECT_EQ(pulse->lt.get(), light);
  // The step is 2 / 60 of the gap of -4, so the first frame ends near 4.87.
  EXPECT_NEAR(light->intensity, 5.0f + (1.0f - 5.0f) * 2.0f * kDt, 1e-4f)
      << "one step of lerp(i, 1, lerpTime * dt)";
  backend.RunFrames(300);
  EXPECT_NEAR(light->intensity, 1.0f, 1e-3f);
  EXPECT_EQ(pulse->oldIntensity, light->intensity)
      << "the resting intensity is remembered each frame";

  // From below it rises to 1 just the same.
  light->intensity = 0.2f;
  backend.RunFrames(300);
  EXPECT_NEAR(light->intensity, 1.0f, 1e-3f);
}

TEST_F(SpectrumLightTest, ABeatSetsTheBinTimesIntensityTimesThreshold) {
  backend.RunFrame();
  SetBin(4, 0.06f);
  backend.RunFrame();
  // The result, 0.54, is below the resting level: a beat replaces the intensity and can even dim
  // the lamp.
  EXPECT_NEAR(light->intensity, 0.06f * 3.0f * 3.0f, 1e-6f);
  // Taken after a first beat, so that the stronger second one would change it if beats were
  // remembered.
  const float remembered = pulse->oldIntensity;
  SetBin(4, 0.5f);
  backend.RunFrame();
  EXPECT_NEAR(light->intensity, 4.5f, 1e-5f);
  EXPECT_EQ(pulse->oldIntensity, remembered) << "a beat leaves the resting value alone";
}

TEST_F(SpectrumLightTest, WithoutALightItDoesNothing) {
  GameObject* bare = engine.scene().CreateObject("Bare");
  bare->AddComponent<SpectrumLight>();
  SetBin(4, 0.5f);
  backend.RunFrames(2);
  EXPECT_NEAR(light->intensity, 4.5f, 1e-5f) << "the other lamp still pulses";
}

}  // namespace
}  // namespace zv::test
