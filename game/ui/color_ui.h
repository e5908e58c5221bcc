// ColorUI: one page of the colour carousel (carousel_page.h): the ship in use painted in colour
// `index` inside a ring of that colour (the ship dimmed while locked), with the padlock.
#pragma once

#include "game/data/saved_records.h"
#include "game/ui/carousel_page.h"

namespace zv {

class ColorUI : public CarouselPage {
  ZV_COMPONENT(ColorUI)
 public:
  ColorUI() = default;
  ColorUI(const ColorUI&) = default;

  // Element `index` of the data manager's colorDataList, fetched when first started (null while
  // there is none). The list is never resized, so the pointer stays valid.
  ColorData* colorData = nullptr;

  void Start() override;
  void Update() override;
  // Shows the padlock exactly while the record is locked.
  void UpdateColorUI();

  bool locked() const override { return colorData && colorData->isLock; }
  void RefreshLock() override { UpdateColorUI(); }
};

}  // namespace zv
