// The building blocks of the game's screens, shared by every screen builder: named UI
// elements, texts, images, labelled buttons and sliding full-screen panels, made as UI model
// objects (engine/ui) under a parent transform.
//
// Units: canvas pixels of the reference canvas (kScreen), seconds. The objects belong to the
// parent's scene; the returned pointers live as long as their objects.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/ui_kit_data.h"

namespace zv::ui_builder {

// The reference canvas every screen is laid out on.
inline constexpr glm::vec2 kScreen{540.0f, 960.0f};
// The usual pressable control; every one is well above the 44 px a thumb needs.
inline constexpr glm::vec2 kButtonBox{220.0f, 84.0f};
inline constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kButtonColor{0.2f, 0.75f, 1.0f, 1.0f};

// A UI element `name` of `size` under `parent`, anchored at `at`.
UIRect* Element(const char* name, Transform* parent, glm::vec2 size, glm::vec2 at = {0, 0});

// A text of `size` points on `r`, in kTextColor.
Text* AddText(UIRect* r, const std::string& text, float size, bool bold = false,
              TextAlignment alignment = TextAlignment::MiddleCenter);

// An image on `r` tinted `color`, showing `sprite` (none: a plain block of colour).
Image* AddImage(UIRect* r, const glm::vec4& color, const std::string& sprite = {});

// A labelled button: an image in kButtonColor (the pressable surface) with a bold caption of
// `captionSize` points in a child "Label" of the same size.
Button* AddButton(const char* name, Transform* parent, const std::string& caption,
                  float captionSize, glm::vec2 at, glm::vec2 size = kButtonBox);

// A full-screen panel of `color` resting off screen at `rest`, sliding to its origin in
// `seconds` when its move animation plays forward.
UIRect* AddPanel(const char* name, Transform* parent, const glm::vec4& color, const glm::vec3& rest,
                 float seconds, Ease ease = Ease::OutQuad);
// The same with the kit's slide, the one duration and ease of every panel.
UIRect* AddPanel(const char* name, Transform* parent, const glm::vec4& color, const glm::vec3& rest,
                 const UIKitData& kit);

}  // namespace zv::ui_builder
