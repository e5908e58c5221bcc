// The keyboard and gamepad focus through real key events (Input::Queue via the headless
// backend): reading order for Tab, arrows to the nearest control, the ends, Enter, the default
// control of a screen that opens, the ring's visibility, and the controls that cannot take it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_handler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_access.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

using Type = InputEvent::Type;

// Keys as the window hands them over, and what the focus is on.
class KeysFixture : public UIFixture {
 protected:
  FocusNavigator& focus() { return UIEventSystem::Get().focus(); }

  // Down at the next frame, up at the one after, as the window hands keys over.
  void Key(KeyCode k) {
    const long next = Time::frameCount() + 1;
    InputEvent down;
    down.type = Type::KeyDown;
    down.key = k;
    InputEvent up = down;
    up.type = Type::KeyUp;
    backend.Schedule(next, down);
    backend.Schedule(next + 1, up);
    Frames(2);
  }
  void Tap(glm::vec2 at) {
    const long next = Time::frameCount() + 1;
    Schedule(next, Type::PointerDown, at);
    Schedule(next + 1, Type::PointerUp, at);
    Frames(2);
  }
  std::string Focused() {
    GameObject* go = focus().focused();
    return go ? go->name() : "none";
  }
};

// A menu of six controls on the 540 x 960 screen, y up:
//   A (100, 800)  B (400, 790)           <- one row: B's centre lies within A's height
//           C (270, 600)  default
//   D (100, 400)  E (270, 400)  F (440, 400)
// and three that cannot take the focus: G disabled (270, 200), H off the screen (270, -300),
// I under a panel that takes presses (440, 200); T, the full-screen touch area, is behind them all
// and marked not focusable.
class FocusFixture : public KeysFixture {
 protected:
  FocusFixture() {
    Button* touch = AddButton("T", {270.0f, 480.0f}, {540.0f, 960.0f});
    touch->focusable = false;
    const std::map<std::string, glm::vec2> at{
        {"A", {100, 800}}, {"B", {400, 790}},  {"C", {270, 600}},
        {"D", {100, 400}}, {"E", {270, 400}},  {"F", {440, 400}},
        {"G", {270, 200}}, {"H", {270, -300}}, {"I", {440, 200}}};
    for (const auto& [name, centre] : at) {
      Button* b = AddButton(name, centre, {120.0f, 60.0f});
      b->onClick.AddListener([this, n = name] { journal.push_back("click " + n); });
      buttons[name] = b;
    }
    buttons["C"]->defaultFocus = true;
    buttons["G"]->interactable = false;
    Panel("Cover", {440.0f, 200.0f}, {200.0f, 120.0f});
  }

  std::map<std::string, Button*> buttons;
};

struct KeyWalk {
  const char* name;
  std::vector<KeyCode> keys;
  std::vector<const char*> focusAfterEach;
  friend void PrintTo(const KeyWalk& w, std::ostream* os) { *os << w.name; }
};

class FocusWalk : public FocusFixture, public ::testing::WithParamInterface<KeyWalk> {};

TEST_P(FocusWalk, MovesWhereThePlayerExpects) {
  Frames(1);
  ASSERT_EQ(Focused(), "C");
  std::vector<std::string> seen;
  for (KeyCode k : GetParam().keys) {
    Key(k);
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, std::vector<std::string>(GetParam().focusAfterEach.begin(),
                                           GetParam().focusAfterEach.end()));
  EXPECT_TRUE(journal.empty()) << "moving the focus pressed " << journal.front();
}

