// SDL events into engine input: positions through the letterbox and high-density scaling,
// presses from keys and gamepads, touches counted once, the back key, focus changes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/sdl/sdl_input.h"

namespace zv {
namespace {

using T = InputEvent::Type;

// The branch fills the union member that the type selects, and a motion carries no button.
// SDL_TOUCH_MOUSEID in which marks a mouse event SDL made from a touch; the translator drops it,
// so the touch counts once.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// Fills the keycode and modifiers but no scancode. Each event has its own modifiers, so a release
// can differ from its press, as in ShiftTabIsBackTab.
SDL_Event Key(Uint32 type, SDL_Keycode k, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
  return e;
}

// SDL gives finger positions as fractions of the window from the top left. In a 540 x 960 window
// (0.5, 0.25) is 270 across and 240 down, which becomes (270, 960 - 240) = (270, 720).
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

SDL_Event Pad(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// One engine event a case waits for. Positions have y growing upwards from the bottom edge; the
// defaults let an entry leave out fields its type does not use.
struct Expected {
  T type;
  glm::vec2 position{0.0f};
  KeyCode key = KeyCode::None;
};

// One scenario: the events go through a single translator in order, and expected lists everything
// they produce together, not per event.
struct InputCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<Expected> expected;
  // Compared with the action of the final event, so the event that causes an action has to come
  // last in the case.
  WindowAction lastAction = WindowAction::None;
  // False: the app gives no press point (a menu is shown, not the touch area).
  bool touchArea = true;
  // GoogleTest finds this by argument-dependent lookup and prints the case name; otherwise a
  // failure would dump the struct's raw bytes.
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class Translate : public ::testing::TestWithParam<InputCase> {};

// Box and window have the same size, so there are no bars and no scaling: x passes through and y
// is flipped, taking a click at (100, 100) to (100, 960 - 100) = (100, 860).
TEST_P(Translate, GivesTheEngineEventsAPlayerMeans) {
  InputTranslator t;
  // A 540 x 960 game in a 540 x 960 window; key presses land on a touch area at (100, 200).
  t.SetLetterbox(FitLetterbox(540, 960, 9.0f / 16.0f, 540, 960));
  t.SetWindowSize(540, 960);
  const bool touchArea = GetParam().touchArea;
  // nullopt stands for a screen with no touch area; Space then lands on (540 / 2, 960 / 2) = (270,
  // 480).
  t.SetPressPoint([touchArea] {
    return touchArea ? std::optional<glm::vec2>(glm::vec2(100.0f, 200.0f)) : std::nullopt;
  });
  std::vector<InputEvent> got;
  WindowAction action = WindowAction::None;
  for (const SDL_Event& e : GetParam().events) {
    // The translator remembers a held press between events, so t must outlive the loop body. In
    // KeyReleaseDoesNotEndAMousePress the mouse already holds the pointer, so Space adds neither a
    // second PointerDown nor a PointerUp.
    TranslatedInput out = t.Translate(e);
    // One SDL event can give several engine events or none: releasing gamepad B gives KeyUp for
    // GamepadB and then for Escape, while a second finger gives nothing.
    got.insert(got.end(), out.events.begin(), out.events.end());
    action = out.action;
  }
  const auto& want = GetParam().expected;
  // Stops here on a mismatch, since the loop indexes got by the size of want and could run past
  // its end.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << "event " << i;
    if (want[i].type == T::KeyDown || want[i].type == T::KeyUp) {
      EXPECT_EQ(got[i].key, want[i].key) << "event " << i;
    } else if (want[i].type != T::Focus) {
      // Exact comparison of floats works because fractions such as 0.5 and 0.25 are exact in
      // binary and scale to whole numbers.
      EXPECT_EQ(got[i].position, want[i].position) << "event " << i;
    }
  }
  EXPECT_EQ(action, GetParam().lastAction);
}

// The order inside expected matters: a key that also presses gives its key event before the
// pointer event. In LosingFocusReleasesAHeldPress the press at (50, 60) becomes (50, 900), and
// losing focus gives PointerUp at that point ahead of Focus. The last lambda makes each case name
// part of a test name, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Events, Translate,
    ::
        testing::
            Values(
                InputCase{
                    "MouseClickFlipsY",
                    {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), Mouse(SDL_MOUSEBUTTONUP, 100, 100)},
                    {{T::PointerDown, {100, 860}}, {T::PointerUp, {100, 860}}}},
                InputCase{"MouseMadeFromATouchIsIgnored",
                          {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
                           Mouse(SDL_MOUSEMOTION, 20, 20, SDL_TOUCH_MOUSEID)},
                          {}},
                InputCase{
                    "FingerIsThePointerAndASecondFingerIsIgnored",
                    {Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 1), Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2),
                     Finger(SDL_FINGERUP, 0.1f, 0.1f, 2), Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)},
                    {{T::PointerDown, {270, 720}}, {T::PointerUp, {270, 480}}}},
                InputCase{"SpacePressesTheTouchArea",
                          {Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYUP, SDLK_SPACE)},
                          {{T::KeyDown, {}, KeyCode::Space},
                           {T::PointerDown, {100, 200}},
                           {T::KeyUp, {}, KeyCode::Space},
                           {T::PointerUp, {100, 200}}}},
                InputCase{"EnterPressesToo",
                          {Key(SDL_KEYDOWN, SDLK_RETURN)},
                          {{T::KeyDown, {}, KeyCode::Return}, {T::PointerDown, {100, 200}}}},
                // Off the touch area, Enter and A are the focus's keys only; Space still taps the
                // middle of the screen.
                InputCase{"EnterInAMenuIsAKeyOnly",
                          {Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYUP, SDLK_RETURN)},
                          {{T::KeyDown, {}, KeyCode::Return}, {T::KeyUp, {}, KeyCode::Return}},
                          WindowAction::None,
                          false},
                InputCase{"GamepadAInAMenuIsAKeyOnly",
                          {Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                           Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)},
                          {{T::KeyDown, {}, KeyCode::GamepadA}, {T::KeyUp, {}, KeyCode::GamepadA}},
                          WindowAction::None,
                          false},
                InputCase{"SpaceInAMenuTapsTheMiddle",
                          {Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYUP, SDLK_SPACE)},
                          {{T::KeyDown, {}, KeyCode::Space},
                           {T::PointerDown, {270, 480}},
                           {T::KeyUp, {}, KeyCode::Space},
                           {T::PointerUp, {270, 480}}},
                          WindowAction::None,
                          false},
                InputCase{
                    "PadDirectionsAreTheArrows",
                    {Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
                     Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP),
                     Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                     Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                     Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
                    {{T::KeyDown, {}, KeyCode::Up},
                     {T::KeyUp, {}, KeyCode::Up},
                     {T::KeyDown, {}, KeyCode::Left},
                     {T::KeyDown, {}, KeyCode::Right},
                     {T::KeyDown, {}, KeyCode::Down}}},
                // The release matches the press even when Shift goes up first.
                InputCase{
                    "ShiftTabIsBackTab",
                    {Key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), Key(SDL_KEYUP, SDLK_TAB),
                     Key(SDL_KEYDOWN, SDLK_TAB), Key(SDL_KEYUP, SDLK_TAB, KMOD_LSHIFT)},
                    {{T::KeyDown, {}, KeyCode::BackTab},
                     {T::KeyUp, {}, KeyCode::BackTab},
                     {T::KeyDown, {}, KeyCode::Tab},
                     {T::KeyUp, {}, KeyCode::Tab}}},
                InputCase{
                    "AltEnterTogglesFullscreenWithoutAPress",
                    {Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)},
                    {},
                    WindowAction::ToggleFullscreen},
                InputCase{
                    "F11TogglesFullscreen",
                    {Key(SDL_KEYDOWN, SDLK_F11)},
                    {{T::KeyDown, {}, KeyCode::F11}},
                    WindowAction::ToggleFullscreen},
                InputCase{
                    "EscapeIsTheBackKeyOnly",
                    {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE)},
                    {{T::KeyDown, {}, KeyCode::Escape}, {T::KeyUp, {}, KeyCode::Escape}}},
                InputCase{
                    "GamepadAPressesAndBGoesBack",
                    {Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
                     Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
                     Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)},
                    {{T::KeyDown, {}, KeyCode::GamepadA},
                     {T::PointerDown, {100, 200}},
                     {T::KeyUp, {}, KeyCode::GamepadA},
                     {T::PointerUp, {100, 200}},
                     {T::KeyUp, {}, KeyCode::GamepadB},
                     {T::KeyUp, {}, KeyCode::Escape}}},
                InputCase{
                    "KeyReleaseDoesNotEndAMousePress",
                    {Mouse(SDL_MOUSEBUTTONDOWN, 10, 960), Key(SDL_KEYDOWN, SDLK_SPACE),
                     Key(SDL_KEYUP, SDLK_SPACE)},
                    {{T::PointerDown, {10, 0}},
                     {T::KeyDown, {}, KeyCode::Space},
                     {T::KeyUp, {}, KeyCode::Space}}},
                InputCase{
                    "LosingFocusReleasesAHeldPress",
                    {Mouse(SDL_MOUSEBUTTONDOWN, 50, 60), Window(SDL_WINDOWEVENT_FOCUS_LOST),
                     Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                    {{T::PointerDown, {50, 900}},
                     {T::PointerUp, {50, 900}},
                     {T::Focus},
                     {T::Focus}}},
                InputCase{
                    "CloseAsksToQuit",
                    {[] {
                      SDL_Event e{};
                      e.type = SDL_QUIT;
                      return e;
                    }()},
                    {},
                    WindowAction::Quit}),
    [](const auto& info) { return std::string(info.param.name); });

