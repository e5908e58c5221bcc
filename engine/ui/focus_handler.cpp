/*
 * Lets an object answer the focus keys through plain functions, ranks such handlers ahead of the
 * object's other controls, and wires a ready pair for turning pages.
 */
#include "engine/ui/focus_handler.h"

#include <algorithm>

namespace zv {

bool FocusHandler::OnFocusMove(FocusMove move) {
  // The empty test comes first because calling an empty std::function throws.
  return onMove && CanRespond() && onMove(move);
}

bool FocusHandler::OnFocusSubmit() {
  return onSubmit && CanRespond() && onSubmit();
}

std::vector<Selectable*> FocusHandler::InAnswerOrder(const GameObject& go) {
  std::vector<Selectable*> list = go.GetComponents<Selectable>();
  std::stable_partition(list.begin(), list.end(), [](const Selectable* s) {
    return dynamic_cast<const FocusHandler*>(s) != nullptr;
  });
  return list;
}

FocusHandler* AddPageKeys(GameObject& go, std::function<void(int)> movePage,
                          std::function<void()> activate) {
  auto* keys = go.AddComponent<FocusHandler>();
  keys->onMove = [movePage = std::move(movePage)](FocusMove m) {
    // Returning false for Up and Down lets FocusNavigator::Move try the object's other controls,
    // then the nearest neighbour.
    if ((m != FocusMove::Left && m != FocusMove::Right) || !movePage) return false;
    movePage(m == FocusMove::Right ? 1 : -1);
    return true;
  };
  keys->onSubmit = [activate = std::move(activate)] {
    if (!activate) return false;
    activate();
    return true;
  };
  return keys;
}

}  // namespace zv
