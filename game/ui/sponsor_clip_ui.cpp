#include "game/ui/sponsor_clip_ui.h"

#include "engine/data/scene_data.h"
#include "engine/ui/canvas.h"
#include "game/ui/sponsor_clip_ui_manager.h"
#include "game/ui/ui_builder.h"

namespace zv {
namespace {

using namespace ui_builder;

// Above the game's canvas (sorting order 0) and its screens.
constexpr int kClipSortingOrder = 100;
// Horizontal inset of the bands' contents.
constexpr float kInset = 24.0f;

// A band across the whole width, its edge on the canvas's top (1) or bottom (0) edge.
UIRect* Band(const char* name, Transform* parent, float height, float edge,
             const glm::vec4& color) {
  UIRect* r = Element(name, parent, {0.0f, height});
  r->SetAnchors({0.0f, edge}, {1.0f, edge});
  r->pivot = {0.5f, edge};
  r->sizeDelta = {0.0f, height};
  r->SetAnchoredPosition({0.0f, 0.0f});
  AddImage(r, color)->raycastTarget = false;
  return r;
}

// An element anchored at the left edge of `band`, `y` above its centre, stretching to `right`
// canvas pixels short of its right edge.
UIRect* Row(const char* name, UIRect* band, float height, float y, float right) {
  UIRect* r = Element(name, &band->transform(), {0.0f, height});
  r->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  r->sizeDelta = {-(kInset + right), height};
  r->SetAnchoredPosition({(kInset - right) * 0.5f, y});
  return r;
}

}  // namespace

void BuildSponsorClipUI(Scene& scene, Canvas& gameCanvas) {
  auto* screen =
      scene.CreateObject(SponsorClipUIManager::kTypeName)->AddComponent<SponsorClipUIManager>();
  const SponsorClipData d = LoadSceneData<SponsorClipData>(kSponsorClipResource);
  screen->data = d;
  screen->gameCanvas = &gameCanvas;

  Canvas* canvas = Canvas::Create(scene, ui_names::kSponsorClipCanvas);
  canvas->sortingOrder = kClipSortingOrder;
  screen->clipCanvas = canvas;
  Transform* root = &canvas->gameObject()->transform();

  // The world's view: the whole canvas between the bands (drawn by the platform, not the UI).
  UIRect* view = Element("View", root, {0.0f, 0.0f});
  view->Stretch();
  view->sizeDelta = {0.0f, -(d.topBarHeight + d.bottomBarHeight)};
  view->SetAnchoredPosition({0.0f, (d.bottomBarHeight - d.topBarHeight) * 0.5f});
  screen->clipView = view;

  UIRect* top = Band("TopBar", root, d.topBarHeight, 1.0f, d.barColor);
  const float closeRoom = d.closeBox.x + d.closeMargin.x;
  Text* title = AddText(Row("Title", top, d.titleSize * 1.4f, d.topBarHeight * 0.22f, closeRoom),
                        "", d.titleSize, true, TextAlignment::MiddleLeft);
  title->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.7f);
  Text* countdown =
      AddText(Row("Countdown", top, d.countdownSize * 1.4f, -d.topBarHeight * 0.16f, closeRoom), "",
              d.countdownSize, true, TextAlignment::MiddleLeft);
  countdown->color = d.countdownColor;

  Button* close =
      AddButton("CloseButton", &top->transform(), "", d.titleSize, {0.0f, 0.0f}, d.closeBox);
  // At the band's right edge, its top `closeMargin.y` below the screen's top.
  auto* closeRect = close->gameObject()->GetComponent<UIRect>();
  closeRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  closeRect->SetAnchoredPosition({-d.closeMargin.x - d.closeBox.x * 0.5f,
                                  d.topBarHeight * 0.5f - d.closeMargin.y - d.closeBox.y * 0.5f});
  if (Image* surface = close->gameObject()->GetComponent<Image>()) surface->color = d.closeColor;
  close->onClick.AddListener([] {
    if (SponsorClipUIManager* s = SponsorClipUIManager::instance()) s->OnClickCloseButton();
  });

  UIRect* bottom = Band("BottomBar", root, d.bottomBarHeight, 0.0f, d.barColor);
  Text* hint = AddText(Row("Hint", bottom, d.hintSize * 2.8f, d.bottomBarHeight * 0.14f, kInset),
                       "", d.hintSize, false, TextAlignment::MiddleCenter);
  UIRect* progress =
      Element("Progress", &bottom->transform(), d.progressBox, {0.0f, -d.bottomBarHeight * 0.26f});
  AddImage(progress, d.progressBack)->raycastTarget = false;
  UIRect* fillRect = Element("Fill", &progress->transform(), d.progressBox);
  fillRect->Stretch();
  Image* fill = AddImage(fillRect, d.progressFill);
  fill->raycastTarget = false;
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->set_fillAmount(0.0f);

  screen->titleText = title;
  screen->countdownText = countdown;
  screen->hintText = hint;
  screen->closeButton = close;
  screen->closeLabel =
      close->gameObject()->transform().Find("Label")->gameObject()->GetComponent<Text>();
  screen->progressFill = fill;
  canvas->gameObject()->SetActive(false);
}

}  // namespace zv
