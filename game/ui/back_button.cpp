// UIManager::AndroidBackButton: the back key (Escape, a gamepad's B, a mouse's back button, a
// phone's back gesture in the browser). It keeps no state: what it does follows from which
// panels stand at their origin, three active flags and the game stage at the moment the key is
// released. Holding the key does nothing; one release is one press.
//
// Closing a panel only starts its slide, so a screen closed by a press still stands at its
// origin when the quit step looks in the same frame: one press closes a screen or quits, never
// both.
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/services/application.h"
#include "engine/ui/button.h"
#include "game/core/utility.h"
#include "game/services/ads_manager.h"
#include "game/tasks/task_list_manager.h"
#include "game/ui/character_ui_manager.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/setting_ui_manager.h"
#include "game/ui/shop_ui_manager.h"
#include "game/ui/statistic_ui_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {

template <class T>
T* Find() {
  // FindObjectOfType, not instance(): the back key must never create a missing screen.
  Scene* scene = Scene::Current();
  return scene ? scene->FindObjectOfType<T>() : nullptr;
}

template <class T>
bool Open(T* screen) {
  return screen && screen->IsOpen();
}

// The element's own active flag, as the HUD and the menu switch them.
bool Active(GameObject* object) {
  return object && object->activeSelf();
}

// The statistics screen's leaderboard and achievements views lie over it and close first, as a
// system's own view would take the key itself; the screen closes with the next press.
void CloseStatistics(StatisticUIManager& s) {
  if (s.IsAchievementsViewOpen()) {
    s.CloseAchievementsView();
  } else if (s.IsLeaderboardViewOpen()) {
    s.CloseLeaderboardView();
  } else {
    s.UIMoiveOut();
  }
}

}  // namespace

void UIManager::AndroidBackButton() {
  if (!Input::GetKeyUp(KeyCode::Escape)) return;
  // A video on screen takes the key itself (it closes the video early); the screens behind it
  // wait.
  if (RewardedVideoService::Get().playing()) return;

  if (GalaxyInfoUI* info = Find<GalaxyInfoUI>(); Open(info)) {
    info->UIMoveOut();
    return;
  }
  if (TaskListManager* list = Find<TaskListManager>(); Open(list)) {
    list->UIMovieOut();
    return;
  }

  StatisticUIManager* statistics = Find<StatisticUIManager>();
  ShopUIManager* shop = Find<ShopUIManager>();
  CharacterUIManager* character = Find<CharacterUIManager>();
  SettingUIManager* settings = Find<SettingUIManager>();
  // Read before anything closes: the quit step below asks about the same moment.
  const bool screenOpen = Open(statistics) || Open(shop) || Open(character) || Open(settings);

  // Exactly one of these: the first screen open, else the level's pause and resume.
  if (Open(statistics)) {
    CloseStatistics(*statistics);
  } else if (Open(shop)) {
    shop->UIMoiveOut();
  } else if (Open(character)) {
    character->UIMoiveOut();
  } else if (Open(settings)) {
    settings->UIMoiveOut();
  } else if (Active(inGameUI.get())) {
    if (Utility::gameStage == GameStage::Play) {
      OnClickPauseButton();
    } else if (Utility::gameStage == GameStage::Pause) {
      if (GameStopUIManager* board = Find<GameStopUIManager>(); Open(board))
        board->OnClickPlayButton();
      if (Active(resumeAfterAdsButton.get())) OnClickResumeAfterAdsButton();
    }
  }

  if (IsAdsPopUpOpen()) OnClickAdsCancel();

  // Only the first main menu, whose play control is still offered, goes on to quit.
  MainMenuUIManager* menu = Find<MainMenuUIManager>();
  if (!menu || !menu->playButton || !Active(menu->playButton->gameObject())) return;
  if (menu->IsAdsPopUpOpen()) {
    menu->OnclickClose();
    return;
  }
  if (screenOpen) return;
  Log::Info("Quit!");
  Application::Get().Quit();
}

}  // namespace zv
