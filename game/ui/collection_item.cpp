/*
 * Holds the behaviour common to the grid's cells: finding their elements, switching between the
 * locked and unlocked look, and handling the price. Awake resolves the elements and then wires the
 * two controls to the derived cell's handlers. For a purchase, CanBuy only tests and Pay only
 * deducts, so a handler has to call them in that order. The balance is read from the player each
 * time and not stored in the cell.
 */
#include "game/ui/collection_item.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/player/player_manager.h"
#include "game/ui/character_ui_manager.h"

namespace zv {
namespace {

// The name may be a path such as "BuyButton/Label", taken from the cell's root. A missing child
// gives null, which the methods below pass over.
template <class T>
T* ChildComponent(const Transform& root, const char* name) {
  Transform* t = root.Find(name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Switches the element's whole game object, not just the component; an unset field is skipped.
template <class T>
void SetShown(const Ref<T>& field, bool shown) {
  if (T* c = field.get()) c->gameObject()->SetActive(shown);
}

}  // namespace

// References point into the template's own tree; a copy finds its own children in Awake.
CollectionItem::CollectionItem(const CollectionItem& other) : Behaviour(other), _id(other._id) {}

void CollectionItem::ResolveOwnReferences() {
  const Transform& t = transform();
  itemImage = ChildComponent<Image>(t, kItemImageName);
  coverImage = ChildComponent<Image>(t, kCoverImageName);
  buyButton = ChildComponent<Button>(t, kBuyButtonName);
  showInfoButton = ChildComponent<Button>(t, kShowInfoButtonName);
  requirmentText = ChildComponent<Text>(t, kRequirmentTextName);
  redDot = ChildComponent<Image>(t, kRedDotName);
  unlockCostText = ChildComponent<Text>(t, kUnlockCostTextName);
}

void CollectionItem::Awake() {
  // Must come first: the wiring below skips a control whose reference is still empty.
  ResolveOwnReferences();
  // Listeners are not copied with a template: each cell wires its own controls.
  const Ref<CollectionItem> self(this);
  if (Button* buy = buyButton.get()) {
    // The listener holds a Ref and tests it on each press, so it does not call into a cell that is
    // gone.
    buy->onClick.AddListener([self] {
      if (CollectionItem* cell = self.get()) cell->OnClickBuyButton();
    });
  }
  if (Button* info = showInfoButton.get()) {
    info->onClick.AddListener([self] {
      if (CollectionItem* cell = self.get()) cell->OnClickShowInfoButton();
    });
  }
}

void CollectionItem::RefleshBuyButton(std::int32_t coins) {
  // An exact match is enough: at a price of 50, 50 coins enable the control and 49 do not.
  if (Button* buy = buyButton.get()) buy->interactable = coins >= price_;
}

// Does not switch the cover or price control back on, so it expects a cell where they are still
// shown, as in a fresh copy of the template.
void CollectionItem::ShowLocked(const std::string& thumbNail, const std::string& hint,
                                std::int32_t unlockCost) {
  if (Image* picture = itemImage.get()) picture->sprite = thumbNail;
  if (Text* t = requirmentText.get()) t->text = hint;
  // Set before RefleshBuyButton, which compares the coins with this price.
  price_ = unlockCost;
  if (Text* t = unlockCostText.get()) t->text = std::to_string(unlockCost);
  RefleshBuyButton(Coins());
  if (Button* info = showInfoButton.get()) info->interactable = false;
  SetShown(redDot, false);
}

void CollectionItem::ShowUnlocked(const std::string& nameTerm, bool isRead) {
  SetShown(coverImage, false);
  SetShown(buyButton, false);
  if (Button* info = showInfoButton.get()) info->interactable = true;
  // The hint's text element now carries the name. The name is a term translated here, whereas
  // ShowLocked takes its hint as finished text.
  if (Text* t = requirmentText.get()) t->text = Localization::Translate(nameTerm);
  SetShown(redDot, !isRead);
}

void CollectionItem::HideRedDotWhenRead(bool isRead) {
  // False leaves the dot as it is; it does not bring it back.
  if (isRead) HideRedDot();
}

void CollectionItem::HideRedDot() {
  SetShown(redDot, false);
}

std::int32_t CollectionItem::Coins() {
  PlayerManager* player = PlayerManager::instance();
  return player && player->playerStatus ? player->playerStatus->coins : 0;
}

bool CollectionItem::CanPay(std::int32_t unlockCost, const char* what) {
  if (unlockCost <= Coins()) return true;
  Log::Info(std::string("Collection: ") + what + " costs " + std::to_string(unlockCost) +
            " diamonds, more than the " + std::to_string(Coins()) + " held; not bought");
  return false;
}

bool CollectionItem::CanBuy(const void* entry, bool isUnlock, std::int32_t unlockCost,
                            const char* what) {
  // The order matters: a missing or already unlocked entry stops here, before CanPay can log a
  // price refusal.
  return entry && !isUnlock && CanPay(unlockCost, what);
}

void CollectionItem::Pay(std::int32_t unlockCost) {
  PlayerManager* player = PlayerManager::instance();
  if (!player || !player->playerStatus) return;
  // The balance is not tested here, so CanBuy must have passed first. Paying 30 from 100 leaves
  // 70, and the screen is then given the 70.
  player->playerStatus->coins -= unlockCost;
  if (CharacterUIManager* screen = CharacterUIManager::instance()) {
    screen->ShowCoins(player->playerStatus->coins);
  }
}

}  // namespace zv
