/*
 * Ties each field of the statistics and shop layouts to a named key in the scene data and, where a
 * limit applies, to the range its value must fall in. The frame that the panels share has an
 * overload of its own, so its keys and limits are written once and reused by the leaderboard and
 * achievements views. Buttons get a further check on their size once they have been read.
 */
#include "game/ui/statistic_shop_layout.h"

namespace zv {
namespace {

constexpr double kCanvas = 2000.0;  // positions and sizes stay within a few screens
constexpr double kMinType = 8.0, kMaxType = 200.0;

// One range for lettering and for icons sized like it: 8 to 200, which leaves out the structs'
// default of 0.
void Type(SceneFields& f, const char* key, float& size) {
  f(key, size, In(kMinType, kMaxType));
}

}  // namespace

void VisitSceneFields(SceneFields& f, MenuFrame& m) {
  f("veil", m.veil);
  // A wider range than other positions have, 6000 each way, since a waiting panel must clear the
  // screen.
  f("rest", m.rest, In(-3.0 * kCanvas, 3.0 * kCanvas));
  // Zero is the struct's default, so a rest that was never set is caught here; at the origin the
  // panel would wait in full view.
  f.Check(m.rest != glm::vec3(0.0f), "rest", "must lie off screen, not at the origin");
  f("card", m.card);
  f("title", m.title);
  Type(f, "titleSize", m.titleSize);
  f("close", m.close);
  // Comes after the read above, because it judges the size just filled in.
  CheckPressable(f, "close", m.close);
}

void VisitSceneFields(SceneFields& f, StatisticLayout& l) {
  f("frame", l.frame);
  f.Object("rank", [&] {
    f("box", l.rank.box);
    Type(f, "labelSize", l.rank.labelSize);
    Type(f, "textSize", l.rank.textSize);
    f("color", l.rank.color);
  });
  f.Object("rows", [&] {
    f("first", l.rows.first, In(-kCanvas, kCanvas));
    // With a height of at least 1 and a spacing of at least 0, each total lands below the one
    // before it and two rows cannot overlap.
    f("size", l.rows.size, In(1.0, kCanvas));
    f("spacing", l.rows.spacing, In(0.0, 500.0));
    Type(f, "labelSize", l.rows.labelSize);
    Type(f, "valueSize", l.rows.valueSize);
  });
  f("leaderboardButton", l.leaderboardButton);
  CheckPressable(f, "leaderboardButton", l.leaderboardButton);
  f("achievementButton", l.achievementButton);
  CheckPressable(f, "achievementButton", l.achievementButton);
  Type(f, "buttonTextSize", l.buttonTextSize);
  f.Object("leaderboard", [&] {
    StatisticLayout::Leaderboard& b = l.leaderboard;
    f("frame", b.frame);
    f("board", b.board);
    Type(f, "boardSize", b.boardSize);
    f("trophy", b.trophy);
    f("first", b.first, In(-kCanvas, kCanvas));
    f("rowSize", b.rowSize, In(1.0, kCanvas));
    f("rowSpacing", b.rowSpacing, In(0.0, 500.0));
    Type(f, "rankSize", b.rankSize);
    Type(f, "scoreSize", b.scoreSize);
    Type(f, "dateSize", b.dateSize);
    f("empty", b.empty);
    f("local", b.local);
    Type(f, "localSize", b.localSize);
    f("rankColor", b.rankColor);
  });
  f.Object("achievements", [&] {
    StatisticLayout::AchievementGrid& a = l.achievements;
    f("frame", a.frame);
    f("count", a.count);
    Type(f, "countSize", a.countSize);
    f("grid", a.grid);
    f("tileSize", a.tileSize, In(1.0, kCanvas));
    f("tileSpacing", a.tileSpacing, In(0.0, 500.0));
    // Whole numbers only. The value becomes the grid's constraintCount, so it must be at least 1.
    f("columns", a.columns, In(1, 6));
    Type(f, "nameSize", a.nameSize);
    Type(f, "stateSize", a.stateSize);
    Type(f, "iconSize", a.iconSize);
    f("unlockedColor", a.unlockedColor);
    f("lockedColor", a.lockedColor);
    f("lockedTile", a.lockedTile);
    f("unlockedTile", a.unlockedTile);
  });
}

void VisitSceneFields(SceneFields& f, ShopLayout& l) {
  f("frame", l.frame);
  f.Object("balance", [&] {
    f("box", l.balance.box);
    Type(f, "iconSize", l.balance.iconSize);
    Type(f, "textSize", l.balance.textSize);
  });
  f.Object("offer", [&] {
    ShopLayout::Offer& o = l.offer;
    f("card", o.card);
    f("color", o.color);
    f("amount", o.amount);
    Type(f, "amountSize", o.amountSize);
    f("diamond", o.diamond);
    f("text", o.text);
    Type(f, "textSize", o.textSize);
    f("button", o.button);
    CheckPressable(f, "button", o.button);
    Type(f, "buttonTextSize", o.buttonTextSize);
  });
  // A picture and not type, so it may be as small as 4.
  f("coinSize", l.coinSize, In(4.0, 200.0));
  f("diamondColor", l.diamondColor);
}

}  // namespace zv
