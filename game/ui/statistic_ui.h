// The statistics screen's UI model objects, wired to the StatisticUIManager:
//   "Canvas"
//     "Statistics"       the screen (slides in from the right): "Card" with "Title",
//                        "CloseButton", "Rank" (the title earned by level), one row per
//                        total ("PlayTime", "HighestLevel", ... each with "Label" and "Value"),
//                        "LeaderboardButton", "AchievementButton"
//     "LeaderboardView"  over it (slides up): "Card" with "Title", "CloseButton", "Trophy",
//                        "Board" (the board's name), "List" (one row per score) and "Empty"
//     "AchievementView"  over it (slides up): "Card" with "Title", "CloseButton", "Count" and
//                        "Grid" (one tile per achievement)
// and the templates "LeaderboardRow" (Rank, Score, Date) and "AchievementTile" (Mark, Name,
// State).
//
// Call after BuildGameUI, so the panels lie over the other screens.
#pragma once

#include "engine/core/scene.h"
#include "game/ui/statistic_shop_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {

class StatisticUIManager;
struct GameUI;

// Builds the screen and its two views as `layout` places them, in the looks of `kit`, and sets
// the manager's element fields. Returns the screen's panel (null without a canvas).
GameObject* BuildStatisticUI(Scene& scene, const GameUI& ui, StatisticUIManager& statistics,
                             const StatisticLayout& layout, const UIKitData& kit);

}  // namespace zv
