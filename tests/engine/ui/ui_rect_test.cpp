/*
 * Checks where UI elements land on the screen: how the canvas scales to a screen size, how
 * anchored and stretched elements follow a canvas or parent that changes size, and how close to
 * its parent's centre a panel must be to count as open. The layout tests place elements in canvas
 * units and read world positions and screen rectangles back in screen pixels, so expected values
 * carry the canvas scale. After a change of screen size the canvas is refreshed before anything is
 * read.
 */
#include "engine/ui/ui_access.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

// One screen and canvas setting with the result expected of it. In every row `canvasSize` times
// `scale` gives back the screen size, within rounding.
struct ScreenCase {
  const char* name;
  int width, height;
  CanvasScaleMode mode;
  float match;
  float scale;
  glm::vec2 canvasSize;
  // GoogleTest finds this by argument lookup and prints the case's name; without it a failure
  // would show the struct as raw bytes.
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasScaling : public UIFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaling, MapsCanvasPixelsOntoTheScreen) {
  const ScreenCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  canvas->scaleMode = c.mode;
  canvas->matchWidthOrHeight = c.match;
  UIRect* dot = CreateUIElement("Dot", &canvas->transform(), {10.0f, 10.0f});
  dot->transform().SetLocalPosition({100.0f, -50.0f, 0.0f});
  canvas->Refresh();
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
  EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-3f);
  EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-3f);
  // The canvas is centred on the screen and an element's world position is its screen point.
  const glm::vec3 p = dot->transform().position();
  // Local offsets are in canvas units from the centre, with y upwards. In DoubleSize the dot lands
  // at 540 + 200 = 740 and 960 - 100 = 860.
  EXPECT_NEAR(p.x, c.width / 2.0f + 100.0f * c.scale, 1e-3f);
  EXPECT_NEAR(p.y, c.height / 2.0f - 50.0f * c.scale, 1e-3f);
  EXPECT_NEAR(dot->screenRect().size().x, 10.0f * c.scale, 1e-3f);
}

// The reference size is 540 x 960. The Expand rows take the smaller of the two ratios: for 1920 x
// 1080 that is min(3.56, 1.125), and the width grows to 1920 / 1.125. A match of 1 uses the height
// alone: 2340 / 960 = 2.4375.
const ScreenCase kScreens[] = {
    {"Reference", 540, 960, CanvasScaleMode::Expand, 0.0f, 1.0f, {540, 960}},
    {"DoubleSize", 1080, 1920, CanvasScaleMode::Expand, 0.0f, 2.0f, {540, 960}},
    {"TallPhoneExpandsHeight", 1080, 2340, CanvasScaleMode::Expand, 0.0f, 2.0f, {540, 1170}},
    {"LandscapeWindowExpandsWidth",
     1920,
     1080,
     CanvasScaleMode::Expand,
     0.0f,
     1.125f,
     {1706.6667f, 960}},
    {"MatchHeight",
     1080,
     2340,
     CanvasScaleMode::MatchWidthOrHeight,
     1.0f,
     2.4375f,
     {443.0769f, 960}},
    {"ConstantPixels", 1080, 1920, CanvasScaleMode::ConstantPixelSize, 0.0f, 1.0f, {1080, 1920}},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScaling, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class Anchors : public UIFixture {};

TEST_F(Anchors, ElementsKeepTheirPlaceAgainstTheirAnchorsWhenTheScreenGrowsTaller) {
  // A counter 40 pixels below the top edge, and a bar stretched across the bottom.
  UIRect* counter = CreateUIElement("Counter", &canvas->transform(), {120.0f, 60.0f});
  // Both anchors on the top middle point keep the size fixed; with the pivot on the top edge, -40
  // puts that edge at 960 - 40 = 920.
  counter->anchorMin = counter->anchorMax = {0.5f, 1.0f};
  counter->pivot = {0.5f, 1.0f};
  counter->SetAnchoredPosition({0.0f, -40.0f});
  UIRect* bar = CreateUIElement("Bar", &canvas->transform(), {0.0f, 80.0f});
  bar->anchorMin = {0.0f, 0.0f};
  // Anchors apart in x stretch the bar: its width is the anchor span plus its own 0, while its
  // height stays 80.
  bar->anchorMax = {1.0f, 0.0f};
  bar->pivot = {0.5f, 0.0f};
  bar->SetAnchoredPosition({0.0f, 0.0f});
  EXPECT_EQ(counter->screenRect().max.y, 920.0f);
  EXPECT_EQ(bar->screenRect(), (Rect{{0.0f, 0.0f}, {540.0f, 80.0f}}));

  Screen::SetSize(1080, 2340);  // canvas 540 x 1170 at scale 2
  canvas->Refresh();
  EXPECT_EQ(counter->anchoredPosition(), glm::vec2(0.0f, -40.0f));
  // The anchored position stays in canvas units, so the gap of 40 becomes 80 screen pixels at
  // scale 2.
  EXPECT_NEAR(counter->screenRect().max.y, 2340.0f - 80.0f, 1e-3f);
  EXPECT_EQ(bar->screenRect(), (Rect{{0.0f, 0.0f}, {1080.0f, 160.0f}}));
}

TEST_F(Anchors, PanelAtTheOriginIsCentredOnItsParent) {
  UIRect* panel = CreateUIElement("Panel", &canvas->transform(), {300.0f, 200.0f});
  UIRect* child = CreateUIElement("Child", &panel->transform(), {0.0f, 0.0f});
  // Created with size 0, the child can match the panel's rectangle only by being stretched over
  // it.
  child->Stretch();
  panel->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(panel->screenRect(), (Rect{{120.0f, 380.0f}, {420.0f, 580.0f}}));
  EXPECT_EQ(child->screenRect(), panel->screenRect());
  EXPECT_EQ(UI::ScreenCenter(*panel->gameObject()), glm::vec2(270.0f, 480.0f));
  panel->SetSize({100.0f, 50.0f});
  // Read with no refresh in between: a stretched child follows its parent's new size at once.
  EXPECT_EQ(child->size(), glm::vec2(100.0f, 50.0f));
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

struct OpenCase {
  glm::vec3 localPosition;
  bool open;
};

class PanelOpen : public UIFixture, public ::testing::WithParamInterface<OpenCase> {};

// The squared limit of 1e-10 is a distance of 1e-5: an offset of 5e-6 still counts as open, 2e-5
// does not. The limit itself is not among the cases.
TEST_P(PanelOpen, ExactlyAtTheOriginWithinASquaredDistanceOf1em10) {
  UIRect* panel = CreateUIElement("Panel", &canvas->transform(), {300.0f, 300.0f});
  panel->transform().SetLocalPosition(GetParam().localPosition);
  EXPECT_EQ(IsPanelOpen(panel->transform()), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelOpen,
                         ::testing::Values(OpenCase{{0, 0, 0}, true},
                                           OpenCase{{5e-6f, 0, 0}, true},    // 2.5e-11
                                           OpenCase{{0, -2e-5f, 0}, false},  // 4e-10
                                           OpenCase{{0, 0, 1}, false},       // depth counts
                                           OpenCase{{0, 1200, 0}, false}));

}  // namespace
}  // namespace zv::test
