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
#include "game/ui/ui_builder.h"
#include "game/ui/ui_manager.h"

namespace zv::screen_ui {

using namespace ui_builder;

namespace {

const glm::vec4 kMarkRingColor{1.0f, 1.0f, 1.0f, 0.28f};
const glm::vec4 kMarkCurrentColor{1.0f, 0.84f, 0.3f, 1.0f};
const glm::vec4 kNotiDotColor{1.0f, 0.27f, 0.3f, 1.0f};
const glm::vec4 kGaugeBackColor{1.0f, 1.0f, 1.0f, 0.2f};
const glm::vec4 kHintColor{0.05f, 0.06f, 0.16f, 0.85f};
constexpr glm::vec2 kNotiDotBox{22.0f, 22.0f};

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

// A flying pickup icon: a small picture that never takes a press.
GameObject* IconTemplate(Scene& scene, const char* name, const glm::vec4& color) {
  GameObject* t = scene.CreateTemplate(name);
  auto* r = t->AddComponent<UIRect>();
  r->sizeDelta = kIconBox;
  Image* image = t->AddComponent<Image>();
  image->color = color;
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
  UIRect* picture = Element("Picture", &t->transform(), kIconBox * 2.0f - glm::vec2(6.0f));
  Image* image = AddImage(picture, kTextColor);
  image->raycastTarget = false;
  t->AddComponent<InfoImage>()->image = image;
  return t;
}

// A counter: its pulsing parent (the arrival pulse) and its figure.
Text* Counter(const char* name, const char* textName, Transform* parent, const HudPlace& place,
              float size, const glm::vec4& accent) {
  UIRect* box = Placed(name, parent, place);
  AddImage(box, glm::vec4(accent.r, accent.g, accent.b, 0.18f))->raycastTarget = false;
  ElementAnimation::AddPulse(*box->gameObject(), glm::vec3(1), glm::vec3(1.2f), 0.2f);
  UIRect* icon = Element("Icon", &box->transform(), {24, 24}, {-place.size.x * 0.5f + 22, 0});
  AddImage(icon, accent)->raycastTarget = false;
  Text* text = AddText(Element(textName, &box->transform(), place.size - glm::vec2(44, 0), {18, 0}),
                       "0", size, true);
  return text;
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
    AddImage(Element("Ring", &mark->transform(), box), kMarkRingColor)->raycastTarget = false;
    UIRect* passed = Element("Passed", &mark->transform(), box * 0.62f);
    AddImage(passed, kButtonColor)->raycastTarget = false;
    passed->gameObject()->SetActive(false);
    UIRect* current = Element("Current", &mark->transform(), box * 0.62f);
    AddImage(current, kMarkCurrentColor)->raycastTarget = false;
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
  UIRect* root = Element("InGameUI", canvas, kScreen);
  root->Stretch();
  hud.inGameUI = root->gameObject();
  Transform* top = &root->transform();

  // The touch area first, so every other control of the HUD lies on top of it.
  UIRect* touch = Element(ui_names::kPlayTouchButton, top, kScreen);
  touch->Stretch();
  AddImage(touch, kClear);
  Button* touchButton = touch->gameObject()->AddComponent<Button>();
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
  out.galaxyNameText = AddText(Placed("GalaxyName", top, d.galaxyName), "", d.labelSize);
  hud.currentCoinsText =
      Counter("CoinsCounter", "CurrentCoinsText", top, d.coins, d.counterSize, kDiamondColor);
  hud.XpTest = Counter("XPCounter", "XpTest", top, d.xp, d.counterSize, kXpColor);
  BuildTravelMarks(top, d, hud);

  UIRect* gauge = Placed("FuelGauge", top, d.fuelGauge);
  AddImage(gauge, kGaugeBackColor)->raycastTarget = false;
  Image* fill = AddImage(Element("FuelFill", &gauge->transform(), d.fuelGauge.size), kButtonColor);
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->raycastTarget = false;
  hud.fuelFill = fill;
  hud.fuelFillText = AddText(Element("FuelFillText", &gauge->transform(),
                                     {d.fuelGauge.size.x, d.labelSize * 1.4f}, {0, d.fuelTextGap}),
                             "", d.labelSize);

  UIRect* combo = Placed(ui_names::kComboText, top, d.combo);
  hud.comboText = AddText(combo, "", d.captionSize, true);
  ElementAnimation::AddPulse(*combo->gameObject(), glm::vec3(1), glm::vec3(1.3f),
                             d.comboPulseSeconds);
  combo->gameObject()->SetActive(false);

  Button* pause = AddButton(ui_names::kPauseButton, top, "II", d.counterSize, {0, 0}, d.pause.size);
  auto* pauseRect = pause->gameObject()->GetComponent<UIRect>();
  pauseRect->anchorMin = pauseRect->anchorMax = d.pause.anchor;
  pauseRect->SetAnchoredPosition(d.pause.at);
  pause->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickPauseButton();
  });
  hud.PauseButton = pause;

