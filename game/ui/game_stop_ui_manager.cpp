/*
 * Runs the board shown when a run is paused or over. Coming in, it notes the run's rewards; a
 * refresh then fills the texts and, after a finished run, animates those rewards into the totals.
 * The end of that transfer turns the play control on and checks for a level upgrade, which
 * refreshes the board and starts the next transfer. Doubling puts the noted rewards back into the
 * counters and goes through the same refresh. The player's record is shared with the running
 * tweens, and the game stage decides which branch each step takes.
 */
#include "game/ui/game_stop_ui_manager.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/services/clipboard.h"
#include "engine/services/localization.h"
#include "engine/services/share.h"
#include "engine/tween/element_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/game_manager.h"
#include "game/core/utility.h"
#include "game/data/game_data_manager.h"
#include "game/effects/visual_effect_manager.h"
#include "game/level/level_code.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"
#include "game/replay/replay_recorder.h"
#include "game/services/ads_manager.h"
#include "game/services/sound_manager.h"
#include "game/ui/galaxy_info_ui.h"
#include "game/ui/main_menu_ui_manager.h"
#include "game/ui/named_elements.h"
#include "game/ui/ui_manager.h"

namespace zv {

namespace {

// Null passes through this helper and the ones below, so calls can be chained on empty scene
// elements without a test at each step.
GameObject* ObjectOf(const Component* c) {
  return c ? c->gameObject() : nullptr;
}

// The scene's animation on `object` or its nearest ancestor that has one.
ElementAnimation* AnimationUp(GameObject* object) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    if (auto* anim = t->gameObject()->GetComponent<ElementAnimation>()) return anim;
  }
  return nullptr;
}

// Looks at the object alone, unlike AnimationUp, so an ancestor's animation is not started by
// mistake.
ElementAnimation* AnimationOn(GameObject* object) {
  return object ? object->GetComponent<ElementAnimation>() : nullptr;
}