using K = KeyCode;
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusWalk,
    ::testing::Values(
        // The first key only shows the ring; Tab then reads row by row and wraps at the end,
        // skipping the disabled, the off-screen, the covered and the unfocusable controls.
        KeyWalk{"TabReadsRowsAndWraps",
                {K::Tab, K::Tab, K::Tab, K::Tab, K::Tab, K::Tab, K::Tab},
                {"C", "D", "E", "F", "A", "B", "C"}},
        KeyWalk{"ShiftTabGoesBackAndWraps", {K::BackTab, K::BackTab, K::BackTab}, {"C", "B", "A"}},
        KeyWalk{"ArrowsGoToTheNearestThatWay",
                {K::Down, K::Down, K::Right, K::Up, K::Left, K::Down},
                {"C", "E", "F", "B", "A", "D"}},
        // Nothing further that way: the focus stays.
        KeyWalk{"ArrowsStopAtTheEnds",
                {K::Up, K::Up, K::Up, K::Left, K::Left, K::Down, K::Down, K::Down},
                {"C", "B", "B", "A", "A", "D", "D", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusFixture, EnterPressesTheFocusedControlAtOnce) {
  Frames(1);
  Key(KeyCode::Return);
  Key(KeyCode::Down);
  Key(KeyCode::GamepadA);
  EXPECT_EQ(journal, (std::vector<std::string>{"click C", "click E"}));
  EXPECT_TRUE(focus().ringShown());
}

TEST_F(FocusFixture, EnterThatCameWithAPointerPressIsThatPressOnly) {
  // Space, Enter and A on the touch area arrive as a key and a pointer press in one frame: the
  // press goes where the pointer is, the focused control stays unpressed.
  Frames(1);
  const long next = Time::frameCount() + 1;
  InputEvent enter;
  enter.type = Type::KeyDown;
  enter.key = KeyCode::Return;
  backend.Schedule(next, enter);
  Schedule(next, Type::PointerDown, {100.0f, 800.0f});
  Schedule(next + 1, Type::PointerUp, {100.0f, 800.0f});
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"click A"}));
}

TEST_F(FocusFixture, TheRingShowsFromTheFirstKeyUntilAPointerPress) {
  Frames(1);
  EXPECT_FALSE(focus().ringShown());
  EXPECT_FALSE(focus().Ring().has_value());
  Key(KeyCode::Tab);
  ASSERT_TRUE(focus().ringShown());
  const std::optional<FocusRing> ring = focus().Ring();
  ASSERT_TRUE(ring.has_value());
  // Around C (120 x 60 at (270, 600)), gap and stroke outside its rectangle.
  const float out = focus().style().gap + focus().style().width;
  EXPECT_EQ(ring->corners[0], glm::vec2(210.0f - out, 570.0f - out));
  EXPECT_EQ(ring->corners[2], glm::vec2(330.0f + out, 630.0f + out));
  Tap({20.0f, 20.0f});  // on the touch area
  EXPECT_FALSE(focus().ringShown());
  EXPECT_FALSE(focus().Ring().has_value());
}

TEST_F(FocusFixture, AScreenThatOpensTakesTheFocusToItsDefault) {
  Frames(1);
  Key(KeyCode::Down);
  Key(KeyCode::Down);
  ASSERT_EQ(Focused(), "E");
  // A dialog over the lower half: its two buttons join, the second is its main control.
  UIRect* dialog = Panel("Dialog", {270.0f, 300.0f}, {540.0f, 400.0f});
  for (const char* name : {"Yes", "No"}) {
    Button* b = AddButton(name, {name[0] == 'Y' ? 150.0f : 390.0f, 300.0f}, {140.0f, 60.0f},
                          &dialog->transform());
    b->defaultFocus = name[0] == 'N';
  }
  Frames(1);
  EXPECT_EQ(Focused(), "No");
  Key(KeyCode::Left);
  EXPECT_EQ(Focused(), "Yes");
  // Closed again: the focused control is gone, the focus goes back to the menu's default.
  dialog->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "C");
}

TEST_F(FocusFixture, AScanStepShowsTheRingThenWalksInReadingOrderAndWraps) {
  Frames(1);
  ASSERT_FALSE(focus().ringShown());
  focus().ScanStep();
  EXPECT_TRUE(focus().ringShown());
  EXPECT_EQ(Focused(), "C") << "the first step shows the ring where the focus is";
  std::vector<std::string> walk;
  for (int i = 0; i < 6; ++i) {
    focus().ScanStep();
    walk.push_back(Focused());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"D", "E", "F", "A", "B", "C"}));
  Key(KeyCode::Return);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "click C");
}

