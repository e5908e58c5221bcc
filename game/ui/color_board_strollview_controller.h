// ColorBoardStrollviewController: the colour carousel (strollview_controller.h). Its items are
// the data manager's colorDataList, one per PlayerColorType value; putting one in use records
// the colour and applies it to the ship. Ours besides: colorNameText names the shown colour.
// instance() (StrollviewTwin) is the one controller of its kind.
#pragma once

#include <vector>

#include "game/ui/color_ui.h"
#include "game/ui/strollview_controller.h"

namespace zv {

class ColorBoardStrollviewController : public StrollviewTwin<ColorBoardStrollviewController> {
  ZV_COMPONENT(ColorBoardStrollviewController)
 public:
  ColorBoardStrollviewController() = default;
  ColorBoardStrollviewController(const ColorBoardStrollviewController&) = default;

  std::vector<Ref<ColorUI>> colorUIList;  // the five pages, in page order
  Ref<Text> colorNameText;                // ours: the shown colour's name

  void UpdateBuyButtonOrPlayerColor();
  // The term of a PlayerColorType value's name ("Color_Green"); "" for other values.
  static const char* ColorNameTerm(int playerColor);

  // Every UI field by its name (named_elements.h); pages as "colorUIList[i]", their padlocks
  // as "colorUIList[i].lockImg".
  void NamedElements(NamedElementList& out) const;

 protected:
  PageRecord Record(int page) const override;
  CarouselPage* PageItem(int page) const override;
  std::int32_t ItemInUse() const override;
  void PutInUse() override;
  void UpdateStep() override { UpdateBuyButtonOrPlayerColor(); }
  RewardVideoType VideoType() const override { return RewardVideoType::rewardColor; }
};

}  // namespace zv
