// BuildCarousels: the ship and colour carousels and the diamond counter, built into an area the
// caller gives (the character screen's 540 x 370 area under its header), laid out by
// CarouselLayout (assets/data/carousels.json) in the looks of the UI kit:
//   "<area>"
//     "TotalCoin"              the diamond counter (both controllers' totalCoinText: "Value")
//     "ShipCarousel"           a horizontal scroll view (RectMask, ScrollRect without inertia)
//                              carrying the SpaceShipBoardStrollviewController
//       "Content"/"Page0".."Page4"  a card (a Button: a tap glides there) with "Ring",
//                              "Picture", "Lock"; a Scale ElementAnimation (the highlight); a
//                              SpaceShipUI
//     "ShipBuyButton" (diamond icon + price in "Label"), "ShipVideoButton", "ShipSelectedText",
//     "ShipSpecialText"
//     "ColorCarousel" ... the same with ColorUI pages, "ColorBuyButton", "ColorVideoButton",
//     "ColorSelectedText", "ColorNameText"
// Every control is a Button the focus system reaches. The controllers' scroll views and
// listeners are wired; call each controller's SetUpPage when the screen comes in (the
// character screen's move-in does).
//
// Ownership: the objects belong to the area's scene; the returned pointers live as long as
// their objects.
#pragma once

#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "game/ui/carousel_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {

class ColorBoardStrollviewController;
class SpaceShipBoardStrollviewController;

struct CarouselUI {
  SpaceShipBoardStrollviewController* ships = nullptr;
  ColorBoardStrollviewController* colors = nullptr;
  Text* totalCoinText = nullptr;
};

CarouselUI BuildCarousels(Transform* area, const CarouselLayout& layout, const UIKitData& kit);

}  // namespace zv
