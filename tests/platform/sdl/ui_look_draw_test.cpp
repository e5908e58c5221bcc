// The UI kit's looks as drawn by the software renderer: rounded panels with soft shadows,
// borders and gradients, buttons per state, pill switches, bars with rounded ends, icons kept at
// their aspect ratio and the sharper @2x picture when an icon is drawn large.
#include <gtest/gtest.h>

#include "engine/render/sprite_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_rect.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace zv {
namespace {

using test::DrawFixture;

// The fixture's background behind the UI.
constexpr glm::vec4 kSky{0.0f, 0.0f, 0.1f, 1.0f};

class UILookDraw : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    canvas = Canvas::Create(engine.scene(), "Canvas");
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;  // canvas pixels are screen pixels
  }
  RgbaImage DrawUI() {
    engine.Frame(1.0f / 60.0f);
    return Draw();
  }
  // An element centred on the screen's centre (135, 240) plus `at`.
  Image* AddImage(const char* name, Transform* parent, glm::vec2 size, glm::vec2 at,
                  glm::vec4 color) {
    UIRect* r = CreateUIElement(name, parent ? parent : &canvas->transform(), size);
    r->SetAnchoredPosition(at);
    Image* img = r->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
  }
  static float Distance(glm::vec4 a, glm::vec4 b) {
    return glm::length(glm::vec3(a) - glm::vec3(b));
  }
  // The highest screen row (engine space) in column x whose pixel is close to `color`; -1 if none.
  static int TopRowOf(const RgbaImage& img, int x, glm::vec4 color) {
    for (int y = img.height - 1; y >= 0; --y) {
      if (Distance(At(img, {x, y}), color) < 0.1f) return y;
    }
    return -1;
  }

  Canvas* canvas = nullptr;
};

TEST_F(UILookDraw, RoundedPanelHasASoftShadowBelowAndClearCorners) {
  // 160 x 100 at the centre: x 55..215, y 190..290.
  Image* panel = AddImage("Panel", nullptr, {160.0f, 100.0f}, {0.0f, 0.0f}, glm::vec4(1.0f));
  panel->look.cornerRadius = 20.0f;
  panel->look.shadow.offset = {0.0f, -8.0f};
  panel->look.shadow.blur = 8.0f;
  panel->look.shadow.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.8f);
  const RgbaImage img = DrawUI();

  const glm::vec4 below = At(img, {135, 186}), farAway = At(img, {135, 60});
  EXPECT_LT(below.b, farAway.b * 0.6f) << "the shadow darkens the sky just under the panel";
  EXPECT_LT(Distance(farAway, kSky), 0.02f);
  EXPECT_LT(Distance(At(img, {56, 289}), kSky), 0.05f) << "the rounded corner leaves the sky";
  EXPECT_GT(Brightness(At(img, {135, 289})), 0.95f) << "the edge between corners is filled";
  EXPECT_GT(Brightness(At(img, {70, 275})), 0.95f) << "inside the corner's arc is filled";

  // Along the corner's diagonal the edge fades over a pixel or so: anti-aliased, not stepped.
  int partial = 0;
  for (int i = 0; i < 12; ++i) {
    const float b = Brightness(At(img, {55 + i, 289 - i}));
    partial += b > 0.2f && b < 0.8f;
  }
  EXPECT_GE(partial, 1);
  EXPECT_LE(partial, 3);
}

