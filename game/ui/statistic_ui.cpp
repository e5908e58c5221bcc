/*
 * Builds the statistics screen and its leaderboard and achievements views as three panels on the
 * game's canvas, and hands the manager the elements it has to fill in, show or hide later. Texts
 * that depend on the player's progress start blank or with a placeholder. Score rows and
 * achievement tiles are made once as templates, while the totals are fixed rows built in place.
 * Click handlers hold no pointer to the manager: they look it up at each press and do nothing if
 * it is gone.
 */
#include "game/ui/statistic_ui.h"

#include <string>

#include "engine/services/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "game/ui/game_ui.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/menu_frame.h"
#include "game/ui/statistic_ui_manager.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"

namespace zv {
namespace {

using namespace ui_builder;

// A rounded chip of `color` behind a row, a badge or a tile.
Image* Chip(UIRect* r, const glm::vec4& color, float cornerRadius) {
  Image* chip = AddImage(r, color);
  // Decoration only: a press goes through to whatever lies beneath.
  chip->raycastTarget = false;
  chip->look.cornerRadius = cornerRadius;
  return chip;
}

// Secondary text, such as labels, dates and notes. The colour is set after AddText so that the
// kit's dim tone replaces the one it gave.
Text* DimText(UIRect* r, const std::string& text, float size, const UIKitData& kit,
              TextAlignment align = TextAlignment::MiddleCenter) {
  Text* t = AddText(r, text, size, false, align);
  t->color = kit.textDim;
  return t;
}

// One total: its label at the left, its value (returned) at the right.
Text* TotalRow(const char* name, Transform* card, const char* term, int index,
               const StatisticLayout::Rows& l, const UIKitData& kit) {
  // y points up, so later rows subtract. With rows 40 high and 8 apart, index 2 lies 96 below the
  // first.
  const glm::vec2 at =
      l.first - glm::vec2(0.0f, static_cast<float>(index) * (l.size.y + l.spacing));
  UIRect* row = Element(name, card, l.size, at);
  Chip(row, kit.counter.chip, l.size.y * 0.5f);
  // The padded columns meet without overlapping. In a 400 x 50 row the pad is 20, the label is 204
  // wide and runs from -180 to 24, and the value is 156 wide and runs from 24 to 180.
  const float pad = l.size.y * 0.4f;
  const float labelWidth = l.size.x * 0.56f - pad, valueWidth = l.size.x * 0.44f - pad;
  DimText(Element("Label", &row->transform(), {labelWidth, l.size.y},
                  {-l.size.x * 0.5f + pad + labelWidth * 0.5f, 0}),
          Localization::Translate(term), l.labelSize, kit, TextAlignment::MiddleLeft);
  return kit_widgets::Caption(
      kit, &row->transform(), "Value", "0", l.valueSize, {valueWidth, l.size.y},
      {l.size.x * 0.5f - pad - valueWidth * 0.5f, 0}, TextAlignment::MiddleRight);
}

void BuildScreen(Transform* canvas, StatisticUIManager& s, const StatisticLayout& l,
                 const UIKitData& kit) {
  const MenuFrameParts frame =
      BuildMenuFrame("Statistics", canvas, l.frame, Localization::Translate("Statistics"), kit, [] {
        if (StatisticUIManager* m = StatisticUIManager::instance()) m->UIMoiveOut();
      });
  Transform* card = frame.card;

  UIRect* rank = Element("Rank", card, l.rank.box.size, l.rank.box.at);
  Image* rankChip = Chip(rank, glm::vec4(1.0f), l.rank.box.size.y * 0.5f);
  ui_kit::ApplyPanel(*rankChip, kit);
  // Set again because ApplyPanel may bring the panel's own corners; half the height keeps the ends
  // fully round.
  rankChip->look.cornerRadius = l.rank.box.size.y * 0.5f;
  const glm::vec2 rb = l.rank.box.size;
  // Positions are shares of the chip's height. In a chip 100 high the label's box spans 7 to 43
  // above the centre and the title's runs from 42 below to 14 above. The 40 taken off the width
  // leaves 20 at each side.
  DimText(Element("Label", &rank->transform(), {rb.x - 40.0f, rb.y * 0.36f}, {0, rb.y * 0.25f}),
          Localization::Translate("Title"), l.rank.labelSize, kit);
  Text* title = kit_widgets::Caption(kit, &rank->transform(), "TitleText", "", l.rank.textSize,
                                     {rb.x - 40.0f, rb.y * 0.56f}, {0, -rb.y * 0.14f});
  title->color = l.rank.color;

  // The number is the row's place from the top, so each must be used once: a repeated one would
  // draw two totals on the same spot. A further total takes 9 and needs room on the card.
  s.playTimeText = TotalRow("PlayTime", card, "Play time", 0, l.rows, kit);
  s.highestLevelText = TotalRow("HighestLevel", card, "Highest Level", 1, l.rows, kit);
  s.boostTimesText = TotalRow("BoostTimes", card, "Boosts used", 2, l.rows, kit);
  s.visitedPlanetsText = TotalRow("VisitedPlanets", card, "Planets visited", 3, l.rows, kit);
  s.traveledGalaxyText = TotalRow("TraveledGalaxy", card, "Galaxies found", 4, l.rows, kit);
  s.energyCollectedText = TotalRow("EnergyCollected", card, "Energy collected", 5, l.rows, kit);
  s.highestCombosText = TotalRow("HighestCombos", card, "Highest combo", 6, l.rows, kit);
  s.dailyBestText = TotalRow("DailyBest", card, "Stats_DailyBest", 7, l.rows, kit);
  s.dailyStreakText = TotalRow("DailyStreak", card, "Stats_DailyStreak", 8, l.rows, kit);
  s.titleText = title;

  s.leaderboardButton = kit_widgets::KitButton(kit, kit.secondaryButton, "LeaderboardButton", card,
                                               l.leaderboardButton.size, l.leaderboardButton.at,
                                               Localization::Translate("Leaderboard"), "trophy");
  s.leaderboardButton->onClick.AddListener([] {
    if (StatisticUIManager* m = StatisticUIManager::instance()) m->OnclickLeaderboardButton();
  });
  s.achievementButton = kit_widgets::KitButton(kit, kit.secondaryButton, "AchievementButton", card,
                                               l.achievementButton.size, l.achievementButton.at,
                                               Localization::Translate("Achievements"), "medal");
  s.achievementButton->onClick.AddListener([] {
    if (StatisticUIManager* m = StatisticUIManager::instance()) m->OnclickAchievementButton();
  });
  SetButtonCaptionSize(*s.leaderboardButton, l.buttonTextSize);
  SetButtonCaptionSize(*s.achievementButton, l.buttonTextSize);
  // Must be set here, as BuildStatisticUI returns this panel as its result.
  s.panel = frame.panel->gameObject();
  s.closeButton = frame.close;
}

// The pattern for one score. Its children are placed from the centre of rowSize, which is also the
// list's cell size, so a copy fills its cell exactly.
GameObject* LeaderboardRowTemplate(Scene& scene, const StatisticLayout::Leaderboard& l,
                                   const UIKitData& kit) {
  GameObject* row = scene.CreateTemplate("LeaderboardRow");
  auto* rect = row->AddComponent<UIRect>();
  rect->sizeDelta = l.rowSize;
  Chip(rect, kit.counter.chip, 24.0f);
  Transform* t = &row->transform();
  const glm::vec2 size = l.rowSize;
  const float badge = size.y * 0.66f;
  // Centred half a row height from the left edge, which makes the left margin equal to those above
  // and below. In a 500 x 60 row the badge is 39.6 wide, its centre is at -220 and each margin is
  // 10.2.
  UIRect* rank = Element("RankBadge", t, {badge, badge}, {-size.x * 0.5f + size.y * 0.5f, 0});
  Chip(rank, l.rankColor, badge * 0.5f);
  // The digits lie over the badge as a sibling, so the row finds them by the name "Rank".
  kit_widgets::Caption(kit, t, "Rank", "1", l.rankSize, {badge, badge},
                       {-size.x * 0.5f + size.y * 0.5f, 0});
  // The score starts just past the square that holds the badge. In a 500 x 60 row it runs from
  // -186 to 39 and the date from 54 to 234. A narrower or taller row shrinks the gap between them.
  const float left = size.y + 4.0f;
  kit_widgets::Caption(kit, t, "Score", "", l.scoreSize, {size.x * 0.45f, size.y},
                       {-size.x * 0.5f + left + size.x * 0.225f, 0}, TextAlignment::MiddleLeft);
  DimText(Element("Date", t, {size.x * 0.36f, size.y}, {size.x * 0.5f - 16.0f - size.x * 0.18f, 0}),
          "", l.dateSize, kit, TextAlignment::MiddleRight);
  return row;
}

void BuildLeaderboard(Scene& scene, Transform* canvas, StatisticUIManager& s,
                      const StatisticLayout::Leaderboard& l, const UIKitData& kit) {
  const MenuFrameParts frame = BuildMenuFrame(
      "LeaderboardView", canvas, l.frame, Localization::Translate("Leaderboard"), kit, [] {
        if (StatisticUIManager* m = StatisticUIManager::instance()) m->CloseLeaderboardView();
      });
  Transform* card = frame.card;
  Image* trophy = kit_widgets::Icon(card, "trophy", l.trophy.size.y, l.trophy.at);
  trophy->color = l.rankColor;
  s.leaderboardBoardText =
      kit_widgets::Caption(kit, card, "Board", "", l.boardSize, l.board.size, l.board.at);
  // Room for four rows and three gaps, with its top on the first row's top edge. Rows of 60 with
  // gaps of 10 make it 270 high, centred 105 below the first row's centre. Both expressions assume
  // four rows and must change together.
  UIRect* list = Element("List", card, {l.rowSize.x, l.rowSize.y * 4 + l.rowSpacing * 3},
                         l.first - glm::vec2(0, (l.rowSize.y * 3 + l.rowSpacing * 3) * 0.5f));
  auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = l.rowSize;
  grid->spacing = {0.0f, l.rowSpacing};
  // A single column, so the scores stack downwards.
  grid->constraintCount = 1;
  s.leaderboardEmptyText = DimText(Element("Empty", card, l.empty.size, l.empty.at),
                                   Localization::Translate("Leaderboard_Empty"), l.dateSize, kit);
  // Starts hidden; the manager holds the text and can show it when the board has no score.
  s.leaderboardEmptyText->gameObject()->SetActive(false);
  DimText(Element("Local", card, l.local.size, l.local.at),
          Localization::Translate("Leaderboard_Local"), l.localSize, kit);
  s.leaderboardList = list->gameObject();
  s.leaderboardRowTemplate = LeaderboardRowTemplate(scene, l, kit);
  s.leaderboardView = frame.panel->gameObject();
  s.leaderboardCloseButton = frame.close;
  // Marks the close control as the view's default focus; BuildScreen marks none for the main
  // screen.
  frame.close->defaultFocus = true;
}

GameObject* AchievementTileTemplate(Scene& scene, const StatisticLayout::AchievementGrid& l,
                                    const UIKitData& kit) {
  GameObject* tile = scene.CreateTemplate("AchievementTile");
  auto* rect = tile->AddComponent<UIRect>();
  rect->sizeDelta = l.tileSize;
  // The tile is built in its locked look: this background, the locked colour and the lock icon. An
  // unlocked one has to be recoloured after copying.
  Image* face = Chip(rect, l.lockedTile, 18.0f);
  face->look.borderWidth = 2.0f;
  // Takes the kit's border colour but not its opacity, which is fixed at 0.35 for tiles.
  face->look.borderColor =
      glm::vec4(kit.panel.border.r, kit.panel.border.g, kit.panel.border.b, 0.35f);
  Transform* t = &tile->transform();
  const glm::vec2 size = l.tileSize;
  // The icon sits 8 from the left edge and the text takes the rest, 6 from the icon and 6 from the
  // right edge. A tile 240 wide with an icon of 32 puts the icon's centre at -96 and the text from
  // -74 to 114. The text is iconSize + 20 narrower than the tile, so the tile must be wider than
  // that.
  const float iconX = -size.x * 0.5f + 8.0f + l.iconSize * 0.5f;
  UIRect* mark = Element("Mark", t, {l.iconSize, l.iconSize}, {iconX, 0});
  Image* icon = AddImage(mark, l.lockedColor, "UI/Icons/lock");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  const float textLeft = iconX + l.iconSize * 0.5f + 6.0f;
  const float textWidth = size.x * 0.5f - textLeft - 6.0f;
  const float textX = textLeft + textWidth * 0.5f;
  // The name may take two lines; the state (the date, or "Locked") one under it.
  kit_widgets::Caption(kit, t, "Name", "", l.nameSize, {textWidth, size.y * 0.56f},
                       {textX, size.y * 0.15f}, TextAlignment::MiddleLeft);
  // In a tile 100 high the name's box spans -13 to 43 and this one -44 to -16, so even a name of
  // two lines stays clear of the state.
  DimText(Element("State", t, {textWidth, size.y * 0.28f}, {textX, -size.y * 0.3f}), "",
          l.stateSize, kit, TextAlignment::MiddleLeft);
  return tile;
}

void BuildAchievements(Scene& scene, Transform* canvas, StatisticUIManager& s,
                       const StatisticLayout::AchievementGrid& l, const UIKitData& kit) {
  const MenuFrameParts frame = BuildMenuFrame(
      "AchievementView", canvas, l.frame, Localization::Translate("Achievements"), kit, [] {
        if (StatisticUIManager* m = StatisticUIManager::instance()) m->CloseAchievementsView();
      });
  Transform* card = frame.card;
  s.achievementCountText =
      DimText(Element("Count", card, l.count.size, l.count.at), "", l.countSize, kit);
  UIRect* grid = Element("Grid", card, l.grid.size, l.grid.at);
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  // The same size the template is built with, so the offsets inside a tile still fit its cell.
  layout->cellSize = l.tileSize;
  layout->spacing = l.tileSpacing;
  layout->constraintCount = l.columns;
  s.achievementGrid = grid->gameObject();
  s.achievementTileTemplate = AchievementTileTemplate(scene, l, kit);
  // The manager gets both sets of colours because the template carries only the locked one.
  s.unlockedColor = l.unlockedColor;
  s.lockedColor = l.lockedColor;
  s.unlockedTile = l.unlockedTile;
  s.lockedTile = l.lockedTile;
  s.achievementView = frame.panel->gameObject();
  s.achievementCloseButton = frame.close;
  frame.close->defaultFocus = true;
}

}  // namespace

// Without a canvas it returns null and leaves the manager's fields as they were. Otherwise it
// returns the main panel alone; the two views are reached through the manager.
GameObject* BuildStatisticUI(Scene& scene, const GameUI& ui, StatisticUIManager& statistics,
                             const StatisticLayout& layout, const UIKitData& kit) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  if (!canvas) return nullptr;
  // The main screen goes first, so the two views are later siblings on the canvas and lie over it
  // when shown.
  BuildScreen(canvas, statistics, layout, kit);
  BuildLeaderboard(scene, canvas, statistics, layout.leaderboard, kit);
  BuildAchievements(scene, canvas, statistics, layout.achievements, kit);
  return statistics.panel.get();
}

}  // namespace zv
