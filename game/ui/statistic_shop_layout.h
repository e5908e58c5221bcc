// The looks of the statistics screen (with its leaderboard and achievements views) and of the
// shop, as scene data: assets/data/statistics.json and assets/data/shop.json, the only copies of
// the shipped values. Panels slide with the kit's one slide of every panel; buttons, captions
// and cards take their looks from the kit (ui_kit.json).
//
// Units: canvas pixels of the 540 x 960 reference canvas, positions of an element's centre from
// its parent's centre (y up); points for type; colours [r, g, b, a] in 0..1. Every control is at
// least 44 px each way (checked on reading). Files read whole or not at all (engine/data).
#pragma once

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"
#include "game/ui/menu_box.h"

namespace zv {

inline constexpr const char* kStatisticLayoutResource = "data/statistics";
inline constexpr const char* kShopLayoutResource = "data/shop";

// What every menu panel has: a veil over the game, a rest off screen, a card, a title and a
// round close control at the card's corner.
struct MenuFrame {
  glm::vec4 veil{0.0f};
  glm::vec3 rest{0.0f};  // where the panel waits, off screen
  MenuBox card;
  MenuBox title;
  float titleSize = 0.0f;
  MenuBox close;  // a round icon button
};

struct StatisticLayout {
  MenuFrame frame;
  // The title earned by level, on a chip of its own under the screen's title.
  struct Rank {
    MenuBox box;
    float labelSize = 0.0f;
    float textSize = 0.0f;
    glm::vec4 color{0.0f};
  } rank;
  // The totals, one row each (label left, value right), from the top down.
  struct Rows {
    glm::vec2 first{0.0f};  // the centre of the first row
    glm::vec2 size{0.0f};
    float spacing = 0.0f;  // between two rows
    float labelSize = 0.0f;
    float valueSize = 0.0f;
  } rows;
  MenuBox leaderboardButton;
  MenuBox achievementButton;
  float buttonTextSize = 0.0f;  // both buttons' captions, the same size side by side
  // The leaderboard view: its board's name under the title, then one row per best score.
  struct Leaderboard {
    MenuFrame frame;
    MenuBox board;  // the board's name
    float boardSize = 0.0f;
    MenuBox trophy;         // the big trophy icon
    glm::vec2 first{0.0f};  // the centre of the first row
    glm::vec2 rowSize{0.0f};
    float rowSpacing = 0.0f;
    float rankSize = 0.0f;  // the rank in its round badge
    float scoreSize = 0.0f;
    float dateSize = 0.0f;
    MenuBox empty;  // the line shown while the board has no score
    MenuBox local;  // the line that says where the scores are kept
    float localSize = 0.0f;
    glm::vec4 rankColor{0.0f};
  } leaderboard;
  // The achievements view: how many are unlocked, then a grid of tiles.
  struct AchievementGrid {
    MenuFrame frame;
    MenuBox count;
    float countSize = 0.0f;
    MenuBox grid;
    glm::vec2 tileSize{0.0f};
    glm::vec2 tileSpacing{0.0f};
    int columns = 1;
    float nameSize = 0.0f;
    float stateSize = 0.0f;
    float iconSize = 0.0f;
    glm::vec4 unlockedColor{0.0f};  // the check and the date of an unlocked one
    glm::vec4 lockedColor{0.0f};    // the lock, the name and "Locked" of a locked one
    glm::vec4 lockedTile{0.0f};     // a locked tile's background
    glm::vec4 unlockedTile{0.0f};
  } achievements;
};

struct ShopLayout {
  MenuFrame frame;
  // The balance: a chip with the diamond icon and the number; it pulses as diamonds land.
  struct Balance {
    MenuBox box;
    float iconSize = 0.0f;
    float textSize = 0.0f;
  } balance;
  // The offer: a card with "+30" and its diamond, the line that explains it and the video
  // control.
  struct Offer {
    MenuBox card;
    glm::vec4 color{0.0f};
    MenuBox amount;
    float amountSize = 0.0f;
    MenuBox diamond;
    MenuBox text;
    float textSize = 0.0f;
    MenuBox button;
    float buttonTextSize = 0.0f;
  } offer;
  float coinSize = 0.0f;         // a flying diamond
  glm::vec4 diamondColor{0.0f};  // the tint of every diamond of the shop
};

void VisitSceneFields(SceneFields& f, MenuFrame& m);
void VisitSceneFields(SceneFields& f, StatisticLayout& l);
void VisitSceneFields(SceneFields& f, ShopLayout& l);

}  // namespace zv
