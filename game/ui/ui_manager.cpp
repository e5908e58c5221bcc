/*
 * Keeps the HUD in step with the game, partly by polling and partly on request. Update copies the
 * fuel timer into the gauge each frame, while captions, counters, travel marks and dots are
 * rewritten when their refresh methods are called. Pausing, the revive offer and the resume button
 * work through the shared Utility::gameStage, and the pausing ones also through the time scale, so
 * the order of those writes matters. Delayed steps run as tween callbacks that hold Ref copies
 * instead of the manager and look each object up again when they fire.
 */
#include "game/ui/ui_manager.h"

#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/services/localization.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/services/access_modes.h"
#include "game/services/ads_manager.h"
#include "game/ui/game_stop_ui_manager.h"
#include "game/ui/info_image.h"
#include "game/ui/named_elements.h"

namespace zv {

namespace {
constexpr int kTravelMarks = 5;

void SetActive(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
// A Ref to a component switches the object that carries it. The branch is chosen at compile time,
// so each instantiation compiles just the call its type has. An empty Ref is skipped.
template <class T>
void SetActive(const Ref<T>& ref, bool on) {
  if (T* c = ref.get()) {
    if constexpr (std::is_same_v<T, GameObject>) {
      c->SetActive(on);
    } else {
      c->gameObject()->SetActive(on);
    }
  }
}

ElementAnimation* AnimationOf(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

// The passed marker of a travel mark: child 1 of its toggle.
GameObject* PassedMarker(Toggle* mark) {
  // An empty mark or one with fewer than two children gives nullptr, which SetActive ignores.
  if (!mark) return nullptr;
  Transform& t = mark->transform();
  return t.childCount() > 1 ? t.GetChild(1)->gameObject() : nullptr;
}

// Gives 0 without a level manager; SetTravelMarks then lights the first mark and never takes 0 for
// a completed group of five.
std::int32_t CurrentLevel() {
  PlayLevelManager* level = PlayLevelManager::instance();
  return level ? level->currentLevel : 0;
}
}  // namespace

void UIManager::Start() {
  FadeOutHeadPhoneImageList();
  // Screens taller than 19:9 (the single-precision 9/19) put the gauge a little higher, clear of
  // the rounded corners and the home bar.
  Camera* camera = Camera::main();
  Image* fill = fuelFill.get();
  Transform* frame = fill ? fill->transform().parent() : nullptr;
  // Aspect is width over height: 1080 x 2400 gives 0.45 and is raised, 1080 x 1920 gives 0.5625
  // and is not.
  if (camera && frame && camera->aspect() < 0.47368422f) {
    // Moves the fill's parent, so everything under that frame rises together. The move is
    // relative: it adds to the position the scene gave the frame.
    Tween::MoveY(*frame, tallScreenGaugeRaise, 0.0f).SetRelative();
    gaugeRaised_ = true;
  }
  RefleshNotiDots();
}

void UIManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  const GameObject* hud = inGameUI.get();
  // Only a level in play pauses; OnClickPauseButton checks the stage.
  if (hud && hud->activeInHierarchy()) OnClickPauseButton();
}

void UIManager::FadeOutHeadPhoneImageList() {
  if (headphoneImageList.empty()) return;
  // Only the first image is switched on here, and HideHeadphoneImage switches off the same one,
  // yet the fade restarts on every image in the list.
  SetActive(headphoneImageList.front(), true);
  for (const Ref<GameObject>& image : headphoneImageList) {
    if (ElementAnimation* fade = AnimationOf(image.get())) fade->Restart();
  }
}

void UIManager::HideHeadphoneImage() {
  if (!headphoneImageList.empty()) SetActive(headphoneImageList.front(), false);
}

void UIManager::Update() {
  PlayerManager* player = PlayerManager::instance();
  if (!player) {
    // The back key is answered even while no player exists; only the fuel part is skipped.
    AndroidBackButton();
    return;
  }
  if (Image* fill = fuelFill.get()) {
    // A total of zero shows an empty gauge instead of dividing by zero.
    fill->SetFillAmount(player->fuelTime > 0.0f ? player->fuelTimeLeft / player->fuelTime : 0.0f);
  }
  // The HUD is the one place that keeps the fuel timer from going below zero.
  if (player->fuelTimeLeft < 0.0f) player->fuelTimeLeft = 0.0f;
  if (Text* text = fuelFillText.get()) {
    // Both numbers are hundredths with the rest cut off: 1.239 left of 2.0 reads 123/200. The
    // clamp above runs first, so the caption never shows a negative amount.
    text->text = Localization::Translate("Fuel:") +
                 std::to_string(static_cast<std::int32_t>(player->fuelTimeLeft * 100.0f)) + "/" +
                 std::to_string(static_cast<std::int32_t>(player->fuelTime * 100.0f));
  }
  AndroidBackButton();
}

void UIManager::UpdateInGameUI() {
  if (Text* text = levelText.get()) {
    text->text = "Level " + std::to_string(CurrentLevel());
    GameDataManager* data = GameDataManager::instance();
    // The tutorial caption replaces the level number written just before it.
    if (data && GameDataManager::TutorialInPlay()) text->text = Localization::Translate("Tutorial");
  }
  PlayerManager* player = PlayerManager::instance();
  if (player && player->playerStatus) {
    if (Text* coins = currentCoinsText.get()) {
      coins->text = std::to_string(player->playerStatus->currentCoins);
    }
    if (Text* xp = XpTest.get()) xp->text = std::to_string(player->playerStatus->currentXP);
  }
  SetTravelMarks();
}

void UIManager::SetTravelMarks() {
  // With fewer than five marks nothing is touched, which keeps the fixed indices below in range.
  if (travelMarkList.size() < static_cast<size_t>(kTravelMarks)) return;
  const std::int32_t level = CurrentLevel();
  // Position within the group of five: level 7 gives 2, so marks 0 and 1 show as passed and mark 2
  // is on. Level 5 gives 0. While the stage is Win that lights the whole group; in any other stage
  // it starts a new group at mark 0.
  const std::int32_t index = level % kTravelMarks;
  if (level >= 1 && index == 0 && Utility::gameStage == GameStage::Win) {
    // A group of five was just completed: all five lit for a moment, then a new group.
    for (const Ref<Toggle>& mark : travelMarkList) SetActive(PassedMarker(mark.get()), true);
    if (Toggle* first = travelMarkList[0].get()) first->SetIsOn(false);
    // The callback owns this copy of the list, so it does not depend on the manager still
    // existing. The size check above makes marks[0] valid, and each Ref is checked again when the
    // delay ends.
    const std::vector<Ref<Toggle>> marks = travelMarkList;
    Tween::DelayedCall(kTravelMarkGroupDelay, [marks] {
      if (Toggle* first = marks[0].get()) first->SetIsOn(true);
      for (const Ref<Toggle>& mark : marks) SetActive(PassedMarker(mark.get()), false);
    });
    return;
  }
  if (Toggle* current = travelMarkList[static_cast<size_t>(index)].get()) current->SetIsOn(true);
  for (int i = 0; i < kTravelMarks; ++i) {
    SetActive(PassedMarker(travelMarkList[static_cast<size_t>(i)].get()), i < index);
  }
}

void UIManager::ShowComboText(int count) {
  Text* text = comboText.get();
  if (!text) return;
  // The caption is switched on before its animation restarts. Nothing here switches it off again;
  // that is left to HideComboText.
  text->gameObject()->SetActive(true);
  text->text = "Combos + " + std::to_string(count);
  if (ElementAnimation* anim = AnimationOf(text->gameObject())) anim->Restart();
}

void UIManager::HideComboText() {
  SetActive(comboText, false);
}

// Copies the template under the player UI at the ship's screen position, then chains two tweens:
// the rise, and from its completion the flight. The copy destroys itself on arrival, for an XP
// icon after 0.5 + 0.4 = 0.9 s, so callers must not keep the returned pointer.
GameObject* UIManager::FlyIcon(const Ref<GameObject>& iconTemplate, GameObject* destination,
                               float rise, Ease riseEase, float flySeconds, bool pulseDestination) {
  GameObject* original = iconTemplate.get();
  GameObject* parent = playerUITransform.get();
  PlayerManager* player = PlayerManager::instance();
  Camera* camera = Camera::main();
  Scene* scene = Scene::Current();
  if (!original || !parent || !player || !camera || !scene) return nullptr;
  glm::vec3 at = camera->WorldToScreenPoint(player->transform().position());
  // Drops the depth part of the projected point, leaving the icon on the plane of the screen.
  at.z = 0.0f;
  GameObject* icon = scene->Instantiate(original, &parent->transform());
  icon->transform().SetPosition(at);
  icon->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Up a little from the ship, then to its counter; both in scaled time.
  const Ref<GameObject> iconRef(icon);
  // Either object may be destroyed while the tweens run, so the callbacks hold Refs and resolve
  // them again at each step.
  const Ref<GameObject> target(destination);
  Tween::MoveY(icon->transform(), rise, kIconRiseSeconds)
      .SetRelative()
      .SetEase(riseEase)
      .OnComplete([iconRef, target, flySeconds, pulseDestination] {
        GameObject* flying = iconRef.get();
        if (!flying) return;
        GameObject* goal = target.get();
        // Without a destination the icon has only its rise, then goes.
        if (!goal) {
          zv::Destroy(flying);
          return;
        }
        // The goal's position is read when the rise ends, not when the icon was made, so a counter
        // that moved in between is still hit.
        Tween::Move(flying->transform(), goal->transform().position(), flySeconds)
            .SetEase(Ease::Linear)
            .OnComplete([iconRef, target, pulseDestination] {
              if (GameObject* arrived = iconRef.get()) zv::Destroy(arrived);
              if (!pulseDestination) return;
              if (ElementAnimation* pulse = AnimationOf(target.get())) pulse->Restart();
            });
      });
  return icon;
}

namespace {
// The arrival pulse sits on the counter text's parent, so the icon flies there and not to the text
// itself.
GameObject* ParentOf(Text* text) {
  Transform* parent = text ? text->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}
}  // namespace

void UIManager::GenerateXpPlus() {
  // Counted before the icon is attempted, so the count includes requests for which FlyIcon
  // returned nullptr.
  xpPlus_ += 1;
  FlyIcon(xpPlus1Template, ParentOf(XpTest.get()), kIconRise, Ease::OutQuad, kIconFlySeconds, true);
}

void UIManager::GenerateDiamondPlus() {
  diamondPlus_ += 1;
  FlyIcon(diamondPlus1Template, ParentOf(currentCoinsText.get()), kIconRise, Ease::OutQuad,
          kIconFlySeconds, true);
}

void UIManager::GenerateInfoImage() {
  infoImage_ += 1;
  Image* board = infoBoardImage.get();
  GameObject* icon = FlyIcon(infoImageTemplate, board ? board->gameObject() : nullptr, kInfoRise,
                             Ease::OutExpo, kInfoFlySeconds, false);
  // The picture is set after the rise has been started; the icon is still alive, since it goes
  // only when a tween completes.
  if (!icon) return;
  PlayLevelManager* level = PlayLevelManager::instance();
  InfoImage* info = icon->GetComponent<InfoImage>();
  if (!info || !level) return;
  // The copy's own picture: the first image below its frame.
  for (Image* image : icon->GetComponentsInChildren<Image>()) {
    // The list can contain the frame's own image, which has to keep its sprite, so that one is
    // passed over.
    if (image->gameObject() != icon) {
      info->image = image;
      break;
    }
  }
  if (Image* picture = info->image.get()) picture->sprite = level->currentInfoItemData.thumbNail;
}

void UIManager::ShowTutorialAndEnableTouchButton() {
  SetActive(playTouchButton, true);
  SetActive(tutorialUI, true);
}

void UIManager::HideTutorialAndDisableTouchButton() {
  SetActive(playTouchButton, false);
  SetActive(tutorialUI, false);
}

void UIManager::OnClickPauseButton() {
  // Only a level in play pauses. A pause in the win sequence would be undone by the next
  // level's start 1.5 s later, which sets Play while the time scale stays 0 and the board stays
  // up: the game would hang. Outside play there is nothing to pause.
  if (Utility::gameStage != GameStage::Play) return;
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnEvent("pause");
  // Once the stage is Pause the check above turns a second press into a no-op, so the board is not
  // moved in twice.
  Utility::gameStage = GameStage::Pause;
  Time::SetTimeScale(0.0f);
  if (GameStopUIManager* board = GameStopUIManager::instance()) board->UIMoveIn();
}

void UIManager::ShowAdsPopUP() {
  // The offer is captured by Ref because it may be gone when the 0.8 s are over. The stage becomes
  // Stop at once, before the offer slides in.
  const Ref<GameObject> popUp = adsPopUpUI;
  Tween::DelayedCall(kAdsPopUpDelay, [popUp] {
    if (ElementAnimation* anim = AnimationOf(popUp.get())) anim->PlayForward();
  });
  Utility::gameStage = GameStage::Stop;
  // Read once: the button does not follow the service while the offer stays open.
  if (Button* watch = playRewardVideoButton.get()) {
    watch->interactable = RewardedVideoService::Get().IsReady();
  }
}

void UIManager::OnClickAdsPlay() {
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnEvent("revive");
  // Neither the offer nor the stage is changed here; this only passes the request on.
  if (AdsManager* ads = AdsManager::instance()) ads->ShowRewardVideo(RewardVideoType::revive);
}

void UIManager::OnClickAdsCancel() {
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnEvent("decline");
  // Must come before GameOver: it sets the stage to Play, which would overwrite any stage GameOver
  // had set.
  HideAdsPopUP();
  if (GameManager* game = GameManager::instance()) game->GameOver();
}

void UIManager::HideAdsPopUP() {
  if (ElementAnimation* anim = AnimationOf(adsPopUpUI.get())) anim->PlayBackwards();
  // Play returns at once, while the offer is still sliding out.
  Utility::gameStage = GameStage::Play;
}

bool UIManager::IsAdsPopUpOpen() const {
  GameObject* popUp = adsPopUpUI.get();
  if (!popUp) return false;
  const glm::vec3 p = popUp->transform().localPosition();
  // Compares the squared distance with 1e-10, so the offer must be within 0.00001 of its origin.
  // It counts as closed while it is still sliding, in either direction.
  return glm::dot(p, p) < 1e-10f;
}

// Holds the game after a revive until the button is pressed. With the stage at Pause,
// OnClickPauseButton does nothing meanwhile, so the pause board does not come up as well.
// OnClickResumeAfterAdsButton undoes all three settings.
void UIManager::ShowResumeAfterAdsButtonAndPause() {
  SetActive(resumeAfterAdsButton, true);
  Time::SetTimeScale(0.0f);
  Utility::gameStage = GameStage::Pause;
}

void UIManager::OnClickResumeAfterAdsButton() {
  if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnEvent("resumeAfterAds");
  Time::SetTimeScale(1.0f);
  SetActive(resumeAfterAdsButton, false);
  Utility::gameStage = GameStage::Play;
}

void UIManager::WinCoverEffectFadeInOut() {
  // A full-screen flash is what reduced motion leaves out first.
  if (access_modes::ReducedMotionOn()) return;
  Image* cover = winCoverEffect.get();
  if (ElementAnimation* anim = AnimationOf(cover ? cover->gameObject() : nullptr)) anim->Restart();
}

void UIManager::InGameUIIn() {
  SetActive(inGameUI, true);
}
void UIManager::InGameUIOut() {
  SetActive(inGameUI, false);
}

namespace {
// Works for any record with isUnlock and isRead. A locked record never counts, even if unread, and
// an empty list gives false.
template <class Record>
bool AnyUnread(const std::vector<Record>& list) {
  for (const Record& r : list) {
    if (r.isUnlock && !r.isRead) return true;
  }
  return false;
}
}  // namespace

void UIManager::RefleshNotiDotGalaxy() {
  // Switched off first, so a missing data manager leaves the dot hidden instead of showing an old
  // state.
  SetActive(notiDotGalaxy, false);
  GameDataManager* data = GameDataManager::instance();
  if (data && AnyUnread(data->galaxyDataList)) SetActive(notiDotGalaxy, true);
}

void UIManager::RefleshNotiDotInfoItem() {
  SetActive(notiDotInfoItem, false);
  GameDataManager* data = GameDataManager::instance();
  if (data && AnyUnread(data->infoItemDataList)) SetActive(notiDotInfoItem, true);
}

void UIManager::RefleshNotiDotMainPage() {
  SetActive(notiDotMainPage, false);
  auto shows = [](const Ref<Image>& dot) {
    const Image* d = dot.get();
    // Reads the dot's own switch, not its visibility on screen, so a dot on a closed page still
    // counts.
    return d && d->gameObject()->activeSelf();
  };
  if (shows(notiDotGalaxy) || shows(notiDotInfoItem)) SetActive(notiDotMainPage, true);
}

void UIManager::RefleshNotiDots() {
  RefleshNotiDotGalaxy();
  RefleshNotiDotInfoItem();
  RefleshNotiDotMainPage();  // reads the other two
}

void UIManager::NamedElements(NamedElementList& out) const {
  out.Add("levelText", levelText);
  out.Add("winCoverEffect", winCoverEffect);
  out.Add("fuelFill", fuelFill);
  out.Add("fuelFillText", fuelFillText);
  out.Add("inGameUI", inGameUI);
  out.Add("currentCoinsText", currentCoinsText);
  out.Add("XpTest", XpTest);
  out.Add("xpPlus1Template", xpPlus1Template);
  out.Add("diamondPlus1Template", diamondPlus1Template);
  out.Add("infoImageTemplate", infoImageTemplate);
  out.Add("comboText", comboText);
  out.Add("PauseButton", PauseButton);
  out.Add("playerUITransform", playerUITransform);
  out.AddList("travelMarkList", travelMarkList);
  out.Add("playTouchButton", playTouchButton);
  out.Add("tutorialUI", tutorialUI);
  out.Add("adsPopUpUI", adsPopUpUI, true);
  out.Add("playRewardVideoButton", playRewardVideoButton);
  out.Add("adsCancelButton", adsCancelButton);
  out.Add("resumeAfterAdsButton", resumeAfterAdsButton);
  out.Add("notiDotMainPage", notiDotMainPage);
  out.Add("notiDotGalaxy", notiDotGalaxy);
  out.Add("notiDotInfoItem", notiDotInfoItem);
  out.AddList("headphoneImageList", headphoneImageList);
  out.Add("infoBoardImage", infoBoardImage);
}

}  // namespace zv
