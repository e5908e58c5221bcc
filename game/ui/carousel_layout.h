// CarouselLayout: the look and feel of the ship and colour carousels as scene data
// (assets/data/carousels.json, the only copy of the shipped values): where the two carousels,
// their pages, price and video controls, texts and the diamond counter sit in the area the
// character screen gives them, the pages' colours, the highlight, and the two tuned values of
// the snapping (the glide factor and the speed that makes a release a flick).
//
// Units: canvas pixels of the 540 x 960 reference canvas, positions of an element's centre from
// its parent's centre (y up): area boxes from the centre of the caller's area, page boxes from
// the page's centre; seconds; colours [r, g, b, a] in 0..1. Every control is at least 44 px
// each way (a thumb presses it); a page is narrower than the step between two pages.
#pragma once

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

inline constexpr const char* kCarouselLayoutResource = "data/carousels";

// A placed element: its size and where its centre sits in its parent.
struct CarouselBox {
  glm::vec2 size{0.0f};
  glm::vec2 at{0.0f};
};

// One carousel: its scroll view with the five pages, and the controls and text under it.
struct CarouselRowLayout {
  CarouselBox viewport;   // the scroll view, in the area; the shown page sits at its centre
  float pageStep = 0.0f;  // from one page's centre to the next
  glm::vec2 pageSize{0.0f};
  CarouselBox ring;       // the round frame on the page (a colour page's swatch)
  CarouselBox picture;    // the ship, on the page
  CarouselBox lock;       // the padlock, on the page
  CarouselBox buyButton;  // the price control, in the area
  CarouselBox rewardVideoButton;
  CarouselBox selectedText;
  CarouselBox infoText;  // ships: the bonuses; colours: the colour's name
  float infoTextSize = 0.0f;
};

struct CarouselLayout {
  // The carousels' area in the character screen's full-screen 540 x 960 panel, under its
  // header: where the screen puts the parent it hands to BuildCarousels.
  CarouselBox area;
  CarouselBox counter;          // the diamond counter, in the area
  float smoothing = 0.0f;       // glide factor: each frame covers smoothing x 0.2 of the way
  float flingSpeed = 0.0f;      // canvas pixels per second at release that make a flick
  float highlightScale = 1.0f;  // a highlighted page grows to this
  float highlightSeconds = 0.0f;
  glm::vec4 pageColor{0.0f};  // a page's card
  glm::vec4 pageBorder{0.0f};
  float pageCornerRadius = 0.0f;
  float pageBorderWidth = 0.0f;
  glm::vec4 frameColor{0.0f};  // the frame marking the shown page, over the carousel's middle
  float frameWidth = 0.0f;
  float frameMargin = 0.0f;   // between a highlighted page and the frame
  glm::vec4 ringColor{0.0f};  // a ship page's ring (colour pages draw their colour)
  float ringWidth = 0.0f;
  glm::vec4 lockedTint{0.0f};  // a locked ship's colour; multiplies a locked colour
  glm::vec4 lockColor{0.0f};
  glm::vec4 selectedColor{0.0f};  // the "in use" text
  float selectedTextSize = 0.0f;
  glm::vec4 infoColor{0.0f};
  CarouselRowLayout ships;
  CarouselRowLayout colors;
};

void VisitSceneFields(SceneFields& f, CarouselBox& b);
void VisitSceneFields(SceneFields& f, CarouselRowLayout& r);
void VisitSceneFields(SceneFields& f, CarouselLayout& l);

}  // namespace zv