GameObject* ParentOf(const Component* c) {
  Transform* parent = c ? c->transform().parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

void SetText(const Ref<Text>& field, const std::string& text) {
  if (Text* t = field.get()) t->text = text;
}

void Show(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// ---- texts -----------------------------------------------------------------------------------

std::string GameStopUIManager::FillPercentageText(float percent) {
  // Tenths rounded half away from zero, the way "#.#" formats: 0.05 shows .1, 0.04 nothing.
  const long tenths = std::lround(static_cast<double>(percent) * 10.0);
  // Whole part and decimal are taken from the absolute value, and a zero part is left out: 45.67
  // gives 457 tenths and "45.7 %", 0.5 gives ".5 %", and 0 gives just " %".
  const long whole = std::labs(tenths) / 10;
  const long decimal = std::labs(tenths) % 10;
  std::string s = tenths < 0 ? "-" : "";
  if (whole > 0) s += std::to_string(whole);
  if (decimal > 0) s += "." + std::to_string(decimal);
  return s + " %";
}

std::string GameStopUIManager::StatusPercentageText(float percent) {
  char number[32];
  // "%.7g" keeps up to seven significant digits and drops trailing zeros, so 12.5 becomes "+12.5
  // %" and 0 becomes "0 %". A negative number brings its own minus sign.
  std::snprintf(number, sizeof number, "%.7g", static_cast<double>(percent));
  return std::string(percent > 0.0f ? "+" : "") + number + " %";
}

const char* GameStopUIManager::LossCauseTerm(LossCause cause) {
  // There is no default label, so a compiler that checks switches can point out a cause added
  // later. The empty result tells UpdateBoardUI to hide the cause text.
  switch (cause) {
    case LossCause::Planet:
      return "Loss_Planet";
    case LossCause::Meteor:
      return "Loss_Meteor";
    case LossCause::Fuel:
      return "Loss_Fuel";
    case LossCause::FellOff:
      return "Loss_FellOff";
    case LossCause::None:
      break;
  }
  return "";
}

// ---- coming in and going out -------------------------------------------------------------------

void GameStopUIManager::Awake() {
  // The board starts the rewarded-video runtime if nobody has yet.
  RewardedVideoService& ads = RewardedVideoService::Get();
  if (!ads.isInitialised()) ads.Initialise();
}

bool GameStopUIManager::IsOpen() const {
  GameObject* panel = board.get();
  // The zv:: qualifier is needed: inside this method the plain name finds the member itself, not
  // the namespace's function that takes a transform.
  return panel && zv::IsOpen(panel->transform());
}

void GameStopUIManager::UIMoveIn() {
  if (ElementAnimation* anim = AnimationOn(board.get())) anim->PlayForward();
  if (MainMenuUIManager* menu = MainMenuUIManager::instance()) menu->UIMoiveIn();
  GameDataManager* data = GameDataManager::instance();
  if (ElementAnimation* attention = AnimationOn(ObjectOf(infoButton.get()))) {
    // The info control draws attention until the galaxy's information has been opened.
    if (data && data->currentGalaxyData && data->currentGalaxyData->isRead) {
      attention->Rewind();
    } else {
      // With no galaxy record to ask, the control behaves as for an unread galaxy.
      attention->Restart();
    }
  }
  // In any other stage the button keeps the picture it had.
  if (Image* image = playButtonImage.get()) {
    if (Utility::gameStage == GameStage::Pause) image->sprite = "UI/play";
    if (Utility::gameStage == GameStage::Stop) image->sprite = "UI/restart";
  }
  // The doubling video is offered once on every lost run's board.
  if (Utility::gameStage == GameStage::Stop) Show(ObjectOf(rewardVideoButton.get()), true);
  // The pause board shares the moment of the pause: the frame is taken at the end of this
  // frame, while the board is still below the screen.
  if (Utility::gameStage == GameStage::Pause) {
    if (GameManager* game = GameManager::instance()) game->StartCaptureScreen();
  }
  // The run's rewards are noted as the board comes in, not at each refresh: a refresh after an
  // upgrade finds the run's counters already at 0, and the doubling video must still double
  // the run.
  PlayerManager* player = PlayerManager::instance();
  if (Utility::gameStage == GameStage::Stop && player && player->playerStatus) {
    // These must be read before the transfer counts the record down. If the run brought 30 coins,
    // 30 is still held here when the counter has reached 0. A pause leaves the noted values alone.
    tempCurrentXp = player->playerStatus->currentXP;
    tempCurrentCoin = player->playerStatus->currentCoins;
  }
}

void GameStopUIManager::UIMoveOut() {
  if (ElementAnimation* anim = AnimationOn(board.get())) anim->PlayBackwards();
  if (MainMenuUIManager* menu = MainMenuUIManager::instance()) menu->UIMoiveOut();
  if (Utility::gameStage == GameStage::Stop) Show(ObjectOf(shareImage.get()), false);
  // Upgrades and doubled rewards change the record in memory without asking for a save, so the
  // board asks for it on its way out.
  if (GameDataManager* data = GameDataManager::instance()) data->SavePlayerData();
}

void GameStopUIManager::OnClickPlayButton() {
  // Goes first, while the stage is still Stop or Pause, because UIMoveOut reads the stage to
  // decide whether to hide the share image.
  UIMoveOut();
  if (Utility::gameStage == GameStage::Stop) {
    if (GameManager* game = GameManager::instance()) game->LevelStart(false);
    StopUpgradeAnimation();
  } else if (Utility::gameStage == GameStage::Pause) {
    if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->OnEvent("resume");
    Time::SetTimeScale(1.0f);
    Utility::gameStage = GameStage::Play;
    PlayerManager* player = PlayerManager::instance();
    VisualEffectManager* effects = VisualEffectManager::instance();
    if (player && player->playerStatus && effects) {
      const PlayerData& p = *player->playerStatus;
      // currentSkyboxIndex is a position in skyboxesIndexList, and the effect takes the element
      // found there: position 1 in a list of 0 and 4 passes 4. A position outside the list plays
      // no title.
      const auto at = static_cast<size_t>(p.currentSkyboxIndex);
      if (p.currentSkyboxIndex >= 0 && at < p.skyboxesIndexList.size()) {
        effects->PlayGalaxyTitleEffect(p.skyboxesIndexList[at]);
      }
    }
  }
}

// ---- the refresh -------------------------------------------------------------------------------

void GameStopUIManager::UpdateBoardUI(std::int32_t /*addFailTime*/) {
  // This untranslated text remains only when there is no player record or the stage is neither
  // Stop nor Pause; the branches below replace it.
  SetText(levelStatusText, "Game Over");
  PlayerManager* player = PlayerManager::instance();
  if (!player || !player->playerStatus) return;
  // The shared pointer is kept for the other methods and copied into the tweens' callbacks.
  _playerStatus = player->playerStatus;
  PlayerData& p = *_playerStatus;
  const std::int32_t r = p.remainXP;
  const std::int32_t u = p.UpgradeXP();

  if (Utility::gameStage == GameStage::Stop) {
    // Play stays off until the transfer's end turns it on again. That end sets the run counters to
    // 0, which must not happen to a run already started.
    if (Button* play = playButton.get()) play->interactable = false;
    StartTransfer(p, r, u);
    SetText(levelStatusText, Localization::Translate("Game Over"));
    PlayLevelManager* level = PlayLevelManager::instance();
    // A won run with a code also arrives here in the Stop stage, so its title replaces the "Game
    // Over" just set.
    if (level && level->lastRunCode && level->lastRunCodeWon) {
      SetText(levelStatusText, Localization::Translate("Board_CodedWin"));
    }
    const char* cause = LossCauseTerm(player->lastLossCause);
    SetText(lossCauseText, *cause ? Localization::Translate(cause) : std::string());
    Show(ObjectOf(lossCauseText.get()), *cause != '\0');
  } else if (Utility::gameStage == GameStage::Pause) {
    SetText(levelStatusText, Localization::Translate("Pause"));
    // A pause starts no transfer, so the total is written directly; after a run the total's tween
    // writes it.
    SetText(totalCoinText, std::to_string(p.coins));
    Show(ObjectOf(rewardVideoButton.get()), false);
    Show(ObjectOf(lossCauseText.get()), false);
  }

  SetText(playerLvText, "Lv. " + std::to_string(p.playerlevels));
  ShowLevelCode();
  UpdateStatusUI();
  GameDataManager* data = GameDataManager::instance();
  if (data && data->currentGalaxyData) {
    SetText(galaxyNameText, Localization::Translate(data->currentGalaxyData->name));
  }
  LoadShareImage();
}

// Several tweens of equal length run side by side: the bar fills, the total climbs and the run's
// counters fall to 0. The bar's target is r / u: with 30 XP of 40 it is 0.75, labelled "75 %";
// with 50 of 40 it is held at 1. When u is 0 or less the target is also 1, which avoids the
// division.
void GameStopUIManager::StartTransfer(PlayerData& p, std::int32_t r, std::int32_t u) {
  // The callbacks hold this reference and test it on each use, so they do nothing once the board
  // is gone.
  const Ref<GameStopUIManager> self(this);
  // More XP than the level needs shows as the full bar: the climb takes it from there.
  const float target = u > 0 ? std::min(static_cast<float>(r) / static_cast<float>(u), 1.0f) : 1.0f;
  // The callbacks own a share of the record, so it outlives a later change of _playerStatus.
  const std::shared_ptr<PlayerData> record = _playerStatus;
  UIManager* hud = UIManager::instance();
  // Without a HUD these stay empty and SetText skips them, while the record still counts down.
  const Ref<Text> hudCoins = hud ? hud->currentCoinsText : Ref<Text>();
  const Ref<Text> hudXp = hud ? hud->XpTest : Ref<Text>();

  Tween::To([self] { return self.get() ? self->showFillAmount : 0.0f; },
            [self](float v) {
              GameStopUIManager* b = self.get();
              if (!b) return;
              b->showFillAmount = v;
              SetText(b->fillPercentage, FillPercentageText(v * 100.0f));
              if (Image* fill = b->XPFill.get()) fill->SetFillAmount(v);
            },
            target, transferSeconds)
      .SetEase(Ease::Linear)
      .SetLink(this)
      .OnComplete([self, record, hudCoins, hudXp] {
        GameStopUIManager* b = self.get();
        if (!b) return;
        // The run counters' tweens end in this same frame; settle them first, so the next
        // refresh never sees a last unit still in flight.
        record->currentCoins = 0;
        record->currentXP = 0;
        SetText(hudCoins, "0");
        SetText(hudXp, "0");
        if (Button* play = b->playButton.get()) play->interactable = true;
        // Must come after play is turned on. An upgrade refreshes the board, which turns play off
        // again for the next transfer; in the opposite order play would be usable during that
        // transfer.
        b->CheckUpgradePlayer();
      });
  // The climb starts from the last total shown, so a refresh with unchanged coins shows no
  // movement and a doubling climbs only by the coins added.
  Tween::ToInt([self] { return self.get() ? self->showTotalCoin : 0; },
               [self](int v) {
                 GameStopUIManager* b = self.get();
                 if (!b) return;
                 b->showTotalCoin = v;
                 SetText(b->totalCoinText, std::to_string(v));
               },
               p.coins, transferSeconds)
      .SetEase(Ease::Linear)
      .SetLink(this);

  // The icon counts are taken before the countdown tweens below are created. On a refresh after an
  // upgrade both counters are already 0, so no icons fly.
  if (hud) {
    FlyIcons(hud->diamondPlus1Template, ParentOf(hudCoins.get()), ParentOf(totalCoinText.get()),
             p.currentCoins, SfxType::CoinCollect);
    FlyIcons(hud->xpPlus1Template, ParentOf(hudXp.get()), ObjectOf(fillPercentage.get()),
             p.currentXP, SfxType::XPCollect);
  }
  // The run's diamonds and XP are already in the totals; the counters only show the transfer.
  Tween::ToInt([record] { return record->currentCoins; },
               [record, hudCoins](int v) {
                 record->currentCoins = v;
                 SetText(hudCoins, std::to_string(v));
               },
               0, transferSeconds)
      .SetEase(Ease::Linear)
      .SetLink(this);
  Tween::ToInt([record] { return record->currentXP; },
               [record, hudXp](int v) {
                 record->currentXP = v;
                 SetText(hudXp, std::to_string(v));
               },
               0, transferSeconds)
      .SetEase(Ease::Linear)
      .SetLink(this);
}

void GameStopUIManager::FlyIcons(const Ref<GameObject>& iconTemplate, GameObject* from,
                                 GameObject* to, std::int32_t count, SfxType sfx) {
  GameObject* original = iconTemplate.get();
  GameObject* parent = board.get();
  Scene* scene = Scene::Current();
  // Refusing a count of 0 or less also keeps the delay's division below from dividing by 0.
  if (!original || !from || !to || !parent || !scene || count <= 0) return;
  // Both ends are read once, so the icons head for the place where the target stood at the start.
  const glm::vec3 start = from->transform().position();
  const glm::vec3 goal = to->transform().position();
  const Ref<GameObject> target(to);
  // One icon a unit up to kMaxTransferIcons; past that an icon carries several units (the
  // counters are tweened on their own). A long run's thousands of XP would otherwise make
  // thousands of objects and tweens at once, several leaving on the same frame from the same
  // spot where they look like one.
  const std::int32_t icons = std::min(count, kMaxTransferIcons);
  for (std::int32_t i = 0; i < icons; ++i) {
    GameObject* icon = scene->Instantiate(original, &parent->transform());
    icon->transform().SetPosition(start);
    // GLM's quaternion constructor takes w first, so this is the identity rotation.
    icon->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const Ref<GameObject> iconRef(icon);
    // Departures are spread evenly over the transfer: four icons leave at 0, a quarter, a half and
    // three quarters of transferSeconds. The last one lands iconFlySeconds after it leaves. The
    // casts to float matter, as integer division would make every delay 0.
    const float delay = static_cast<float>(i) / static_cast<float>(icons) * transferSeconds;
    Tween::Move(icon->transform(), goal, iconFlySeconds)
        .SetDelay(delay)
        .SetEase(Ease::Linear)
        .OnComplete([iconRef, target, sfx] {
          // Icon and target are both held by reference and looked up on arrival, since either may
          // have been destroyed during the flight.
          if (GameObject* arrived = iconRef.get()) zv::Destroy(arrived);
          if (ElementAnimation* pulse = AnimationUp(target.get())) pulse->Restart();
          if (SoundManager* sound = SoundManager::instance()) sound->PlaySFX(sfx);
        });
  }
}

void GameStopUIManager::UpdateStatusUI() {
  if (!_playerStatus) return;
  PlayerData& p = *_playerStatus;
  SetText(stableAddPercentageText, StatusPercentageText(p.StableAddPercentage()));
  SetText(fuelAddPercentageText, StatusPercentageText(p.FuelAddPercentage()));
  // The number shown is one less than Power(): a power of 3 shows 2.
  SetText(boostNumText, std::to_string(p.Power() - 1));
}

// ---- upgrades --------------------------------------------------------------------------------

void GameStopUIManager::CheckUpgradePlayer() {
  // Takes one level per call. The refresh at the end starts another transfer while the stage is
  // Stop, and its completion calls this again, so several levels are climbed one after another
  // until CanBeUpgrade() refuses.
  if (!_playerStatus || !_playerStatus->CanBeUpgrade()) return;
  _playerStatus->UpgradePlayerLevel();
  PlayerUpgradeAnimation();
  UpdateBoardUI(0);
}

// The icons shown here stay on the board until StopUpgradeAnimation hides them, which happens when
// play starts the next run.
void GameStopUIManager::PlayerUpgradeAnimation() {
  if (ElementAnimation* anim = AnimationUp(ObjectOf(playerLvText.get()))) anim->Restart();
  for (const Ref<GameObject>& icon : upIconList) {
    Show(icon.get(), true);
    if (ElementAnimation* bob = AnimationOn(icon.get())) bob->Restart();
  }
  if (SoundManager* sound = SoundManager::instance()) sound->PlaySFX(SfxType::Upgrade);
}

void GameStopUIManager::StopUpgradeAnimation() {
  if (ElementAnimation* anim = AnimationUp(ObjectOf(playerLvText.get()))) anim->Rewind();
  for (const Ref<GameObject>& icon : upIconList) Show(icon.get(), false);
}

void GameStopUIManager::OnClickUpgradeButton() {
  PlayerManager* player = PlayerManager::instance();
  if (!player || !player->playerStatus) return;
  player->playerStatus->UpgradePlayerLevel();
  UpdateBoardUI(0);
}

// ---- doubling --------------------------------------------------------------------------------

void GameStopUIManager::OnClickDoubleButton() {
  // Hidden at the press, so the video cannot be asked for twice; UIMoveIn shows the button again
  // for the next finished run.
  Show(ObjectOf(rewardVideoButton.get()), false);
  if (AdsManager* ads = AdsManager::instance()) ads->ShowRewardVideo(RewardVideoType::doubleItem);
}

void GameStopUIManager::DoubleXPAndDiamond() {
  PlayerManager* player = PlayerManager::instance();
  if (!player || !player->playerStatus) return;
  _playerStatus = player->playerStatus;
  PlayerData& p = *_playerStatus;
  // The counters are set, not added to, so that the refresh has something to transfer again after
  // they have fallen to 0.
  p.currentXP = tempCurrentXp;
  p.currentCoins = tempCurrentCoin;
  // The run's rewards are in the totals once already, so adding the noted amounts once more
  // doubles them: after a run of 5 coins that brought the total to 105, it becomes 110.
  p.totalXP += tempCurrentXp;
  p.remainXP += tempCurrentXp;
  p.coins += tempCurrentCoin;
  UpdateBoardUI(0);
}

// ---- galaxy information and sharing ------------------------------------------------------------

void GameStopUIManager::OnClickGalaxyInfoButton() {
  OpenGalaxyInformationPanel();
  if (ElementAnimation* attention = AnimationOn(ObjectOf(infoButton.get()))) attention->Rewind();
}

void GameStopUIManager::OpenGalaxyInformationPanel() {
  // Each request is counted, even when there is no information panel to open.
  galaxyInfoRequests_ += 1;
  if (GalaxyInfoUI* info = GalaxyInfoUI::instance()) info->UIMoveIn();
}

void GameStopUIManager::LoadShareImage() {
  // The flag lets each new screenshot be put in the image once, however often the board is
  // refreshed.
  if (!isNewScreenShot) return;
  if (Image* image = shareImage.get()) {
    // The image refers to the texture by name; without a texture it is given an empty one.
    image->sprite = shareTexture ? shareTexture->name : std::string();
  }
  isNewScreenShot = false;
}

void GameStopUIManager::OnClickShareImgButton() {
  // Without a captured picture there is nothing to hand to the share service, so the player gets
  // the failure message at once.
  if (!shareTexture) {
    ShowToast("Board_ShareFailed");
    return;
  }
  ShareRequest request;
  request.fileName = "screenshot";
  request.message = std::string(kShareMessage) + storePageLink;
  const ShareResult result = ShareService::Get().Share(*shareTexture, request);
  ShowToast(result.ok ? "Board_ShareSaved" : "Board_ShareFailed");
}

void GameStopUIManager::ShowLevelCode() {
  const PlayLevelManager* level = PlayLevelManager::instance();
  std::optional<std::string> code;
  // Only a run started from a code has one to show. Otherwise the text is emptied and both the row
  // and the copy button are hidden.
  if (level && level->lastRunCode) {
    code = EncodeLevelCode(level->lastRunCode->level, level->lastRunCode->seed);
  }
  SetText(levelCodeText, code ? *code : std::string());
  Show(codeRow.get(), code.has_value());
  Show(ObjectOf(copyCodeButton.get()), code.has_value());
}

void GameStopUIManager::OnClickCopyCodeButton() {
  const Text* code = levelCodeText.get();
  // ShowLevelCode empties the text when there is no code, so this check keeps an empty string off
  // the clipboard.
  if (!code || code->text.empty()) return;
  ShowToast(ClipboardService::Get().SetText(code->text) ? "Board_Copied" : "Board_CopyFailed");
}

void GameStopUIManager::ShowToast(const std::string& term) {
  Text* toast = shareToastText.get();
  if (!toast) return;
  // Callers pass a term, not finished text, because the translation is done here.
  toast->text = Localization::Translate(term);
  toast->gameObject()->SetActive(true);
  // Restarting, not just playing, the fade gives a second message its full showing while the first
  // is still fading.
  if (ElementAnimation* fade = AnimationOn(toast->gameObject())) fade->Restart();
}

// ---- names -----------------------------------------------------------------------------------

void GameStopUIManager::NamedElements(NamedElementList& out) const {
  // The board is registered as the own panel, apart from the elements added by name below.
  out.AddOwnPanel(board);
  out.Add("playButtonImage", playButtonImage);
  out.Add("XPFill", XPFill);
  out.Add("fillPercentage", fillPercentage);
  out.Add("playerLvText", playerLvText);
  out.Add("stableAddPercentageText", stableAddPercentageText);
  out.Add("fuelAddPercentageText", fuelAddPercentageText);
  out.Add("boostNumText", boostNumText);
  out.Add("totalCoinText", totalCoinText);
  out.Add("galaxyNameText", galaxyNameText);
  out.Add("levelStatusText", levelStatusText);
  out.Add("rewardVideoButton", rewardVideoButton);
  out.Add("playButton", playButton);
  out.Add("infoButton", infoButton);
  out.Add("shareImage", shareImage);
  out.Add("shareButton", shareButton);
  out.AddList("upIconList", upIconList);
  out.Add("lossCauseText", lossCauseText);
  out.Add("shareToastText", shareToastText);
  out.Add("codeRow", codeRow);
  out.Add("levelCodeText", levelCodeText);
  out.Add("copyCodeButton", copyCodeButton);
}

}  // namespace zv
