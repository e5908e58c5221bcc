/*
 * Builds the settings panel under the game's canvas: the card, the tabs with one page each, the
 * switch rows, and the link buttons on one of the pages. Each control gets a listener that looks
 * up the SettingUIManager when the event fires, and its reference is stored in that manager's
 * field. WiringOf ties each kind of switch to its field and handler. The links are handed over
 * last, because the manager shows or hides the buttons through the fields filled here.
 */
#include "game/ui/setting_ui.h"

#include <string>
#include <vector>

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

// Wraps `call` in a listener that asks for the manager at press time, so the button keeps no
// reference to it and a press without a manager does nothing.
template <class F>
void OnClick(Button* button, F&& call) {
  button->onClick.AddListener([call] {
    if (SettingUIManager* s = SettingUIManager::instance()) call(*s);
  });
}

// The handler and the manager's field of each kind of switch row.
struct SwitchWiring {
  // A pointer to member, so one loop can fill a different field for each row.
  Ref<Toggle> SettingUIManager::*field;
  void (SettingUIManager::*handler)(bool);
};
SwitchWiring WiringOf(SettingSwitch setting) {
  switch (setting) {
    case SettingSwitch::Sound:
      return {&SettingUIManager::soundToggle, &SettingUIManager::OnClickSoundToggle};
    case SettingSwitch::Music:
      return {&SettingUIManager::musicToggle, &SettingUIManager::OnClickMusicToggle};
    case SettingSwitch::Vibration:
      return {&SettingUIManager::viberationToggle, &SettingUIManager::OnClickViberationToggle};
    case SettingSwitch::ColorBlind:
      return {&SettingUIManager::colorBlindToggle, &SettingUIManager::OnClickColorBlindToggle};
    case SettingSwitch::ReducedMotion:
      return {&SettingUIManager::reducedMotionToggle,
              &SettingUIManager::OnClickReducedMotionToggle};
    case SettingSwitch::LargeText:
      return {&SettingUIManager::largeTextToggle, &SettingUIManager::OnClickLargeTextToggle};
    case SettingSwitch::ScanMode:
      return {&SettingUIManager::scanModeToggle, &SettingUIManager::OnClickScanModeToggle};
    case SettingSwitch::Ghost:
      return {&SettingUIManager::ghostToggle, &SettingUIManager::OnClickGhostToggle};
  }
  // A value that matches no case is wired as the sound switch.
  return {&SettingUIManager::soundToggle, &SettingUIManager::OnClickSoundToggle};
}

// One switch row: a strip with the setting's icon and caption at the left, its switch at the
// right. The switch's value-changed event is the setting's handler. Switches of the sound,
// music, vibration and ghost start on, the others off: the stored settings reach them at first
// start.
Toggle* SwitchRow(const SettingRow& row, Transform* page, float y, const MenusLayout::Settings& l,
                  const UIKitData& kit) {
  UIRect* strip = Element(row.name.c_str(), page, l.rowSize, {0.0f, y});
  Image* backing = AddImage(strip, l.rowColor);
  // Only the switch is meant to take presses, so the strip and its caption are kept out of the
  // raycast.
  backing->raycastTarget = false;
  // Half the row's height as the radius turns both ends into half circles: a row 80 high gets a
  // radius of 40.
  backing->look.cornerRadius = l.rowSize.y * 0.5f;
  Transform* r = &strip->transform();
  Image* picture = kit_widgets::Icon(r, row.icon, l.rowIcon.size.y, {l.rowIcon.at.x, 0.0f});
  picture->color = kit.textDim;
  kit_widgets::Caption(kit, r, "Caption", Term(row.term.c_str()), l.rowCaptionSize,
                       l.rowCaption.size, {l.rowCaption.at.x, 0.0f}, TextAlignment::MiddleLeft)
      ->raycastTarget = false;
  const bool startsOn =
      row.setting == SettingSwitch::Sound || row.setting == SettingSwitch::Music ||
      row.setting == SettingSwitch::Vibration || row.setting == SettingSwitch::Ghost;
  Toggle* toggle =
      kit_widgets::Switch(kit, "Toggle", r, l.rowSwitch.size, {l.rowSwitch.at.x, 0.0f}, startsOn);
  const auto handler = WiringOf(row.setting).handler;
  // Added once the switch has its starting state, so building the row cannot run the handler and
  // overwrite a stored setting.
  toggle->onValueChanged.AddListener([handler](bool on) {
    if (SettingUIManager* s = SettingUIManager::instance()) (s->*handler)(on);
  });
  return toggle;
}

}  // namespace

