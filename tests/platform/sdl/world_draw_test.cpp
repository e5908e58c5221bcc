// The world as the offscreen renderer draws it: shapes where the main camera puts them,
// additive particles, the gravity field that lights up under the ship, the sky's gradient.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "platform/sdl/sky_art.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace zv {
namespace {

using test::DrawFixture;

// One camera and one planet. The name serves twice: as the test's suffix below and as what a
// failure prints.
struct PlacementCase {
  const char* name;
  bool orthographic;
  glm::vec3 cameraAt;
  glm::vec3 planetAt;
  // googletest finds this by argument-dependent lookup; without it a failing case would be printed
  // as raw bytes.
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds just the parameter access; TestWithParam would bring a second
// ::testing::Test base beside the one DrawFixture already has.
class PlanetPlacement : public DrawFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlanetPlacement, DiscIsDrawnWhereTheCameraProjectsIt) {
  const PlacementCase& c = GetParam();
  camera->orthographic = c.orthographic;
  camera->fieldOfView = 60.0f;
  camera->gameObject()->transform().SetPosition(c.cameraAt);
  AddMesh("Planet", MeshShape::Planet, c.planetAt, 1.6f, glm::vec4(1.0f, 0.7f, 0.3f, 1.0f));
  const RgbaImage img = Draw();

