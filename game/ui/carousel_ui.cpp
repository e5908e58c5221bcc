#include "game/ui/carousel_ui.h"

#include <string>

#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/color_board_strollview_controller.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/space_ship_board_strollview_controller.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"

namespace zv {
namespace {

using ui_builder::AddImage;
using ui_builder::Element;

constexpr const char* kVideoTerm = "Carousel_Free";
constexpr const char* kSelectedTerm = "Carousel_Selected";
constexpr float kRound = 1000.0f;  // a corner radius that draws a disc

UIRect* Placed(const char* name, Transform* parent, const CarouselBox& box) {
  return Element(name, parent, box.size, box.at);
}

std::string Named(const char* prefix, const char* part) {
  return std::string(prefix) + part;
}

// One page: a card that glides the carousel there when tapped, a ring, the ship, the padlock
// and the highlight.
template <class Page, class Controller>
Page* BuildPage(Transform* content, int index, float x, const CarouselRowLayout& row,
                const CarouselLayout& l, Controller* controller) {
  UIRect* r = Element(("Page" + std::to_string(index)).c_str(), content, row.pageSize, {x, 0.0f});
  Image* card = AddImage(r, l.pageColor);
  card->look.cornerRadius = l.pageCornerRadius;
  card->look.borderWidth = l.pageBorderWidth;
  card->look.borderColor = l.pageBorder;
  auto* tap = r->gameObject()->AddComponent<Button>();
  // No pressed look: a finger resting on a page before a drag must not flash it.
  tap->look.enabled = true;
  tap->look.normal.color = tap->look.pressed.color = tap->look.disabled.color = l.pageColor;
  tap->look.normal.borderColor = tap->look.pressed.borderColor = l.pageBorder;
  Ref<Controller> owner(controller);
  tap->onClick.AddListener([owner, index] {
    if (Controller* c = owner.get()) c->OnClickPage(index);
  });
  auto* grow = r->gameObject()->AddComponent<ElementAnimation>();
  grow->kind = ElementAnimationKind::Scale;
  grow->from = glm::vec3(1.0f);
  grow->to = glm::vec3(l.highlightScale);
  grow->duration = l.highlightSeconds;

  Image* ring =
      AddImage(Placed("Ring", &r->transform(), row.ring), glm::vec4(0.02f, 0.03f, 0.1f, 0.55f));
  ring->raycastTarget = false;
  ring->look.cornerRadius = kRound;
  ring->look.borderWidth = l.ringWidth;
  ring->look.borderColor = l.ringColor;
  Image* picture = AddImage(Placed("Picture", &r->transform(), row.picture), glm::vec4(1.0f));
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  Image* lock = AddImage(Placed("Lock", &r->transform(), row.lock), l.lockColor, "UI/Icons/lock");
  lock->raycastTarget = false;
  lock->preserveAspect = true;

  Page* page = r->gameObject()->AddComponent<Page>();
  page->index = index;
  page->lockImg = lock;
  page->picture = picture;
  page->ring = ring;
  page->lockedTint = l.lockedTint;
  return page;
}

// A carousel of five pages with its price and video controls and its "in use" text; returns the
// controller, with every field but the page list and the info text set.
template <class Controller, class Page>
Controller* BuildCarousel(Transform* area, const char* prefix, const CarouselRowLayout& row,
                          const CarouselLayout& l, const UIKitData& kit,
                          std::vector<Ref<Page>>& pages) {
  UIRect* view = Placed(Named(prefix, "Carousel").c_str(), area, row.viewport);
  // Clear, but it takes the presses between the pages, so a drag may start anywhere on it.
  AddImage(view, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  view->gameObject()->AddComponent<RectMask>();
  // The content is the viewport widened by the four steps, so page i is centred at i / 4.
  const float width = row.viewport.size.x + 4.0f * row.pageStep;
  UIRect* content = Element("Content", &view->transform(), {width, row.viewport.size.y},
                            {2.0f * row.pageStep, 0.0f});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->inertia = false;  // the controller glides to a page itself

  // Over the pages, so it marks the shown page even when that one is locked (and not raised).
  const glm::vec2 frameSize = row.pageSize * l.highlightScale + glm::vec2(2.0f * l.frameMargin);
  // A faint wash of the frame's colour inside it (a fully clear image is not drawn at all).
  Image* frame = AddImage(Element("Frame", &view->transform(), frameSize),
                          glm::vec4(glm::vec3(l.frameColor), 0.06f));
  frame->raycastTarget = false;
  frame->look.cornerRadius = l.pageCornerRadius + l.frameMargin;
  frame->look.borderWidth = l.frameWidth;
  frame->look.borderColor = l.frameColor;

  auto* c = view->gameObject()->AddComponent<Controller>();
  c->scrollRect = scroll;
  c->smoothing = l.smoothing;
  c->flingSpeed = l.flingSpeed;
  pages.clear();
  for (int i = 0; i < StrollviewController::kPages; ++i) {
    const float x = (static_cast<float>(i) - 2.0f) * row.pageStep;
    pages.emplace_back(BuildPage<Page>(&content->transform(), i, x, row, l, c));
  }

  Button* buy = kit_widgets::KitButton(kit, kit.primaryButton, Named(prefix, "BuyButton").c_str(),
                                       area, row.buyButton.size, row.buyButton.at, "0", "diamond");
  buy->onClick.AddListener([owner = Ref<Controller>(c)] {
    if (Controller* o = owner.get()) o->OnclickBuyButton();
  });
  Button* video =
      kit_widgets::KitButton(kit, kit.secondaryButton, Named(prefix, "VideoButton").c_str(), area,
                             row.rewardVideoButton.size, row.rewardVideoButton.at,
                             Localization::Translate(kVideoTerm), "video");
  video->onClick.AddListener([owner = Ref<Controller>(c)] {
    if (Controller* o = owner.get()) o->OnClickRewardVideoButton();
  });
  // "In use": a check mark, then the word, from the left edge of the controls' slot, where the
  // buttons' icons sit too.
  const CarouselBox& slot = row.selectedText;
  const float check = slot.size.y * 0.5f;
  const float gap = check * 0.4f;
  const glm::vec2 textBox{slot.size.x - check - 2.0f * gap, slot.size.y};
  Text* selected = kit_widgets::Caption(
      kit, area, Named(prefix, "SelectedText").c_str(), Localization::Translate(kSelectedTerm),
      l.selectedTextSize, textBox, slot.at + glm::vec2((check + 2.0f * gap) * 0.5f, 0.0f),
      TextAlignment::MiddleLeft);
  selected->color = l.selectedColor;
  Image* mark = kit_widgets::Icon(&selected->transform(), "check", check,
                                  {-textBox.x * 0.5f - gap - check * 0.5f, 0.0f});
  mark->color = l.selectedColor;
  buy->gameObject()->SetActive(false);
  video->gameObject()->SetActive(false);
  selected->gameObject()->SetActive(false);
  c->buyButton = buy;
  c->rewardVideoButton = video;
  c->selectedText = selected;
  return c;
}

// The text left of a carousel's controls; a bold one reads as a caption (the colour's name).
Text* InfoText(Transform* area, const char* name, const CarouselRowLayout& row,
               const CarouselLayout& l, const UIKitData& kit, bool bold) {
  Text* t = ui_builder::AddText(Placed(name, area, row.infoText), "", row.infoTextSize, bold,
                                TextAlignment::MiddleLeft);
  t->color = l.infoColor;
  if (bold) ui_kit::ApplyCaption(*t, kit);
  return t;
}

}  // namespace

CarouselUI BuildCarousels(Transform* area, const CarouselLayout& layout, const UIKitData& kit) {
  CarouselUI out;
  if (!area) return out;
  out.totalCoinText = kit_widgets::Counter(kit, "TotalCoin", area, "diamond", layout.counter.size,
                                           layout.counter.at);

  std::vector<Ref<SpaceShipUI>> shipPages;
  out.ships = BuildCarousel<SpaceShipBoardStrollviewController>(area, "Ship", layout.ships, layout,
                                                                kit, shipPages);
  out.ships->spaceShipUIList = shipPages;
  out.ships->specialText = InfoText(area, "ShipSpecialText", layout.ships, layout, kit, false);
  out.ships->totalCoinText = out.totalCoinText;

  std::vector<Ref<ColorUI>> colorPages;
  out.colors = BuildCarousel<ColorBoardStrollviewController>(area, "Color", layout.colors, layout,
                                                             kit, colorPages);
  out.colors->colorUIList = colorPages;
  out.colors->colorNameText = InfoText(area, "ColorNameText", layout.colors, layout, kit, true);
  out.colors->totalCoinText = out.totalCoinText;
  return out;
}

}  // namespace zv
