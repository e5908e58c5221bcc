// InfoItem: one info item's cell of the collection grid (the shared cell: collection_item.h).
// Set up from the data manager's info-item list by position; a locked item says it is found at
// random ("Unlock randomly") and offers its price, an unlocked one shows its name and opens its
// information.
#pragma once

#include <cstdint>

#include "game/data/saved_records.h"
#include "game/ui/collection_item.h"

namespace zv {

class InfoItem : public CollectionItem {
  ZV_COMPONENT(InfoItem)

 public:
  InfoItem() = default;
  InfoItem(const InfoItem&) = default;

  InfoItemData infoItemData;  // a copy of the list's entry _id as set up

  // Shows entry `id` of the info-item list; an id outside the list is logged and shows nothing.
  void InitInfoItem(int id);
  void UnlockInfo();
  // Buys the item (refused, with a log line, when the price is above the diamonds held): the
  // unlock step, then the price off the balance. Saves nothing itself: the character screen
  // stores the lists when it closes.
  void OnClickBuyButton() override;
  void OnClickShowInfoButton() override;
};

}  // namespace zv
