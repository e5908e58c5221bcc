// MainMenuUIManager: the first screen after launch, with the play control. Its play starts the
// first level of this run of the app and draws the run's tasks; the control is not offered
// again (the end-of-run board brings the menu's panel back, but not its play control).
//
// What exists now: UIMoiveIn / UIMoiveOut and OnClickPlayButton. The cross-promotion pop-up,
// the settings, statistics and shop entries come with the menus.
#pragma once

#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class GameObject;
class Button;

class MainMenuUIManager : public Singleton<MainMenuUIManager> {
  ZV_COMPONENT(MainMenuUIManager)

 public:
  MainMenuUIManager() = default;
  MainMenuUIManager(const MainMenuUIManager&) = default;

  // ---- scene elements ----
  Ref<GameObject> menu;  // the panel; carries a Move ElementAnimation (forward = in)
  Ref<Button> playButton;

  void UIMoiveIn();
  void UIMoiveOut();
  void OnClickPlayButton();

  bool IsOpen() const;

  // Every UI field above by its name (named_elements.h); the menu is the own panel.
  void NamedElements(NamedElementList& out) const;
};

}  // namespace zv
