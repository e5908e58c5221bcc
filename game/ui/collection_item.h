// CollectionItem: what the two cells of the collection grid share (GalaxyItem, InfoItem): the
// picture, the cover over a locked item, the price control with its price, the information
// control, the name or unlock hint, and the red dot of an unread item.
//
// Children of a cell (the cell template builds them so; a copy finds its own by name when it is
// created, and wires its two controls to its own handlers):
//   "ShowInfoButton"            the information control (Button) over the whole cell, holding
//                               "Frame/ItemImage" (the picture) and "InfoBadge" (an icon where
//                               the price control sits while the item is locked)
//   "CoverImage"                over the picture while the item is locked, with a lock icon
//   "RequirmentText"            the unlock hint, or the item's name once unlocked
//   "BuyButton"                 the price control (Button): a diamond icon and "Label", the
//                               price (unlockCostText)
//   "RedDot"                    the unread mark
//
// The red dot shows on an unlocked item until its information has been opened: a locked item
// has nothing to read yet, so set-up hides the dot on it, and the unlock step shows it again for
// an unread item (a bought item is as new as a found one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace zv {

class Button;
class Image;
class Text;

class CollectionItem : public Behaviour {
 public:
  static constexpr const char* kShowInfoButtonName = "ShowInfoButton";
  static constexpr const char* kItemImageName = "ShowInfoButton/Frame/ItemImage";
  static constexpr const char* kCoverImageName = "CoverImage";
  static constexpr const char* kRequirmentTextName = "RequirmentText";
  static constexpr const char* kBuyButtonName = "BuyButton";
  static constexpr const char* kUnlockCostTextName = "BuyButton/Label";
  static constexpr const char* kRedDotName = "RedDot";

  // --- fields (after the record, which each cell holds itself) ---
  std::int32_t _id = -1;  // the record's position in its list
  Ref<Image> itemImage;
  Ref<Image> coverImage;
  Ref<Button> buyButton;
  Ref<Button> showInfoButton;
  Ref<Text> requirmentText;
  Ref<Image> redDot;
  Ref<Text> unlockCostText;

  // The price control takes a press exactly when `coins` pays the cell's price.
  void RefleshBuyButton(std::int32_t coins);
  virtual void OnClickBuyButton() = 0;
  virtual void OnClickShowInfoButton() = 0;

  // Points the element fields at this cell's own children (copies do it at creation).
  void ResolveOwnReferences();
  // Resolves the children and wires the two controls to this cell's handlers.
  void Awake() override;

 protected:
  CollectionItem() = default;
  CollectionItem(const CollectionItem& other);

  // The locked look of a record: picture, hint, price, the price control's state for the
  // player's diamonds, no red dot and no information.
  void ShowLocked(const std::string& thumbNail, const std::string& hint, std::int32_t unlockCost);
  // Steps 1 to 3 of the unlock step: no cover and no price, the information control, the name;
  // the red dot while the item is unread.
  void ShowUnlocked(const std::string& nameTerm, bool isRead);
  // The red dot goes once the item is read.
  void HideRedDotWhenRead(bool isRead);
  void HideRedDot();

 public:
  // Entry `id` of one of the data manager's lists, or nullptr when the list has none there.
  template <class Record>
  static Record* EntryOf(std::vector<Record>* list, int id) {
    if (!list || id < 0 || static_cast<std::size_t>(id) >= list->size()) return nullptr;
    return &(*list)[static_cast<std::size_t>(id)];
  }

 protected:
  // Whether a press of the price control buys: the item is still locked and the price paid.
  static bool CanBuy(const void* entry, bool isUnlock, std::int32_t unlockCost, const char* what);

  // The diamonds the player holds (PlayerData.coins); 0 without a player.
  static std::int32_t Coins();
  // Takes `unlockCost` from the player's diamonds, refusing (with a log line, false) a price
  // above the balance: the balance never goes below zero.
  static bool CanPay(std::int32_t unlockCost, const char* what);
  // Lowers the balance, shows it on the character screen and brings every cell's price control
  // in step with it.
  static void Pay(std::int32_t unlockCost);

 private:
  std::int32_t price_ = 0;  // the price shown
};

}  // namespace zv