// With no press held, losing focus gives no PointerUp first, so Focus is at index 0. On an empty
// list at() throws instead of reading beyond the end.
TEST(Translate, FocusEventsSayWhetherTheWindowHasFocus) {
  InputTranslator t;
  EXPECT_FALSE(t.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST)).events.at(0).focused);
  EXPECT_TRUE(t.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED)).events.at(0).focused);
}

TEST(Translate, TypedTextComesInAsText) {
  InputTranslator t;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The event keeps its text in a fixed char array, so the copy is bounded by the array's size and
  // always terminated.
  SDL_strlcpy(typed.text.text, "k7q", sizeof typed.text.text);
  const TranslatedInput in = t.Translate(typed);
  ASSERT_EQ(in.events.size(), 1u);
  EXPECT_EQ(in.events[0].type, T::Text);
  EXPECT_EQ(in.events[0].text, "k7q");
}

TEST(Translate, PositionsGoThroughTheLetterboxAndPixelDensity) {
  InputTranslator t;
  // A wide window of 1000 x 960 points on a display of two pixels per point.
  t.SetLetterbox(FitLetterbox(2000, 1920, 9.0f / 16.0f, 1000, 960));
  const Letterbox& b = t.letterbox();
  // The drawable is 2000 x 1920 pixels. Full height gives a width of 1920 * 9 / 16 = 1080, and the
  // side bars share the rest: (2000 - 1080) / 2 = 460.
  EXPECT_EQ(b.w, 1080);
  EXPECT_EQ(b.h, 1920);
  EXPECT_EQ(b.x, 460);
  EXPECT_EQ(b.y, 0);
  // The game's left edge is at 230 points; its top at 0.
  EXPECT_EQ(t.WindowToScreen(230.0f, 0.0f), glm::vec2(0.0f, 1920.0f));
  // 500 points are 1000 pixels, and 1000 - 460 = 540. 480 points down are 960 pixels, which leaves
  // 1920 - 960 = 960 from the bottom.
  EXPECT_EQ(t.WindowToScreen(500.0f, 480.0f), glm::vec2(540.0f, 960.0f));
  // Presses on the bars land on the nearest edge; the mapping goes back and forth.
  EXPECT_EQ(t.WindowToScreen(5.0f, 480.0f), glm::vec2(0.0f, 960.0f));
  // In reverse, 540 + 460 = 1000 pixels, or 500 points. Presses on a bar do not survive a round
  // trip: 5 points gave 10 - 460 = -450, held at 0.
  EXPECT_EQ(t.ScreenToWindow({540.0f, 960.0f}), glm::vec2(500.0f, 480.0f));
}

