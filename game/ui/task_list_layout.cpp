/*
 * Maps the task list's scene data onto TaskListLayout and sets the range its numbers must keep.
 * The layout visitor walks one named object per part of the screen, and placed elements go through
 * the TaskListBox visitor, so they share one set of limits. Rules tighter than those limits are
 * separate checks made after the field is visited.
 */
#include "game/ui/task_list_layout.h"

namespace zv {
namespace {

// A thumb needs this much of a control each way on the reference canvas.
constexpr double kMinPress = 44.0;
constexpr double kCanvas = 2000.0;  // positions and sizes stay within a few screens

}  // namespace

void VisitSceneFields(SceneFields& f, TaskListBox& b) {
  f("size", b.size, In(1.0, kCanvas));
  f("at", b.at, In(-kCanvas, kCanvas));
}

void VisitSceneFields(SceneFields& f, TaskListLayout& l) {
  f.Object("panel", [&] {
    f("color", l.panel.color);
    f("rest", l.panel.rest, In(-3.0 * kCanvas, 3.0 * kCanvas));
    f("card", l.panel.card);
    // Reads the value visited just above, so it must come after it. The panel slides from here to
    // its origin; with both at (0, 0, 0) it would never leave the screen.
    f.Check(l.panel.rest != glm::vec3(0.0f), "rest", "must lie off screen, not at the origin");
  });
  f.Object("title", [&] {
    f("box", l.title.box);
    f("textSize", l.title.textSize, In(8.0, 200.0));
  });
  f.Object("grid", [&] {
    f("box", l.grid.box);
    f("rowSpacing", l.grid.rowSpacing, In(0.0, 500.0));
  });
  f.Object("row", [&] {
    TaskListLayout::Row& r = l.row;
    f("size", r.size, In(1.0, kCanvas));
    f("color", r.color);
    f("sprite", r.sprite, Items(0, 200));
    f("cornerRadius", r.cornerRadius, In(0.0, 500.0));
    f("borderWidth", r.borderWidth, In(0.0, 50.0));
    f("borderColor", r.borderColor);
    f("textSize", r.textSize, In(8.0, 200.0));
    f("description", r.description);
    f("rewardImg", r.rewardImg);
    f("rewardAmount", r.rewardAmount);
    f("checkMark", r.checkMark);
    f("progressBar", r.progressBar);
    f("checkSlotColor", r.checkSlotColor);
    f("diamondColor", r.diamondColor);
    f("diamondSprite", r.diamondSprite, Items(0, 200));
    f("checkColor", r.checkColor);
    f("checkSprite", r.checkSprite, Items(0, 200));
    f("pulseScale", r.pulseScale, In(1.0, 3.0));
    f("pulseSeconds", r.pulseSeconds, In(0.01, 5.0));
  });
  f.Object("close", [&] {
    f("box", l.close.box);
    f("textSize", l.close.textSize, In(8.0, 200.0));
    // The shared box visitor accepts sizes from 1, so a 200 x 40 control passes there and is
    // rejected here, as 40 is under 44.
    f.Check(l.close.box.size.x >= kMinPress && l.close.box.size.y >= kMinPress, "box",
            "must be at least 44 x 44 to press");
  });
  f.Object("openButton", [&] {
    f("size", l.openButton.size, In(kMinPress, kCanvas));
    f("fromTopLeft", l.openButton.fromTopLeft, In(0.0, kCanvas));
    f("textSize", l.openButton.textSize, In(8.0, 200.0));
  });
}

}  // namespace zv
