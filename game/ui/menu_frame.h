// The frame every menu screen and view is built in: a full-screen panel resting off screen
// (the kit's slide brings it to its origin), a veil over the game behind it, the kit's card, a
// bold title and a round close control at the card's corner whose press runs `onClose`.
//
// Units and ownership as ui_builder.h: canvas pixels of the reference canvas; the objects
// belong to the canvas's scene and the returned pointers live as long as they do.
#pragma once

#include <functional>
#include <string>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/statistic_shop_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {

struct MenuFrameParts {
  UIRect* panel = nullptr;  // the sliding panel: its ElementAnimation moves it
  Transform* card = nullptr;
  Button* close = nullptr;
};

// Sets the caption ("Label") of a kit button to `size` points (the kit sizes it by the button's
// height, too large beside an icon in a narrow button).
void SetButtonCaptionSize(Button& button, float size);

MenuFrameParts BuildMenuFrame(const char* name, Transform* canvas, const MenuFrame& frame,
                              const std::string& title, const UIKitData& kit,
                              std::function<void()> onClose);

}  // namespace zv
