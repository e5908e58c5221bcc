#include "game/ui/sponsor_clip_ui.h"

#include "engine/data/scene_data.h"
#include "engine/ui/canvas.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/sponsor_clip_ui_manager.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit_data.h"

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

// Lays `r` out as a row of its band: from `left` canvas pixels inside the band's left edge to
// `right` short of its right edge, `height` tall, `y` above the band's centre.
void Row(UIRect* r, float left, float right, float height, float y) {
  r->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  r->sizeDelta = {-(left + right), height};
  r->SetAnchoredPosition({(left - right) * 0.5f, y});
}

UIRect* RectOf(Component* c) {
  return c->gameObject()->GetComponent<UIRect>();
}

}  // namespace

void BuildSponsorClipUI(Scene& scene, Canvas& gameCanvas) {
  auto* screen =
      scene.CreateObject(SponsorClipUIManager::kTypeName)->AddComponent<SponsorClipUIManager>();
  const SponsorClipData d = LoadSceneData<SponsorClipData>(kSponsorClipResource);
  const UIKitData kit = LoadUIKitData();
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

  // Top band: the video icon and the title over the countdown; the close control at the right.
  UIRect* top = Band("TopBar", root, d.topBarHeight, 1.0f, d.barColor);
  Transform* topT = &top->transform();
  const float closeRoom = d.closeBox.x + d.closeMargin.x + kInset * 0.5f;
  const float titleY = d.topBarHeight * 0.22f;
  Image* icon = kit_widgets::Icon(topT, "video", d.titleSize * 1.3f, {0.0f, 0.0f});
  UIRect* iconRect = RectOf(icon);
  iconRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  iconRect->SetAnchoredPosition({kInset + d.titleSize * 0.65f, titleY});
  Text* title = kit_widgets::Caption(kit, topT, "Title", "", d.titleSize, {0.0f, 0.0f},
                                     {0.0f, 0.0f}, TextAlignment::MiddleLeft);
  title->color = kit.textDim;
  Row(RectOf(title), kInset + d.titleSize * 1.3f + 10.0f, closeRoom, d.titleSize * 1.4f, titleY);
  Text* countdown = kit_widgets::Caption(kit, topT, "Countdown", "", d.countdownSize, {0.0f, 0.0f},
                                         {0.0f, 0.0f}, TextAlignment::MiddleLeft);
  countdown->color = d.countdownColor;
  Row(RectOf(countdown), kInset, closeRoom, d.countdownSize * 1.4f, -d.topBarHeight * 0.16f);

  Button* close = kit_widgets::KitButton(kit, kit.secondaryButton, "CloseButton", topT, d.closeBox,
                                         {0.0f, 0.0f}, " ", "close");
  // At the band's right edge, its top `closeMargin.y` below the screen's top.
  UIRect* closeRect = RectOf(close);
  closeRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
  closeRect->SetAnchoredPosition({-d.closeMargin.x - d.closeBox.x * 0.5f,
                                  d.topBarHeight * 0.5f - d.closeMargin.y - d.closeBox.y * 0.5f});
  close->onClick.AddListener([] {
    if (SponsorClipUIManager* s = SponsorClipUIManager::instance()) s->OnClickCloseButton();
  });

  // Bottom band: the hint over the progress bar.
  UIRect* bottom = Band("BottomBar", root, d.bottomBarHeight, 0.0f, d.barColor);
  UIRect* hintRect = Element("Hint", &bottom->transform(), {0.0f, 0.0f});
  Row(hintRect, kInset, kInset, d.hintSize * 2.8f, d.bottomBarHeight * 0.14f);
  Text* hint = AddText(hintRect, "", d.hintSize, false, TextAlignment::MiddleCenter);
  hint->color = kit.text;
  Image* fill = kit_widgets::Bar(kit, "Progress", &bottom->transform(), d.progressBox,
                                 {0.0f, -d.bottomBarHeight * 0.26f});
  fill->SetFillAmount(0.0f);

  screen->titleText = title;
  screen->countdownText = countdown;
  screen->hintText = hint;
  screen->closeButton = close;
  screen->closeLabel =
      close->gameObject()->transform().Find("Label")->gameObject()->GetComponent<Text>();
  screen->closeLabel->fontSize = d.closeCaptionSize;
  screen->progressFill = fill;
  canvas->gameObject()->SetActive(false);
}

}  // namespace zv
