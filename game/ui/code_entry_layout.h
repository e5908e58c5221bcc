// The look of the level-code entry, as scene data: assets/data/code_entry.json, the only copy of
// the shipped values. The panel is a menu frame (statistic_shop_layout.h) holding the code as it
// is typed on a field, a line that says what is wrong with it, a keypad of the code's 31 symbols
// and the erase key, and the paste and play controls.
//
// Units: canvas pixels of the 540 x 960 reference canvas, centres from the card's centre (y up);
// points for type; colours [r, g, b, a]. Every control is at least 44 px each way (checked on
// reading).
#pragma once

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"
#include "game/ui/menu_box.h"
#include "game/ui/statistic_shop_layout.h"

namespace zv {

inline constexpr const char* kCodeEntryLayoutResource = "data/code_entry";

struct CodeEntryLayout {
  MenuFrame frame;
  MenuBox field;  // the code typed so far
  float fieldTextSize = 0.0f;
  glm::vec4 fieldColor{0.0f};
  glm::vec4 hintColor{0.0f};  // the hint shown while nothing is typed
  MenuBox message;            // what is wrong, under the field
  float messageSize = 0.0f;
  glm::vec4 errorColor{0.0f};
  // The keypad: rows of `columns` keys from `top` down, the erase key in the last free place.
  struct Keys {
    int columns = 8;
    glm::vec2 size{0.0f};
    glm::vec2 spacing{0.0f};
    float top = 0.0f;
    float textSize = 0.0f;
  } keys;
  MenuBox paste;
  MenuBox play;
  float buttonTextSize = 0.0f;
};

void VisitSceneFields(SceneFields& f, CodeEntryLayout& l);

}  // namespace zv
