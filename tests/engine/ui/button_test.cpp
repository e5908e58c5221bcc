/*
 * Checks when a button fires its click listeners and how the listener list behaves during a click.
 * The parameterised suite puts one button under a panel, switches off at most one condition, and
 * clicks through the pointer or through code. Listeners append to the fixture's journal, which the
 * assertions then read.
 */
#include <stdexcept>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_access.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

// What is switched off around the button before it is clicked.
struct ButtonCase {
  const char* name;
  bool selfActive, parentActive, enabled, interactable, groupInteractable;
  bool fires;
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonFiring : public UIFixture, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  Button* Build() {
    const ButtonCase& c = GetParam();
    UIRect* panel = Panel("Panel", {270.0f, 480.0f}, {300.0f, 300.0f});
    // With the panel's own image out of raycasts, the panel affects the outcome through its group
    // flag and active state.
    panel->gameObject()->GetComponent<Image>()->raycastTarget = false;
    panel->gameObject()->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    Button* b = AddButton("Play", {270.0f, 480.0f}, {120.0f, 60.0f}, &panel->transform());
    b->onClick.AddListener([this] { journal.push_back("click"); });
    b->interactable = c.interactable;
    b->SetEnabled(c.enabled);
    b->gameObject()->SetActive(c.selfActive);
    panel->gameObject()->SetActive(c.parentActive);
    return b;
  }
};

TEST_P(ButtonFiring, ThroughThePointer) {
  Button* b = Build();
  Frames(1);
  UI::Click(*b->gameObject());
  Frames(2);
  EXPECT_EQ(journal.size(), GetParam().fires ? 1u : 0u);
}

TEST_P(ButtonFiring, ThroughCode) {
  Button* b = Build();
  Frames(1);
  // The journal is checked with no frame in between, so the listeners must have run inside the
  // call.
  EXPECT_EQ(b->Click(), GetParam().fires);
  EXPECT_EQ(journal.size(), GetParam().fires ? 1u : 0u);
}

// Each blocked row turns off exactly one switch and leaves the other four on, so a failing case
// points to the condition that was ignored.
const ButtonCase kButtonCases[] = {
    {"Ready", true, true, true, true, true, true},
    {"Inactive", false, true, true, true, true, false},
    {"ParentInactive", true, false, true, true, true, false},
    {"Disabled", true, true, false, true, true, false},
    {"NotInteractable", true, true, true, false, true, false},
    {"GroupNotInteractable", true, true, true, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ButtonFiring, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ButtonListeners : public UIFixture {};

TEST_F(ButtonListeners, RemovedListenerStopsAndAThrowingOneDoesNotStopTheRest) {
  Button* b = AddButton("B", {270.0f, 480.0f}, {100.0f, 100.0f});
  const int first = b->onClick.AddListener([this] { journal.push_back("first"); });
  b->onClick.AddListener([] { throw std::runtime_error("boom"); });
  b->onClick.AddListener([this] { journal.push_back("third"); });
  Frames(1);
  EXPECT_TRUE(b->Click());
  EXPECT_TRUE(b->onClick.RemoveListener(first));
  EXPECT_FALSE(b->onClick.RemoveListener(first));
  EXPECT_TRUE(b->Click());
  // The first click adds "first" and "third" around the throw; with "first" removed, the second
  // click adds just "third".
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "third", "third"}));
  EXPECT_TRUE(Log::Contains("boom"));
}

TEST_F(ButtonListeners, ListenerRemovedByAnEarlierOneDuringTheClickIsSkipped) {
  Button* b = AddButton("B", {270.0f, 480.0f}, {100.0f, 100.0f});
  // Captured by reference because the id is known only once the second listener is added; the
  // first listener reads it at click time.
  int second = 0;
  b->onClick.AddListener([&] {
    journal.push_back("first");
    b->onClick.RemoveListener(second);
  });
  second = b->onClick.AddListener([this] { journal.push_back("second"); });
  Frames(1);
  b->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace zv::test
