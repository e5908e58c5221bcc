// MenusLayout: where the main menu's controls, the cross-promotion pop-up and the settings
// screen put their parts, their sizes and the type sizes, as scene data
// (assets/data/menus.json, the only copy of the shipped values). Looks (panels, buttons,
// switches, colours of the kit) come from ui_kit.json.
//
// Units: canvas pixels of the 540 x 960 reference canvas; positions are element centres from
// the centre of the full-screen panel they lie on (y up), except where a field says "from the
// control"; type sizes in points; colours [r, g, b, a] in 0..1. Every control is at least 44 px
// each way: it is pressed with a thumb.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"
#include "game/ui/menu_box.h"

namespace zv {

inline constexpr std::string_view kMenusLayoutResource = "data/menus";

// A row of round icon buttons, each with its caption below it.
struct MenuEntryRow {
  float y = 0.0f;         // the buttons' centres
  float spacing = 0.0f;   // centre to centre; the row is centred
  float diameter = 0.0f;  // of each round button
  MenuBox caption;        // its box, `at` from the button's centre
  float captionSize = 0.0f;
};

// What a switch row of the settings screen switches (the row's handler and its field of the
// settings record).
enum class SettingSwitch {
  Sound,
  Music,
  Vibration,
  ColorBlind,
  ReducedMotion,
  LargeText,
  ScanMode,
  Ghost
};

// One switch row of the settings screen: rows of a page are placed top down in list order.
struct SettingRow {
  std::string name;  // the row object's name ("SoundRow")
  SettingSwitch setting = SettingSwitch::Sound;
  std::string icon;  // UI/Icons/<icon>
  std::string term;  // localisation term of the caption
  int page = 0;      // the tab it shows under
};

struct MenusLayout {
  struct Main {
    MenuBox title;
    float titleSize = 0.0f;
    MenuBox play;
    MenuEntryRow entries;       // daily, code, settings, statistics, shop, character: every menu
    float dailyDaySize = 0.0f;  // the day of the month on the daily entry's calendar
    glm::vec4 dailyDayColor{0.0f};
    MenuBox notiDot;  // the collection dot, `at` from the character control's centre
  } main;
  struct PopUp {
    glm::vec4 veil{0.0f};  // over the menu while the pop-up is up
    glm::vec3 rest{0.0f};  // where it waits, off screen
    MenuBox card;
    MenuBox badge;  // the promoted game's picture: the ship icon on a disc
    MenuBox title;
    float titleSize = 0.0f;
    MenuBox text;
    float textSize = 0.0f;
    MenuBox follow;  // the promotion control
    MenuBox close;   // the round close control
  } popUp;
  struct Settings {
    glm::vec4 veil{0.0f};
    glm::vec3 rest{0.0f};
    MenuBox card;
    MenuBox title;
    float titleSize = 0.0f;
    MenuBox close;
    // The tabs under the title, one per page: `tab` is the first one's box, the next ones
    // follow `tabSpacing` to the right. `tabs` holds their terms.
    MenuBox tab;
    float tabSpacing = 0.0f;
    float tabCaptionSize = 0.0f;
    std::vector<std::string> tabs;
    int linksPage = 0;       // the page holding the promoted games and the links
    float switchTop = 0.0f;  // the first switch row's centre on each page
    float switchSpacing = 0.0f;
    std::vector<SettingRow> rows;
    MenuBox rowIcon;  // `at.x` only: the rows' parts sit on the row's centre line
    MenuBox rowCaption;
    MenuBox rowSwitch;
    float rowCaptionSize = 0.0f;
    glm::vec2 rowSize{0.0f};  // the row's backing strip
    glm::vec4 rowColor{0.0f};
    MenuBox gamesCaption;  // "More games"
    float sectionSize = 0.0f;
    MenuEntryRow games;
    MenuBox linksCaption;  // "Follow us"
    MenuEntryRow links;    // social page, microblog, mail, rating
  } settings;
};

void VisitSceneFields(SceneFields& f, MenuEntryRow& r);
void VisitSceneFields(SceneFields& f, SettingRow& r);
void VisitSceneFields(SceneFields& f, MenusLayout& l);

}  // namespace zv
