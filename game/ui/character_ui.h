// The collection screens' UI model objects, wired to their managers:
//   "Canvas"
//     "CharacterScreen"        the character screen (a Move ElementAnimation from the right;
//                              open at its local origin)
//       "Header" with "Title" and "CloseButton"
//       "CarouselArea"         empty: the ship and colour carousels are built into it
//       "GalaxyTab", "InfoItemTab"   the two tabs (one toggle group), each with its
//                              notification dot (the HUD's notiDotGalaxy / notiDotInfoItem)
//       "ScrollView"/"Grid"    the scroll view and the three-column grid of cells
//     "InfoMessage"            the info message board, from above; never takes a press
//       "Card" with "Image" and "Text"
//     "GalaxyInfo"             the information panel, from below, over everything before it
//       "Card" with "PictureFrame/ThumbNail", "GalaxyName", "Description", "CloseButton"
// and the cell templates "GalaxyItem" and "InfoItem" (collection_item.h names their children).
//
// Call after BuildGameUI (and the task list), so the panels lie on top of the other screens.
#pragma once

#include "engine/core/scene.h"
#include "game/ui/collection_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {

class CharacterUIManager;
class GalaxyInfoUI;
class InfoMessageUIManager;
class UIManager;
struct GameUI;

namespace ui_names {
inline constexpr const char* kCharacterScreen = "CharacterScreen";
inline constexpr const char* kGalaxyInfo = "GalaxyInfo";
inline constexpr const char* kInfoMessage = "InfoMessage";
}  // namespace ui_names

struct CollectionManagers {
  CharacterUIManager* character = nullptr;
  GalaxyInfoUI* galaxyInfo = nullptr;
  InfoMessageUIManager* infoMessage = nullptr;
};

// Builds the three screens and the two cell templates as `layout` places them, drawn in the
// looks of `kit`, sets the managers' element fields, moves the HUD's tab dots onto the tabs and
// points the HUD's flying info picture at the message board's image.
void BuildCollectionUI(Scene& scene, const GameUI& ui, UIManager& hud,
                       const CollectionManagers& managers, const CollectionLayout& layout,
                       const UIKitData& kit);

namespace collection_ui {
// The parts, one file each (character_ui.cpp, collection_cell_ui.cpp, collection_panels_ui.cpp).
void BuildCharacterScreen(Scene& scene, Transform* canvas, UIManager& hud, CharacterUIManager& m,
                          const CollectionLayout& layout, const UIKitData& kit);
// A cell template carrying a `Cell` (GalaxyItem or InfoItem), named after it.
template <class Cell>
GameObject* BuildCellTemplate(Scene& scene, const CollectionLayout::Cell& l, const UIKitData& kit);
void BuildGalaxyInfoPanel(Transform* canvas, GalaxyInfoUI& m, const CollectionLayout::Info& l,
                          const UIKitData& kit);
void BuildInfoMessageBoard(Transform* canvas, UIManager& hud, InfoMessageUIManager& m,
                           const CollectionLayout::Message& l, const UIKitData& kit);
}  // namespace collection_ui

}  // namespace zv
