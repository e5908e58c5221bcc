#include "game/ui/main_menu_ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/named_elements.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {
ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}
}  // namespace

bool MainMenuUIManager::IsOpen() const {
  GameObject* panel = menu.get();
  if (!panel) return false;
  const glm::vec3 p = panel->transform().localPosition();
  return glm::dot(p, p) < 1e-10f;
}

void MainMenuUIManager::UIMoiveIn() {
  // The play control is not offered again: it started this run of the app.
  if (ElementAnimation* anim = AnimationOf(menu.get())) anim->PlayForward();
}

void MainMenuUIManager::UIMoiveOut() {
  if (ElementAnimation* anim = AnimationOf(menu.get())) anim->PlayBackwards();
  if (Button* play = playButton.get()) play->gameObject()->SetActive(false);
  if (UIManager* ui = UIManager::instance()) ui->InGameUIIn();
}

void MainMenuUIManager::OnClickPlayButton() {
  UIMoiveOut();
  if (GameManager* game = GameManager::instance()) game->LevelStart(false);
  if (VisualEffectManager* effects = VisualEffectManager::instance())
    effects->ChangeGalaxyBGEffect();
  if (TaskManager* tasks = TaskManager::instance()) tasks->LoadActiveTaskList();
}

void MainMenuUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(menu);
  out.Add("playButton", playButton);
}

}  // namespace zv