TEST_F(FocusFixture, ADisabledControlLosesTheFocusAndIsSkipped) {
  Frames(1);
  Key(KeyCode::Tab);
  Key(KeyCode::Tab);
  ASSERT_EQ(Focused(), "D");
  buttons["D"]->interactable = false;
  buttons["E"]->interactable = false;
  Frames(1);
  EXPECT_EQ(Focused(), "C");
  Key(KeyCode::Tab);
  EXPECT_EQ(Focused(), "F");
}

TEST_F(FocusFixture, ToggleFlipsOnEnter) {
  Toggle* t =
      Panel("Switch", {270.0f, 100.0f}, {120.0f, 60.0f})->gameObject()->AddComponent<Toggle>();
  t->defaultFocus = true;
  buttons["C"]->defaultFocus = false;
  Frames(1);
  ASSERT_EQ(Focused(), "Switch");
  Key(KeyCode::Return);
  EXPECT_TRUE(t->isOn());
  Key(KeyCode::Return);
  EXPECT_FALSE(t->isOn());
}

TEST_F(FocusFixture, AHandlerTakesTheArrowsItUsesAndEnter) {
  // A carousel at the bottom: left and right turn its page, up leaves it, Enter picks the page.
  UIRect* carousel = Panel("Carousel", {270.0f, 100.0f}, {300.0f, 100.0f});
  int page = 0;
  FocusHandler* keys = AddPageKeys(
      *carousel->gameObject(), [&page](int delta) { page += delta; },
      [this, &page] { journal.push_back("pick " + std::to_string(page)); });
  keys->defaultFocus = true;
  buttons["C"]->defaultFocus = false;
  Frames(1);
  ASSERT_EQ(Focused(), "Carousel");
  Key(KeyCode::Right);  // shows the ring
  Key(KeyCode::Right);
  Key(KeyCode::Right);
  Key(KeyCode::Left);
  Key(KeyCode::Return);
  EXPECT_EQ(journal, (std::vector<std::string>{"pick 1"}));
  Key(KeyCode::Up);
  EXPECT_EQ(Focused(), "E");
}

// A list of twelve rows in a scroll view (400 x 300 at the screen's centre, masked), scrolled to
// its top: rows 0 to 2 show, the rest are clipped away. The arrows walk down into the clipped
// rows, and the list scrolls each one into sight as the focus lands on it.
class FocusScroll : public KeysFixture {};

TEST_F(FocusScroll, TheFocusScrollsAClippedRowIntoSight) {
  UIRect* view = Panel("List", {270.0f, 480.0f}, {400.0f, 300.0f});
  view->gameObject()->AddComponent<RectMask>();
  UIRect* content = CreateUIElement("Content", &view->transform(), {400.0f, 1200.0f});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->SetVerticalNormalizedPosition(1.0f);
  std::vector<GameObject*> rows;
  for (int i = 0; i < 12; ++i) {
    Button* b = AddButton("Row" + std::to_string(i), {270.0f, 600.0f - 100.0f * i}, {380.0f, 80.0f},
                          &content->transform());
    rows.push_back(b->gameObject());
  }
  backend.RunFrame();
  ASSERT_EQ(focus().Candidates().size(), 12u);  // the clipped rows count too
  ASSERT_FALSE(UI::IsPressable(*rows[5]));
  for (int i = 0; i < 6; ++i) Key(KeyCode::Down);  // the first press shows the ring on row 0
  ASSERT_EQ(Focused(), "Row5");
  const Rect shown = UI::ScreenRect(*view->gameObject());
  const Rect row = UI::ScreenRect(*rows[5]);
  EXPECT_GE(row.min.y, shown.min.y - 0.01f);
  EXPECT_LE(row.max.y, shown.max.y + 0.01f);
  EXPECT_TRUE(UI::IsPressable(*rows[5]));
  EXPECT_FALSE(UI::IsPressable(*rows[0]));  // scrolled away in turn
}

}  // namespace
}  // namespace zv::test
