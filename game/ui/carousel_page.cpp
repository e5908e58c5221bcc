/*
 * Looks up the highlight animation and the player manager afresh on each call, so a missing one
 * gives a no-op or null instead of a stale pointer.
 */
#include "game/ui/carousel_page.h"

#include "engine/core/game_object.h"
#include "engine/tween/element_animation.h"
#include "game/player/player_manager.h"

namespace zv {

ElementAnimation* CarouselPage::highlight() const {
  return gameObject()->GetComponent<ElementAnimation>();
}

void CarouselPage::Highlight(bool on) {
  ElementAnimation* a = highlight();
  if (!a) return;
  if (on) {
    a->PlayForward();
  } else {
    a->PlayBackwards();
  }
}

void CarouselPage::ShowLock() {
  // SetActive acts on the padlock's own object; locked() is asked only while that image exists.
  if (Image* lock = lockImg.get()) lock->gameObject()->SetActive(locked());
}

const PlayerData* CarouselPage::Player() {
  // FindObjectOfType, not instance(): a page drawn in a scene without the ship creates nothing.
  Scene* scene = Scene::Current();
  const PlayerManager* player = scene ? scene->FindObjectOfType<PlayerManager>() : nullptr;
  return player ? player->playerStatus.get() : nullptr;
}

}  // namespace zv
