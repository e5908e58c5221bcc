/*
 * Checks what a pointer event reaches and what comes of it: a click, a drag or nothing. The tests
 * lay out a few elements on the fixture's canvas, queue input for coming frames and run them, then
 * compare the journal, the object found under a point, or the answers of the UI helpers. Listeners
 * write to the journal in the order they are called, so the gesture tests check order as well as
 * number. Input has to be queued before the frame meant to receive it is run.
 */
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_access.h"
#include "support/recorder.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

constexpr glm::vec2 kCenter{270.0f, 480.0f};
using Type = InputEvent::Type;

// A vertical scroll view (400 x 300, content 1200 high) holding a button at the screen centre;
// or the button alone. Every event it receives lands in the journal.
class RoutingFixture : public UIFixture {
 protected:
  // In a scroll view the button sits two levels below the ScrollRect, so a press lands on the
  // button while the drag has to find its way up to the view. The content has no Image of its own
  // and starts centred, leaving 450 pixels of travel either way ((1200 - 300) / 2), so the short
  // drags here never meet an end.
  void Build(bool inScrollView) {
    Transform* parent = &canvas->transform();
    if (inScrollView) {
      UIRect* view = Panel("List", kCenter, {400.0f, 300.0f});
      UIRect* content = CreateUIElement("Content", &view->transform(), {400.0f, 1200.0f});
      scroll = view->gameObject()->AddComponent<ScrollRect>();
      scroll->content = content;
      scroll->horizontal = false;
      scroll->onBeginDrag.AddListener(
          [this](const PointerEventData&) { journal.push_back("begin"); });
      scroll->onDrag.AddListener([this](const PointerEventData&) { journal.push_back("drag"); });
      scroll->onEndDrag.AddListener([this](const PointerEventData&) { journal.push_back("end"); });
      parent = &content->transform();
    }
    button = AddButton("Item", kCenter, {200.0f, 100.0f}, parent);
    button->onClick.AddListener([this] { journal.push_back("click"); });
    auto* pe = button->gameObject()->AddComponent<PointerEvents>();
    pe->onPointerDown.AddListener([this](const PointerEventData&) { journal.push_back("down"); });
    pe->onPointerUp.AddListener([this](const PointerEventData&) { journal.push_back("up"); });
  }
  // Runs frames 1..n, with a "|" in the journal after each.
  void RunMarked(int n) {
    for (int i = 0; i < n; ++i) {
      backend.RunFrame();
      journal.push_back("|");
    }
  }

  // Stays null after Build(false); only tests that build the scroll view may use it.
  ScrollRect* scroll = nullptr;
  Button* button = nullptr;
};

TEST_F(RoutingFixture, DragEventsComeInOrderAndCancelTheClick) {
  Build(true);
  // Offsets are measured from the press. 6 pixels in frame 2 is too little for a drag, 12 in frame
  // 3 is enough, so "begin" and the first "drag" share that frame. The release in frame 6 reports
  // "up" before "end", and no "click" follows although the pointer is still over the button.
  Schedule(1, Type::PointerDown, kCenter);
  Schedule(2, Type::PointerMove, kCenter + glm::vec2(0.0f, 6.0f));
  Schedule(3, Type::PointerMove, kCenter + glm::vec2(0.0f, 12.0f));
  // frame 4: the pointer rests, so no drag event
  Schedule(5, Type::PointerMove, kCenter + glm::vec2(0.0f, 20.0f));
  Schedule(6, Type::PointerUp, kCenter + glm::vec2(0.0f, 20.0f));
  RunMarked(6);
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "|", "|", "begin", "drag", "|", "|", "drag",
                                               "|", "up", "end", "|"}));
  // The content followed the finger from where it touched down, not from where the drag began.
  EXPECT_FLOAT_EQ(scroll->content->transform().localPosition().y, 20.0f);
}

struct Gesture {
  const char* name;
  bool inScrollView;
  std::vector<std::pair<Type, glm::vec2>> steps;  // one per frame, offsets from the centre
  int clicks;
  // Also the expected number of "end" entries, since a drag that has begun must end exactly once.
  int dragsBegun;
  friend void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }
};

class ClickEligibility : public RoutingFixture, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ClickEligibility, FollowsThePressAndTheDrag) {
  const Gesture& g = GetParam();
  Build(g.inScrollView);
  long frame = 1;
  // The first step goes to frame 1, so the engine must not have run a frame before this; Build
  // runs none.
  for (const auto& [type, offset] : g.steps) Schedule(frame++, type, kCenter + offset);
  // One frame more than there are steps, so a stray event arriving after the release would be
  // counted too.
  Frames(static_cast<int>(g.steps.size()) + 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "click"), g.clicks);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "begin"), g.dragsBegun);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "end"), g.dragsBegun);
}

