/*
 * Visits the collection screen's layout in four groups: character screen, grid cell, information
 * panel and message. Each box goes through the CollectionBox overload, which gives all of them the
 * same size and position ranges. Rules that a range cannot express, such as press size and an
 * off-screen rest position, are checked straight after the field is visited, so they see its
 * current value.
 */
#include "game/ui/collection_layout.h"

namespace zv {
namespace {

// A thumb needs this much of a control each way on the reference canvas.
constexpr double kMinPress = 44.0;
// Other limits are multiples of this: rest positions reach 3 * 2000 = 6000 either way, and the
// grid height 10 * 2000 = 20000.
constexpr double kCanvas = 2000.0;  // positions and sizes stay within a few screens
constexpr double kText = 200.0;     // points

void Pressable(SceneFields& f, const CollectionBox& b, const char* key) {
  // Both sides must reach the minimum: 44 x 44 passes, 200 x 43 does not.
  f.Check(b.size.x >= kMinPress && b.size.y >= kMinPress, key, "must be at least 44 x 44 to press");
}

void OffScreen(SceneFields& f, const glm::vec3& rest) {
  // Only the exact origin is refused; how far out the panel must rest is left to the data.
  f.Check(rest != glm::vec3(0.0f), "rest", "must lie off screen, not at the origin");
}

}  // namespace

void VisitSceneFields(SceneFields& f, CollectionBox& b) {
  // Sizes start at 1, so no box is empty or inverted, while positions may be negative.
  f("size", b.size, In(1.0, kCanvas));
  f("at", b.at, In(-kCanvas, kCanvas));
}

void VisitSceneFields(SceneFields& f, CollectionLayout& l) {
  f.Object("character", [&] {
    CollectionLayout::Character& c = l.character;
    f("color", c.color);
    f("rest", c.rest, In(-3.0 * kCanvas, 3.0 * kCanvas));
    OffScreen(f, c.rest);
    f("header", c.header);
    f("headerColor", c.headerColor);
    f("title", c.title);
    f("titleSize", c.titleSize, In(8.0, kText));
    f("close", c.close);
    Pressable(f, c.close, "close");
    f("carouselArea", c.carouselArea);
    f("galaxyTab", c.galaxyTab);
    Pressable(f, c.galaxyTab, "galaxyTab");
    f("infoTab", c.infoTab);
    Pressable(f, c.infoTab, "infoTab");
    f("tabTextSize", c.tabTextSize, In(8.0, kText));
    f("tabDot", c.tabDot, In(-kCanvas, kCanvas));
    f("scroll", c.scroll);
    f("gridHeight", c.gridHeight, In(1.0, 10.0 * kCanvas));
    f("gridSpacing", c.gridSpacing, In(0.0, 200.0));
    f("gridTopPadding", c.gridTopPadding, In(0.0, 200.0));
  });
  f.Object("cell", [&] {
    CollectionLayout::Cell& c = l.cell;
    // The range itself sets the press minimum here, because the information control covers the
    // whole cell.
    f("size", c.size, In(kMinPress, kCanvas));
    f("color", c.color);
    f("cornerRadius", c.cornerRadius, In(0.0, 500.0));
    f("borderColor", c.borderColor);
    f("picture", c.picture);
    Pressable(f, c.picture, "picture");
    // Taken off both sides by the cell template: a picture 200 wide with an inset of 10 leaves 180
    // for the image.
    f("pictureInset", c.pictureInset, In(0.0, 100.0));
    f("coverColor", c.coverColor);
    f("lockSize", c.lockSize, In(4.0, 500.0));
    f("requirement", c.requirement);
    f("requirementSize", c.requirementSize, In(8.0, kText));
    f("buy", c.buy);
    Pressable(f, c.buy, "buy");
    f("redDot", c.redDot);
  });
  f.Object("info", [&] {
    CollectionLayout::Info& i = l.info;
    f("color", i.color);
    f("rest", i.rest, In(-3.0 * kCanvas, 3.0 * kCanvas));
    OffScreen(f, i.rest);
    f("card", i.card);
    f("picture", i.picture);
    f("name", i.name);
    f("nameSize", i.nameSize, In(8.0, kText));
    f("description", i.description);
    f("descriptionSize", i.descriptionSize, In(8.0, kText));
    f("close", i.close);
    Pressable(f, i.close, "close");
    f("closeSize", i.closeSize, In(8.0, kText));
  });
  f.Object("message", [&] {
    CollectionLayout::Message& m = l.message;
    f("rest", m.rest, In(-3.0 * kCanvas, 3.0 * kCanvas));
    OffScreen(f, m.rest);
    f("size", m.size, In(1.0, kCanvas));
    // Unlike the box positions, this distance cannot be negative.
    f("fromTop", m.fromTop, In(0.0, kCanvas));
    f("image", m.image);
    f("text", m.text);
    f("textSize", m.textSize, In(8.0, kText));
  });
}

}  // namespace zv
