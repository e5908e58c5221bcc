// FocusNavigator: menus without a mouse. The arrows, Tab and Shift+Tab (a gamepad's directions
// arrive as the arrow keys) move a focus between the controls the player can press now; Enter
// or a gamepad's A presses the focused one. Owned by the event system (event_system.h), which
// advances it in its input phase right after routing the pointer, so a key and a click of the
// same frame see the same controls.
//
// The controls that can take the focus: active objects with an enabled Selectable (button.h)
// that can respond now, none of whose Selectables says `focusable = false`, overlapping the
// screen, and reachable by a press at their centre (not covered by a panel that takes presses).
// A control in a scroll view's content counts while the scroll view itself is shown and
// reachable, wherever it is scrolled: when the focus lands on it, the view scrolls it into sight.
//
// Keys (read as KeyDown of the frame):
// - Tab / Shift+Tab (KeyCode::BackTab): the next / previous control in reading order (top to
//   bottom, then left to right; controls whose centre lies within the first one's height form a
//   row); both wrap around at the ends.
// - Arrows: first the focused control's OnFocusMove (a carousel turns a page and keeps the
//   focus); else the nearest control whose centre lies past the focused control's edge on that
//   side, distance across the direction counting twice; nothing that way: the focus stays
//   (arrows stop at the ends).
// - Enter / A: the focused control's OnFocusSubmit (FocusHandlers first, then buttons and
//   toggles), unless the same frame carries a pointer press: then the key was a press of the
//   window's touch area (the one-touch key during a level) and the focus leaves it alone.
// The first key while the ring is hidden shows the ring where the focus is without moving it;
// Enter presses the focused control at once.
//
// Where the focus goes: when controls join the set that can take the focus (a panel opened),
// to the first `defaultFocus` control among those that joined, else the first default of the
// whole set, else the first that joined in reading order; when the focused control leaves the
// set, to the set's first default, else its first control. The set is looked at every frame
// while the ring shows, and otherwise only when a key or a reader asks, so a game played with
// the pointer pays nothing for it.
//
// The ring: hidden until the first navigation key and hidden again by any pointer press, so
// pointer and touch players never see it. Ring() says where to draw it (backends draw it over
// the whole UI); the look comes from the game (SetStyle).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace zv {

class GameObject;
class UIEventSystem;

// The ring's look; lengths are canvas pixels (scaled like the control it surrounds).
struct FocusRingStyle {
  glm::vec4 color{1.0f};
  // A thin dark edge on both sides of the ring, so it reads on bright buttons and pale skies.
  glm::vec4 edgeColor{0.0f, 0.0f, 0.0f, 0.5f};
  float gap = 6.0f;    // between the control's rectangle and the ring's inner edge
  float width = 4.0f;  // the ring's stroke
  float edge = 1.5f;   // the dark edge's width on each side
};

// Where the ring is drawn now, in screen pixels: the outer outline of the ring (corners lower-left,
// upper-left, upper-right, lower-right), its corner radius (the control's own radius plus the
// gap, so the ring runs parallel to a rounded button) and the stroke drawn inward from it.
struct FocusRing {
  std::array<glm::vec2, 4> corners{};
  float cornerRadius = 0.0f;
  float width = 0.0f;
  float edge = 0.0f;
  glm::vec4 color{1.0f};
  glm::vec4 edgeColor{0.0f};
};

class FocusNavigator {
 public:
  explicit FocusNavigator(UIEventSystem& events) : events_(events) {}

  // Reads the frame's keys and pointer (the event system's input phase).
  void Update();

  // One step of a scan, the one-switch player's ring moving by itself: shows the ring where the
  // focus is while it is hidden, else moves it on as Tab does (wrapping at the end).
  void ScanStep();

  // The control Enter would press now (nullptr: none can take the focus). Reading only: it
  // looks at the controls shown now without taking them as seen, so asking (a state report, the
  // drawing) never changes where the focus goes.
  GameObject* focused();
  // Whether the ring shows (a key was pressed since the last pointer press).
  bool ringShown() const { return shown_; }
  // Where to draw the ring this frame; nullopt while hidden or with nothing focused.
  std::optional<FocusRing> Ring();

  // The controls that can take the focus now, in reading order.
  std::vector<GameObject*> Candidates();

  void SetStyle(const FocusRingStyle& style) { style_ = style; }
  const FocusRingStyle& style() const { return style_; }

 private:
  GameObject* Choose(const std::vector<GameObject*>& now) const;
  void Refresh();
  void Move(FocusMove move);
  void Submit();

  UIEventSystem& events_;
  FocusRingStyle style_;
  bool shown_ = false;
  Ref<GameObject> focused_;
  bool chosen_ = false;  // the player moved the focus there (a key), since it last moved by itself
  std::vector<Ref<GameObject>> known_;  // the set at the last look
};

}  // namespace zv