// Returns null without a canvas and leaves the manager's fields as they were. The page of each row
// and linksPage are used as indices into the tabs without a check, so the layout must keep them
// from 0 to the number of tabs less one.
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

  // One page per tab, the first one shown; the tabs switch them.
  auto* tabs = panel->gameObject()->AddComponent<ToggleGroup>();
  // Both lists are indexed by tab number, and ShowPage relies on entry i of each belonging
  // together. Clearing them keeps the indices right if the panel is built again.
  setting.pages.clear();
  setting.pageTabs.clear();
  for (std::size_t i = 0; i < l.tabs.size(); ++i) {
    const std::string index = std::to_string(i);
    // Tabs run to the right from the first: with a spacing of 200, the third one (i = 2) sits 400
    // from it.
    const glm::vec2 at = l.tab.at + glm::vec2(l.tabSpacing * static_cast<float>(i), 0.0f);
    Toggle* tab = kit_widgets::Tab(kit, ("Tab" + index).c_str(), p, l.tab.size, at,
                                   Term(l.tabs[i].c_str()), l.tabCaptionSize, tabs, i == 0);
    const int page = static_cast<int>(i);
    // Only a tab that turns on selects a page; an event for a tab that turns off is ignored, or it
    // would bring its own page back.
    tab->onValueChanged.AddListener([page](bool on) {
      if (SettingUIManager* s = SettingUIManager::instance(); s && on) s->ShowPage(page);
    });
    UIRect* holder = Element(("Page" + index).c_str(), p, kScreen, {0.0f, 0.0f});
    // Matches the tab made with i == 0 as the one switched on.
    holder->gameObject()->SetActive(i == 0);
    setting.pages.push_back(holder->gameObject());
    setting.pageTabs.push_back(tab);
  }
  const auto pageOf = [&](int page) { return &setting.pages[page]->transform(); };
  // Rows are counted per page, so the layout may list rows of different pages in mixed order and
  // each page still fills from the top without gaps.
  std::vector<int> rowsOnPage(l.tabs.size(), 0);
  for (const SettingRow& row : l.rows) {
    // The count is read before it goes up: with a top of 300 and a spacing of 90, the rows of one
    // page land at 300, 210 and 120.
    const float y = l.switchTop - l.switchSpacing * static_cast<float>(rowsOnPage[row.page]++);
    // The field comes from the same WiringOf entry that SwitchRow takes the handler from, so a
    // switch and its handler cannot be mismatched here.
    setting.*(WiringOf(row.setting).field) = SwitchRow(row, pageOf(row.page), y, l, kit);
  }
  Transform* linksPage = pageOf(l.linksPage);

  Text* games = kit_widgets::Caption(kit, linksPage, "GamesCaption", Term("Settings_MoreGames"),
                                     l.sectionSize, l.gamesCaption.size, l.gamesCaption.at);
  games->color = kit.textDim;
  // Describes one round button: how it looks, which manager field keeps it and which manager
  // method a press runs.
  struct Link {
    const char* name;
    const char* icon;
    std::string caption;
    Ref<Button> SettingUIManager::*field;
    void (SettingUIManager::*click)();
  };
  // The captions are the games' names straight from the settings, while the links below use
  // translated terms.
  const Link promos[] = {
      {"PromoGameAButton", "games", settings.promoGames[0].name,
       &SettingUIManager::promoGameAButton, &SettingUIManager::OnclickPromoGameA},
      {"PromoGameBButton", "games", settings.promoGames[1].name,
       &SettingUIManager::promoGameBButton, &SettingUIManager::OnclickPromoGameB},
      {"PromoGameCButton", "games", settings.promoGames[2].name,
       &SettingUIManager::promoGameCButton, &SettingUIManager::OnclickPromoGameC},
  };
  Text* follow = kit_widgets::Caption(kit, linksPage, "LinksCaption", Term("Settings_FollowUs"),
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
  // `count` must equal the length of the array passed, since a bare pointer does not carry it;
  // EntryAt also takes it to place entry i among them.
  const auto buildRow = [&](const Link* row, int count, const MenuEntryRow& place) {
    for (int i = 0; i < count; ++i) {
      const Link& e = row[i];
      Button* b = menu_widgets::RoundEntry(kit, e.name, linksPage, e.icon, e.caption,
                                           menu_widgets::EntryAt(place, i, count), place);
      // The member pointer is copied because the Link arrays are local and gone by the time a
      // press comes.
      const auto click = e.click;
      OnClick(b, [click](SettingUIManager& s) { (s.*click)(); });
      setting.*(e.field) = b;
    }
  };
  buildRow(promos, 3, l.games);
  buildRow(links, 4, l.links);

  setting.panel = panel->gameObject();
  setting.closeButton = close;
  // Has to follow the two rows above: SetLinks hides the buttons without a link, and skips fields
  // that are still empty.
  setting.SetLinks(settings);
  return panel->gameObject();
}

}  // namespace zv
