#include "game/ui/setting_ui.h"

#include <string>

#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/game_ui.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/setting_ui_manager.h"
#include "game/ui/ui_builder.h"

namespace zv {
namespace {

using namespace ui_builder;

std::string Term(const char* key) {
  return Localization::Translate(key);
}

template <class F>
void OnClick(Button* button, F&& call) {
  button->onClick.AddListener([call] {
    if (SettingUIManager* s = SettingUIManager::instance()) call(*s);
  });
}

// One switch row: a strip with the setting's icon and caption at the left, its switch at the
// right. The switch's value-changed event is the setting's handler.
Toggle* SwitchRow(const char* name, Transform* panel, float y, const char* icon, const char* term,
                  void (SettingUIManager::*handler)(bool), const MenusLayout::Settings& l,
                  const UIKitData& kit) {
  UIRect* row = Element(name, panel, l.rowSize, {0.0f, y});
  Image* strip = AddImage(row, l.rowColor);
  strip->raycastTarget = false;
  strip->look.cornerRadius = l.rowSize.y * 0.5f;
  Transform* r = &row->transform();
  Image* picture = kit_widgets::Icon(r, icon, l.rowIcon.size.y, {l.rowIcon.at.x, 0.0f});
  picture->color = kit.textDim;
  kit_widgets::Caption(kit, r, "Caption", Term(term), l.rowCaptionSize, l.rowCaption.size,
                       {l.rowCaption.at.x, 0.0f}, TextAlignment::MiddleLeft)
      ->raycastTarget = false;
  Toggle* toggle =
      kit_widgets::Switch(kit, "Toggle", r, l.rowSwitch.size, {l.rowSwitch.at.x, 0.0f}, true);
  toggle->onValueChanged.AddListener([handler](bool on) {
    if (SettingUIManager* s = SettingUIManager::instance()) (s->*handler)(on);
  });
  return toggle;
}

}  // namespace

GameObject* BuildSettingUI(const GameUI& ui, SettingUIManager& setting,
                           const MenusLayout::Settings& l, const MenuSettings& settings,
                           const UIKitData& kit) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  if (!canvas) return nullptr;
  UIRect* panel = AddPanel(ui_names::kSettingPanel, canvas, l.veil, l.rest, kit);
  Transform* p = &panel->transform();
  kit_widgets::Panel(kit, Placed("Card", p, l.card))->raycastTarget = false;
  kit_widgets::Caption(kit, p, "Title", Term("Settings"), l.titleSize, l.title.size, l.title.at)
      ->raycastTarget = false;
  Button* close = kit_widgets::KitButton(kit, kit.iconButton, "CloseButton", p, l.close.size,
                                         l.close.at, std::string(), "close");
  OnClick(close, [](SettingUIManager& s) { s.UIMoiveOut(); });

  setting.soundToggle = SwitchRow("SoundRow", p, l.switchTop, "sound", "Sound",
                                  &SettingUIManager::OnClickSoundToggle, l, kit);
  setting.musicToggle = SwitchRow("MusicRow", p, l.switchTop - l.switchSpacing, "music", "Music",
                                  &SettingUIManager::OnClickMusicToggle, l, kit);
  setting.viberationToggle =
      SwitchRow("VibrationRow", p, l.switchTop - 2.0f * l.switchSpacing, "vibration", "Vibration",
                &SettingUIManager::OnClickViberationToggle, l, kit);
  setting.ghostToggle = SwitchRow("GhostRow", p, l.switchTop - 3.0f * l.switchSpacing, "ship",
                                  "Settings_Ghost", &SettingUIManager::OnClickGhostToggle, l, kit);

  Text* games = kit_widgets::Caption(kit, p, "GamesCaption", Term("Settings_MoreGames"),
                                     l.sectionSize, l.gamesCaption.size, l.gamesCaption.at);
  games->color = kit.textDim;
  struct Link {
    const char* name;
    const char* icon;
    std::string caption;
    Ref<Button> SettingUIManager::*field;
    void (SettingUIManager::*click)();
  };
  const Link promos[] = {
      {"PromoGameAButton", "games", settings.promoGames[0].name,
       &SettingUIManager::promoGameAButton, &SettingUIManager::OnclickPromoGameA},
      {"PromoGameBButton", "games", settings.promoGames[1].name,
       &SettingUIManager::promoGameBButton, &SettingUIManager::OnclickPromoGameB},
      {"PromoGameCButton", "games", settings.promoGames[2].name,
       &SettingUIManager::promoGameCButton, &SettingUIManager::OnclickPromoGameC},
  };
  Text* follow = kit_widgets::Caption(kit, p, "LinksCaption", Term("Settings_FollowUs"),
                                      l.sectionSize, l.linksCaption.size, l.linksCaption.at);
  follow->color = kit.textDim;
  const Link links[] = {
      {"FaceBookButton", "social", Term("Settings_Community"), &SettingUIManager::faceBookButton,
       &SettingUIManager::LinkToFaceBook},
      {"WeiboButton", "news", Term("Settings_News"), &SettingUIManager::weiboButton,
       &SettingUIManager::LinkToWeibo},
      {"EmailButton", "mail", Term("Settings_Mail"), &SettingUIManager::emailButton,
       &SettingUIManager::EmailUs},
      {"RateButton", "star", Term("Settings_Rate"), &SettingUIManager::rateButton,
       &SettingUIManager::RateTheGame},
  };
  const auto buildRow = [&](const Link* row, int count, const MenuEntryRow& place) {
    for (int i = 0; i < count; ++i) {
      const Link& e = row[i];
      Button* b = menu_widgets::RoundEntry(kit, e.name, p, e.icon, e.caption,
                                           menu_widgets::EntryAt(place, i, count), place);
      const auto click = e.click;
      OnClick(b, [click](SettingUIManager& s) { (s.*click)(); });
      setting.*(e.field) = b;
    }
  };
  buildRow(promos, 3, l.games);
  buildRow(links, 4, l.links);

  setting.panel = panel->gameObject();
  setting.closeButton = close;
  setting.SetLinks(settings);
  return panel->gameObject();
}

}  // namespace zv
