// SpaceShipBoardStrollviewController: the ship carousel (strollview_controller.h). Its items
// are the data manager's spaceShipDataList; putting one in use switches the visible ship,
// records its index and copies its three bonuses into the player record, then re-scales the
// level's planets. Its specialText lists the shown ship's bonuses.
// instance() (StrollviewTwin) is the one controller of its kind.
#pragma once

#include <string>
#include <vector>

#include "game/ui/space_ship_ui.h"
#include "game/ui/strollview_controller.h"

namespace zv {

class SpaceShipBoardStrollviewController
    : public StrollviewTwin<SpaceShipBoardStrollviewController> {
  ZV_COMPONENT(SpaceShipBoardStrollviewController)
 public:
  SpaceShipBoardStrollviewController() = default;
  SpaceShipBoardStrollviewController(const SpaceShipBoardStrollviewController&) = default;

  std::vector<Ref<SpaceShipUI>> spaceShipUIList;  // the five pages, in page order
  Ref<Text> specialText;                          // the shown ship's bonuses

  void UpdateBuyButtonOrSpaceShip();
  // specialText = SpecialText of the shown page's record, locked or not.
  void UpdateSpecialText();
  // "Boosts: +1\n", "Stability: +5%\n", "Fuel: -2.5%\n" (the terms translated) for each bonus
  // that is not 0, in that order; "" for a ship without bonuses.
  static std::string SpecialText(const SpaceShipData& ship);

  // Every UI field by its name (named_elements.h); pages as "spaceShipUIList[i]", their
  // padlocks as "spaceShipUIList[i].lockImg".
  void NamedElements(NamedElementList& out) const;

 protected:
  PageRecord Record(int page) const override;
  CarouselPage* PageItem(int page) const override;
  std::int32_t ItemInUse() const override;
  void PutInUse() override;
  void UpdateStep() override { UpdateBuyButtonOrSpaceShip(); }
  RewardVideoType VideoType() const override { return RewardVideoType::rewardShip; }
};

}  // namespace zv
