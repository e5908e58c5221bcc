/*
 * Builds the shell of a menu screen: a panel on the canvas, a card on the panel, and the title and
 * close control on the card, so their positions count from the card.
 */
#include "game/ui/menu_frame.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/ui_builder.h"

namespace zv {

// Finds the caption by its object name; a button without a "Label" child, or whose label carries
// no Text, is left as it is.
void SetButtonCaptionSize(Button& button, float size) {
  Transform* label = button.transform().Find("Label");
  if (Text* caption = label ? label->gameObject()->GetComponent<Text>() : nullptr)
    caption->fontSize = size;
}

MenuFrameParts BuildMenuFrame(const char* name, Transform* canvas, const MenuFrame& frame,
                              const std::string& title, const UIKitData& kit,
                              std::function<void()> onClose) {
  using ui_builder::Element;
  MenuFrameParts parts;
  parts.panel = ui_builder::AddPanel(name, canvas, frame.veil, frame.rest, kit);
  UIRect* card = Element("Card", &parts.panel->transform(), frame.card.size, frame.card.at);
  // The card's graphic takes no presses itself, so a press on its bare area passes to what lies
  // behind.
  kit_widgets::Panel(kit, card)->raycastTarget = false;
  parts.card = &card->transform();
  kit_widgets::Caption(kit, parts.card, "Title", title, frame.titleSize, frame.title.size,
                       frame.title.at);
  parts.close = kit_widgets::KitButton(kit, kit.iconButton, "CloseButton", parts.card,
                                       frame.close.size, frame.close.at, "", "close");
  // `onClose` is moved into the listener here and must not be used after this line.
  parts.close->onClick.AddListener(std::move(onClose));
  return parts;
}

}  // namespace zv
