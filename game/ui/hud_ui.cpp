// The HUD: level caption, galaxy name, counters, fuel gauge, combo caption, travel marks, pause
// control, flying icons, tutorial hint and win flash; the revive offer with its resume button;
// the start-up headphone hint and the notification dots. Placed from assets/data/hud.json.
#include "game/ui/screen_builders.h"

#include "engine/data/scene_data.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/player/player_manager.h"
#include "game/ui/hud_scene_data.h"
#include "game/ui/info_image.h"
#include "game/ui/kit_widgets.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/menus_layout.h"
#include "game/ui/save_failure_banner.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_kit_data.h"
#include "game/ui/ui_manager.h"

namespace zv::screen_ui {

using namespace ui_builder;

namespace {

// The travel marks: a planet still ahead is a faint ring, a passed one a filled disc, the one
// being flown a bright ring with a glow.
const glm::vec4 kMarkAheadColor{1.0f, 1.0f, 1.0f, 0.08f};
const glm::vec4 kMarkRingColor{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec4 kMarkCurrentColor{1.0f, 0.84f, 0.3f, 1.0f};
const glm::vec4 kNotiDotColor{1.0f, 0.27f, 0.3f, 1.0f};
constexpr glm::vec2 kNotiDotBox{22.0f, 22.0f};
constexpr float kDisc = 1000.0f;  // a corner radius past half the side: a disc

// An image drawn as a disc of `color` with a border of `border` (width 0: none).
Image* Disc(UIRect* r, const glm::vec4& color, float borderWidth = 0.0f,
            const glm::vec4& border = glm::vec4(0.0f)) {
  Image* image = AddImage(r, color);
  image->raycastTarget = false;
  image->look.cornerRadius = kDisc;
  image->look.borderWidth = borderWidth;
  image->look.borderColor = border;
  return image;
}

// An element laid out at `place`: anchored to its point of the parent.
UIRect* Placed(const char* name, Transform* parent, const HudPlace& place) {
  UIRect* r = CreateUIElement(name, parent, place.size);
  r->anchorMin = place.anchor;
  r->anchorMax = place.anchor;
  r->SetAnchoredPosition(place.at);
  return r;
}

std::string Term(const char* key) {
  return Localization::Translate(key);
}

// A button laid out at `place`.
Button* PlacedButton(const UIKitData& kit, const UIKitButtonData& kind, const char* name,
                     Transform* parent, const HudPlace& place, const std::string& caption,
                     const std::string& icon) {
  Button* b = kit_widgets::KitButton(kit, kind, name, parent, place.size, {0, 0}, caption, icon);
  auto* r = b->gameObject()->GetComponent<UIRect>();
  r->anchorMin = r->anchorMax = place.anchor;
  r->SetAnchoredPosition(place.at);
  return b;
}

// A flying pickup icon: the counter's own icon, never taking a press.
GameObject* IconTemplate(Scene& scene, const char* name, const std::string& icon) {
  GameObject* t = scene.CreateTemplate(name);
  auto* r = t->AddComponent<UIRect>();
  r->sizeDelta = kIconBox;
  Image* image = t->AddComponent<Image>();
  image->sprite = "UI/Icons/" + icon;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return t;
}

// The flying info picture: a framed thumbnail whose picture is set when one is made.
GameObject* InfoImageTemplate(Scene& scene) {
  GameObject* t = scene.CreateTemplate("InfoImage");
  auto* r = t->AddComponent<UIRect>();
  r->sizeDelta = kIconBox * 2.0f;
  Image* frame = t->AddComponent<Image>();
  frame->color = kTextColor;
  frame->raycastTarget = false;
  frame->look.cornerRadius = 10.0f;
  UIRect* picture = Element("Picture", &t->transform(), kIconBox * 2.0f - glm::vec2(6.0f));
  Image* image = AddImage(picture, kTextColor);
  image->raycastTarget = false;
  t->AddComponent<InfoImage>()->image = image;
  return t;
}

// A counter: the kit's chip (the arrival pulse's parent) and its figure.
Text* Counter(const UIKitData& kit, const char* name, Transform* parent, const HudPlace& place,
              const std::string& icon) {
  Text* value = kit_widgets::Counter(kit, name, parent, icon, place.size, {0, 0});
  auto* chip = value->transform().parent()->gameObject()->GetComponent<UIRect>();
  chip->anchorMin = chip->anchorMax = place.anchor;
  chip->SetAnchoredPosition(place.at);
  ElementAnimation::AddPulse(*chip->gameObject(), glm::vec3(1), glm::vec3(kit.counterPulseScale),
                             kit.counterPulseDuration);
  return value;
}

void BuildTravelMarks(Transform* parent, const HudSceneData& d, UIManager& hud) {
  UIRect* row = Placed("TravelMarks", parent, d.travelMarks);
  // One group that may be all off: the completed-group step switches mark 0 off for a moment.
  auto* group = row->gameObject()->AddComponent<ToggleGroup>();
  group->allowSwitchOff = true;
  const glm::vec2 box(d.markSize);
  hud.travelMarkList.clear();
  for (int i = 0; i < 5; ++i) {
    UIRect* mark = Element(("Mark" + std::to_string(i)).c_str(), &row->transform(), box,
                           {(static_cast<float>(i) - 2.0f) * d.markSpacing, 0});
    // Child 0: the planet still ahead; child 1: the passed marker; child 2: the current mark.
    Disc(Element("Ring", &mark->transform(), box), kMarkAheadColor, 2.0f, kMarkRingColor);
    UIRect* passed = Element("Passed", &mark->transform(), box * 0.64f);
    Disc(passed, kButtonColor);
    passed->gameObject()->SetActive(false);
    UIRect* current = Element("Current", &mark->transform(), box + glm::vec2(6.0f));
    Image* glow = Disc(
        current, glm::vec4(kMarkCurrentColor.r, kMarkCurrentColor.g, kMarkCurrentColor.b, 0.18f),
        3.0f, kMarkCurrentColor);
    glow->look.shadow.color =
        glm::vec4(kMarkCurrentColor.r, kMarkCurrentColor.g, kMarkCurrentColor.b, 0.6f);
    glow->look.shadow.blur = 8.0f;
    glow->look.shadow.offset = glm::vec2(0.0f);
    auto* toggle = mark->gameObject()->AddComponent<Toggle>();
    // A mark shows progress; it is not a control the player presses.
    toggle->interactable = false;
    toggle->group = group;
    toggle->graphic = current->gameObject();
    toggle->SetIsOnWithoutNotify(false);
    current->gameObject()->SetActive(false);
    hud.travelMarkList.push_back(toggle);
  }
}

}  // namespace

void BuildHud(Transform* canvas, UIManager& hud, GameUI& out) {
  const HudSceneData d = LoadSceneData<HudSceneData>(kHudSceneResource);
  const UIKitData kit = LoadUIKitData();
  UIRect* root = Element("InGameUI", canvas, kScreen);
  root->Stretch();
  hud.inGameUI = root->gameObject();
  Transform* top = &root->transform();

  // The touch area first, so every other control of the HUD lies on top of it.
  UIRect* touch = Element(ui_names::kPlayTouchButton, top, kScreen);
  touch->Stretch();
  AddImage(touch, kClear);
  Button* touchButton = touch->gameObject()->AddComponent<Button>();
  // The keys press it the way Space does (the window's press point), never through the focus.
  touchButton->focusable = false;
  auto* press = touch->gameObject()->AddComponent<PointerEvents>();
  const Ref<Button> touchRef(touchButton);
  press->onPointerDown.AddListener([touchRef](const PointerEventData&) {
    Button* b = touchRef.get();
    if (!b || !b->CanRespond()) return;
    if (PlayerManager* player = PlayerManager::instance()) player->OnClickPlayTouchButton();
  });
  touch->gameObject()->SetActive(false);  // level starts activate it
  hud.playTouchButton = touchButton;
  out.playTouchButton = touch->gameObject();

  hud.levelText = AddText(Placed("LevelText", top, d.levelText), "Level 0", d.captionSize, true);
  ui_kit::ApplyCaption(*hud.levelText, kit);
  out.galaxyNameText = AddText(Placed("GalaxyName", top, d.galaxyName), "", d.labelSize);
  out.galaxyNameText->color = kit.textDim;
  hud.currentCoinsText = Counter(kit, "CoinsCounter", top, d.coins, "diamond");
  hud.XpTest = Counter(kit, "XPCounter", top, d.xp, "xp");
  BuildTravelMarks(top, d, hud);

  // The gauge: the bar (the fill's parent, the gauge's frame, carries the icon and the figures
  // too, so the tall-screen raise moves them together).
  Image* fill = kit_widgets::Bar(kit, "FuelGauge", top, d.fuelGauge.size, {0, 0});
  auto* gauge = fill->transform().parent()->gameObject()->GetComponent<UIRect>();
  gauge->anchorMin = gauge->anchorMax = d.fuelGauge.anchor;
  gauge->SetAnchoredPosition(d.fuelGauge.at);
  kit_widgets::Icon(&gauge->transform(), "fuel", d.fuelGauge.size.y * 1.6f,
                    {-d.fuelGauge.size.x * 0.5f - d.fuelGauge.size.y * 1.2f, 0});
  hud.fuelFill = fill;
  hud.fuelFillText = AddText(Element("FuelFillText", &gauge->transform(),
                                     {d.fuelGauge.size.x, d.labelSize * 1.4f}, {0, d.fuelTextGap}),
                             "", d.labelSize, true);
  ui_kit::ApplyCaption(*hud.fuelFillText, kit);

  UIRect* combo = Placed(ui_names::kComboText, top, d.combo);
  hud.comboText = AddText(combo, "", d.captionSize, true);
  ui_kit::ApplyCaption(*hud.comboText, kit);
  hud.comboText->color = glm::vec4(1.0f, 0.84f, 0.3f, 1.0f);
  ElementAnimation::AddPulse(*combo->gameObject(), glm::vec3(1), glm::vec3(1.3f),
                             d.comboPulseSeconds);
  combo->gameObject()->SetActive(false);

  Button* pause =
      PlacedButton(kit, kit.iconButton, ui_names::kPauseButton, top, d.pause, "", "pause");
  pause->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickPauseButton();
  });
  hud.PauseButton = pause;

