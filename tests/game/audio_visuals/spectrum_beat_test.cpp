// The beat rule every spectrum component shares — a bin beats when its value times the
// kernel's threshold reaches the component's sensitivity — seen through the components that
// act on it.
#include <gtest/gtest.h>

#include "game/audio_visuals/spectrum_fixture.h"
#include "game/audio_visuals/spectrum_part_start_color.h"
#include "game/audio_visuals/spectrum_part_vel_z.h"
#include "game/audio_visuals/spectrum_size.h"

namespace zv::test {
namespace {

// The bin that is filled and the channel that is watched are separate fields, so a case can put a
// loud value beside the watched bin or watch a channel that has no bin at all.
struct BeatCase {
  const char* name;
  float value;  // written to `bin`
  int bin;
  int channel;  // the components watch this bin
  float sensitivity;
  float threshold;
  bool beats;
  friend void PrintTo(const BeatCase& c, std::ostream* os) { *os << c.name; }
};

// SpectrumScene already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class BeatRule : public SpectrumScene, public ::testing::WithParamInterface<BeatCase> {};

// Three components on one object share a channel and a sensitivity, so after a single frame all of
// them must agree with what SpectrumKernel::Beats answers.
TEST_P(BeatRule, DecidesWhatTheComponentsDo) {
  const BeatCase& c = GetParam();
  SpectrumKernel::threshold = c.threshold;
  // SetBin goes through at(), which throws outside the spectrum, so only a bin that exists is
  // written.
  if (c.bin >= 0 && c.bin < SpectrumKernel::kBins) SetBin(c.bin, c.value);

  GameObject* go = engine.scene().CreateObject("Pulse");
  auto* ps = go->AddComponent<ParticleSystem>();
  auto* size = go->AddComponent<SpectrumSize>();
  size->audioChannel = c.channel;
  size->audioSensibility = c.sensitivity;
  auto* vel = go->AddComponent<SpectrumPartVelZ>();
  vel->audioChannel = c.channel;
  vel->audioSensibility = c.sensitivity;
  auto* colour = go->AddComponent<SpectrumPartStartColor>();
  colour->audioChannel = c.channel;
  colour->audioSensibility = c.sensitivity;
  backend.RunFrame();

  EXPECT_EQ(SpectrumKernel::Beats(c.channel, c.sensitivity), c.beats);
  const glm::vec3 scale = go->transform().localScale();
  // The test sets only channel and sensitivity, so the figures below are defaults. A beat applies
  // them in full within the one frame, with no easing toward them.
  if (c.beats) {
    EXPECT_EQ(scale, glm::vec3(4.0f));
    EXPECT_EQ(ps->velocityOverLifetime.zMultiplier, 50.0f);
    EXPECT_EQ(ps->main.startColor, MinMaxColor(glm::vec4(1, 0, 0, 1)));
    EXPECT_EQ(ps->main.startSize, MinMaxFloat(2.0f));
  } else {
    EXPECT_EQ(scale, glm::vec3(1.0f)) << "eases toward the scale it started with";
    EXPECT_EQ(ps->velocityOverLifetime.zMultiplier, 0.0f);
    EXPECT_EQ(ps->main.startColor, MinMaxColor(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)));
    EXPECT_EQ(ps->main.startSize, MinMaxFloat(1.0f));
  }
  EXPECT_TRUE(ps->velocityOverLifetime.enabled) << "switched on so the multiplier acts";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeatRule,
    ::testing::Values(BeatCase{"PointZeroSixBeatsAtPointFifteen", 0.06f, 4, 4, 0.15f, 3.0f, true},
                      BeatCase{"PointZeroFourDoesNot", 0.04f, 4, 4, 0.15f, 3.0f, false},
                      BeatCase{"PointZeroFourBeatsAtPointOne", 0.04f, 3, 3, 0.1f, 3.0f, true},
                      BeatCase{"ALowerThresholdSilencesIt", 0.06f, 4, 4, 0.15f, 2.0f, false},
                      BeatCase{"AnotherBinDoesNotCount", 0.5f, 5, 4, 0.15f, 3.0f, false},
                      BeatCase{"ChannelBelowTheSpectrumNeverBeats", 0.5f, 0, -1, 0.0f, 3.0f, false},
                      BeatCase{"ChannelPastTheSpectrumNeverBeats", 0.5f, 1023, 1024, 0.0f, 3.0f,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// Before any kernel exists the spectrum is empty: nothing beats and nothing breaks.
TEST_F(SpectrumScene, AnEmptySpectrumIsSilence) {
  // The fixture fills the spectrum with zeros, so it has to be cleared to be truly empty.
  SpectrumKernel::spects.clear();
  // Sensitivity 0 is the easiest to reach, so the false answer comes from the missing bin and not
  // from a demanding limit.
  EXPECT_FALSE(SpectrumKernel::Beats(4, 0.0f));
  EXPECT_EQ(SpectrumKernel::Value(4), 0.0f);
  GameObject* go = engine.scene().CreateObject("Pulse");
  // A scale of 2 is neither the default 1 nor the beat's 4, so a write of either one would show.
  go->transform().SetLocalScale(glm::vec3(2.0f));
  go->AddComponent<SpectrumSize>();
  backend.RunFrames(3);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(2.0f));
}

// The component sits on one object and scales another through theObject. The target has a
// different scale on each axis, so a return to one uniform size would fail.
TEST_F(SpectrumScene, SizeEasesBackToItsOwnScaleBetweenBeats) {
  GameObject* target = engine.scene().CreateObject("Target");
  target->transform().SetLocalScale({1.0f, 2.0f, 3.0f});
  auto* size = engine.scene().CreateObject("Driver")->AddComponent<SpectrumSize>();
  size->theObject = target;
  SetBin(4, 0.06f);
  backend.RunFrame();
  EXPECT_EQ(target->transform().localScale(), glm::vec3(4.0f));
  SetBin(4, 0.0f);
  backend.RunFrame();
  // The share covered in one frame is 5 / 60 = 0.083, so y goes from 4 to about 3.83 on its way to
  // 2.
  const float t = 5.0f * kDt;
  EXPECT_NEAR(target->transform().localScale().y, 4.0f + (2.0f - 4.0f) * t, 1e-4f);
  // Easing closes a fixed share of the gap each frame and so only approaches the goal; after 121
  // frames less than 0.0001 of the gap is left, well inside the tolerance.
  backend.RunFrames(120);
  EXPECT_NEAR(target->transform().localScale().z, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace zv::test
