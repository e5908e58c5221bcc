/*
 * Maps the menus' scene data onto the layout structs: the visitor at the end hands over to one
 * visitor per screen, and these pass boxes, entry rows and switch rows on to their own. Limits on
 * single numbers stand beside the field. Rules that compare fields come last in the settings
 * visitor, because they need the tabs and rows already read.
 */
#include "game/ui/menus_layout.h"

#include <array>

namespace zv {
namespace {

constexpr double kMinTouch = 44.0;  // px a thumb needs each way

// The names by which the data picks a switch. The size is written out, so a ninth entry does not
// compile until the 8 is raised, and a SettingSwitch value left out here has no name to select it.
constexpr std::array<EnumName<SettingSwitch>, 8> kSwitchNames{{
    {"sound", SettingSwitch::Sound},
    {"music", SettingSwitch::Music},
    {"vibration", SettingSwitch::Vibration},
    {"colorBlind", SettingSwitch::ColorBlind},
    {"reducedMotion", SettingSwitch::ReducedMotion},
    {"largeText", SettingSwitch::LargeText},
    {"scanMode", SettingSwitch::ScanMode},
    {"ghost", SettingSwitch::Ghost},
}};

}  // namespace

void VisitSceneFields(SceneFields& f, SettingRow& r) {
  f("name", r.name);
  f("setting", r.setting, kSwitchNames);
  f("icon", r.icon);
  f("term", r.term);
  // Only a rough limit, as a row cannot see how many tabs there are; the settings visitor compares
  // the page with the real count.
  f("page", r.page, In(0, 9));
}

void VisitSceneFields(SceneFields& f, MenuEntryRow& r) {
  f("y", r.y, In(-2000, 2000));
  f("spacing", r.spacing, In(0, 1000));
  // This lower limit keeps round entries pressable, so the rows need no CheckPressable of their
  // own.
  f("diameter", r.diameter, In(kMinTouch, 400));
  f("caption", r.caption);
  f("captionSize", r.captionSize, In(6, 100));
}

void VisitSceneFields(SceneFields& f, MenusLayout::Main& m) {
  f("title", m.title);
  f("titleSize", m.titleSize, In(6, 200));
  f("play", m.play);
  CheckPressable(f, "play", m.play);
  f("entries", m.entries);
  f("dailyDaySize", m.dailyDaySize, In(8.0, 200.0));
  f("dailyDayColor", m.dailyDayColor);
  f("notiDot", m.notiDot);
}

void VisitSceneFields(SceneFields& f, MenusLayout::PopUp& p) {
  f("veil", p.veil);
  f("rest", p.rest, In(-5000, 5000));
  f("card", p.card);
  f("badge", p.badge);
  f("title", p.title);
  f("titleSize", p.titleSize, In(6, 200));
  f("text", p.text);
  f("textSize", p.textSize, In(6, 100));
  f("follow", p.follow);
  CheckPressable(f, "follow", p.follow);
  f("close", p.close);
  CheckPressable(f, "close", p.close);
}

void VisitSceneFields(SceneFields& f, MenusLayout::Settings& s) {
  f("veil", s.veil);
  f("rest", s.rest, In(-5000, 5000));
  f("card", s.card);
  f("title", s.title);
  f("titleSize", s.titleSize, In(6, 200));
  f("close", s.close);
  CheckPressable(f, "close", s.close);
  f("tab", s.tab);
  // The tabs share this one box size, so a single check covers them all.
  CheckPressable(f, "tab", s.tab);
  f("tabSpacing", s.tabSpacing, In(0, 1000));
  f("tabCaptionSize", s.tabCaptionSize, In(6, 100));
  f("tabs", s.tabs);
  // The upper limit is the last page of the five tabs allowed below.
  f("linksPage", s.linksPage, In(0, 4));
  f("switchTop", s.switchTop, In(-2000, 2000));
  f("switchSpacing", s.switchSpacing, In(0, 1000));
  f("rows", s.rows);
  f("rowIcon", s.rowIcon);
  f("rowCaption", s.rowCaption);
  f("rowSwitch", s.rowSwitch);
  CheckPressable(f, "rowSwitch", s.rowSwitch);
  f("rowCaptionSize", s.rowCaptionSize, In(6, 100));
  f("rowSize", s.rowSize, In(1, 2000));
  f("rowColor", s.rowColor);
  f("gamesCaption", s.gamesCaption);
  f("sectionSize", s.sectionSize, In(6, 100));
  f("games", s.games);
  f("linksCaption", s.linksCaption);
  f("links", s.links);
  const auto pages = static_cast<int>(s.tabs.size());
  f.Check(pages >= 1 && pages <= 5, "tabs", "needs one to five tabs");
  // Pages count from 0: with three tabs the last is 2, so a linksPage of 3 is reported.
  f.Check(s.linksPage < pages, "linksPage", "names a page that has no tab");
  // Gathered into one flag, so several bad rows give a single report; an empty list passes.
  bool rowsOnPages = true;
  for (const SettingRow& r : s.rows) rowsOnPages = rowsOnPages && r.page < pages;
  f.Check(rowsOnPages, "rows", "a row names a page that has no tab");
}

void VisitSceneFields(SceneFields& f, MenusLayout& l) {
  f("main", l.main);
  f("popUp", l.popUp);
  f("settings", l.settings);
}

}  // namespace zv
