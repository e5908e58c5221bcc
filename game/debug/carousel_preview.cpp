/*
 * Puts the ship and colour carousels on a full-screen panel of their own. BuildCarouselPreview
 * stacks a veil, a panel and a title on the game's canvas, then lets BuildCarousels fill the area
 * that the layout resource gives. The order matters: everything must be built and laid out before
 * the two controllers set up their pages.
 */
#include "game/debug/carousel_preview.h"

#include "engine/data/scene_data.h"
#include "engine/services/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/carousel_ui.h"
#include "game/ui/color_board_strollview_controller.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/space_ship_board_strollview_controller.h"
#include "game/ui/ui_builder.h"

namespace zv {
namespace {

constexpr const char* kTitleTerm = "Carousel_PreviewTitle";
constexpr glm::vec2 kTitleBox{400.0f, 64.0f};
constexpr glm::vec2 kTitleAt{0.0f, 440.0f};
constexpr float kTitleSize = 40.0f;

}  // namespace

GameObject* BuildCarouselPreview(const GameUI& ui) {
  Transform* canvas = ui.canvas ? &ui.canvas->gameObject()->transform() : nullptr;
  // Without a canvas this stops before anything is loaded or created, so a null result leaves
  // nothing behind.
  if (!canvas) return nullptr;
  const UIKitData kit = LoadUIKitData();
  // The veil fills any screen and takes every press meant for what lies under it.
  UIRect* veil = ui_builder::Element("CarouselPreview", canvas, ui_builder::kScreen);
  veil->Stretch();
  ui_builder::AddImage(veil, kit.backdrop);
  UIRect* panel = ui_builder::Element("Panel", &veil->transform(), ui_builder::kScreen);
  // The panel's picture is no press target, so the veil beneath it catches what the carousels do
  // not take.
  kit_widgets::Panel(kit, panel)->raycastTarget = false;
  kit_widgets::Caption(kit, &panel->transform(), "Title", Localization::Translate(kTitleTerm),
                       kTitleSize, kTitleBox, kTitleAt);
  const CarouselLayout layout = LoadSceneData<CarouselLayout>(kCarouselLayoutResource);
  UIRect* area =
      ui_builder::Element("CarouselArea", &panel->transform(), layout.area.size, layout.area.at);
  const CarouselUI built = BuildCarousels(&area->transform(), layout, kit);
  ui.canvas->Refresh();  // the scroll views measure their content from the laid-out canvas
  if (built.ships) built.ships->SetUpPage();
  if (built.colors) built.colors->SetUpPage();
  return veil->gameObject();
}

}  // namespace zv
