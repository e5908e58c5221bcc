// The information panel (a card with the picture, the name, the description and the close
// control) and the info message board shown in play (a card from the top with the found
// item's picture and "Found" with its name).
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/character_ui.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/info_message_ui_manager.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_manager.h"

namespace zv::collection_ui {
namespace {

using namespace ui_builder;

constexpr const char* kCloseTerm = "Collection_Close";

UIRect* Placed(const char* name, Transform* parent, const CollectionBox& box) {
  return Element(name, parent, box.size, box.at);
}

// A dark rounded frame with a picture inset in it; returns the picture.
Image* Framed(const char* frameName, const char* pictureName, Transform* parent,
              const CollectionBox& box, float inset, const UIKitData& kit) {
  UIRect* frame = Placed(frameName, parent, box);
  Image* back = AddImage(frame, kit.counter.chip);
  back->raycastTarget = false;
  back->look.cornerRadius = kit.panel.cornerRadius * 0.6f;
  back->look.borderWidth = kit.panel.borderWidth;
  back->look.borderColor = kit.panel.border;
  Image* picture = AddImage(Element(pictureName, &frame->transform(), box.size - glm::vec2(inset)),
                            glm::vec4(1.0f));
  picture->raycastTarget = false;
  return picture;
}

}  // namespace

void BuildGalaxyInfoPanel(Transform* canvas, GalaxyInfoUI& m, const CollectionLayout::Info& l,
                          const UIKitData& kit) {
  UIRect* panel = AddPanel(ui_names::kGalaxyInfo, canvas, l.color, l.rest, kit);
  UIRect* cardRect = Placed("Card", &panel->transform(), l.card);
  kit_widgets::Panel(kit, cardRect);
  Transform* card = &cardRect->transform();
  Image* picture = Framed("PictureFrame", "ThumbNail", card, l.picture, 16.0f, kit);
  Text* name =
      kit_widgets::Caption(kit, card, "GalaxyName", "", l.nameSize, l.name.size, l.name.at);
  Text* description = AddText(Placed("Description", card, l.description), "", l.descriptionSize,
                              false, TextAlignment::UpperCenter);
  description->color = kit.textDim;
  Button* close = kit_widgets::KitButton(kit, kit.primaryButton, "CloseButton", card, l.close.size,
                                         l.close.at, Localization::Translate(kCloseTerm));
  close->onClick.AddListener([] {
    if (GalaxyInfoUI* info = GalaxyInfoUI::instance()) info->UIMoveOut();
  });
  m.panel = panel->gameObject();
  m.galaxyName = name;
  m.description = description;
  m.thumbNail = picture;
  m.closeButton = close;
  close->defaultFocus = true;
}

void BuildInfoMessageBoard(Transform* canvas, UIManager& hud, InfoMessageUIManager& m,
                           const CollectionLayout::Message& l, const UIKitData& kit) {
  // A message over the game in play: nothing of it may take the touch meant for the ship.
  UIRect* board = AddPanel(ui_names::kInfoMessage, canvas, glm::vec4(0.0f), l.rest, kit);
  if (Image* veil = board->gameObject()->GetComponent<Image>()) veil->raycastTarget = false;
  UIRect* cardRect = Element("Card", &board->transform(), l.size);
  cardRect->anchorMin = cardRect->anchorMax = glm::vec2(0.5f, 1.0f);
  cardRect->SetAnchoredPosition({0.0f, -l.fromTop});
  kit_widgets::Panel(kit, cardRect)->raycastTarget = false;
  Transform* card = &cardRect->transform();
  Image* picture = Framed("ImageFrame", "Image", card, l.image, 8.0f, kit);
  Text* text = kit_widgets::Caption(kit, card, "Text", "", l.textSize, l.text.size, l.text.at,
                                    TextAlignment::MiddleLeft);
  // The board leaves a while after it has come in.
  if (auto* anim = board->gameObject()->GetComponent<ElementAnimation>()) {
    anim->onComplete = [] {
      if (InfoMessageUIManager* message = InfoMessageUIManager::instance()) {
        message->DelayCallUIMoveOut();
      }
    };
  }
  m.board = board->gameObject();
  m.image = picture;
  m.text = text;
  hud.infoBoardImage = picture;
}

}  // namespace zv::collection_ui