  UIRect* icons = Element("PlayerUI", top, kScreen);
  icons->Stretch();
  hud.playerUITransform = icons->gameObject();
  Scene& scene = *root->gameObject()->scene();
  hud.xpPlus1Template = IconTemplate(scene, "XpPlus1", kXpColor);
  hud.diamondPlus1Template = IconTemplate(scene, "DiamondPlus1", kDiamondColor);
  hud.infoImageTemplate = InfoImageTemplate(scene);

  // The hint lies over the touch area without taking its presses (texts are not hit).
  UIRect* tutorial = Placed(ui_names::kTutorialUI, top, d.tutorial);
  AddText(tutorial, Term("Tap to launch"), d.captionSize, true);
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
  // A card, not a full-screen panel: the ship stays in sight around it.
  UIRect* popUp = Placed(ui_names::kAdsPopUp, canvas, d.popUp);
  AddImage(popUp, kPanelColor);
  ElementAnimation::AddMove(*popUp->gameObject(), kBelowScreen, d.popUpSlideSeconds);
  popUp->transform().SetLocalPosition(kBelowScreen);
  const float h = d.popUp.size.y;
  AddText(Element("Title", &popUp->transform(), {d.popUp.size.x - 40, 100}, {0, h * 0.5f - 80}),
          Term("Revive?"), d.captionSize, true);
  Button* watch = AddButton("WatchVideoButton", &popUp->transform(), Term("Watch video"),
                            d.counterSize, {0, -10}, {300, 88});
  watch->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickAdsPlay();
  });
  Button* cancel = AddButton("CancelButton", &popUp->transform(), Term("No thanks"), d.counterSize,
                             {0, -h * 0.5f + 70}, {300, 72});
  cancel->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickAdsCancel();
  });
  hud.adsPopUpUI = popUp->gameObject();
  hud.playRewardVideoButton = watch;
  hud.adsCancelButton = cancel;
  out.adsPopUp = popUp->gameObject();

  // Made after the pop-up so it lies on top of it: the revive shows it while the pop-up is still
  // sliding away, and a press there must reach the button at once.
  Button* resume = AddButton(ui_names::kResumeAfterAds, canvas, Term("Resume"), d.captionSize,
                             {0, 0}, d.resume.size);
  auto* resumeRect = resume->gameObject()->GetComponent<UIRect>();
  resumeRect->anchorMin = resumeRect->anchorMax = d.resume.anchor;
  resumeRect->SetAnchoredPosition(d.resume.at);
  resume->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickResumeAfterAdsButton();
  });
  resume->gameObject()->SetActive(false);
  hud.resumeAfterAdsButton = resume->gameObject();
}

void BuildNotiDots(Transform* canvas, Transform* mainMenu, UIManager& hud) {
  // The main page's dot sits on the corner of its collection entry (bottom left of the menu).
  UIRect* mainDot = Element("NotiDotMainPage", mainMenu, kNotiDotBox, {-150, -330});
  hud.notiDotMainPage = AddImage(mainDot, kNotiDotColor);
  hud.notiDotMainPage->raycastTarget = false;
  mainDot->gameObject()->SetActive(false);
  // The galaxy and info-item tabs belong to the collection screen, which adopts these two.
  UIRect* tabs = Element("CollectionTabDots", canvas, kScreen);
  tabs->Stretch();
  tabs->gameObject()->SetActive(false);
  UIRect* galaxy = Element("NotiDotGalaxy", &tabs->transform(), kNotiDotBox);
  hud.notiDotGalaxy = AddImage(galaxy, kNotiDotColor);
  galaxy->gameObject()->SetActive(false);
  UIRect* info = Element("NotiDotInfoItem", &tabs->transform(), kNotiDotBox);
  hud.notiDotInfoItem = AddImage(info, kNotiDotColor);
  info->gameObject()->SetActive(false);
}

void BuildStartUpHint(Transform* canvas, UIManager& hud) {
  const HudSceneData d = LoadSceneData<HudSceneData>(kHudSceneResource);
  UIRect* hint = Placed("HeadphoneHint", canvas, d.headphone);
  AddImage(hint, kHintColor)->raycastTarget = false;
  AddText(Element("Text", &hint->transform(), d.headphone.size - glm::vec2(40)),
          Term("Headphones hint"), d.captionSize * 0.75f, true);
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

}  // namespace zv::screen_ui
