// The main menu: the game's name over the level waiting behind it, the play control, a row of
// round entries to the settings, statistics, shop and character screens, the daily level and the
// level-code entry along the bottom, and
// the cross-promotion pop-up over it all. Laid out from assets/data/menus.json; the pop-up's
// switches and its game's link come from assets/data/settings.json.
//
// The menu is drawn over the end-of-run board, which brings it back after the first level:
// from then on its panel takes no presses itself, so the board's controls under it stay
// pressable, and its entries sit in the strip below the board's card. The name is shown only with
// the play control, on the first menu; over the board it would cover the card.
#include "engine/data/scene_data.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/menu_settings.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/menus_layout.h"
#include "game/ui/screen_builders.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_kit_data.h"

namespace zv::screen_ui {

using namespace ui_builder;

namespace {

std::string Term(const char* key) {
  return Localization::Translate(key);
}

template <class F>
void OnClick(Button* button, F&& call) {
  button->onClick.AddListener([call] {
    if (MainMenuUIManager* m = MainMenuUIManager::instance()) call(*m);
  });
}

// The pop-up: a veil that holds every press while it is up, and a card offering the first
// promoted game.
void BuildAdsPopUp(Transform* canvas, MainMenuUIManager& menu, const MenusLayout::PopUp& l,
                   const MenuSettings& settings, const UIKitData& kit) {
  UIRect* popUp = AddPanel("MenuAdsPopUp", canvas, l.veil, l.rest, kit);
  Transform* p = &popUp->transform();
  kit_widgets::Panel(kit, Placed("Card", p, l.card))->raycastTarget = false;
  Image* disc = AddImage(Placed("Badge", p, l.badge), glm::vec4(1.0f));
  disc->raycastTarget = false;
  ui_kit::ApplyCounter(
      *disc, *kit_widgets::Icon(&disc->transform(), "ship", l.badge.size.y * 0.62f, {0.0f, 0.0f}),
      kit);
  kit_widgets::Caption(kit, p, "Title", Term("Promo_Title"), l.titleSize, l.title.size, l.title.at);
  Text* text =
      kit_widgets::Caption(kit, p, "Text", Term("Promo_Text") + "\n" + settings.promoGames[0].name,
                           l.textSize, l.text.size, l.text.at);
  text->color = kit.textDim;
  Button* follow = kit_widgets::KitButton(kit, kit.primaryButton, "FollowButton", p, l.follow.size,
                                          l.follow.at, Term("Promo_Get"), "play");
  OnClick(follow, [](MainMenuUIManager& m) { m.OnclickPromoGameA(); });
  Button* close = kit_widgets::KitButton(kit, kit.iconButton, "CloseButton", p, l.close.size,
                                         l.close.at, std::string(), "close");
  OnClick(close, [](MainMenuUIManager& m) { m.OnclickClose(); });
  menu.adsPopUp = popUp->gameObject();
  menu.promoGameButton = follow;
  follow->defaultFocus = true;
  menu.adsPopUpCloseButton = close;
}

}  // namespace

void BuildMainMenu(Transform* canvas, MainMenuUIManager& menu, GameUI& out) {
  const UIKitData kit = LoadUIKitData();
  const MenusLayout layout = LoadSceneData<MenusLayout>(kMenusLayoutResource);
  const MenuSettings settings = LoadMenuSettings();
  const MenusLayout::Main& l = layout.main;
  // The menu lies over the level that waits to start: a clear panel, so the sky and the first
  // planets show through, that takes every press meant for it (UIMoiveOut lets presses through
  // it from then on, for the board under the later menus).
  UIRect* panel = AddPanel(ui_names::kMainMenu, canvas, glm::vec4(0.0f), kAboveScreen, kit);
  Transform* p = &panel->transform();
  Button* play = kit_widgets::KitButton(kit, kit.primaryButton, "PlayButton", p, l.play.size,
                                        l.play.at, Term("Play"), "play");
  play->defaultFocus = true;  // the keys' focus starts on play
  OnClick(play, [](MainMenuUIManager& m) { m.OnClickPlayButton(); });
  Text* title =
      kit_widgets::Caption(kit, p, "Title", "ZORVANE", l.titleSize, l.title.size, l.title.at);
  title->raycastTarget = false;

  struct Entry {
    const char* name;
    const char* icon;
    const char* term;
    Ref<Button> MainMenuUIManager::*field;
    void (MainMenuUIManager::*click)();
  };
  const Entry entries[] = {
      {"SettingsButton", "settings", "Menu_Settings", &MainMenuUIManager::settingsButton,
       &MainMenuUIManager::OnClickSettingsButton},
      {"StatisticsButton", "statistics", "Menu_Stats", &MainMenuUIManager::statisticsButton,
       &MainMenuUIManager::OnClickStatisticsButton},
      {"ShopButton", "shop", "Menu_Shop", &MainMenuUIManager::shopButton,
       &MainMenuUIManager::OnClickShopButton},
      {"CharacterButton", "ship", "Menu_Hangar", &MainMenuUIManager::characterButton,
       &MainMenuUIManager::OnClickCharacterButton},
      // The two ways beside the main progression come last, so the keys' order through the
      // screens stays as it was.
      {"DailyButton", "calendar", "Menu_Daily", &MainMenuUIManager::dailyButton,
       &MainMenuUIManager::OnClickDailyButton},
      {"CodeButton", "code", "Menu_Code", &MainMenuUIManager::codeButton,
       &MainMenuUIManager::OnClickCodeButton},
  };
  const int count = static_cast<int>(std::size(entries));
  for (int i = 0; i < count; ++i) {
    const Entry& e = entries[i];
    Button* b = menu_widgets::RoundEntry(kit, e.name, p, e.icon, Term(e.term),
                                         menu_widgets::EntryAt(l.entries, i, count), l.entries);
    const auto click = e.click;
    OnClick(b, [click](MainMenuUIManager& m) { (m.*click)(); });
    menu.*(e.field) = b;
  }
  // Today's day of the month on the daily entry's calendar page, under its header band.
  if (Button* daily = menu.dailyButton.get()) {
    const float d = l.entries.diameter;
    Text* day = kit_widgets::Caption(kit, &daily->transform(), "DayText", std::string(),
                                     l.dailyDaySize, {d * 0.5f, d * 0.3f}, {0.0f, -d * 0.07f});
    day->color = l.dailyDayColor;
    day->raycastTarget = false;
    menu.dailyDateText = day;
  }
  menu.menu = panel->gameObject();
  menu.playButton = play;
  menu.titleText = title;
  menu.showAdsPopUpAtBegining = settings.showAdsPopUpAtBegining;
  menu.showAdsPopUpThreadhold = settings.showAdsPopUpThreadhold;
  menu.promoGameALink = settings.promoGames[0].link;
  out.mainMenu = panel->gameObject();
  BuildAdsPopUp(canvas, menu, layout.popUp, settings, kit);
}

}  // namespace zv::screen_ui
