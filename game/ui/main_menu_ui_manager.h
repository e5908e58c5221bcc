// MainMenuUIManager: the first screen after launch, with the play control, the entries to the
// settings, statistics, shop and character screens, and the cross-promotion pop-up.
//
// Two more entries lead beside the main progression: the daily level (its calendar shows
// today's day of the month, from the Clock service) and the level-code entry; over the pause
// board they take no presses (a level is still in play).
//
// The play control starts the first level of this run of the app and draws the run's tasks; it
// is not offered again (the end-of-run board brings the menu's panel back, but not its play
// control). The four entries stay on every main menu, also the ones the board brings in with
// it, and also while the pause board is up.
//
// The pop-up shows at most once per launch, 0.5 s (real time) after the menu first starts,
// when showAdsPopUpAtBegining is set, the level is at least showAdsPopUpThreadhold and the
// player has never followed it; following it writes the stored preference "AdsPopUpIsClick" = 1
// (only its presence is read), so it never shows again. It needs the first promoted game's
// link (settings.json): without one it never shows.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class GameObject;
class Button;
class Text;

class MainMenuUIManager : public Singleton<MainMenuUIManager> {
  ZV_COMPONENT(MainMenuUIManager)

 public:
  static constexpr const char* kAdsPopUpIsClickKey = "AdsPopUpIsClick";
  // Seconds (real time) after the first start before the pop-up may show.
  static constexpr float kAdsPopUpCheckDelay = 0.5f;

  MainMenuUIManager() = default;
  MainMenuUIManager(const MainMenuUIManager&) = default;

  // ---- scene elements ----
  Ref<GameObject> menu;  // the panel; carries a Move ElementAnimation (forward = in)
  Ref<Button> playButton;
  Ref<Text> titleText;  // the game's name: shown with the play control only
  Ref<Button> settingsButton;
  Ref<Button> statisticsButton;
  Ref<Button> shopButton;
  Ref<Button> characterButton;  // carries the collection's notification dot
  Ref<Button> dailyButton;      // today's daily level (daily_level.h)
  Ref<Text> dailyDateText;      // the day of the month on the daily entry's calendar
  Ref<Button> codeButton;       // opens the level-code entry
  Ref<GameObject> adsPopUp;     // the cross-promotion pop-up; a Move ElementAnimation
  Ref<Button> promoGameButton;  // the pop-up's promotion control
  Ref<Button> adsPopUpCloseButton;

  // ---- scene settings (settings.json) ----
  bool showAdsPopUpAtBegining = false;
  int showAdsPopUpThreadhold = 1;
  std::string promoGameALink;  // the first promoted game's store link

  // The player has followed the pop-up (read from the stored preferences at first start).
  bool adsPopUpIsClick = false;

  void Start() override;

  void UIMoiveIn();
  void UIMoiveOut();
  void OnClickPlayButton();
  void OnClickSettingsButton();
  void OnClickStatisticsButton();
  void OnClickShopButton();
  void OnClickCharacterButton();
  // Plays today's daily level (GameManager::StartCodedLevel).
  void OnClickDailyButton();
  void OnClickCodeButton();
  // Shows today's date on the daily entry (at the first start and every move-in).
  void RefreshDailyEntry();

  void CheckAndShowAdsPopUp();
  void OnclickPromoGameA();
  void OnclickClose();

  bool IsOpen() const;
  bool IsAdsPopUpOpen() const;
  // Whether CheckAndShowAdsPopUp has run in this launch (it runs once).
  bool adsPopUpChecked() const { return adsPopUpChecked_; }

  // Every UI field above by its name (named_elements.h); the menu is the own panel.
  void NamedElements(NamedElementList& out) const;

 private:
  bool adsPopUpChecked_ = false;
};

}  // namespace zv
