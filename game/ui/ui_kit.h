// The UI kit: turns the kit's values (ui_kit_data.h, read from assets/data/ui_kit.json) into the
// engine's looks on the elements a screen builds, so every screen draws its panels, buttons,
// switches, bars and counters the same way.
//
// Each Apply call sets colours and looks only; the caller builds and lays out the elements
// (sizes, anchors, parents) and keeps ownership. Calling again with other values restyles.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "game/ui/ui_kit_data.h"

namespace zv::ui_kit {

// A caption: bold, in the kit's text colour, with its drop shadow.
void ApplyCaption(Text& caption, const UIKitData& kit);

// A panel: rounded, gradient, border and soft shadow on a plain Image.
void ApplyPanel(Image& panel, const UIKitData& kit);

// A button of one kind: `face` is the Image on the button's object (its colours follow the
// button's state); captions and icons under it sink and shrink with it when pressed.
void ApplyButton(Button& button, Image& face, const UIKitButtonData& kind);

// A pill switch: `track` is the Image on the toggle's object; `knob`, a square Image under it
// laid out at the track's left end, is drawn at the right end while the toggle is on. The knob's
// travel comes from both rectangles' sizes, so lay them out first.
void ApplySwitch(Toggle& toggle, Image& track, Image& knob, const UIKitData& kit);

// A progress bar: `fill` (under `track`, the same rectangle) becomes a horizontal Filled image
// from the left with rounded ends; set its fillAmount as the value changes.
void ApplyBar(Image& track, Image& fill, const UIKitData& kit);

// A counter: a rounded chip behind an icon (drawn at its aspect ratio) and its number.
void ApplyCounter(Image& chip, Image& icon, const UIKitData& kit);

// The keyboard focus ring of the running engine's UI (engine/ui/focus_navigator.h).
void ApplyFocusRing(const UIKitData& kit);

}  // namespace zv::ui_kit
