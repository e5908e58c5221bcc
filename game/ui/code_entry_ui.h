// The level-code entry's UI model objects, wired to the CodeEntryUIManager:
//   "Canvas"
//     "CodeEntry"   the panel (slides up from below): "Card" with "Title", "CloseButton", the
//                   field "CodeField" (its text "CodeText"), the line "MessageText", one key
//                   "Key<symbol>" per code symbol and "EraseKey", "PasteButton", "PlayButton"
//
// Call after BuildGameUI, so the panel lies over the other screens.
#pragma once

#include "game/ui/code_entry_layout.h"
#include "game/ui/ui_kit_data.h"

namespace zv {

class CodeEntryUIManager;
class GameObject;
struct GameUI;

// Builds the entry as `layout` places it, in the looks of `kit`, and sets the manager's element
// fields. Returns the panel (null without a canvas).
GameObject* BuildCodeEntryUI(const GameUI& ui, CodeEntryUIManager& entry,
                             const CodeEntryLayout& layout, const UIKitData& kit);

}  // namespace zv
