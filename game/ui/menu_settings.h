// MenuSettings: every configuration value of the game that points outside it, and the
// cross-promotion pop-up's switches, read from assets/data/settings.json (resource
// "data/settings", the only copy of the shipped values).
//
// Links are whole addresses of the schemes http, https or market (the opener refuses every
// other, engine/services/url_opener.h); the file is rejected whole, with its line, when one is
// not. An empty link hides the control that would open it. The social page's app and web forms
// carry "{id}" where the page identifier goes; the identifier and the feedback address are
// checked to hold only the characters such a value has, so neither can add to the link.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/scene_fields.h"

namespace zv {

inline constexpr std::string_view kMenuSettingsResource = "data/settings";

struct PromoGame {
  std::string name;  // shown under its control as it stands (a title, not translated)
  std::string link;  // its store page
};

struct MenuSettings {
  std::string storePage;                // this game's web page in the store; ends the share message
  std::string rateLink;                 // this game's store link (RateTheGame)
  std::array<PromoGame, 3> promoGames;  // A, B, C; A is also the pop-up's game
  std::string socialPageId;             // the social network page's identifier
  std::string socialAppLink;            // its link in the network's app, "{id}" for the page
  std::string socialWebLink;            // its web address, "{id}" for the page
  std::string microblogPage;            // the microblog page's address
  std::string feedbackMail;             // the feedback address (without "mailto:")
  bool showAdsPopUpAtBegining = false;  // the cross-promotion pop-up may show at launch
  std::int32_t showAdsPopUpThreadhold = 1;  // lowest level at which it may show

  // A social form with the page identifier in place of "{id}" (empty form: empty).
  std::string SocialLink(const std::string& form) const;
};

void VisitSceneFields(SceneFields& f, PromoGame& g);
void VisitSceneFields(SceneFields& f, MenuSettings& s);

// The settings the scene uses: the file's, or the shipped ones when `shipped`.
MenuSettings LoadMenuSettings(bool shipped = false);

}  // namespace zv
