// UIManager: the in-game HUD — level caption, the run's diamond and XP counters, fuel gauge,
// combo caption, the five travel marks, flying pickup icons, the tutorial hint with its touch
// area, the pause control, the revive offer and the resume button after a revive, the win
// flash. It holds no game state: it reads the player's record, the fuel timer and the level,
// and writes only the game stage, the time scale and, every frame, a clamp of the fuel timer
// at 0 (the only place that clamps it).
//
// Every element is a UI model object set by the scene (game/scene/game_scene.cpp) and may be
// empty; an operation then skips what it would have done with it.
//
// Beside the HUD it runs the start-up headphone hint, raises the fuel gauge on screens narrower
// than 9:19, keeps the notification dots of the collection entry and its tabs, and pauses a
// level in play when the window loses focus, and answers the back key.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class GameObject;
class Text;
class Image;
class Button;
class Toggle;

class UIManager : public Singleton<UIManager> {
  ZV_COMPONENT(UIManager)

 public:
  // Seconds (real time) before the revive offer slides in.
  static constexpr float kAdsPopUpDelay = 0.8f;
  // Seconds (real time) a completed group of five keeps all five marks lit.
  static constexpr float kTravelMarkGroupDelay = 1.5f;
  // Flying icons: a rise from the ship (canvas pixels, seconds), then the flight to the counter.
  static constexpr float kIconRise = 50.0f;
  static constexpr float kIconRiseSeconds = 0.5f;
  static constexpr float kIconFlySeconds = 0.4f;
  static constexpr float kInfoRise = 100.0f;
  static constexpr float kInfoFlySeconds = 0.2f;

  UIManager() = default;
  UIManager(const UIManager&) = default;

  // ---- scene elements ----
  Ref<Text> levelText;
  Ref<Image> winCoverEffect;  // carries an ElementAnimation
  Ref<Image> fuelFill;        // filled image
  Ref<Text> fuelFillText;
  Ref<GameObject> inGameUI;
  Ref<Text> currentCoinsText;  // parent carries the arrival pulse
  Ref<Text> XpTest;            // parent carries the arrival pulse
  Ref<GameObject> xpPlus1Template;
  Ref<GameObject> diamondPlus1Template;
  Ref<GameObject> infoImageTemplate;
  Ref<Text> comboText;  // carries an ElementAnimation
  Ref<Button> PauseButton;
  Ref<GameObject> playerUITransform;
  std::vector<Ref<Toggle>> travelMarkList;  // 5; child 1 of each is its passed marker
  Ref<Button> playTouchButton;              // the touch area: a press blasts the ship off
  Ref<GameObject> tutorialUI;
  Ref<GameObject> adsPopUpUI;  // carries a Move ElementAnimation (forward end = open)
  Ref<Button> playRewardVideoButton;
  Ref<Button> adsCancelButton;
  Ref<GameObject> resumeAfterAdsButton;
  // Notification dots: the main page's collection entry, the galaxy tab, the info-item tab.
  Ref<Image> notiDotMainPage;
  Ref<Image> notiDotGalaxy;
  Ref<Image> notiDotInfoItem;
  // Start-up headphone hint images, each with a Fade ElementAnimation.
  std::vector<Ref<GameObject>> headphoneImageList;
  // The info message board's picture, where a found item's picture flies (set by the collection
  // screen; while empty the picture rises and goes).
  Ref<Image> infoBoardImage;
  // Screen pixels the fuel gauge rises on screens narrower than 9:19 (scene data).
  float tallScreenGaugeRaise = 102.0f;

  void UpdateInGameUI();
  void SetTravelMarks();
  void ShowComboText(int count);
  void HideComboText();
  void GenerateXpPlus();
  void GenerateDiamondPlus();
  void GenerateInfoImage();
  void ShowTutorialAndEnableTouchButton();
  void HideTutorialAndDisableTouchButton();
  void OnClickPauseButton();
  void ShowAdsPopUP();
  void OnClickAdsPlay();
  void OnClickAdsCancel();
  void HideAdsPopUP();
  void ShowResumeAfterAdsButtonAndPause();
  void OnClickResumeAfterAdsButton();
  void WinCoverEffectFadeInOut();
  void InGameUIIn();
  void InGameUIOut();
  // The galaxy dot shows while an unlocked galaxy is unread, the info-item dot the same for
  // info items, the main-page dot while either shows (so it is refreshed last).
  void RefleshNotiDotGalaxy();
  void RefleshNotiDotInfoItem();
  void RefleshNotiDotMainPage();
  void RefleshNotiDots();
  // The back key, run once a frame after the fuel gauge (back_button.cpp).
  void AndroidBackButton();
  void FadeOutHeadPhoneImageList();
  void HideHeadphoneImage();

  // The headphone hint, the tall-screen gauge raise and the dots' first state.
  void Start() override;
  void Update() override;
  // Losing the window's focus in the middle of a level pauses it behind the pause board, as the
  // pause control does; regaining it does nothing (the player resumes from the board).
  void OnApplicationFocus(bool hasFocus) override;

  // Every UI field above by its name (named_elements.h).
  void NamedElements(NamedElementList& out) const;

  // The revive offer counts as open when it stands at its local origin.
  bool IsAdsPopUpOpen() const;
  // Whether the fuel gauge was raised at start (a screen narrower than 9:19).
  bool gaugeRaised() const { return gaugeRaised_; }

  // Flying icons asked for since creation (tests; the icons fly once the HUD is drawn).
  std::int32_t xpPlusCount() const { return xpPlus_; }
  std::int32_t diamondPlusCount() const { return diamondPlus_; }
  std::int32_t infoImageCount() const { return infoImage_; }

 private:
  // The icon made, or nullptr when something it needs is missing.
  GameObject* FlyIcon(const Ref<GameObject>& iconTemplate, GameObject* destination, float rise,
                      Ease riseEase, float flySeconds, bool pulseDestination);

  std::int32_t xpPlus_ = 0;
  std::int32_t diamondPlus_ = 0;
  std::int32_t infoImage_ = 0;
  bool gaugeRaised_ = false;
};

}  // namespace zv
