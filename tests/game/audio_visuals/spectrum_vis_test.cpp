/*
 * Checks how a row of bars turns spectrum bins into height and colour. The fixture builds a
 * SpectrumVis with its cubes in order, so bar i belongs to bin i. Tests set bins, run frames and
 * read each bar's scale and material back. Scale eases toward its target over frames, while colour
 * is computed afresh from the configured bar colour.
 */
#include "game/audio_visuals/spectrum_vis.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/audio_visuals/spectrum_fixture.h"

namespace zv::test {
namespace {

class SpectrumVisTest : public SpectrumScene {
 protected:
  // The bars are added before any frame runs, and their order in cubes decides which bin each one
  // shows.
  SpectrumVis* MakeVis(int bars) {
    GameObject* root = engine.scene().CreateObject("Bars");
    auto* vis = root->AddComponent<SpectrumVis>();
    for (int i = 0; i < bars; ++i) {
      GameObject* bar = engine.scene().CreateObject("Bar" + std::to_string(i), &root->transform());
      bar->AddComponent<MeshRenderer>(MeshShape::Cube);
      vis->cubes.push_back(bar);
    }
    return vis;
  }
  static glm::vec3 Scale(const SpectrumVis* vis, int i) {
    return vis->cubes[static_cast<std::size_t>(i)]->transform().localScale();
  }
  static glm::vec4 Colour(const SpectrumVis* vis, int i) {
    return vis->cubes[static_cast<std::size_t>(i)]
        ->GetComponent<MeshRenderer>()
        ->material()
        .color();
  }
};

TEST_F(SpectrumVisTest, BarsPastTheLastBinStayStill) {
  SpectrumVis* vis = MakeVis(SpectrumKernel::kBins + 6);
  // Values repeat every 7 bins, so neighbouring bins differ and a bar reading the bin next to its
  // own would fail.
  for (int i = 0; i < SpectrumKernel::kBins; ++i) SetBin(i, 0.01f * static_cast<float>(i % 7));
  backend.RunFrame();

  const float t = kDt * 20.0f;
  for (int i : {0, 3, 500, SpectrumKernel::kBins - 1}) {
    // For bar 3 the target is 0.03 * 20 = 0.6 and t is 20 / 60, so y falls from 1 to about 0.87.
    const float target = 0.01f * static_cast<float>(i % 7) * 20.0f;
    EXPECT_NEAR(Scale(vis, i).y, 1.0f + (target - 1.0f) * t, 1e-5f)
        << "bar " << i << " shows bin " << i;
  }
  for (int i = SpectrumKernel::kBins; i < SpectrumKernel::kBins + 6; ++i) {
    EXPECT_EQ(Scale(vis, i), glm::vec3(1.0f)) << "bar " << i << " has no bin";
    // Having no instance material shows that an extra bar is left uncoloured as well as unscaled.
    EXPECT_FALSE(vis->cubes[static_cast<std::size_t>(i)]
                     ->GetComponent<MeshRenderer>()
                     ->hasInstanceMaterial());
  }
  EXPECT_TRUE(Log::Contains("extra bars"));
  // The log is emptied so that the next check sees only what the second frame writes.
  Log::ClearRecent();
  backend.RunFrame();
  EXPECT_FALSE(Log::Contains("extra bars")) << "said once";
}

struct AxisCase {
  const char* name;
  axisStrech axis;
  glm::bvec3 stretched;
  friend void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }
};

class StretchAxis : public SpectrumVisTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(StretchAxis, StretchesOnlyTheChosenAxes) {
  SpectrumVis* vis = MakeVis(1);
  vis->stretchAxis = GetParam().axis;
  // The target is 0.5 * 20 = 10, which takes a stretched axis from 1 to 4 in one frame. A bin of
  // 0.05 would aim at exactly 1 and hide the stretch.
  SetBin(0, 0.5f);
  backend.RunFrame();
  const glm::vec3 s = Scale(vis, 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s[k] != 1.0f, GetParam().stretched[k]) << "axis " << k;
}

INSTANTIATE_TEST_SUITE_P(Axes, StretchAxis,
                         ::testing::Values(AxisCase{"dx", axisStrech::dx, {true, false, false}},
                                           AxisCase{"dy", axisStrech::dy, {false, true, false}},
                                           AxisCase{"dz", axisStrech::dz, {false, false, true}},
                                           AxisCase{
                                               "dyAndDz", axisStrech::dyAndDz, {false, true, true}},
                                           AxisCase{"all", axisStrech::all, {true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpectrumVisTest, ColourChannelAddsTheBinToTheStartingColour) {
  SpectrumVis* vis = MakeVis(3);
  vis->barColor = {0.2f, 0.3f, 0.4f, 1.0f};
  vis->currentChannel = 0;
  SetBin(0, 0.01f);
  SetBin(1, 0.02f);
  SetBin(2, 0.03f);
  backend.RunFrames(2);  // the colour does not drift: each bar starts from the remembered red
  // Bin 1 adds 0.02 * 12 = 0.24 to the red of 0.2, giving 0.44 after two frames just as after one.
  EXPECT_NEAR(Colour(vis, 1).r, 0.02f * 12.0f + 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(Colour(vis, 1).g, 0.3f);
  const Material& m = vis->cubes[2]->GetComponent<MeshRenderer>()->material();
  EXPECT_EQ(m.GetColor(Material::kTintColor), m.color());

  // Channel 3 adds the bin to red, green and blue together. Red must come out as 0.56 again, the
  // sum from barColor; building on the previous frame's red would give 0.92.
  vis->currentChannel = 3;
  backend.RunFrame();
  const glm::vec4 c = Colour(vis, 2);
  EXPECT_NEAR(c.r, 0.36f + 0.2f, 1e-6f);
  EXPECT_NEAR(c.g, 0.36f + 0.3f, 1e-6f);
  EXPECT_NEAR(c.b, 0.36f + 0.4f, 1e-6f);
}

}  // namespace
}  // namespace zv::test
