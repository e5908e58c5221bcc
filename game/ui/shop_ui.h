// The shop's UI model objects, wired to the ShopUIManager:
//   "Canvas"
//     "Shop"   the screen (slides in from the left): "Card" with "Title", "CloseButton",
//              "Balance" (the diamond icon and "TotalCoinText"; it pulses as diamonds land) and
//              "Offer" (a card: "Amount" "+30" with its "Diamond", the line "Text" and the
//              video control "AdsCoinButton", a video icon with a diamond beside it)
// and the template "FlyingDiamond".
//
// Call after BuildGameUI, so the panel lies over the other screens.
#pragma once

#include "engine/core/scene.h"
#include "game/ui/statistic_shop_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {

class ShopUIManager;
struct GameUI;

// Builds the shop as `layout` places it, in the looks of `kit`, and sets the manager's element
// fields. Returns the panel (null without a canvas).
GameObject* BuildShopUI(Scene& scene, const GameUI& ui, ShopUIManager& shop,
                        const ShopLayout& layout, const UIKitData& kit);

}  // namespace zv
