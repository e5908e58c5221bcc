/*
 * Builds the shop screen as a tree of UI objects and hands the manager the ones it works with
 * later. The frame comes first, then the balance chip and the offer card inside it, and last the
 * template that flying diamonds are copied from. Without a canvas nothing is built and the
 * manager's fields stay as they were. Button handlers look the manager up at press time and do
 * nothing when there is none.
 */
#include "game/ui/shop_ui.h"

#include <string>

#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/ui/game_ui.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/menu_frame.h"
#include "game/ui/shop_ui_manager.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"

namespace zv {
namespace {

using namespace ui_builder;

// These strings are the terms handed to Localization::Translate, so rewording one also changes
// what is looked up.
constexpr const char* kOfferTerm = "Watch a video for diamonds";
constexpr const char* kWatchTerm = "Watch video";

// The video control: the kit's primary button with the video icon, a diamond at its corner
// (what the video pays) and the caption.
Button* VideoButton(Transform* parent, const ShopLayout& l, const UIKitData& kit) {
  const MenuBox& b = l.offer.button;
  Button* button = kit_widgets::KitButton(kit, kit.primaryButton, "AdsCoinButton", parent, b.size,
                                          b.at, Localization::Translate(kWatchTerm), "video");
  SetButtonCaptionSize(*button, l.offer.buttonTextSize);
  // The diamond it pays sits at the video icon's lower right.
  const float icon = b.size.y * 0.5f;
  // Measured from the button's centre. For a 300 x 60 button the icon is 30, the video icon sits
  // at x = -150 + 33 = -117, and the diamond, 18 in size, at (-102, -12.6).
  const glm::vec2 videoAt{-b.size.x * 0.5f + b.size.y * 0.55f, 0.0f};
  kit_widgets::Icon(&button->transform(), "diamond", icon * 0.6f,
                    videoAt + glm::vec2(icon * 0.5f, -icon * 0.42f))
      ->color = l.diamondColor;
  button->onClick.AddListener([] {
    if (ShopUIManager* shop = ShopUIManager::instance()) shop->OnClickAdsCoinsButton();
  });
  return button;
}

}  // namespace

GameObject* BuildShopUI(Scene& scene, const GameUI& ui, ShopUIManager& shop,
                        const ShopLayout& layout, const UIKitData& kit) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  if (!canvas) return nullptr;
  const MenuFrameParts frame =
      BuildMenuFrame("Shop", canvas, layout.frame, Localization::Translate("Shop"), kit, [] {
        if (ShopUIManager* s = ShopUIManager::instance()) s->UIMoiveOut();
      });
  Transform* card = frame.card;

  // The balance: a chip with the diamond and the number, pulsing as each diamond lands.
  const ShopLayout::Balance& bl = layout.balance;
  UIRect* balance = Element("Balance", card, bl.box.size, bl.box.at);
  Image* chip = AddImage(balance, kit.counter.chip);
  chip->raycastTarget = false;
  chip->look.cornerRadius = bl.box.size.y * 0.5f;
  // The pulse sits on the chip, not on the number; ShopUIManager finds it as the parent of
  // totalCoinText.
  ElementAnimation::AddPulse(*balance->gameObject(), glm::vec3(1.0f),
                             glm::vec3(kit.counterPulseScale), kit.counterPulseDuration);
  const float iconX = -bl.box.size.x * 0.5f + bl.box.size.y * 0.62f;
  kit_widgets::Icon(&balance->transform(), "diamond", bl.iconSize, {iconX, 0})->color =
      layout.diamondColor;
  // The number fills what the icon leaves free. With a 200 x 50 chip and an icon of 30, iconX is
  // -69, the text starts at -42 and is 122 wide, which ends it at 80, 20 short of the chip's edge.
  const float textLeft = iconX + bl.iconSize * 0.5f + 12.0f;
  const float textWidth = bl.box.size.x * 0.5f - textLeft - bl.box.size.y * 0.4f;
  // "0" stands only until UIMoiveIn writes the real balance. Keep this caption a direct child of
  // the chip: its parent is both what pulses and where diamonds fly to.
  shop.totalCoinText =
      kit_widgets::Caption(kit, &balance->transform(), "TotalCoinText", "0", bl.textSize,
                           {textWidth, bl.box.size.y}, {textLeft + textWidth * 0.5f, 0});

  // The offer, a card of its own.
  const ShopLayout::Offer& o = layout.offer;
  UIRect* offer = Element("Offer", card, o.card.size, o.card.at);
  Image* face = AddImage(offer, glm::vec4(1.0f));
  face->raycastTarget = false;
  // Applied before the two colours below, so that they have the last word over the panel look.
  ui_kit::ApplyPanel(*face, kit);
  // Brighter than the shop's card, so the offer stands out on it.
  face->color = o.color;
  face->look.gradientBottom = o.color * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
  Transform* t = &offer->transform();
  kit_widgets::Icon(t, "diamond", o.diamond.size.y, o.diamond.at)->color = layout.diamondColor;
  // Taken from the constant that also drives the payout, so the label and the amount paid stay
  // equal.
  kit_widgets::Caption(kit, t, "Amount", "+" + std::to_string(ShopUIManager::kVideoDiamonds),
                       o.amountSize, o.amount.size, o.amount.at, TextAlignment::MiddleLeft);
  Text* line = AddText(Element("Text", t, o.text.size, o.text.at),
                       Localization::Translate(kOfferTerm), o.textSize);
  line->color = kit.textDim;
  shop.adscoinButton = VideoButton(t, layout, kit);

  // The flying diamond.
  GameObject* coin = scene.CreateTemplate("FlyingDiamond");
  coin->AddComponent<UIRect>()->sizeDelta = glm::vec2(layout.coinSize);
  Image* gem = coin->AddComponent<Image>();
  gem->sprite = "UI/Icons/diamond";
  gem->preserveAspect = true;
  gem->raycastTarget = false;
  gem->color = layout.diamondColor;

  shop.coinTemplate = coin;
  shop.panel = frame.panel->gameObject();
  shop.closeButton = frame.close;
  return frame.panel->gameObject();
}

}  // namespace zv