  UIRect* icons = Element("PlayerUI", top, kScreen);
  icons->Stretch();
  hud.playerUITransform = icons->gameObject();
  Scene& scene = *root->gameObject()->scene();
  hud.xpPlus1Template = IconTemplate(scene, "XpPlus1", "xp");
  hud.diamondPlus1Template = IconTemplate(scene, "DiamondPlus1", "diamond");
  hud.infoImageTemplate = InfoImageTemplate(scene);

  // The hint lies over the touch area without taking its presses (texts are not hit).
  // Two short lines that teach the first minute: when to press, and why a long wait loses.
  UIRect* tutorial = Placed(ui_names::kTutorialUI, top, d.tutorial);
  const glm::vec2 line{d.tutorial.size.x, d.tutorial.size.y * 0.5f};
  ui_kit::ApplyCaption(*AddText(Element("When", &tutorial->transform(), line, {0, line.y * 0.5f}),
                                Term("Tutorial_When"), d.captionSize, true),
                       kit);
  Text* fuel = AddText(Element("Fuel", &tutorial->transform(), line, {0, -line.y * 0.5f}),
                       Term("Tutorial_Fuel"), d.captionSize * 0.7f, true);
  ui_kit::ApplyCaption(*fuel, kit);
  fuel->color = kit.textDim;
  tutorial->gameObject()->SetActive(false);
  hud.tutorialUI = tutorial->gameObject();

