// SettingUIManager: the settings screen — the sound, music, vibration and best-run ghost
// switches, the accessibility switches (colour-blind mode, reduced motion, large text, one-switch
// scan), the three promoted games, the social page, the microblog page, a feedback mail and the
// rating link, on pages the tabs under the title switch between.
//
// Switches: at first start SetTheToggles sets each switch from the stored settings
// (GameDataManager.settingData). The scene builds them on, so a stored "off" changes the switch
// and its value-changed event applies it: this is the one point at which the stored settings
// reach the audio channels and the haptics at launch. The accessibility switches start off, so
// a stored "on" reaches the text size and the level's looks the same way (reduced motion and the
// scan are read where they act, game/services/access_modes.h). Each handler applies its switch at
// once and records it in the settings record, which is saved only when the screen closes
// (UIMoiveOut, also the back key's way out).
//
// Links come from settings.json (menu_settings.h) and are opened through UrlOpener, which
// refuses any scheme but http(s), mailto and market. A link left empty hides its control.
//
// The panel rests off screen and slides to its local origin (open) with its Move
// ElementAnimation. Elements may be empty; an operation then skips what it would do with one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/services/device_info.h"
#include "game/core/singleton.h"

namespace zv {

class NamedElementList;
class GameObject;
class Button;
class Toggle;
struct MenuSettings;

class SettingUIManager : public Singleton<SettingUIManager> {
  ZV_COMPONENT(SettingUIManager)

 public:
  // Seconds (real time) within which opening the social app counts as not having taken the
  // player away: the page's web address is opened too.
  static constexpr double kFaceBookAppSeconds = 1.0;
  static constexpr const char* kMailSubject = "FEEDBACK/SUGGESTION - Zorvane";

  SettingUIManager() = default;
  SettingUIManager(const SettingUIManager&) = default;

  // ---- scene elements ----
  Ref<GameObject> panel;  // carries a Move ElementAnimation (forward = in)
  Ref<Toggle> soundToggle;
  Ref<Toggle> musicToggle;
  Ref<Toggle> viberationToggle;
  Ref<Toggle> colorBlindToggle;
  Ref<Toggle> reducedMotionToggle;
  Ref<Toggle> largeTextToggle;
  Ref<Toggle> scanModeToggle;
  // The screen's pages and the tab of each (one tab on at a time; page 0 shows first).
  std::vector<Ref<GameObject>> pages;
  std::vector<Ref<Toggle>> pageTabs;
  Ref<Toggle> ghostToggle;  // the best run's ghost beside the ship
  Ref<Button> promoGameAButton;
  Ref<Button> promoGameBButton;
  Ref<Button> promoGameCButton;
  Ref<Button> faceBookButton;
  Ref<Button> weiboButton;
  Ref<Button> emailButton;
  Ref<Button> rateButton;
  Ref<Button> closeButton;

  // ---- scene settings (settings.json), whole links ----
  std::array<std::string, 3> promoGameLinks;
  std::string faceBookAppLink;  // the page in the social network's app
  std::string faceBookWebLink;  // the page's web address
  std::string weiboLink;
  std::string feedbackMail;  // the address alone
  std::string rateLink;
  // ---- scene data (access.json) ----
  float largeTextScale = 1.25f;  // the canvases' text size while large text is on
  // Takes the links of `settings` and hides the control of every empty one.
  void SetLinks(const MenuSettings& settings);

  void Start() override;

  void SetTheToggles();
  void OnClickSoundToggle(bool on);
  void OnClickMusicToggle(bool on);
  void OnClickViberationToggle(bool on);
  void OnClickColorBlindToggle(bool on);
  void OnClickReducedMotionToggle(bool on);
  void OnClickLargeTextToggle(bool on);
  void OnClickScanModeToggle(bool on);
  // Shows page `page` alone (a tab's handler); outside the pages, nothing changes.
  void ShowPage(int page);
  void OnClickGhostToggle(bool on);

  void UIMoiveIn();
  void UIMoiveOut();
  bool IsOpen() const;

  void OnclickPromoGameA();
  void OnclickPromoGameB();
  void OnclickPromoGameC();
  void LinkToFaceBook();
  void LinkToWeibo();
  void EmailUs();
  void RateTheGame();

  // Form-style URL escaping of UTF-8 text (letters, digits and "*-._" stay, a space becomes
  // "+", every other byte "%XX"), then every "+" written as "%20": a "+" of the text itself was
  // escaped first and stays "%2B".
  static std::string MyEscapeURL(const std::string& url);
  // The feedback mail's link for `address` on the device `device`.
  static std::string FeedbackMailLink(const std::string& address, const DeviceNames& device);

  // Every UI field above by its name (named_elements.h); the panel is the own panel.
  void NamedElements(NamedElementList& out) const;
};

}  // namespace zv
