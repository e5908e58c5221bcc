/*
 * Checks when a toggle changes, whom it tells and how a group keeps its members in step. Each
 * table case starts from the same three toggles, acts on them by click or by code, and compares
 * both the journal of change events and the final states, so a silent change and a missing one can
 * be told apart. The last two tests cover the graphic that shows the state and what a copy takes
 * over from its template.
 */
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_access.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zv::test {
namespace {

// Three toggles side by side, A on and B, C off; each logs "A:1" / "A:0" on a value change.
struct ToggleWorld {
  UIFixture* f;
  Toggle* a;
  Toggle* b;
  Toggle* c;
  // Null in the cases that are not grouped.
  ToggleGroup* group;
  // Goes through real pointer input, so whatever blocks a click in play blocks it here. Press and
  // release take a frame each, hence two frames.
  void Click(Toggle* t) {
    UI::Click(*t->gameObject());
    f->backend.RunFrames(2);
  }
};

struct ToggleCase {
  const char* name;
  bool grouped;
  bool allowSwitchOff;
  std::function<void(ToggleWorld&)> act;
  std::vector<std::string> expectedEvents;
  const char* expectedStates;  // A, B, C: '1' on, '0' off
  friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }
};

class ToggleEvents : public UIFixture, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleEvents, FireOnlyOnChange) {
  const ToggleCase& tc = GetParam();
  ToggleGroup* group = nullptr;
  if (tc.grouped) {
    group = engine.scene().CreateObject("Group")->AddComponent<ToggleGroup>();
    group->allowSwitchOff = tc.allowSwitchOff;
  }
  // The toggles are 100 wide and 170 apart, so they do not overlap and a click reaches only the
  // one it is aimed at. The listener keeps the name as a bare pointer, which is valid because the
  // names passed are literals.
  auto make = [&](const char* name, float x) {
    Toggle* t = Panel(name, {x, 480.0f}, {100.0f, 100.0f})->gameObject()->AddComponent<Toggle>();
    t->group = group;
    t->onValueChanged.AddListener(
        [this, name](bool on) { journal.push_back(std::string(name) + (on ? ":1" : ":0")); });
    return t;
  };
  ToggleWorld w{this, make("A", 100.0f), make("B", 270.0f), make("C", 440.0f), group};
  // Set silently, so the journal is still empty when the case begins.
  w.a->SetIsOnWithoutNotify(true);
  Frames(1);

  tc.act(w);

  EXPECT_EQ(journal, tc.expectedEvents);
  // The braces build a string of three characters, such as "100" for A on and the others off.
  const std::string states = {w.a->isOn() ? '1' : '0', w.b->isOn() ? '1' : '0',
                              w.c->isOn() ? '1' : '0'};
  EXPECT_EQ(states, tc.expectedStates);
}

