// FocusHandler: a control that answers the focus keys itself (focus_navigator.h). Put it on the
// object of a control that uses the arrows (a carousel: left and right turn a page, Enter picks
// the page shown) and give it functions:
//
//   auto* keys = carouselObject->AddComponent<FocusHandler>();
//   keys->onMove = [c](FocusMove m) { ... return true; };   // true: used, the focus stays
//   keys->onSubmit = [c] { ...; return true; };             // true: responded
//
// It is a Selectable, so it makes its object able to take the focus by itself (interactable,
// CanvasGroups, focusable and defaultFocus apply as to any control); on an object that also has
// a Button or Toggle it answers first, and a function left empty (or returning false) lets the
// other control answer. The functions run only while the handler can respond. Like UIEvent
// listeners, the functions are not copied with a template: a copy wires its own.
//
// A carousel needs one line (AddPageKeys below):
//   AddPageKeys(*carousel->gameObject(), [c](int d) { c->MovePage(d); },
//               [c] { c->ActivateShownPage(); });
#pragma once

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace zv {

class FocusHandler : public Selectable {
  ZV_COMPONENT(FocusHandler)
 public:
  FocusHandler() = default;
  FocusHandler(const FocusHandler& other) : Selectable(other) {}

  std::function<bool(FocusMove)> onMove;
  std::function<bool()> onSubmit;

  bool OnFocusMove(FocusMove move) override;
  bool OnFocusSubmit() override;

  // The Selectables of `go` in the order they answer the focus keys: handlers first.
  static std::vector<Selectable*> InAnswerOrder(const GameObject& go);
};

// A carousel's keys on `go`: Left and Right call movePage(-1) and movePage(+1) and keep the
// focus, Up and Down move it on, Enter calls activate. `go` needs a rectangle that a press at
// its centre reaches (a raycast-target image on it or under it), like any control the focus
// lands on. Returns the handler (its object owns it).
FocusHandler* AddPageKeys(GameObject& go, std::function<void(int)> movePage,
                          std::function<void()> activate);

}  // namespace zv
