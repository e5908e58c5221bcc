// The HUD: level caption, counters, fuel gauge, combo caption, travel marks, pause control,
// flying icons, tutorial hint and win flash; and the revive offer with its resume button.
#include "game/ui/screen_builders.h"

#include "engine/tween/element_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/player/player_manager.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_manager.h"

namespace zv::screen_ui {

using namespace ui_builder;

namespace {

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

}  // namespace

void BuildHud(Transform* canvas, UIManager& hud, GameUI& out) {
  UIRect* root = Element("InGameUI", canvas, kScreen);
  root->Stretch();
  hud.inGameUI = root->gameObject();

  // The touch area first, so every other control of the HUD lies on top of it.
  UIRect* touch = Element(ui_names::kPlayTouchButton, &root->transform(), kScreen);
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

  const float top = kScreen.y * 0.5f;
  hud.levelText = AddText(Element("LevelText", &root->transform(), {300, 56}, {0, top - 60}),
                          "Level 0", kCaptionSize, true);
  UIRect* coins = Element("CoinsCounter", &root->transform(), kCounterBox, {-190, top - 60});
  ElementAnimation::AddPulse(*coins->gameObject(), glm::vec3(1), glm::vec3(1.2f), 0.2f);
  hud.currentCoinsText =
      AddText(Element("CurrentCoinsText", &coins->transform(), kCounterBox), "0", kCounterSize);
  UIRect* xp = Element("XPCounter", &root->transform(), kCounterBox, {190, top - 60});
  ElementAnimation::AddPulse(*xp->gameObject(), glm::vec3(1), glm::vec3(1.2f), 0.2f);
  hud.XpTest = AddText(Element("XpTest", &xp->transform(), kCounterBox), "0", kCounterSize);

  UIRect* gauge = Element("FuelGauge", &root->transform(), kFuelBox, {0, -top + 70});
  AddImage(gauge, glm::vec4(1, 1, 1, 0.2f));
  Image* fill = AddImage(Element("FuelFill", &gauge->transform(), kFuelBox), kButtonColor);
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  hud.fuelFill = fill;
  hud.fuelFillText = AddText(Element("FuelFillText", &gauge->transform(), {300, 40}, {0, 32}), "",
                             kCounterSize * 0.8f);

  UIRect* combo = Element(ui_names::kComboText, &root->transform(), {360, 60}, {0, top - 150});
  hud.comboText = AddText(combo, "", kCaptionSize, true);
  ElementAnimation::AddPulse(*combo->gameObject(), glm::vec3(1), glm::vec3(1.3f),
                             kComboPulseSeconds);
  combo->gameObject()->SetActive(false);

  UIRect* marks =
      Element("TravelMarks", &root->transform(), {5 * kMarkSpacing, kMarkBox.y}, {0, top - 110});
  hud.travelMarkList.clear();
  for (int i = 0; i < 5; ++i) {
    UIRect* mark = Element(("Mark" + std::to_string(i)).c_str(), &marks->transform(), kMarkBox,
                           {(static_cast<float>(i) - 2.0f) * kMarkSpacing, 0});
    AddImage(Element("Background", &mark->transform(), kMarkBox), glm::vec4(1, 1, 1, 0.25f));
    UIRect* passed = Element("Passed", &mark->transform(), kMarkBox * 0.6f);
    AddImage(passed, kButtonColor);
    passed->gameObject()->SetActive(false);
    hud.travelMarkList.push_back(mark->gameObject()->AddComponent<Toggle>());
  }

  Button* pause = AddButton(ui_names::kPauseButton, &root->transform(), "II", kCounterSize,
                            {kScreen.x * 0.5f - 56, top - 150}, kPauseBox);
  pause->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickPauseButton();
  });
  hud.PauseButton = pause;

  UIRect* icons = Element("PlayerUI", &root->transform(), kScreen);
  icons->Stretch();
  hud.playerUITransform = icons->gameObject();
  hud.xpPlus1Template = IconTemplate(*root->gameObject()->scene(), "XpPlus1", kXpColor);
  hud.diamondPlus1Template =
      IconTemplate(*root->gameObject()->scene(), "DiamondPlus1", kDiamondColor);
  hud.infoImageTemplate = IconTemplate(*root->gameObject()->scene(), "InfoImage", kTextColor);

  // The hint lies over the touch area without taking its presses (texts are not hit).
  UIRect* tutorial = Element(ui_names::kTutorialUI, &root->transform(), {480, 80}, {0, -160});
  AddText(tutorial, "Tap to launch", kCaptionSize, true);
  tutorial->gameObject()->SetActive(false);
  hud.tutorialUI = tutorial->gameObject();

  UIRect* cover = Element("WinCover", &root->transform(), kScreen);
  cover->Stretch();
  Image* coverImage = AddImage(cover, glm::vec4(1, 1, 1, 1));
  coverImage->raycastTarget = false;
  // Invisible at rest; the flash goes up to 0.8 and back.
  auto* coverGroup = cover->gameObject()->AddComponent<CanvasGroup>();
  coverGroup->alpha = 0.0f;
  coverGroup->blocksRaycasts = false;
  ElementAnimation* flash = ElementAnimation::AddFlash(*cover->gameObject(), kWinFlashSeconds);
  flash->from = glm::vec3(0.0f);
  flash->to = glm::vec3(0.8f);
  hud.winCoverEffect = coverImage;

  root->gameObject()->SetActive(false);  // the main menu's move-out brings the HUD in
}

void BuildReviveControls(Transform* canvas, UIManager& hud, GameUI& out) {
  Button* resume = AddButton(ui_names::kResumeAfterAds, canvas, "Resume", kCounterSize, {0, -120});
  resume->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickResumeAfterAdsButton();
  });
  resume->gameObject()->SetActive(false);
  hud.resumeAfterAdsButton = resume->gameObject();

  UIRect* popUp =
      AddPanel(ui_names::kAdsPopUp, canvas, kPanelColor, kBelowScreen, kPopUpSlideSeconds);
  AddText(Element("Title", &popUp->transform(), {460, 60}, {0, 160}), "Revive?", kCaptionSize,
          true);
  Button* watch =
      AddButton("WatchVideoButton", &popUp->transform(), "Watch video", kCounterSize, {0, 20});
  watch->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickAdsPlay();
  });
  Button* cancel =
      AddButton("CancelButton", &popUp->transform(), "No thanks", kCounterSize, {0, -100});
  cancel->onClick.AddListener([] {
    if (UIManager* ui = UIManager::instance()) ui->OnClickAdsCancel();
  });
  hud.adsPopUpUI = popUp->gameObject();
  hud.playRewardVideoButton = watch;
  hud.adsCancelButton = cancel;
  out.adsPopUp = popUp->gameObject();
}

}  // namespace zv::screen_ui
