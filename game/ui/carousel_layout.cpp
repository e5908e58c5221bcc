/*
 * Ties the carousels' scene data to its structs, with a range for most numbers and checks for the
 * rules that involve several values. The ship and colour rows go through one row visitor, so a
 * limit changed there applies to both.
 */
#include "game/ui/carousel_layout.h"

namespace zv {
namespace {

constexpr double kMinPress = 44.0;  // a thumb needs this much of a control each way
constexpr double kCanvas = 2000.0;  // positions and sizes stay within a few screens

bool Pressable(const CarouselBox& b) {
  return b.size.x >= kMinPress && b.size.y >= kMinPress;
}

}  // namespace

void VisitSceneFields(SceneFields& f, CarouselBox& b) {
  f("size", b.size, In(1.0, kCanvas));
  f("at", b.at, In(-kCanvas, kCanvas));
}

void VisitSceneFields(SceneFields& f, CarouselRowLayout& r) {
  f("viewport", r.viewport);
  f("pageStep", r.pageStep, In(kMinPress, kCanvas));
  f("pageSize", r.pageSize, In(kMinPress, kCanvas));
  f("ring", r.ring);
  f("picture", r.picture);
  f("lock", r.lock);
  f("buyButton", r.buyButton);
  f("rewardVideoButton", r.rewardVideoButton);
  f("selectedText", r.selectedText);
  f("infoText", r.infoText);
  f("infoTextSize", r.infoTextSize, In(8.0, 200.0));
  // Compares two values already visited above. A step of 300 with a width of 280 leaves a gap of
  // 20 between neighbouring pages; equal values pass, and the pages then touch.
  f.Check(r.pageSize.x <= r.pageStep, "pageSize", "must be no wider than pageStep");
  // One check covers both controls, so a failure reported under buyButton can also come from
  // rewardVideoButton.
  f.Check(Pressable(r.buyButton) && Pressable(r.rewardVideoButton), "buyButton",
          "the price and video controls must be at least 44 x 44 to press");
}

void VisitSceneFields(SceneFields& f, CarouselLayout& l) {
  f("area", l.area);
  f("counter", l.counter);
  // A frame covers smoothing x 0.2 of the remaining way, so the upper limit of 5 gives 1.0, the
  // whole way at once; a larger factor would overshoot the page.
  f("smoothing", l.smoothing, In(0.01, 5.0));
  f("flingSpeed", l.flingSpeed, In(1.0, 100000.0));
  f("highlightScale", l.highlightScale, In(1.0, 2.0));
  f("highlightSeconds", l.highlightSeconds, In(0.01, 5.0));
  f("pageColor", l.pageColor);
  f("pageBorder", l.pageBorder);
  f("pageCornerRadius", l.pageCornerRadius, In(0.0, 500.0));
  f("pageBorderWidth", l.pageBorderWidth, In(0.0, 50.0));
  f("frameColor", l.frameColor);
  f("frameWidth", l.frameWidth, In(0.0, 50.0));
  f("frameMargin", l.frameMargin, In(0.0, 100.0));
  f("ringColor", l.ringColor);
  f("ringWidth", l.ringWidth, In(0.0, 50.0));
  f("lockedTint", l.lockedTint);
  f("lockColor", l.lockColor);
  f("selectedColor", l.selectedColor);
  f("selectedTextSize", l.selectedTextSize, In(8.0, 200.0));
  f("infoColor", l.infoColor);
  f("ships", l.ships);
  f("colors", l.colors);
}

}  // namespace zv