const ToggleCase kToggleCases[] = {
    {"CodeSettingTheSameValueFiresNothing",
     false,
     false,
     [](ToggleWorld& w) {
       w.a->SetIsOn(true);
       w.b->SetIsOn(false);
     },
     {},
     "100"},
    {"CodeChangeFiresOnce",
     false,
     false,
     [](ToggleWorld& w) {
       // The first call changes B and fires; the second finds it already on and fires nothing.
       w.b->SetIsOn(true);
       w.b->SetIsOn(true);
     },
     {"B:1"},
     "110"},
    {"WithoutNotifyIsSilentAndLaterSameValueStaysSilent",
     false,
     false,
     [](ToggleWorld& w) {
       // The silent call really stores the new value, so the call after it sees no change and has
       // nothing to report.
       w.b->SetIsOnWithoutNotify(true);
       w.b->SetIsOn(true);
     },
     {},
     "110"},
    {"ClicksFlipAndFire",
     false,
     false,
     [](ToggleWorld& w) {
       w.Click(w.b);
       w.Click(w.b);
     },
     {"B:1", "B:0"},
     "100"},
    {"ClickIgnoredWhileNotInteractableButCodeStillWorks",
     false,
     false,
     [](ToggleWorld& w) {
       // Blocks both the pointer and a direct Click(), which reports the refusal by returning
       // false. SetIsOn is not a user action and still changes B, which accounts for the single
       // event.
       w.b->interactable = false;
       w.Click(w.b);
       EXPECT_FALSE(w.b->Click());
       w.b->SetIsOn(true);
     },
     {"B:1"},
     "110"},
    {"ClickIgnoredWhileInactiveButCodeStillWorks",
     false,
     false,
     [](ToggleWorld& w) {
       w.b->gameObject()->SetActive(false);
       w.Click(w.b);
       EXPECT_FALSE(w.b->Click());
       w.b->SetIsOn(true);
     },
     {"B:1"},
     "110"},
    {"ClickIgnoredWhileDisabled",
     false,
     false,
     [](ToggleWorld& w) {
       w.b->SetEnabled(false);
       w.Click(w.b);
     },
     {},
     "100"},
    {"ClickIgnoredUnderNonInteractableCanvasGroup",
     false,
     false,
     [](ToggleWorld& w) {
       w.b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
       w.Click(w.b);
       EXPECT_FALSE(w.b->Click());
     },
     {},
     "100"},
    {"GroupClickTurnsTheOthersOffFirst",
     true,
     false,
     [](ToggleWorld& w) { w.Click(w.b); },
     {"A:0", "B:1"},
     "010"},
    {"GroupCodeOnTurnsTheOthersOff",
     true,
     false,
     [](ToggleWorld& w) { w.c->SetIsOn(true); },
     {"A:0", "C:1"},
     "001"},
    {"GroupWithoutNotifyTurnsTheOthersOffSilently",
     true,
     false,
     [](ToggleWorld& w) { w.b->SetIsOnWithoutNotify(true); },
     {},
     "010"},
    {"StrictGroupKeepsTheLastToggleOn",
     true,
     false,
     [](ToggleWorld& w) {
       // Either call would leave the group with nothing on, so both are refused: A stays on and no
       // event fires.
       w.Click(w.a);
       w.a->SetIsOn(false);
     },
     {},
     "100"},
    {"GroupAllowingSwitchOffLetsTheLastGoOff",
     true,
     true,
     [](ToggleWorld& w) { w.Click(w.a); },
     {"A:0"},
     "000"},
    {"GroupTurnsOffInactiveMembersToo",
     true,
     true,
     [](ToggleWorld& w) {
       // C is inactive but on when B is clicked, and must still be turned off, with its event
       // ahead of B's. Since this group allows switching off, A can go off first, leaving none on
       // for a moment.
       w.c->gameObject()->SetActive(false);
       w.a->SetIsOnWithoutNotify(false);
       w.c->SetIsOnWithoutNotify(true);
       w.Click(w.b);
     },
     {"C:0", "B:1"},
     "010"},
    {"DisabledGroupLeavesTogglesIndependent",
     true,
     false,
     [](ToggleWorld& w) {
       // With the group disabled, B comes on without turning A off, and A may then be turned off
       // although allowSwitchOff is false.
       w.group->SetEnabled(false);
       w.Click(w.b);
       w.a->SetIsOn(false);
     },
     {"B:1", "A:0"},
     "010"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToggleEvents, ::testing::ValuesIn(kToggleCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ToggleGraphic : public UIFixture {};

TEST_F(ToggleGraphic, ShownExactlyWhileOnFromTheStart) {
  UIRect* box = Panel("Box", {270.0f, 480.0f}, {80.0f, 80.0f});
  UIRect* mark = CreateUIElement("Check", &box->transform());
  Toggle* t = box->gameObject()->AddComponent<Toggle>();
  t->graphic = mark->gameObject();
  Frames(1);  // creation brings the mark in line with the scene's state (off)
  EXPECT_FALSE(mark->gameObject()->activeSelf());
  // The mark follows within the call itself; no frame runs before the check. The silent setter
  // below must move it too, since only the event is left out.
  t->SetIsOn(true);
  EXPECT_TRUE(mark->gameObject()->activeSelf());
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->gameObject()->activeSelf());
}

TEST_F(ToggleGraphic, TemplateCopiesKeepStateButNotListeners) {
  GameObject* tmpl = engine.scene().CreateTemplate("Row");
  tmpl->AddComponent<UIRect>();
  Toggle* t = tmpl->AddComponent<Toggle>();
  // Both values differ from those of a new toggle, so finding them on the copy proves they were
  // copied.
  t->SetIsOnWithoutNotify(true);
  t->interactable = false;
  t->onValueChanged.AddListener([this](bool) { journal.push_back("template listener"); });
  Frames(1);
  Toggle* copy = Instantiate(tmpl, &canvas->transform())->GetComponent<Toggle>();
  EXPECT_TRUE(copy->isOn());
  EXPECT_FALSE(copy->interactable);
  EXPECT_EQ(copy->onValueChanged.listenerCount(), 0);
  // Changes the copy's value, so a listener carried over from the template would show up in the
  // journal.
  copy->SetIsOn(false);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace zv::test
