// The UI as drawn over the world: filled bars of the right length, clipping by masks, text
// placed by its alignment.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_rect.h"
#include "platform/sdl/font_files.h"
#include "tests/platform/sdl/draw_fixture.h"

namespace zv {
namespace {

using test::DrawFixture;

// Draws small UI scenes offscreen and checks them by reading pixels back: how long filled bars
// come out, what a mask cuts away and where aligned text lands. Each test hangs its widgets from
// the canvas made in SetUp, sets every property it needs, then calls DrawUI once and measures the
// returned image. Measurements are either the span of bright pixels along one row or column, or
// single sampled points. Rows count upwards from the bottom of the screen.
class UIDraw : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    canvas = Canvas::Create(engine.scene(), "Canvas");
    // 1:1 canvas pixels, so sizes below are screen pixels.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  }
  RgbaImage DrawUI() {
    engine.Frame(1.0f / 60.0f);  // lays the canvas out
    return Draw();
  }
  Image* AddImage(const char* name, Transform* parent, glm::vec2 size, glm::vec2 at,
                  glm::vec4 color) {
    UIRect* r = CreateUIElement(name, parent, size);
    r->SetAnchoredPosition(at);
    Image* img = r->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
  }
  // First and last x (inclusive) of bright pixels on screen row `y` (engine space); {-1,-1} if
  // none.
  static std::pair<int, int> BrightSpanX(const RgbaImage& img, int y) {
    // Only the outermost bright pixels count, so dark gaps between them, such as those between
    // letters, don't split the span.
    int first = -1, last = -1;
    for (int x = 0; x < img.width; ++x) {
      if (Brightness(At(img, {x, y})) > 0.6f) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }
  static std::pair<int, int> BrightSpanY(const RgbaImage& img, int x) {
    int first = -1, last = -1;
    for (int y = 0; y < img.height; ++y) {
      if (Brightness(At(img, {x, y})) > 0.6f) {
        if (first < 0) first = y;
        last = y;
      }
    }
    return {first, last};
  }

  Canvas* canvas = nullptr;
};

// One bar to draw and the span it should cover. Origin 0 fills from the left or bottom, 1 from the
// right or top.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  int expectedFirst, expectedLast;  // along the fill axis, screen pixels
  // GoogleTest finds this by argument lookup and prints the case's name in failure messages
  // instead of its raw bytes.
  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

// UIDraw already brings the test base class, so only the parameter interface is added here;
// TestWithParam would bring in a second one.
class FilledImage : public UIDraw, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImage, ShowsTheFilledPartFromItsOrigin) {
  const FillCase& c = GetParam();
  // A 200 x 100 bar centred on the 270 x 480 screen: x 35..234, y 190..289.
  Image* bar =
      AddImage("Bar", &canvas->transform(), {200.0f, 100.0f}, {0.0f, 0.0f}, glm::vec4(1.0f));
  bar->type = ImageType::Filled;
  bar->fillMethod = c.method;
  bar->fillOrigin = c.origin;
  bar->SetFillAmount(c.amount);
  const RgbaImage img = DrawUI();
  // Both scan lines pass through the middle of the bar: row 240 for horizontal fills, column 135
  // for vertical ones.
  const auto span =
      c.method == FillMethod::Horizontal ? BrightSpanX(img, 240) : BrightSpanY(img, 135);
  EXPECT_NEAR(span.first, c.expectedFirst, 1);
  EXPECT_NEAR(span.second, c.expectedLast, 1);
}

// A quarter of 200 px is 50, so the first case spans 35 to 84; a fifth of 100 px is 20, giving 190
// to 209. An amount of 3 must look the same as 1.
INSTANTIATE_TEST_SUITE_P(
    Fills, FilledImage,
    ::testing::Values(
        FillCase{"HorizontalFromLeftQuarter", FillMethod::Horizontal, 0, 0.25f, 35, 84},
        FillCase{"HorizontalFromRightHalf", FillMethod::Horizontal, 1, 0.5f, 135, 234},
        FillCase{"HorizontalFull", FillMethod::Horizontal, 0, 1.0f, 35, 234},
        FillCase{"HorizontalOverfullIsClamped", FillMethod::Horizontal, 0, 3.0f, 35, 234},
        FillCase{"VerticalFromBottomFifth", FillMethod::Vertical, 0, 0.2f, 190, 209},
        FillCase{"VerticalFromTopHalf", FillMethod::Vertical, 1, 0.5f, 240, 289}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIDraw, EmptyFillDrawsNothing) {
  Image* bar =
      AddImage("Bar", &canvas->transform(), {200.0f, 100.0f}, {0.0f, 0.0f}, glm::vec4(1.0f));
  bar->type = ImageType::Filled;
  bar->SetFillAmount(0.0f);
  EXPECT_EQ(BrightSpanX(DrawUI(), 240).first, -1);
}

TEST_F(UIDraw, RadialFillCoversTheRightShareOfTheImage) {
  Image* dial =
      AddImage("Dial", &canvas->transform(), {100.0f, 100.0f}, {0.0f, 0.0f}, glm::vec4(1.0f));
  dial->type = ImageType::Filled;
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = 2;  // from the top, clockwise: a quarter covers the upper-right quarter
  dial->SetFillAmount(0.25f);
  const RgbaImage img = DrawUI();
  // The samples lie 25 px from the centre on both axes, well inside their quarters of the 100 px
  // dial and away from the fill's edges.
  EXPECT_GT(Brightness(At(img, {135 + 25, 240 + 25})), 0.6f);
  EXPECT_LT(Brightness(At(img, {135 - 25, 240 + 25})), 0.2f);
  EXPECT_LT(Brightness(At(img, {135 + 25, 240 - 25})), 0.2f);
}

TEST_F(UIDraw, MaskClipsChildrenToItsRectangle) {
  UIRect* view = CreateUIElement("Viewport", &canvas->transform(), {100.0f, 100.0f});
  view->gameObject()->AddComponent<RectMask>();
  // A child twice as wide, hanging out to the right: only the part inside shows.
  AddImage("Cell", &view->transform(), {200.0f, 40.0f}, {50.0f, 0.0f}, glm::vec4(1.0f));
  // The mask spans x 85 to 184 and the cell 85 to 284, so the left edges coincide and the last 100
  // px must vanish.
  const auto span = BrightSpanX(DrawUI(), 240);
  EXPECT_NEAR(span.first, 85, 1);
  EXPECT_NEAR(span.second, 184, 1);
}

struct AlignCase {
  const char* name;
  TextAlignment align;
  bool nearLeft, nearRight;
  friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
};

class TextAlign : public UIDraw, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, TextSitsInsideItsRectangleByItsAlignment) {
  if (!sdl::FindFontFile(true)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
  UIRect* r = CreateUIElement("Caption", &canvas->transform(), {240.0f, 60.0f});
  Text* t = r->gameObject()->AddComponent<Text>();
  t->text = "Level 7";
  t->fontSize = 30.0f;
  t->bold = true;
  t->alignment = GetParam().align;
  const RgbaImage img = DrawUI();
  // The rectangle spans x 15..254; find the text's extent on the rows it covers.
  int first = img.width, last = -1;
  for (int y = 215; y < 265; ++y) {
    const auto s = BrightSpanX(img, y);
    // Rows without text return -1, which would otherwise win the minimum.
    if (s.first >= 0) {
      first = std::min(first, s.first);
      last = std::max(last, s.second);
    }
  }
  // Without this stop, a blank picture would leave 270 and -1 and pass every check of the centred
  // case.
  ASSERT_GE(last, 0) << "no text drawn";
  EXPECT_GE(first, 15);
  EXPECT_LE(last, 254);
  // "Near" means within about 15 px of the rectangle's edge; centred text must be near neither.
  EXPECT_EQ(first < 30, GetParam().nearLeft) << first;
  EXPECT_EQ(last > 240, GetParam().nearRight) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlign,
    ::testing::Values(AlignCase{"Left", TextAlignment::MiddleLeft, true, false},
                      AlignCase{"Centre", TextAlignment::MiddleCenter, false, false},
                      AlignCase{"Right", TextAlignment::MiddleRight, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
