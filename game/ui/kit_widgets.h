// The kit's widgets, built and styled in one call each, for every screen builder: captions,
// icons, buttons with an icon and/or a caption, counters (chip + icon + number), pill switches
// and progress bars. They lay out with ui_builder's Element and style with ui_kit's Apply calls,
// from the kit's values (assets/data/ui_kit.json) the caller passes in.
//
// Units: canvas pixels of the reference canvas (ui_builder::kScreen), `at` relative to the
// parent's centre, y up. Objects belong to the parent's scene; returned pointers live as long as
// their objects. Icons are resources under "UI/Icons/" (made by tools/spritegen --only icons),
// drawn at their aspect ratio.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/ui_kit_data.h"

namespace zv::kit_widgets {

// A bold caption in the kit's text colour with its drop shadow, in a `box` under `parent`.
Text* Caption(const UIKitData& kit, Transform* parent, const char* name, const std::string& text,
              float size, glm::vec2 box, glm::vec2 at,
              TextAlignment align = TextAlignment::MiddleCenter);

// An icon "UI/Icons/<icon>" of `size` (square box; the picture keeps its aspect) that never
// takes a press.
Image* Icon(Transform* parent, const std::string& icon, float size, glm::vec2 at);

// A button of `kind` (kit.primaryButton, secondaryButton or iconButton). With both an icon and a
// caption the icon sits at the left and the caption beside it; with one, it is centred. The
// caption is the child "Label" (its Text is what translations set).
Button* KitButton(const UIKitData& kit, const UIKitButtonData& kind, const char* name,
                  Transform* parent, glm::vec2 size, glm::vec2 at, const std::string& caption,
                  const std::string& icon = {});

// A counter: a rounded chip "name" with an icon at its left and its number in the child
// "Value" (returned), left-aligned beside the icon.
Text* Counter(const UIKitData& kit, const char* name, Transform* parent, const std::string& icon,
              glm::vec2 size, glm::vec2 at);

// A pill switch of `size` named `name`; its knob is the child "Knob".
Toggle* Switch(const UIKitData& kit, const char* name, Transform* parent, glm::vec2 size,
               glm::vec2 at, bool on);

// A progress bar: the track `name` and its fill, the child "Fill" (returned: set its
// fillAmount).
Image* Bar(const UIKitData& kit, const char* name, Transform* parent, glm::vec2 size, glm::vec2 at);

// A tab: a toggle drawn as a rounded button, bright while on, with its caption (the child
// "Label"); in `group` (may be null) one tab of the row is on at a time.
Toggle* Tab(const UIKitData& kit, const char* name, Transform* parent, glm::vec2 size, glm::vec2 at,
            const std::string& label, float textSize, ToggleGroup* group, bool on);

// A panel: a rounded, shadowed Image on `r`.
Image* Panel(const UIKitData& kit, UIRect* r);

}  // namespace zv::kit_widgets