struct BoxCase {
  int dw, dh;
  Letterbox expected;
};

class FitLetterboxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FitLetterboxTest, KeepsNineBySixteenCentred) {
  const BoxCase& c = GetParam();
  // The same size serves as drawable and window, so these cases run at one pixel per point.
  const Letterbox b = FitLetterbox(c.dw, c.dh, 9.0f / 16.0f, c.dw, c.dh);
  EXPECT_EQ(b.x, c.expected.x);
  EXPECT_EQ(b.y, c.expected.y);
  EXPECT_EQ(b.w, c.expected.w);
  EXPECT_EQ(b.h, c.expected.h);
}

// At 1920 x 1080 the width 1080 * 9 / 16 = 607.5 rounds to 608, and x is (1920 - 608) / 2 = 656.
// At 540 x 1200 the width limits: 540 * 16 / 9 = 960 high, with bars of 120. At 1 x 1 the width
// 0.5625 rounds to 1, so the box does not vanish.
INSTANTIATE_TEST_SUITE_P(Sizes, FitLetterboxTest,
                         ::testing::Values(BoxCase{540, 960, {0, 0, 540, 960}},
                                           BoxCase{1920, 1080, {656, 0, 608, 1080}},
                                           BoxCase{540, 1200, {0, 120, 540, 960}},
                                           BoxCase{1, 1, {0, 0, 1, 1}}));

}  // namespace
}  // namespace zv
