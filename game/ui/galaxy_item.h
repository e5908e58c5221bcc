// GalaxyItem: one galaxy's cell of the collection grid (the shared cell: collection_item.h).
// Set up from the data manager's galaxy list by position; a locked galaxy tells the level it
// unlocks at ("Unlock in level" followed by its requirement text) and offers its price, an
// unlocked one shows its name and opens its information. The unlock step adds the galaxy's sky
// to the unlocked skies (which switches to it when it is new) and marks the list's entry.
#pragma once

#include <cstdint>

#include "game/data/saved_records.h"
#include "game/ui/collection_item.h"

namespace zv {

class GalaxyItem : public CollectionItem {
  ZV_COMPONENT(GalaxyItem)

 public:
  GalaxyItem() = default;
  GalaxyItem(const GalaxyItem&) = default;

  GalaxyData galaxyData;  // a copy of the list's entry _id as set up

  // Shows entry `id` of the galaxy list; an id outside the list is logged and shows nothing.
  void InitGalaxyItem(int id);
  void UnlockGalaxy();
  // Buys the galaxy (refused, with a log line, when the price is above the diamonds held): the
  // unlock step, then the price off the balance. Saves nothing itself.
  void OnClickBuyButton() override;
  void OnClickShowInfoButton() override;
};

}  // namespace zv
