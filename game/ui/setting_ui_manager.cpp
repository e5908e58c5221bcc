/*
 * Applies the player's settings and opens the links of the settings screen. A switch's event runs
 * its handler, which applies the effect, if it has one, and writes the value to GameDataManager's
 * settingData; at Start the stored values go through the same switches, so loading and pressing
 * share one path. The handlers change the data in memory only, and UIMoiveOut asks for it to be
 * saved. SetLinks supplies the link strings that the link handlers open, and an empty string means
 * there is no such link.
 */
#include "game/ui/setting_ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/services/haptics.h"
#include "engine/services/url_opener.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/data/game_data_manager.h"
#include "game/level/color_blind_look.h"
#include "game/services/access_modes.h"
#include "game/services/audio_channels.h"
#include "game/ui/menu_settings.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/named_elements.h"

namespace zv {
namespace {

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

// Points into the data manager, or is null without one. The handlers then still apply their effect
// and only skip the storing.
SettingData* Settings() {
  GameDataManager* data = GameDataManager::instance();
  return data ? &data->settingData : nullptr;
}

void Open(const std::string& link) {
  if (!link.empty()) UrlOpener::Get().Open(link);
}

// Shows a link's control, with its caption, only while it has a link to open.
void ShowFor(const Ref<Button>& control, const std::string& link) {
  if (Button* b = control.get()) menu_widgets::EntryOf(*b)->SetActive(!link.empty());
}

void SetFromStore(const Ref<Toggle>& toggle, bool on) {
  // A change raises the switch's value-changed event, which applies the setting.
  if (Toggle* t = toggle.get()) t->SetIsOn(on);
}

}  // namespace

// Needs the button fields to be set already, as ShowFor passes over an empty reference and would
// leave that control's visibility unchanged.
void SettingUIManager::SetLinks(const MenuSettings& settings) {
  // Counts by the manager's own array, so the settings must hold at least as many promo games.
  for (std::size_t i = 0; i < promoGameLinks.size(); ++i)
    promoGameLinks[i] = settings.promoGames[i].link;
  // An unset link is kept empty instead of being passed through SocialLink, because emptiness is
  // what later hides the button or skips the opening.
  faceBookAppLink =
      settings.socialAppLink.empty() ? std::string() : settings.SocialLink(settings.socialAppLink);
  faceBookWebLink =
      settings.socialWebLink.empty() ? std::string() : settings.SocialLink(settings.socialWebLink);
  weiboLink = settings.microblogPage;
  feedbackMail = settings.feedbackMail;
  rateLink = settings.rateLink;
  ShowFor(promoGameAButton, promoGameLinks[0]);
  ShowFor(promoGameBButton, promoGameLinks[1]);
  ShowFor(promoGameCButton, promoGameLinks[2]);
  // Joined only as a test: the result is empty just when both links are, so either one alone keeps
  // the button on show.
  ShowFor(faceBookButton, faceBookAppLink + faceBookWebLink);
  ShowFor(weiboButton, weiboLink);
  ShowFor(emailButton, feedbackMail);
  ShowFor(rateButton, rateLink);
}

void SettingUIManager::Start() {
  SetTheToggles();
}

void SettingUIManager::SetTheToggles() {
  const SettingData* s = Settings();
  if (!s) return;
  // Copied first: each event writes its own field back while the next switch is still to set.
  const SettingData stored = *s;
  SetFromStore(soundToggle, stored.soundOn);
  SetFromStore(musicToggle, stored.musicOn);
  SetFromStore(viberationToggle, stored.viberationOn);
  SetFromStore(colorBlindToggle, stored.colorBlindOn);
  SetFromStore(reducedMotionToggle, stored.reducedMotionOn);
  SetFromStore(largeTextToggle, stored.largeTextOn);
  SetFromStore(scanModeToggle, stored.scanModeOn);
  SetFromStore(ghostToggle, stored.ghostOn);
}

void SettingUIManager::OnClickSoundToggle(bool on) {
  SetSfxChannelOn(on);
  if (SettingData* s = Settings()) s->soundOn = on;
}

void SettingUIManager::OnClickMusicToggle(bool on) {
  SetMusicChannelOn(on);
  if (SettingData* s = Settings()) s->musicOn = on;
}

void SettingUIManager::OnClickViberationToggle(bool on) {
  Haptics::Get().SetEnabled(on);
  if (SettingData* s = Settings()) s->viberationOn = on;
}

void SettingUIManager::OnClickColorBlindToggle(bool on) {
  if (ColorBlindLook* look = ColorBlindLook::instance()) look->SetOn(on);
  if (SettingData* s = Settings()) s->colorBlindOn = on;
}

// Only records the choice; no effect is applied from here.
void SettingUIManager::OnClickReducedMotionToggle(bool on) {
  if (SettingData* s = Settings()) s->reducedMotionOn = on;
}

void SettingUIManager::OnClickLargeTextToggle(bool on) {
  if (Scene* scene = gameObject()->scene()) {
    // Switching off passes a plain 1.0, so the normal size does not depend on the value of
    // largeTextScale.
    access_modes::SetTextScale(*scene, on ? largeTextScale : 1.0f);
  }
  if (SettingData* s = Settings()) s->largeTextOn = on;
}

void SettingUIManager::OnClickScanModeToggle(bool on) {
  if (SettingData* s = Settings()) s->scanModeOn = on;
}

// Shows one page and hides the others; a number outside the list changes nothing. It serves both
// the tabs' listeners and direct calls, so it also brings the tab in line with the page.
void SettingUIManager::ShowPage(int page) {
  if (page < 0 || page >= static_cast<int>(pages.size())) return;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (GameObject* p = pages[i].get()) p->SetActive(static_cast<int>(i) == page);
  }
  if (page < static_cast<int>(pageTabs.size())) {
    // After a direct call, turning the tab on makes its listener call this method again for the
    // same page; the isOn test ends that round. When a press started it, the tab is on already.
    if (Toggle* t = pageTabs[page].get(); t && !t->isOn()) t->SetIsOn(true);
  }
}