  UIRect* cover = Element("WinCover", top, kScreen);
  cover->Stretch();
  Image* coverImage = AddImage(cover, glm::vec4(1, 1, 1, 1));
  coverImage->raycastTarget = false;
  // Invisible at rest; the flash goes up to 0.8 and back.
  auto* coverGroup = cover->gameObject()->AddComponent<CanvasGroup>();
  coverGroup->alpha = 0.0f;
  coverGroup->blocksRaycasts = false;
  ElementAnimation* flash = ElementAnimation::AddFlash(*cover->gameObject(), d.winFlashSeconds);
  flash->from = glm::vec3(0.0f);
  flash->to = glm::vec3(0.8f);
  hud.winCoverEffect = coverImage;

  root->gameObject()->SetActive(false);  // the main menu's move-out brings the HUD in
}

void BuildReviveControls(Transform* canvas, UIManager& hud, GameUI& out) {
  const HudSceneData d = LoadSceneData<HudSceneData>(kHudSceneResource);
  const UIKitData kit = LoadUIKitData();
  // A card, not a full-screen panel: the ship stays in sight around it.
  UIRect* popUp = Placed(ui_names::kAdsPopUp, canvas, d.popUp);
  kit_widgets::Panel(kit, popUp);
  ElementAnimation::AddMove(*popUp->gameObject(), kBelowScreen, kit.panelSlideDuration,
                            kit.panelSlideEase);
  popUp->transform().SetLocalPosition(kBelowScreen);
  Transform* card = &popUp->transform();
  const glm::vec2 size = d.popUp.size;
  Text* title = AddText(Element("Title", card, {size.x - 48, 110}, {0, size.y * 0.5f - 86}),
                        Term("Revive?"), d.captionSize, true);
  ui_kit::ApplyCaption(*title, kit);
  Button* watch = kit_widgets::KitButton(kit, kit.primaryButton, "WatchVideoButton", card,
                                         {size.x - 80, 96}, {0, -14}, Term("Watch video"), "video");
  // The kit sizes a caption from the button's height; this one must hold longer words too.
  if (Transform* label = watch->transform().Find("Label")) {
    if (Text* t = label->gameObject()->GetComponent<Text>()) t->fontSize = d.counterSize * 1.15f;
  }
  watch->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickAdsPlay();
  });
  Button* cancel =
      kit_widgets::KitButton(kit, kit.secondaryButton, "CancelButton", card, {size.x - 140, 72},
                             {0, -size.y * 0.5f + 66}, Term("No thanks"));
  cancel->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickAdsCancel();
  });
  hud.adsPopUpUI = popUp->gameObject();
  hud.playRewardVideoButton = watch;
  watch->defaultFocus = true;  // the offer's keys start on the video
  hud.adsCancelButton = cancel;
  out.adsPopUp = popUp->gameObject();

  // Made after the pop-up so it lies on top of it: the revive shows it while the pop-up is still
  // sliding away, and a press there must reach the button at once.
  Button* resume = PlacedButton(kit, kit.primaryButton, ui_names::kResumeAfterAds, canvas, d.resume,
                                Term("Resume"), "play");
  resume->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickResumeAfterAdsButton();
  });
  resume->gameObject()->SetActive(false);
  hud.resumeAfterAdsButton = resume->gameObject();
  resume->defaultFocus = true;
}

