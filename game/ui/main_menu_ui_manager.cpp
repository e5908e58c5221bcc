#include "game/ui/main_menu_ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/services/clock.h"
#include "engine/services/url_opener.h"
#include "engine/storage/storage_service.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/daily_level.h"
#include "game/level/play_level_manager.h"
#include "game/tasks/task_manager.h"
#include "game/ui/character_ui_manager.h"
#include "game/ui/code_entry_ui_manager.h"
#include "game/ui/named_elements.h"
#include "game/ui/setting_ui_manager.h"
#include "game/ui/shop_ui_manager.h"
#include "game/ui/statistic_ui_manager.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {
ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}
}  // namespace

void MainMenuUIManager::Start() {
  RefreshDailyEntry();
  adsPopUpIsClick = StorageService::Get().prefs().HasKey(kAdsPopUpIsClickKey);
  const Ref<MainMenuUIManager> self(this);
  Tween::DelayedCall(kAdsPopUpCheckDelay, [self] {
    if (MainMenuUIManager* m = self.get()) m->CheckAndShowAdsPopUp();
  });
}

bool MainMenuUIManager::IsOpen() const {
  GameObject* panel = menu.get();
  return panel && IsPanelOpen(panel->transform());
}

bool MainMenuUIManager::IsAdsPopUpOpen() const {
  GameObject* popUp = adsPopUp.get();
  return popUp && IsPanelOpen(popUp->transform());
}

void MainMenuUIManager::UIMoiveIn() {
  RefreshDailyEntry();  // the app may have stayed open past midnight
  // Over the pause board a level is still in play: the daily and a code wait for its end.
  const bool betweenLevels = Utility::gameStage != GameStage::Pause;
  for (Button* b : {dailyButton.get(), codeButton.get()}) {
    if (b) b->interactable = betweenLevels;
  }
  // The play control is not offered again: it started this run of the app.
  if (ElementAnimation* anim = AnimationOf(menu.get())) anim->PlayForward();
  // The first menu holds every press until it is gone, also while it slides away. A later one
  // comes in over the board, whose controls must take the presses around the entries (the
  // board's own panel holds the rest, as it slides with the menu).
  const Button* play = playButton.get();
  if (GameObject* panel = menu.get(); panel && !(play && play->gameObject()->activeSelf())) {
    if (Image* surface = panel->GetComponent<Image>()) surface->raycastTarget = false;
  }
}

void MainMenuUIManager::UIMoiveOut() {
  if (ElementAnimation* anim = AnimationOf(menu.get())) anim->PlayBackwards();
  if (Button* play = playButton.get()) play->gameObject()->SetActive(false);
  // Later menus come in over the board's card, which the name would cover.
  if (Text* title = titleText.get()) title->gameObject()->SetActive(false);
  if (UIManager* ui = UIManager::instance()) ui->InGameUIIn();
}

void MainMenuUIManager::OnClickPlayButton() {
  UIMoiveOut();
  if (GameManager* game = GameManager::instance()) game->LevelStart(false);
  if (VisualEffectManager* effects = VisualEffectManager::instance())
    effects->ChangeGalaxyBGEffect();
  if (TaskManager* tasks = TaskManager::instance()) tasks->LoadActiveTaskList();
}

void MainMenuUIManager::OnClickSettingsButton() {
  if (SettingUIManager* settings = SettingUIManager::instance()) settings->UIMoiveIn();
}

void MainMenuUIManager::OnClickStatisticsButton() {
  if (StatisticUIManager* s = StatisticUIManager::instance()) s->UIMoiveIn();
}

void MainMenuUIManager::OnClickShopButton() {
  if (ShopUIManager* s = ShopUIManager::instance()) s->UIMoiveIn();
}

void MainMenuUIManager::OnClickCharacterButton() {
  if (CharacterUIManager* s = CharacterUIManager::instance()) s->UIMoiveIn();
}

void MainMenuUIManager::CheckAndShowAdsPopUp() {
  if (adsPopUpChecked_) return;  // once per launch
  adsPopUpChecked_ = true;
  const PlayLevelManager* level = PlayLevelManager::instance();
  const int currentLevel = level ? level->currentLevel : 0;
  // A pop-up with nothing to follow would only be in the way.
  if (!showAdsPopUpAtBegining || currentLevel < showAdsPopUpThreadhold || adsPopUpIsClick ||
      promoGameALink.empty())
    return;
  if (ElementAnimation* anim = AnimationOf(adsPopUp.get())) anim->PlayForward();
}

void MainMenuUIManager::OnclickPromoGameA() {
  UrlOpener::Get().Open(promoGameALink);
  OnclickClose();
  adsPopUpIsClick = true;
  StorageService::Get().prefs().SetInt(kAdsPopUpIsClickKey, 1);
}

void MainMenuUIManager::OnClickDailyButton() {
  const DailyLevel daily = DailyLevelOf(Clock::Get().Today());
  if (GameManager* game = GameManager::instance()) game->StartCodedLevel(daily.level, daily.day);
}

void MainMenuUIManager::OnClickCodeButton() {
  if (CodeEntryUIManager* entry = CodeEntryUIManager::instance()) entry->UIMoiveIn();
}

void MainMenuUIManager::RefreshDailyEntry() {
  if (Text* t = dailyDateText.get()) t->text = std::to_string(Clock::Get().TodayDate().day);
}

void MainMenuUIManager::OnclickClose() {
  if (ElementAnimation* anim = AnimationOf(adsPopUp.get())) anim->PlayBackwards();
}

void MainMenuUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(menu);
  out.Add("playButton", playButton);
  out.Add("titleText", titleText);
  out.Add("settingsButton", settingsButton);
  out.Add("statisticsButton", statisticsButton);
  out.Add("shopButton", shopButton);
  out.Add("characterButton", characterButton);
  out.Add("dailyButton", dailyButton);
  out.Add("dailyDateText", dailyDateText);
  out.Add("codeButton", codeButton);
  out.Add("adsPopUp", adsPopUp, true);
  out.Add("promoGameButton", promoGameButton);
  out.Add("adsPopUpCloseButton", adsPopUpCloseButton);
}

}  // namespace zv
