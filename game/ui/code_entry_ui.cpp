/*
 * Builds the code entry panel under the game canvas and hands its elements to the manager. Control
 * runs the other way on a press: each handler looks up the manager and calls the matching method.
 * The code and message texts start empty; the hint appears once UIMoiveIn redraws the field.
 */
#include "game/ui/code_entry_ui.h"

#include <string>

#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/level/level_code.h"
#include "game/ui/code_entry_ui_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/menu_frame.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"

namespace zv {
namespace {

using namespace ui_builder;

// The manager is looked up at each press, not captured at build time, so a press while there is
// none does nothing. The callable is copied into the listener, which outlives this call.
template <class F>
void OnClick(Button* button, F&& call) {
  button->onClick.AddListener([call] {
    if (CodeEntryUIManager* m = CodeEntryUIManager::instance()) call(*m);
  });
}

// Where key i of the keypad sits: rows of `columns`, centred, from `top` down.
glm::vec2 KeyAt(const CodeEntryLayout::Keys& k, int i) {
  const int column = i % k.columns;
  const int row = i / k.columns;
  // Centres the row on x = 0. With 8 columns and a spacing of 60, left is -60 * 7 * 0.5 = -210,
  // and column 7 lands at -210 + 420 = 210.
  const float left = -k.spacing.x * static_cast<float>(k.columns - 1) * 0.5f;
  return {left + k.spacing.x * static_cast<float>(column),
          k.top - k.spacing.y * static_cast<float>(row)};
}

}  // namespace

GameObject* BuildCodeEntryUI(const GameUI& ui, CodeEntryUIManager& entry,
                             const CodeEntryLayout& layout, const UIKitData& kit) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  // Leaves before anything is built, so the manager's fields stay as they were.
  if (!canvas) return nullptr;
  const MenuFrameParts frame = BuildMenuFrame(
      "CodeEntry", canvas, layout.frame, Localization::Translate("Code_Title"), kit, [] {
        if (CodeEntryUIManager* m = CodeEntryUIManager::instance()) {
          m->UIMoiveOut();
        }
      });
  Transform* card = frame.card;

  // The field: a dark well with the code in large type.
  UIRect* field = Element("CodeField", card, layout.field.size, layout.field.at);
  Image* well = AddImage(field, layout.fieldColor);
  well->raycastTarget = false;
  well->look.cornerRadius = layout.field.size.y * 0.3f;
  Text* code = kit_widgets::Caption(kit, &field->transform(), "CodeText", std::string(),
                                    layout.fieldTextSize, layout.field.size, {0.0f, 0.0f});
  code->raycastTarget = false;
  Text* message = kit_widgets::Caption(kit, card, "MessageText", std::string(), layout.messageSize,
                                       layout.message.size, layout.message.at);
  message->color = layout.errorColor;
  message->raycastTarget = false;

  const CodeEntryLayout::Keys& k = layout.keys;
  // The same index picks the letter, the place on the grid and the argument of OnClickKey, which
  // looks the letter up again in kAlphabet; the three must stay in step.
  for (int i = 0; i < level_code::kSymbols; ++i) {
    const std::string symbol(1, level_code::kAlphabet[static_cast<std::size_t>(i)]);
    const std::string name = "Key" + symbol;
    Button* key = kit_widgets::KitButton(kit, kit.secondaryButton, name.c_str(), card, k.size,
                                         KeyAt(k, i), symbol);
    SetButtonCaptionSize(*key, k.textSize);
    OnClick(key, [i](CodeEntryUIManager& m) { m.OnClickKey(i); });
    // Appended without clearing, so entry i is symbol i only when the list starts empty.
    entry.keyButtons.push_back(key);
  }
  // Takes the place after the last symbol: with 31 symbols and 8 columns, index 31 is column 7 of
  // row 3.
  Button* erase = kit_widgets::KitButton(kit, kit.secondaryButton, "EraseKey", card, k.size,
                                         KeyAt(k, level_code::kSymbols), std::string(), "erase");
  OnClick(erase, [](CodeEntryUIManager& m) { m.OnClickErase(); });

  Button* paste =
      kit_widgets::KitButton(kit, kit.secondaryButton, "PasteButton", card, layout.paste.size,
                             layout.paste.at, Localization::Translate("Code_Paste"), "copy");
  SetButtonCaptionSize(*paste, layout.buttonTextSize);
  OnClick(paste, [](CodeEntryUIManager& m) { m.OnClickPaste(); });
  Button* play =
      kit_widgets::KitButton(kit, kit.primaryButton, "PlayButton", card, layout.play.size,
                             layout.play.at, Localization::Translate("Play"), "play");
  SetButtonCaptionSize(*play, layout.buttonTextSize);
  play->defaultFocus = true;
  OnClick(play, [](CodeEntryUIManager& m) { m.OnClickPlay(); });

  entry.panel = frame.panel->gameObject();
  entry.closeButton = frame.close;
  entry.codeText = code;
  entry.messageText = message;
  entry.eraseButton = erase;
  entry.pasteButton = paste;
  entry.playButton = play;
  entry.typedColor = kit.text;
  entry.hintColor = layout.hintColor;
  return frame.panel->gameObject();
}

}  // namespace zv
