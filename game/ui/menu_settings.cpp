/*
 * Reads the settings record and tests the values that lead out of the game right after reading
 * them, so a bad one is reported under its own key. All optional links share one scheme and
 * character test, while the page identifier and the mail address share a letters-and-digits test
 * with different extra characters. SocialLink then puts the identifier into a link form.
 */
#include "game/ui/menu_settings.h"

#include <cctype>
#include <cstring>

#include "engine/data/scene_data.h"

namespace zv {
namespace {

constexpr const char* kPageIdMark = "{id}";

bool IsLink(const std::string& link) {
  for (const char* scheme : {"https://", "http://", "market://"}) {
    if (link.rfind(scheme, 0) == 0) return true;
  }
  return false;
}

// Empty (the control is hidden), or a link of an allowed scheme without spaces or controls.
bool IsLinkOrEmpty(const std::string& link) {
  if (link.empty()) return true;
  if (!IsLink(link)) return false;
  for (const char c : link) {
    // Where char is signed, bytes from 0x80 up are negative and would count as controls; after the
    // cast 0xC3 is 195 and passes.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool OnlyChars(const std::string& text, const char* extra) {
  for (const char c : text) {
    // isalnum is defined only for unsigned char values and EOF, so a negative char must not reach
    // it.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && !std::strchr(extra, c)) return false;
  }
  return true;
}

// name@domain, in the characters an address has: nothing that would start the subject.
bool IsMailAddress(const std::string& mail) {
  if (mail.empty()) return true;
  const std::size_t at = mail.find('@');
  // Both sides of a single '@' must be non-empty: "a@b" passes, while "@b", "a@" and "a@b@c" fail.
  // '?' is in neither set, so "a@b?c" fails too.
  return at != std::string::npos && at > 0 && at + 1 < mail.size() &&
         mail.find('@', at + 1) == std::string::npos && OnlyChars(mail.substr(0, at), "._%+-") &&
         OnlyChars(mail.substr(at + 1), ".-");
}

}  // namespace

std::string MenuSettings::SocialLink(const std::string& form) const {
  std::string link = form;
  // Only the first mark is replaced, and a form without one comes back unchanged. With the
  // identifier "abc", "x/{id}/y" becomes "x/abc/y".
  const std::size_t mark = link.find(kPageIdMark);
  if (mark != std::string::npos) link.replace(mark, std::strlen(kPageIdMark), socialPageId);
  return link;
}

void VisitSceneFields(SceneFields& f, PromoGame& g) {
  f("name", g.name, Items(0, 40));
  f("link", g.link, Items(0, 400));
  f.Check(IsLinkOrEmpty(g.link), "link", "must be empty or an http(s):// or market:// link");
}

void VisitSceneFields(SceneFields& f, MenuSettings& s) {
  constexpr const char* kLinkRule = "must be empty or an http(s):// or market:// link";
  f("storePage", s.storePage, Items(8, 400));
  f.Check(s.storePage.rfind("https://", 0) == 0, "storePage", "must be an https:// address");
  f("rateLink", s.rateLink, Items(0, 400));
  f.Check(IsLinkOrEmpty(s.rateLink), "rateLink", kLinkRule);
  f("promoGames", s.promoGames);
  f("socialPageId", s.socialPageId, Items(0, 100));
  f.Check(OnlyChars(s.socialPageId, "._-"), "socialPageId",
          "may hold only letters, digits, '.', '_' and '-'");
  f("socialAppLink", s.socialAppLink, Items(0, 400));
  f.Check(IsLinkOrEmpty(s.socialAppLink), "socialAppLink", kLinkRule);
  f("socialWebLink", s.socialWebLink, Items(0, 400));
  f.Check(IsLinkOrEmpty(s.socialWebLink), "socialWebLink", kLinkRule);
  f("microblogPage", s.microblogPage, Items(0, 400));
  f.Check(IsLinkOrEmpty(s.microblogPage), "microblogPage", kLinkRule);
  f("feedbackMail", s.feedbackMail, Items(0, 200));
  f.Check(IsMailAddress(s.feedbackMail), "feedbackMail",
          "must be empty or one name@domain address");
  f("showAdsPopUpAtBegining", s.showAdsPopUpAtBegining);
  f("showAdsPopUpThreadhold", s.showAdsPopUpThreadhold, In(0, 100000));
}

MenuSettings LoadMenuSettings(bool shipped) {
  return shipped ? ShippedSceneData<MenuSettings>(kMenuSettingsResource)
                 : LoadSceneData<MenuSettings>(kMenuSettingsResource);
}

}  // namespace zv
