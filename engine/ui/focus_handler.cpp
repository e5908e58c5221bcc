#include "engine/ui/focus_handler.h"

#include <algorithm>

namespace zv {

bool FocusHandler::OnFocusMove(FocusMove move) {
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

}  // namespace zv
