// The cell templates of the collection grid: a rounded card with the picture (inside the
// information control), the cover with its lock over a locked item, the unlock hint or name,
// the price control with its diamond, and the red dot.
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/character_ui.h"
#include "game/ui/collection_item.h"
#include "game/ui/galaxy_item.h"
#include "game/ui/info_item.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"

namespace zv::collection_ui {
namespace {

using namespace ui_builder;

const glm::vec4 kRedDotColor{1.0f, 0.27f, 0.3f, 1.0f};
constexpr float kDisc = 1000.0f;  // a corner radius past half the side: a disc

UIRect* Placed(const char* name, Transform* parent, const CollectionBox& box) {
  return Element(name, parent, box.size, box.at);
}

Image* Rounded(UIRect* r, const glm::vec4& color, float corner, float border = 0.0f,
               const glm::vec4& borderColor = glm::vec4(0.0f)) {
  Image* image = AddImage(r, color);
  image->raycastTarget = false;
  image->look.cornerRadius = corner;
  image->look.borderWidth = border;
  image->look.borderColor = borderColor;
  return image;
}

}  // namespace

template <class Cell>
GameObject* BuildCellTemplate(Scene& scene, const CollectionLayout::Cell& l, const UIKitData& kit) {
  GameObject* cell = scene.CreateTemplate(Cell::kTypeName);
  auto* rect = cell->AddComponent<UIRect>();
  rect->sizeDelta = l.size;
  Image* card = AddImage(rect, l.color);
  card->look.cornerRadius = l.cornerRadius;
  card->look.borderWidth = kit.panel.borderWidth;
  card->look.borderColor = l.borderColor;
  card->look.gradient = true;
  card->look.gradientBottom = l.color * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
  Transform* t = &cell->transform();

  // The information control is the whole cell, drawn by nothing of its own: the price control
  // lies over it, and its badge shows once the price has gone with the lock.
  UIRect* control = Element(CollectionItem::kShowInfoButtonName, t, l.size);
  AddImage(control, glm::vec4(0.0f));
  auto* info = control->gameObject()->AddComponent<Button>();
  info->interactable = false;
  UIRect* frame = Placed("Frame", &control->transform(), l.picture);
  Rounded(frame, kit.counter.chip, l.cornerRadius * 0.6f, kit.panel.borderWidth, kit.panel.border);
  const glm::vec2 inner = l.picture.size - glm::vec2(2.0f * l.pictureInset);
  Image* picture = AddImage(Element("ItemImage", &frame->transform(), inner), glm::vec4(1.0f));
  picture->raycastTarget = false;
  UIRect* badge =
      Element("InfoBadge", &control->transform(), {l.buy.size.y, l.buy.size.y}, l.buy.at);
  Rounded(badge, kit.iconButton.normal.top, kDisc, kit.iconButton.borderWidth,
          kit.iconButton.normal.border);
  kit_widgets::Icon(&badge->transform(), "info", l.buy.size.y * 0.6f, {0.0f, 0.0f});

  UIRect* cover = Placed(CollectionItem::kCoverImageName, t, l.picture);
  Rounded(cover, l.coverColor, l.cornerRadius * 0.6f);
  kit_widgets::Icon(&cover->transform(), "lock", l.lockSize, {0.0f, 0.0f});

  kit_widgets::Caption(kit, t, CollectionItem::kRequirmentTextName, "", l.requirementSize,
                       l.requirement.size, l.requirement.at);
  kit_widgets::KitButton(kit, kit.primaryButton, CollectionItem::kBuyButtonName, t, l.buy.size,
                         l.buy.at, "0", "diamond");

  Rounded(Placed(CollectionItem::kRedDotName, t, l.redDot), kRedDotColor, kDisc, 3.0f, kit.text);

  Cell* item = cell->AddComponent<Cell>();
  item->ResolveOwnReferences();
  return cell;
}

template GameObject* BuildCellTemplate<GalaxyItem>(Scene&, const CollectionLayout::Cell&,
                                                   const UIKitData&);
template GameObject* BuildCellTemplate<InfoItem>(Scene&, const CollectionLayout::Cell&,
                                                 const UIKitData&);

}  // namespace zv::collection_ui