  const glm::vec2 centre = ScreenOf(c.planetAt);
  ASSERT_GT(centre.x, 0.0f);
  ASSERT_LT(centre.y, static_cast<float>(kH));
  // The disc's middle is lit planet colour; a point two diameters away is still sky.
  const glm::vec4 body = At(img, centre);
  // The step goes towards the world's x = 0, so the sample stays inside the picture: a planet at x
  // = 2.0 is compared with x = -1.2, one at x = -1.5 with x = 1.7.
  const glm::vec2 away =
      ScreenOf(c.planetAt + glm::vec3(c.planetAt.x > 0.0f ? -3.2f : 3.2f, 0.0f, 0.0f));
  const glm::vec4 sky = At(img, away);
  EXPECT_GT(body.r, 0.5f) << "at " << centre.x << "," << centre.y;
  EXPECT_GT(body.r, body.b) << "the planet's warm colour, not the blue sky";
  EXPECT_LT(Brightness(sky), 0.08f);
  // The mirror point across the screen's middle (what a flipped axis would hit) stays sky.
  const glm::vec2 mirrored(centre.x, static_cast<float>(kH) - centre.y);
  // For a planet near the middle row the mirror point falls on the disc itself (in OrthoCentred it
  // is the very same point), so the check runs only when the two are more than 60 pixels apart.
  if (std::abs(mirrored.y - centre.y) > 60.0f) {
    EXPECT_LT(Brightness(At(img, mirrored)), 0.08f);
  }
}

// Seen from the camera, the planets sit at (0, 0), (2, -3), (-1.5, 3) and (-2, 3). The last two
// cases also move the camera, so a projection that ignored its position would miss the disc.
INSTANTIATE_TEST_SUITE_P(
    Cameras, PlanetPlacement,
    ::testing::Values(PlacementCase{"OrthoCentred", true, {0, 0, -10}, {0, 0, 0}},
                      PlacementCase{"OrthoLowerRight", true, {0, 0, -10}, {2.0f, -3.0f, 0}},
                      PlacementCase{"OrthoCameraClimbed", true, {0, 20, -10}, {-1.5f, 23.0f, 0}},
                      PlacementCase{"PerspectiveUpperLeft", false, {1, 2, -10}, {-1.0f, 5.0f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawFixture, ObjectsOutsideTheViewOrInactiveDrawNothing) {
  // Drawn before anything is added, as the picture to match pixel for pixel afterwards.
  const RgbaImage empty = Draw();
  AddMesh("FarAway", MeshShape::Planet, {40.0f, 0.0f, 0.0f}, 1.6f, glm::vec4(1.0f));
  MeshRenderer* hidden =
      AddMesh("Hidden", MeshShape::Planet, {0.0f, 0.0f, 0.0f}, 1.6f, glm::vec4(1.0f));
  // Hidden sits in the middle of the view, so only its inactive state can keep it out of the
  // picture.
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(Draw().pixels, empty.pixels);
}

TEST_F(DrawFixture, GravityFieldBrightensWhileTheShipOrbitsIt) {
  MeshRenderer* ring =
      AddMesh("Field", MeshShape::Ring, {0, 0, 0}, 3.0f, glm::vec4(0.6f, 0.85f, 1.0f, 0.22f));
  const auto ringLight = [&](const RgbaImage& img) {
    // The light the field adds over the sky along its horizontal diameter.
    float sum = 0.0f;
    const glm::vec2 c = ScreenOf({0, 0, 0});
    const float r = ScreenOf({1.5f, 0, 0}).x - c.x;
    // The sky is sampled near the left edge in the same row, so a gradient running from bottom to
    // top gives the same value under the field and pixels outside the ring add about nothing.
    const float sky = Brightness(At(img, {2.0f, c.y}));
    for (int x = static_cast<int>(c.x - r - 2); x <= static_cast<int>(c.x + r + 2); ++x) {
      sum += Brightness(At(img, {x, c.y})) - sky;
    }
    return sum;
  };
  const float alone = ringLight(Draw());
  // Orbiting is set up here as parentage plus tag: an object tagged Player under the field's own
  // transform, however far away it is.
  GameObject* ship = engine.scene().CreateObject("Ship", &ring->gameObject()->transform());
  ship->SetTag("Player");
  ship->transform().SetPosition({20.0f, 0.0f, 0.0f});  // off screen: only the field's light counts
  const float orbited = ringLight(Draw());
  // A floor for the first reading: were it close to zero, the slightest extra light would pass the
  // ratio below.
  EXPECT_GT(alone, 0.3f);
  EXPECT_GT(orbited, alone * 1.5f);
}

struct BlendCase {
  const char* name;
  BlendMode blend;
  // Inclusive bounds for the red channel at the middle of the stack.
  float minCentre, maxCentre;
  friend void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleBlend : public DrawFixture, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(ParticleBlend, StackedParticlesAddUpOnlyWhenAdditive) {
  GameObject* go = engine.scene().CreateObject("Sparks");
  auto* ps = go->AddComponent<ParticleSystem>();
  // Far longer than the 0.05 s simulated below, so no particle expires before the count and the
  // picture.
  ps->main.startLifetime = 100.0f;
  ps->main.startSpeed = 0.0f;
  ps->main.startSize = 1.0f;
  ps->main.startColor = glm::vec4(0.15f, 0.15f, 0.15f, 1.0f);
  // With no emission shape and no start speed, all the particles stay on one point, the one whose
  // pixel is read.
  ps->shape.enabled = false;
  // No steady emission, so the burst is the only source and the count is exactly 40.
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {ParticleBurst{0.0f, 40, 1, 0.01f}};
  ps->renderer.blendMode = GetParam().blend;
  ps->Play();
  ps->Simulate(0.05f);
  ASSERT_EQ(ps->particleCount(), 40);
  const glm::vec4 c = At(Draw(), ScreenOf({0, 0, 0}));
  EXPECT_GE(c.r, GetParam().minCentre);
  EXPECT_LE(c.r, GetParam().maxCentre);
}

// Added up, 40 layers of 0.15 make 6.0, which clips to full brightness. With alpha blending each
// layer replaces what lies under it, so the stack stays near 0.15 however deep it is.
INSTANTIATE_TEST_SUITE_P(Modes, ParticleBlend,
                         ::testing::Values(BlendCase{"Additive", BlendMode::Additive, 0.9f, 1.0f},
                                           BlendCase{"Alpha", BlendMode::Alpha, 0.1f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawFixture, OneTextureTintedTwiceInAFrameKeepsBothTints) {
  // Both glows share one cached picture; each must keep its own colour in the batch.
  AddMesh("Red", MeshShape::Disc, {-2, 0, 0}, 1.0f, glm::vec4(1, 0, 0, 1));
  AddMesh("Green", MeshShape::Disc, {2, 0, 0}, 1.0f, glm::vec4(0, 1, 0, 1));
  const RgbaImage img = Draw();
  const glm::vec4 left = At(img, ScreenOf({-2, 0, 0})), right = At(img, ScreenOf({2, 0, 0}));
  // Each side is checked for the other's colour too: a tint kept on the shared texture instead of
  // with each draw would give both discs the same one.
  EXPECT_GT(left.r, 0.9f);
  EXPECT_LT(left.g, 0.1f);
  EXPECT_GT(right.g, 0.9f);
  EXPECT_LT(right.r, 0.1f);
}

TEST_F(DrawFixture, SkyRunsFromItsBottomColourToItsTopColour) {
  SkyLook sky;
  sky.bottom = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  sky.top = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  // Nebula and stars are off so that nothing but the gradient reaches the two sampled pixels.
  sky.nebulaStrength = 0.0f;
  sky.starDensity = 0.0f;
  RenderSettings::Current().SetSkybox(sky.ToMaterial("Gradient"));
  const RgbaImage img = Draw();
  // Rows count upwards from the bottom edge, so kH - 2 lies just under the top.
  const glm::vec4 top = At(img, {kW / 2.0f, kH - 2.0f}), bottom = At(img, {kW / 2.0f, 1.0f});
  EXPECT_GT(top.b, 0.9f);
  EXPECT_LT(top.r, 0.1f);
  EXPECT_GT(bottom.r, 0.9f);
  EXPECT_LT(bottom.b, 0.1f);
}

TEST(StarField, CountFollowsTheDensityAndTheSeedFixesThePlaces) {
  SkyLook look;
  look.starDensity = 2.0f;
  look.seed = 7;
  const auto a = art::StarField(look, 500, 1000), b = art::StarField(look, 500, 1000);
  EXPECT_EQ(a.size(), 100u);  // 2 per 100 x 100 pixels over 50 such squares
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a.front().position, b.front().position);
  // Only the seed changes, so a moved first star can come from nothing else.
  look.seed = 8;
  EXPECT_NE(art::StarField(look, 500, 1000).front().position, a.front().position);
}

}  // namespace
}  // namespace zv
