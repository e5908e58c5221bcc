// CollectionLayout: the look of the collection screens as scene data (assets/data/
// collection.json, the only copy of the shipped values): the character screen with its header,
// the room kept for the ship and colour carousels, the two tabs and the scrolling grid; one
// grid cell (galaxy or info item); the information panel; and the info message board shown in
// play. Panels slide with the kit's one slide of every panel.
//
// Units: canvas pixels of the 540 x 960 reference canvas, positions of an element's centre from
// its parent's centre (y up), except the message board's card, placed from the screen's top
// edge so it keeps clear of the HUD on every screen shape; seconds; points; colours [r, g, b, a]
// in 0..1. Every control is at least 44 x 44 (checked when the file is read).
#pragma once

#include <glm/glm.hpp>

#include "engine/data/scene_fields.h"

namespace zv {

inline constexpr const char* kCollectionLayoutResource = "data/collection";

// A placed element: its size and where its centre sits in its parent.
struct CollectionBox {
  glm::vec2 size{0.0f};
  glm::vec2 at{0.0f};
};

struct CollectionLayout {
  struct Character {
    glm::vec4 color{0.0f};  // the screen's backdrop
    glm::vec3 rest{0.0f};   // where it waits, off screen
    CollectionBox header;   // the bar along the top
    glm::vec4 headerColor{0.0f};
    CollectionBox title;
    float titleSize = 0.0f;
    CollectionBox close;
    CollectionBox carouselArea;  // kept empty here: the carousels are built into it
    CollectionBox galaxyTab;
    CollectionBox infoTab;
    float tabTextSize = 0.0f;
    glm::vec2 tabDot{0.0f};   // a tab's notification dot, from the tab's upper right corner
    CollectionBox scroll;     // the scroll view's viewport
    float gridHeight = 0.0f;  // the grid's height before any rebuild (short lists keep it)
    glm::vec2 gridSpacing{0.0f};
    float gridTopPadding = 0.0f;
  } character;
  struct Cell {
    glm::vec2 size{0.0f};
    glm::vec4 color{0.0f};
    float cornerRadius = 0.0f;
    glm::vec4 borderColor{0.0f};
    CollectionBox picture;  // the information control, with the picture inset in it
    float pictureInset = 0.0f;
    glm::vec4 coverColor{0.0f};
    float lockSize = 0.0f;
    CollectionBox requirement;
    float requirementSize = 0.0f;
    CollectionBox buy;
    CollectionBox redDot;
  } cell;
  struct Info {
    glm::vec4 color{0.0f};  // the veil over the screen behind
    glm::vec3 rest{0.0f};
    CollectionBox card;
    CollectionBox picture;
    CollectionBox name;
    float nameSize = 0.0f;
    CollectionBox description;
    float descriptionSize = 0.0f;
    CollectionBox close;
    float closeSize = 0.0f;
  } info;
  struct Message {
    glm::vec3 rest{0.0f};
    glm::vec2 size{0.0f};
    float fromTop = 0.0f;  // the card's centre below the screen's top edge
    CollectionBox image;
    CollectionBox text;
    float textSize = 0.0f;
  } message;
};

void VisitSceneFields(SceneFields& f, CollectionBox& b);
void VisitSceneFields(SceneFields& f, CollectionLayout& l);

}  // namespace zv