void SettingUIManager::OnClickGhostToggle(bool on) {
  if (SettingData* s = Settings()) s->ghostOn = on;
}

void SettingUIManager::UIMoiveIn() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayForward();
}

void SettingUIManager::UIMoiveOut() {
  if (ElementAnimation* anim = AnimationOf(panel.get())) anim->PlayBackwards();
  // Saving does not wait for the slide to end, and happens even when the panel has no animation.
  if (GameDataManager* data = GameDataManager::instance()) data->SaveSettingData();
}

bool SettingUIManager::IsOpen() const {
  GameObject* p = panel.get();
  return p && IsPanelOpen(p->transform());
}

void SettingUIManager::OnclickPromoGameA() {
  Open(promoGameLinks[0]);
}
void SettingUIManager::OnclickPromoGameB() {
  Open(promoGameLinks[1]);
}
void SettingUIManager::OnclickPromoGameC() {
  Open(promoGameLinks[2]);
}

void SettingUIManager::LinkToFaceBook() {
  UrlOpener& urls = UrlOpener::Get();
  // Noted before the app link is opened, since the call may be held while the player is away and
  // that time must count. With a limit of one second, leaving at 10.0 and being back at 10.4 opens
  // the web page, while being back at 15.0 does not.
  const double noted = urls.secondsNow();
  const bool inApp = !faceBookAppLink.empty() && urls.Open(faceBookAppLink);
  // An app that opened takes the player away and holds this call; back within the second it
  // did not (it is not installed), so the page opens on the web too. A refused or missing app
  // link goes to the web at once.
  if (!inApp || urls.secondsNow() - noted <= kFaceBookAppSeconds) Open(faceBookWebLink);
}

void SettingUIManager::LinkToWeibo() {
  Open(weiboLink);
}

void SettingUIManager::RateTheGame() {
  Open(rateLink);
}

void SettingUIManager::EmailUs() {
  // Checked here because the finished link would start with "mailto:" even without an address, so
  // the empty test in Open would let it through.
  if (feedbackMail.empty()) return;
  UrlOpener::Get().Open(FeedbackMailLink(feedbackMail, DeviceInfo::Get().names()));
}

// Builds a mail link with the subject and a body that carries the device's model and system. Those
// two parts are escaped, while the address goes in as it stands.
std::string SettingUIManager::FeedbackMailLink(const std::string& address,
                                               const DeviceNames& device) {
  const std::string body =
      "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify "
      "This\n\nModel: " +
      device.model + "\n\nOS: " + device.os + "\n\n________";
  return "mailto:" + address + "?subject=" + MyEscapeURL(kMailSubject) +
         "&body=" + MyEscapeURL(body);
}

// Escapes text for a link in two passes: first the form style, with spaces as "+", then each "+"
// becomes "%20". A plus sign in the input is already "%2B" after the first pass, so the second
// meets only spaces: "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc".
std::string SettingUIManager::MyEscapeURL(const std::string& url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string form;
  // Room for the worst case, in which every byte turns into three characters.
  form.reserve(url.size() * 3);
  for (const char c : url) {
    // Where char is signed, a byte above 127 would be negative and the shift below would give an
    // index outside kHex.
    const auto u = static_cast<unsigned char>(c);
    // ASCII letters and digits only: the bytes of other UTF-8 letters are escaped.
    const bool alnum = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    if (alnum || c == '*' || c == '-' || c == '.' || c == '_') {
      form += c;
    } else if (c == ' ') {
      form += '+';
    } else {
      form += '%';
      // High four bits first, then the low four: a line feed, 0x0A, gives "%0A".
      form += kHex[u >> 4];
      form += kHex[u & 0x0F];
    }
  }
  // Mail programs read "+" as a plus sign, not a space.
  std::string out;
  out.reserve(form.size());
  for (const char c : form) {
    if (c == '+') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

// Also called on a default manager to learn the field names, so it must work with all references
// empty. The order matters too: when several fields hold the same object, ScreenElementName
// prefers the earlier one among equals. A new control needs its line here to be listed.
void SettingUIManager::NamedElements(NamedElementList& out) const {
  out.AddOwnPanel(panel);
  out.Add("soundToggle", soundToggle);
  out.Add("musicToggle", musicToggle);
  out.Add("viberationToggle", viberationToggle);
  out.Add("colorBlindToggle", colorBlindToggle);
  out.Add("reducedMotionToggle", reducedMotionToggle);
  out.Add("largeTextToggle", largeTextToggle);
  out.Add("scanModeToggle", scanModeToggle);
  out.AddList("pageTabs", pageTabs);
  out.Add("ghostToggle", ghostToggle);
  out.Add("promoGameAButton", promoGameAButton);
  out.Add("promoGameBButton", promoGameBButton);
  out.Add("promoGameCButton", promoGameCButton);
  out.Add("faceBookButton", faceBookButton);
  out.Add("weiboButton", weiboButton);
  out.Add("emailButton", emailButton);
  out.Add("rateButton", rateButton);
  out.Add("closeButton", closeButton);
}

}  // namespace zv