void BuildNotiDots(Transform* canvas, const MainMenuUIManager& menu, UIManager& hud) {
  // The main page's dot sits on the upper right of the character entry, where the collection
  // is; it never takes a press meant for the entry.
  const MenusLayout layout = LoadSceneData<MenusLayout>(kMenusLayoutResource);
  Button* entry = menu.characterButton.get();
  Transform* holder = entry ? &entry->transform() : canvas;
  UIRect* mainDot =
      Element("NotiDotMainPage", holder, layout.main.notiDot.size, layout.main.notiDot.at);
  hud.notiDotMainPage = Disc(mainDot, kNotiDotColor, 3.0f, kTextColor);
  mainDot->gameObject()->SetActive(false);
  // The galaxy and info-item tabs belong to the collection screen, which adopts these two.
  UIRect* tabs = Element("CollectionTabDots", canvas, kScreen);
  tabs->Stretch();
  tabs->gameObject()->SetActive(false);
  UIRect* galaxy = Element("NotiDotGalaxy", &tabs->transform(), kNotiDotBox);
  hud.notiDotGalaxy = Disc(galaxy, kNotiDotColor, 3.0f, kTextColor);
  galaxy->gameObject()->SetActive(false);
  UIRect* info = Element("NotiDotInfoItem", &tabs->transform(), kNotiDotBox);
  hud.notiDotInfoItem = Disc(info, kNotiDotColor, 3.0f, kTextColor);
  info->gameObject()->SetActive(false);
}

