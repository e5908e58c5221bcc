#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_access.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

// A 200 x 300 viewport at the screen centre; the content is 1000 wide (horizontal views) or
// 1500 high (vertical views) and starts centred on it.
class ScrollFixture : public UIFixture {
 protected:
  void Build(bool horizontal, glm::vec2 contentSize = {0.0f, 0.0f}) {
    view = Panel("View", {270.0f, 480.0f}, {200.0f, 300.0f});
    if (contentSize == glm::vec2(0.0f)) {
      contentSize = horizontal ? glm::vec2(1000.0f, 300.0f) : glm::vec2(200.0f, 1500.0f);
    }
    content = CreateUIElement("Content", &view->transform(), contentSize);
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    scroll->onValueChanged.AddListener([this](glm::vec2) { ++changes; });
  }
  float ContentLocal(bool horizontal) const {
    return horizontal ? content->transform().localPosition().x
                      : content->transform().localPosition().y;
  }

  UIRect* view = nullptr;
  UIRect* content = nullptr;
  ScrollRect* scroll = nullptr;
  int changes = 0;
};

struct MappingCase {
  const char* name;
  bool horizontal;
  float set;
  float reads;
  float contentLocal;  // where the content's pivot ends up, in the viewport's space
  friend void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }
};

class NormalizedPosition : public ScrollFixture,
                           public ::testing::WithParamInterface<MappingCase> {};

TEST_P(NormalizedPosition, IsClampedAndMapsToTheContentEdges) {
  const MappingCase& c = GetParam();
  Build(c.horizontal);
  if (c.horizontal) {
    scroll->SetHorizontalNormalizedPosition(c.set);
  } else {
    scroll->SetVerticalNormalizedPosition(c.set);
  }
  const glm::vec2 n = scroll->normalizedPosition();
  EXPECT_NEAR(c.horizontal ? n.x : n.y, c.reads, 1e-5f);
  EXPECT_NEAR(ContentLocal(c.horizontal), c.contentLocal, 1e-3f);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const MappingCase kMappings[] = {
    // Horizontal: 800 pixels to scroll; 0 puts the content's left edge on the view's left edge.
    {"LeftEnd", true, 0.0f, 0.0f, 400.0f},
    {"RightEnd", true, 1.0f, 1.0f, -400.0f},
    {"Quarter", true, 0.25f, 0.25f, 200.0f},
    {"BelowZeroClamps", true, -0.5f, 0.0f, 400.0f},
    {"AboveOneClamps", true, 1.5f, 1.0f, -400.0f},
    {"NotANumberCountsAsZero", true, kNaN, 0.0f, 400.0f},
    // Vertical: 1200 pixels to scroll; 0 shows the bottom of the content, 1 its top.
    {"Bottom", false, 0.0f, 0.0f, 600.0f},
    {"Top", false, 1.0f, 1.0f, -600.0f},
    {"ThreeQuartersUp", false, 0.75f, 0.75f, -300.0f},
    {"VerticalAboveOneClamps", false, 7.0f, 1.0f, -600.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, NormalizedPosition, ::testing::ValuesIn(kMappings),
                         [](const auto& info) { return std::string(info.param.name); });

class ScrollView : public ScrollFixture {};

TEST_F(ScrollView, ReadingIsClampedWhenCodeMovesTheContentPastAnEnd) {
  Build(true);
  content->transform().SetLocalPosition({5000.0f, 0.0f, 0.0f});
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  content->transform().SetLocalPosition({-5000.0f, 0.0f, 0.0f});
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollView, ContentThatFitsReadsZeroAndDoesNotMove) {
  Build(true, {150.0f, 300.0f});
  scroll->SetHorizontalNormalizedPosition(1.0f);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_EQ(content->transform().localPosition().x, 0.0f);
  EXPECT_EQ(changes, 0);
}

TEST_F(ScrollView, ValueChangedFiresOnlyWhenTheContentMoves) {
  Build(false);
  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->SetVerticalNormalizedPosition(1.0f);
  scroll->SetVerticalNormalizedPosition(3.0f);  // clamps to where it already is
  EXPECT_EQ(changes, 1);
}

TEST_F(ScrollView, DragFollowsTheFingerButNeverPassesAnEnd) {
  Build(false);
  scroll->inertia = false;
  scroll->SetVerticalNormalizedPosition(1.0f);
  Frames(1);
  UI::Drag(*view->gameObject(), {0.0f, -100.0f}, 4);  // pulling the top further down
  Frames(6);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  UI::Drag(*view->gameObject(), {0.0f, 120.0f}, 4);  // pushing the content up
  Frames(6);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 120.0f / 1200.0f, 1e-5f);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollView, AFlingGlidesOnInRealTimeAndCodeStopsIt) {
  Build(true);
  scroll->SetHorizontalNormalizedPosition(0.0f);
  Time::SetTimeScale(0.0f);  // menus scroll while the game stands still
  Frames(1);
  UI::Drag(*view->gameObject(), {-60.0f, 0.0f}, 3);
  Frames(5);  // down, three moves, release
  const float atRelease = scroll->horizontalNormalizedPosition();
  EXPECT_NEAR(atRelease, 60.0f / 800.0f, 1e-4f);
  Frames(10);
  const float gliding = scroll->horizontalNormalizedPosition();
  EXPECT_GT(gliding, atRelease);
  EXPECT_LE(gliding, 1.0f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
  Frames(10);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollView, GlideSlowsToAStop) {
  Build(true);
  scroll->SetHorizontalNormalizedPosition(0.0f);
  Frames(1);
  UI::Drag(*view->gameObject(), {-30.0f, 0.0f}, 3);
  backend.RunSeconds(10.0);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
  const float rest = scroll->horizontalNormalizedPosition();
  Frames(30);
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), rest);
}

// A pager snaps by itself, so its view has no inertia; the end-drag still tells it how fast the
// finger left, and that a finger held still before lifting left slowly.
TEST_F(ScrollView, TheReleaseSpeedIsKeptWithoutInertiaAndFadesWhenTheFingerStops) {
  Build(true);
  scroll->inertia = false;
  scroll->SetHorizontalNormalizedPosition(0.0f);
  glm::vec2 atEnd(1.0f);
  scroll->onEndDrag.AddListener(
      [&](const PointerEventData&) { atEnd = scroll->releaseVelocity(); });
  Frames(1);
  UI::Drag(*view->gameObject(), {-60.0f, 0.0f}, 3);
  Frames(5);
  const glm::vec2 flick = atEnd;
  EXPECT_LT(flick.x, -100.0f);  // content moving left, at a good part of 1200 px/s
  EXPECT_EQ(flick.y, 0.0f);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));  // and nothing glides on

  // The same swipe, then the finger rests half a second before it lifts.
  const glm::vec2 c = UI::ScreenCenter(*view->gameObject());
  const long now = Time::frameCount();
  Schedule(now + 1, InputEvent::Type::PointerDown, c);
  for (int i = 1; i <= 3; ++i) {
    Schedule(now + 1 + i, InputEvent::Type::PointerMove, c + glm::vec2(-20.0f * i, 0.0f));
  }
  Schedule(now + 35, InputEvent::Type::PointerUp, c + glm::vec2(-60.0f, 0.0f));
  Frames(36);
  EXPECT_GT(atEnd.x, flick.x * 0.01f);  // all but gone
  EXPECT_LE(atEnd.x, 0.0f);
}

}  // namespace
}  // namespace zv::test
