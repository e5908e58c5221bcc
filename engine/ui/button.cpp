/*
 * Decides whether a control may respond by walking its ancestors, and gates Button clicks on the
 * answer.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace zv {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // blocksRaycasts is not consulted: it affects hit tests only.
    for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->interactable) return false;
    }
  }
  return true;
}

bool Button::Click() {
  if (!CanRespond()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace zv