void BuildStartUpHint(Transform* canvas, UIManager& hud) {
  const HudSceneData d = LoadSceneData<HudSceneData>(kHudSceneResource);
  const UIKitData kit = LoadUIKitData();
  UIRect* hint = Placed("HeadphoneHint", canvas, d.headphone);
  kit_widgets::Panel(kit, hint)->raycastTarget = false;
  Text* text = AddText(Element("Text", &hint->transform(), d.headphone.size - glm::vec2(48)),
                       Term("Headphones hint"), d.labelSize * 1.2f, true);
  ui_kit::ApplyCaption(*text, kit);
  // Shows for a moment, then fades; the fade's end hides it (HideHeadphoneImage).
  ElementAnimation* fade =
      ElementAnimation::AddFade(*hint->gameObject(), 1.0f, 0.0f, d.headphoneFadeSeconds);
  fade->delay = d.headphoneSeconds;
  fade->onComplete = [] {
    if (UIManager* ui = UIManager::instance()) ui->HideHeadphoneImage();
  };
  auto* group = hint->gameObject()->GetComponent<CanvasGroup>();
  if (!group) group = hint->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  hint->gameObject()->SetActive(false);  // FadeOutHeadPhoneImageList shows it at start-up
  hud.headphoneImageList = {hint->gameObject()};
}

void BuildSaveFailureBanner(Transform* canvas) {
  const HudSceneData d = LoadSceneData<HudSceneData>(kHudSceneResource);
  const UIKitData kit = LoadUIKitData();
  // The holder stays active so its component can watch the saves; the panel comes and goes.
  UIRect* holder = Placed(ui_names::kSaveFailureBanner, canvas, d.saveFailure);
  auto* banner = holder->gameObject()->AddComponent<SaveFailureBanner>();
  auto* group = holder->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;  // a notice, not a control: presses reach what is under it

  const glm::vec2 size = d.saveFailure.size;
  UIRect* panel = Element("Panel", &holder->transform(), size);
  kit_widgets::Panel(kit, panel)->raycastTarget = false;
  constexpr float kIconSize = 40.0f, kPad = 16.0f;
  const float textX = kIconSize * 0.5f + kPad * 0.5f;
  const glm::vec2 textBox(size.x - kIconSize - 3.0f * kPad, size.y * 0.5f - 6.0f);
  kit_widgets::Icon(&panel->transform(), "info", kIconSize,
                    {-size.x * 0.5f + kPad + kIconSize * 0.5f, 0.0f});
  kit_widgets::Caption(kit, &panel->transform(), "Title", Term(SaveFailureBanner::kTitleTerm),
                       d.labelSize * 1.1f, textBox, {textX, size.y * 0.25f - 2.0f},
                       TextAlignment::MiddleLeft);
  // Laid out with the longest reason, so the fit checks see the worst case.
  Text* reason = AddText(
      Element("Reason", &panel->transform(), textBox, {textX, -size.y * 0.25f + 2.0f}),
      Term(SaveFailureBanner::kFolderTerm), d.labelSize * 0.85f, false, TextAlignment::MiddleLeft);
  reason->raycastTarget = false;
  banner->panel = panel->gameObject();
  banner->reason = reason;
  panel->gameObject()->SetActive(false);
}

}  // namespace zv::screen_ui