// The drag threshold is a distance of 10 pixels in any direction: (0, 9.9) stays below it, while
// (6, 8) has length 10 and reaches it, even though the view scrolls only vertically. The button is
// 100 high, so an offset of 40 is still on it and 80 is not. Without a scroll view nothing takes
// the drag, so only the places of press and release decide the click.
const Gesture kGestures[] = {
    {"Tap", true, {{Type::PointerDown, {0, 0}}, {Type::PointerUp, {0, 0}}}, 1, 0},
    {"MoveJustUnderThresholdStillClicks",
     true,
     {{Type::PointerDown, {0, 0}}, {Type::PointerMove, {0, 9.9f}}, {Type::PointerUp, {0, 9.9f}}},
     1,
     0},
    {"MoveOfTenPixelsStartsADragAndCancelsTheClick",
     true,
     {{Type::PointerDown, {0, 0}}, {Type::PointerMove, {6, 8}}, {Type::PointerUp, {6, 8}}},
     0,
     1},
    {"ComingBackAfterADragDoesNotRestoreTheClick",
     true,
     {{Type::PointerDown, {0, 0}},
      {Type::PointerMove, {0, 15}},
      {Type::PointerMove, {0, 0}},
      {Type::PointerUp, {0, 0}}},
     0,
     1},
    {"WithoutAScrollViewMovingKeepsTheClick",
     false,
     {{Type::PointerDown, {0, 0}}, {Type::PointerMove, {0, 40}}, {Type::PointerUp, {0, 40}}},
     1,
     0},
    {"ReleaseOutsideTheButtonDoesNotClick",
     false,
     {{Type::PointerDown, {0, 0}}, {Type::PointerMove, {0, 80}}, {Type::PointerUp, {0, 80}}},
     0,
     0},
    {"PressOutsideAndReleaseOnTheButtonDoesNotClick",
     false,
     {{Type::PointerDown, {0, 200}}, {Type::PointerMove, {0, 0}}, {Type::PointerUp, {0, 0}}},
     0,
     0},
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ClickEligibility, ::testing::ValuesIn(kGestures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutingFixture, TapWithinOneFrameClicks) {
  Build(false);
  backend.Tap(kCenter);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click"}));
}

// Two overlapping panels A (earlier sibling) and B; the probe point lies on both.
struct HitCase {
  const char* name;
  // Runs before the ray cast and may change the two panels or add elements through the fixture.
  std::function<void(UIFixture&, UIRect* a, UIRect* b)> arrange;
  const char* expected;  // name of the element hit, "" for none
  friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

class TopMost : public UIFixture, public ::testing::WithParamInterface<HitCase> {};

// A spans x 150 to 350 and B 190 to 390, both y 380 to 580, so the probe at (270, 480) is on both
// until a case changes that. What is left on top after the change must be the hit.
TEST_P(TopMost, PicksTheElementDrawnLast) {
  UIRect* a = Panel("A", {250.0f, 480.0f}, {200.0f, 200.0f});
  UIRect* b = Panel("B", {290.0f, 480.0f}, {200.0f, 200.0f});
  GetParam().arrange(*this, a, b);
  Frames(1);
  GameObject* hit = UIEventSystem::Get().Raycast({270.0f, 480.0f});
  // A miss gives null, which is turned into an empty string so that it compares with the "" in the
  // table.
  EXPECT_EQ(hit ? hit->name() : std::string(), GetParam().expected);
}

Image* ImageOf(UIRect* r) {
  return r->gameObject()->GetComponent<Image>();
}

// Within a canvas the order is depth first: A, A's children, B, B's children, and the last one
// that can take the pointer wins. That is why B1 beats B, yet A1 loses to B although it lies
// deeper. An element that is skipped lets the pointer through to what is beneath it, here A.
const HitCase kHitCases[] = {
    {"LaterSiblingIsOnTop", [](UIFixture&, UIRect*, UIRect*) {}, "B"},
    {"SiblingOrderChangeSwapsThem",
     [](UIFixture&, UIRect* a, UIRect*) { a->transform().SetAsLastSibling(); }, "A"},
    {"InactiveIsSkipped", [](UIFixture&, UIRect*, UIRect* b) { b->gameObject()->SetActive(false); },
     "A"},
    {"NonRaycastTargetIsSkipped",
     [](UIFixture&, UIRect*, UIRect* b) { ImageOf(b)->raycastTarget = false; }, "A"},
    {"DisabledGraphicIsSkipped",
     [](UIFixture&, UIRect*, UIRect* b) { ImageOf(b)->SetEnabled(false); }, "A"},
    {"GroupNotBlockingIsSkipped",
     [](UIFixture&, UIRect*, UIRect* b) {
       b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     "A"},
    {"GroupNotInteractableIsSkipped",
     [](UIFixture&, UIRect*, UIRect* b) {
       b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
     },
     "A"},
    {"DeeperChildIsAboveItsParent",
     [](UIFixture& f, UIRect*, UIRect* b) {
       f.Panel("B1", {270.0f, 480.0f}, {20.0f, 20.0f}, &b->transform());
     },
     "B1"},
    {"LaterSiblingIsAboveAnEarlierSiblingsChild",
     [](UIFixture& f, UIRect* a, UIRect*) {
       f.Panel("A1", {270.0f, 480.0f}, {20.0f, 20.0f}, &a->transform());
     },
     "B"},
    {"MaskHidesChildrenOutsideIt",
     [](UIFixture& f, UIRect*, UIRect* b) {
       // B shrinks to the right of the probe and masks its child, which still covers the probe.
       ImageOf(b)->raycastTarget = false;
       // B now spans x 280 to 300 and misses the probe at 270. Its child spans 220 to 320 and
       // would be hit but for the mask, so a hit on "B1" would mean that the mask was ignored.
       b->sizeDelta = {20.0f, 20.0f};
       b->gameObject()->AddComponent<RectMask>();
       f.Panel("B1", {270.0f, 480.0f}, {100.0f, 100.0f}, &b->transform());
     },
     "A"},
    {"HigherSortingCanvasIsOnTop",
     [](UIFixture& f, UIRect*, UIRect*) {
       Canvas* top = Canvas::Create(f.engine.scene(), "Popup");
       // The sorting order of the canvas counts before the order inside it; the next case uses -1
       // to put the same panel underneath.
       top->sortingOrder = 1;
       f.Panel("P", {270.0f, 480.0f}, {50.0f, 50.0f}, &top->transform());
     },
     "P"},
    {"LowerSortingCanvasIsBelow",
     [](UIFixture& f, UIRect*, UIRect*) {
       Canvas* back = Canvas::Create(f.engine.scene(), "Back");
       back->sortingOrder = -1;
       f.Panel("P", {270.0f, 480.0f}, {50.0f, 50.0f}, &back->transform());
     },
     "B"},
    {"NothingUnderThePoint",
     [](UIFixture&, UIRect* a, UIRect* b) {
       a->transform().SetPosition({50.0f, 50.0f, 0.0f});
       b->transform().SetPosition({500.0f, 900.0f, 0.0f});
     },
     ""},
    {"RotatedElementIsHitByItsTrueShape",
     [](UIFixture&, UIRect*, UIRect* b) {
       // A thin bar above the probe, turned 90 degrees: it now stands vertically through it.
       b->sizeDelta = {200.0f, 10.0f};
       // Unrotated, the bar covers y 535 to 545 and misses the probe at 480. Turned, it covers x
       // 265 to 275 and y 440 to 640, so a test against the unrotated rectangle would wrongly find
       // A.
       b->transform().SetPosition({270.0f, 540.0f, 0.0f});
       b->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
     },
     "B"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TopMost, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PointerOverUI : public UIFixture {};

TEST_F(PointerOverUI, TellsWhetherThePointerIsOnARaycastTarget) {
  AddButton("Pause", {500.0f, 920.0f}, {60.0f, 60.0f});
  Text* caption = CreateUIElement("Caption", &canvas->transform(), {300.0f, 60.0f})
                      ->gameObject()
                      ->AddComponent<Text>();
  caption->transform().SetPosition({270.0f, 700.0f, 0.0f});
  struct Probe {
    glm::vec2 at;
    bool over;
  };
  for (const Probe& p : {Probe{{500.0f, 920.0f}, true}, Probe{{270.0f, 300.0f}, false},
                         Probe{{270.0f, 700.0f}, false}}) {
    // Press and release go into the same coming frame, so no press is carried over to the next
    // probe. The caption probe expects false because a Text alone does not count as a target here.
    Schedule(engine.time().frameCount + 1, Type::PointerDown, p.at);
    Schedule(engine.time().frameCount + 1, Type::PointerUp, p.at);
    Frames(1);
    EXPECT_EQ(IsPointerOverUI(), p.over) << p.at.x << "," << p.at.y;
  }
}

TEST_F(PointerOverUI, AButtonThatHidesItselfStillCountsDuringItsOwnFrame) {
  Button* b = AddButton("Play", {270.0f, 480.0f}, {120.0f, 60.0f});
  // The click hides the button while its own frame is still running. Game code updating in that
  // frame must still learn that the tap belonged to the UI, or it would react to the same tap.
  b->onClick.AddListener([b] { b->gameObject()->SetActive(false); });
  auto* probe = engine.scene().CreateObject("Probe")->AddComponent<Recorder>();
  std::vector<bool> seen;
  // Adds one answer per frame: true in the frame of the tap, false in the next, when the button is
  // gone.
  probe->onUpdate = [&](Recorder&) { seen.push_back(IsPointerOverUI()); };
  backend.Tap({270.0f, 480.0f});
  Frames(2);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

class UIAccess : public UIFixture {};

// A path may start at any depth, and its parts must follow each other from parent to child. Two
// buttons share a name so that the short path is ambiguous and the longer ones are not.
TEST_F(UIAccess, FindsByPathAndClicksThroughTheRouting) {
  UIRect* menu = Panel("Menu", {270.0f, 480.0f}, {500.0f, 900.0f});
  UIRect* board = CreateUIElement("Board", &menu->transform(), {400.0f, 400.0f});
  Button* play = AddButton("PlayButton", {270.0f, 300.0f}, {200.0f, 80.0f}, &board->transform());
  UIRect* deep = CreateUIElement("Deep", &board->transform());
  Button* other = AddButton("PlayButton", {100.0f, 100.0f}, {50.0f, 50.0f}, &deep->transform());
  play->onClick.AddListener([this] { journal.push_back("play"); });
  other->onClick.AddListener([this] { journal.push_back("other"); });

  EXPECT_EQ(UI::Find("Menu/Board/PlayButton"), play->gameObject());
  EXPECT_EQ(UI::Find("Board/PlayButton"), play->gameObject());
  EXPECT_EQ(UI::Find("PlayButton"), play->gameObject());  // the shallowest match
  EXPECT_EQ(UI::Find("Deep/PlayButton"), other->gameObject());
  EXPECT_EQ(UI::Find("Canvas/Menu"), menu->gameObject());
  EXPECT_EQ(UI::Find("Board/Nothing"), nullptr);
  // A path that finds nothing makes Click return false and leaves the path in the log, so a
  // mistyped one can be traced.
  EXPECT_FALSE(UI::Click("Board/Nothing"));
  EXPECT_TRUE(Log::Contains("Board/Nothing"));

  EXPECT_EQ(UI::ScreenCenter(*play->gameObject()), glm::vec2(270.0f, 300.0f));
  // True means that the element was found and the click queued; the listener runs only once the
  // frames below have carried the press and the release.
  EXPECT_TRUE(UI::Click("Board/PlayButton"));
  Frames(1);
  EXPECT_TRUE(journal.empty()) << "the release comes one frame after the press";
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"play"}));
}

TEST_F(UIAccess, PressHoldsUntilReleaseAndCoveredElementsAreNotPressable) {
  Button* b = AddButton("Buy", {270.0f, 480.0f}, {200.0f, 80.0f});
  b->onClick.AddListener([this] { journal.push_back("buy"); });
  Frames(1);
  EXPECT_TRUE(UI::IsPressable(*b->gameObject()));
  UI::Press(*b->gameObject());
  Frames(3);
  // The button remains the press target through all three frames; the click comes with the
  // release, not with the press or with time.
  EXPECT_EQ(UIEventSystem::Get().pressTarget(), b->gameObject());
  EXPECT_TRUE(journal.empty());
  UI::Release();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"buy"}));

  // Covers the whole screen and is a later sibling of the button, so it takes every press. The
  // click below is sent to the button's place and ends on the cover, leaving the journal at one
  // entry.
  UIRect* cover = Panel("Cover", {270.0f, 480.0f}, {540.0f, 960.0f});
  EXPECT_FALSE(UI::IsPressable(*b->gameObject()));
  UI::Click(*b->gameObject());
  Frames(2);
  EXPECT_EQ(journal.size(), 1u) << "a covered button is not reached";
  cover->gameObject()->SetActive(false);
  // No frame runs between hiding the cover and this check, so the answer must come from the scene
  // as it is now.
  EXPECT_TRUE(UI::IsPressable(*b->gameObject()));
}

}  // namespace
}  // namespace zv::test
