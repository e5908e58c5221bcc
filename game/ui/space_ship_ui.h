// SpaceShipUI: one page of the ship carousel (carousel_page.h): ship `index`'s picture in the
// colour in use, dimmed while locked, with the padlock.
#pragma once

#include "game/data/saved_records.h"
#include "game/ui/carousel_page.h"

namespace zv {

class SpaceShipUI : public CarouselPage {
  ZV_COMPONENT(SpaceShipUI)
 public:
  SpaceShipUI() = default;
  SpaceShipUI(const SpaceShipUI&) = default;

  // Element `index` of the data manager's spaceShipDataList, fetched when first started (null
  // while there is none). The list is never resized, so the pointer stays valid.
  SpaceShipData* spaceShipData = nullptr;

  void Start() override;
  void Update() override;
  // Shows the padlock exactly while the record is locked.
  void UpdateSpaceShipUI();

  bool locked() const override { return spaceShipData && spaceShipData->isLock; }
  void RefreshLock() override { UpdateSpaceShipUI(); }
};

}  // namespace zv