TEST_F(UILookDraw, BorderAndGradientFollowTheLook) {
  Image* panel =
      AddImage("Panel", nullptr, {160.0f, 100.0f}, {0.0f, 0.0f}, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  panel->look.cornerRadius = 12.0f;
  panel->look.gradient = true;
  panel->look.gradientBottom = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
  panel->look.borderWidth = 4.0f;
  panel->look.borderColor = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
  const RgbaImage img = DrawUI();
  EXPECT_GT(At(img, {57, 240}).g, 0.9f) << "the border lies just inside the edge";
  EXPECT_LT(At(img, {67, 240}).g, 0.1f) << "and is 4 px wide";
  const glm::vec4 top = At(img, {135, 284}), bottom = At(img, {135, 196});
  EXPECT_GT(top.r, 0.85f);
  EXPECT_LT(top.b, 0.15f);
  EXPECT_GT(bottom.b, 0.85f);
  EXPECT_LT(bottom.r, 0.15f);
}

TEST_F(UILookDraw, GlossBrightensTheUpperHalfOnly) {
  // 160 x 100 at the centre: y 190..290, mid-height 240.
  Image* face =
      AddImage("Face", nullptr, {160.0f, 100.0f}, {0.0f, 0.0f}, glm::vec4(0.5f, 0.0f, 0.0f, 1.0f));
  face->look.cornerRadius = 20.0f;
  face->look.highlight = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
  const RgbaImage img = DrawUI();
  EXPECT_GT(At(img, {135, 286}).g, 0.35f) << "bright near the top";
  EXPECT_LT(At(img, {135, 230}).g, 0.02f) << "the lower half keeps the fill";
  EXPECT_LT(Distance(At(img, {56, 289}), kSky), 0.05f) << "the gloss keeps inside the corners";
}

enum class ButtonState { Normal, Pressed, Disabled };

struct StateCase {
  const char* name;
  ButtonState state;
  glm::vec4 expected;  // the face colour drawn
  int topShift;        // how far the face's top edge moves down, screen pixels
  friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonLookDraw : public UILookDraw, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ButtonLookDraw, DrawsTheLookOfItsStateAndCarriesItsIcon) {
  const StateCase& c = GetParam();
  // 120 x 60 at the centre: y 210..270. Pressed: down 6 px and scaled 0.9 about the centre,
  // so the top edge moves by 6 + 3.
  Image* face = AddImage("Play", nullptr, {120.0f, 60.0f}, {0.0f, 0.0f}, glm::vec4(1.0f));
  face->look.cornerRadius = 30.0f;
  auto* button = face->gameObject()->AddComponent<Button>();
  button->look.enabled = true;
  button->look.normal.color = glm::vec4(1.0f, 0.5f, 0.0f, 1.0f);
  button->look.pressed.color = glm::vec4(0.5f, 0.25f, 0.0f, 1.0f);
  button->look.pressed.offset = {0.0f, -6.0f};
  button->look.pressed.scale = 0.9f;
  button->look.disabled.color = glm::vec4(0.4f, 0.4f, 0.4f, 1.0f);
  // A white mark on the button, 20 px under its top edge.
  AddImage("Mark", &face->transform(), {10.0f, 10.0f}, {0.0f, 15.0f}, glm::vec4(1.0f));
  if (c.state == ButtonState::Disabled) button->interactable = false;
  if (c.state == ButtonState::Pressed) {
    UI::Press(*face->gameObject());
    engine.Frame(1.0f / 60.0f);
  }
  const RgbaImage img = DrawUI();
  EXPECT_LT(Distance(At(img, {100, 230}), c.expected), 0.03f);
  EXPECT_NEAR(TopRowOf(img, 135, c.expected), 269 - c.topShift, 1);
  EXPECT_NEAR(TopRowOf(img, 135, glm::vec4(1.0f)), 259 - c.topShift, 1)
      << "the mark moves with the button";
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonLookDraw,
    ::testing::Values(StateCase{"Normal", ButtonState::Normal, {1.0f, 0.5f, 0.0f, 1.0f}, 0},
                      StateCase{"Pressed", ButtonState::Pressed, {0.5f, 0.25f, 0.0f, 1.0f}, 9},
                      StateCase{"Disabled", ButtonState::Disabled, {0.4f, 0.4f, 0.4f, 1.0f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILookDraw, PillSwitchShowsOnAndOffWithTheKnobAtEitherEnd) {
  // Track 80 x 40 at the centre (x 95..175); knob 32 x 32 laid out at its left end (x 99..131),
  // travelling 40 px while on.
  Image* track = AddImage("Music", nullptr, {80.0f, 40.0f}, {0.0f, 0.0f}, glm::vec4(1.0f));
  track->look.cornerRadius = 100.0f;
  Image* knob =
      AddImage("Knob", &track->transform(), {32.0f, 32.0f}, {-20.0f, 0.0f}, glm::vec4(1.0f));
  knob->look.cornerRadius = 100.0f;
  auto* toggle = track->gameObject()->AddComponent<Toggle>();
  toggle->look.enabled = true;
  toggle->look.on.color = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
  toggle->look.off.color = glm::vec4(0.5f, 0.0f, 0.5f, 1.0f);
  toggle->look.knob = knob->gameObject();
  toggle->look.knobTravel = 40.0f;

  const RgbaImage off = DrawUI();
  EXPECT_GT(Brightness(At(off, {115, 240})), 0.95f) << "knob at the left";
  EXPECT_LT(Distance(At(off, {155, 240}), toggle->look.off.color), 0.03f);
  EXPECT_LT(Distance(At(off, {96, 258}), kSky), 0.05f) << "the track's ends are round";

  toggle->SetIsOn(true);
  const RgbaImage on = DrawUI();
  EXPECT_GT(Brightness(At(on, {155, 240})), 0.95f) << "knob at the right";
  EXPECT_LT(Distance(At(on, {110, 240}), toggle->look.on.color), 0.03f);
}

TEST_F(UILookDraw, BarFillKeepsRoundedEndsAtAnyLength) {
  // Track 200 x 20 at the centre: x 35..235, y 230..250; the fill shows half: x 35..135.
  Image* fill = AddImage("Fill", nullptr, {200.0f, 20.0f}, {0.0f, 0.0f}, glm::vec4(1.0f));
  fill->type = ImageType::Filled;
  fill->SetFillAmount(0.5f);
  fill->look.cornerRadius = 100.0f;
  const RgbaImage img = DrawUI();
  EXPECT_GT(Brightness(At(img, {132, 240})), 0.95f) << "filled up to the end, mid-height";
  EXPECT_LT(Brightness(At(img, {134, 249})), 0.3f) << "the end is round, not square";
  EXPECT_LT(Brightness(At(img, {140, 240})), 0.2f) << "nothing past the fill";
  EXPECT_LT(Brightness(At(img, {36, 249})), 0.3f) << "the start is round too";
}

TEST_F(UILookDraw, IconsKeepTheirAspectRatioInsideTheirRectangle) {
  SpriteCache::Current().Insert("Test/Wide", Texture::Solid("Wide", 40, 20, glm::vec4(1.0f)));
  // 100 x 100 at the centre: x 85..185, y 190..290; the 2:1 picture fits as 100 x 50.
  Image* icon = AddImage("Icon", nullptr, {100.0f, 100.0f}, {0.0f, 0.0f}, glm::vec4(1.0f));
  icon->sprite = "Test/Wide";
  icon->preserveAspect = true;
  const RgbaImage kept = DrawUI();
  EXPECT_GT(Brightness(At(kept, {135, 262})), 0.95f);
  EXPECT_LT(Brightness(At(kept, {135, 268})), 0.2f) << "above the fitted picture";
  EXPECT_LT(Brightness(At(kept, {135, 212})), 0.2f) << "below it";
  EXPECT_GT(Brightness(At(kept, {87, 240})), 0.95f) << "full width";

  icon->preserveAspect = false;
  EXPECT_GT(Brightness(At(DrawUI(), {135, 285})), 0.95f) << "stretched over the rectangle";
}

TEST_F(UILookDraw, LargeIconsUseTheDoubleSizePicture) {
  SpriteCache::Current().Insert("Test/Icon",
                                Texture::Solid("Icon", 8, 8, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)));
  SpriteCache::Current().Insert(
      "Test/Icon@2x", Texture::Solid("Icon2x", 16, 16, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)));
  Image* small = AddImage("Small", nullptr, {8.0f, 8.0f}, {-60.0f, 0.0f}, glm::vec4(1.0f));
  Image* large = AddImage("Large", nullptr, {64.0f, 64.0f}, {40.0f, 0.0f}, glm::vec4(1.0f));
  small->sprite = large->sprite = "Test/Icon";
  const RgbaImage img = DrawUI();
  EXPECT_GT(At(img, {75, 240}).r, 0.9f) << "at its size: the 1x picture";
  EXPECT_GT(At(img, {175, 240}).g, 0.9f) << "drawn at 64 px: the @2x picture";
}

}  // namespace
}  // namespace zv
